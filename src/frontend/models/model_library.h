#pragma once
// The game's models built by code, by the names the scenes give their mesh renderers: "tanker.2.cab",
// "wheel.truck 0.55", "car.sedan", "person.body", "road 14 120", ... Each is built the first time it is
// asked for and then shared by every renderer naming it.
//
// Models stand on the ground at y = 0 facing +z with +x to their right, in metres. A few take their
// sizes in the name (roads, buildings), so that their textures tile in metres however large they are.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/mesh_data.h"
#include "frontend/models/mesh_builder.h"

namespace hm::frontend {

// A family of models: the builder gets the words of the name after the family's own and adds the
// model's parts; false when the words do not name one of its models.
using ModelFamily = bool (*)(const std::vector<std::string>& words, MeshBuilder& out);

class ModelLibrary {
  public:
    ModelLibrary();
    // The model of that name, or nullptr when no family knows it.
    const MeshData* Find(const std::string& name);
    // The model's coarser forms (see MeshBuilder::SetDetail), finest first: each has fewer
    // triangles than the one before; none when it has nothing to leave out or the name is unknown.
    struct CoarserForm {
        const MeshData* mesh;
        float beyondMetres;  // 0: drawn by how small the model looks
    };
    std::vector<CoarserForm> FindCoarser(const std::string& name);
    // False for a known model that lies on the ground and casts no shadow of its own.
    bool CastsShadow(const std::string& name);
    // True for a known model whose shadow is drawn in its last coarser form (see
    // MeshBuilder::ShadowInLastForm).
    bool ShadowInLastForm(const std::string& name);
    // Lets go of the model's meshes (every form) once they are uploaded; asked for again, it is
    // built again.
    void Forget(const std::string& name);
    // Every fixed name the library knows (not the sized ones), for tests and the gallery.
    static std::vector<std::string> KnownNames();

  private:
    struct Built {
        MeshData mesh;
        float beyondMetres = 0;
        bool castsShadow = true;
        bool shadowInLastForm = false;
    };
    const Built* Build(const std::string& name, MeshBuilder::Detail detail);

    std::map<std::string, Built, std::less<>> built_[3];  // by detail
    std::map<std::string, bool, std::less<>> unknown_;
};

// Colours a height field made by MakeHeightField (`columns` samples a row): grass, lush or dry in
// patches, on the level; dirt patches; gravel on the slopes and rock on the steep and the tops;
// darker, wetter ground in the hollows; and the worn ground beside the tracks where `wear` (one a
// sample, or empty) says. Each vertex keeps its own colour (no tint).
void PaintTerrain(MeshData& terrain, int columns, const std::vector<float>& wear);

// A word of a sized name read as a number ("14", "-1.6"); false when it is not one.
bool NumberWord(const std::string& word, float& out);

// Where the smoke leaves a tractor's cab model ("tanker.N.cab ..."): the tops of its exhaust stacks
// in the model's own space; none for any other model.
std::vector<glm::vec3> ExhaustStackTops(const std::string& model);
std::vector<glm::vec3> TractorStackTops(const std::vector<std::string>& words);

// The families, one file each.
bool BuildVehicleModel(const std::vector<std::string>& words,
                       MeshBuilder& out);  // tanker, trailer, car, wheel, lamp
bool BuildPersonModel(const std::vector<std::string>& words, MeshBuilder& out);  // person
bool BuildWorldModel(const std::vector<std::string>& words, MeshBuilder& out);   // roads, buildings, props

}  // namespace hm::frontend
