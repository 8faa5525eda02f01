#pragma once
// Paints a collected SceneFrame: the 3D view over the whole window, then the canvases.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/desktop/scene_frame.h"
#include "frontend/gl/particle_draw.h"
#include "frontend/gl/renderer3d.h"
#include "frontend/gl/ui_renderer.h"
#include "frontend/models/model_library.h"

namespace hm::frontend {

class SceneDrawer {
  public:
    SceneDrawer(Renderer3D& renderer, UiRenderer& ui) : renderer_(renderer), ui_(ui) {}
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Draws on the screen the frame was laid out for (its space's size); `particles`, when given,
    // are drawn into the 3D view with the scene.
    void Draw(const SceneFrame& frame, const Particles* particles = nullptr);
    // Builds what drawing `frame` needs (its models and their distant forms, its terrain, the
    // renderer's textures and shader variants, the driver's code for each draw state) and the
    // `hiddenModels` the scene may show later (see SceneModels), without showing anything: the
    // frames after a load then only draw.
    void Prepare(const SceneFrame& frame, const std::vector<std::string_view>& hiddenModels = {});

  private:
    MeshId MeshFor(const MeshItem& item);
    // The uploaded model of that name, or no id when the library does not know it.
    MeshId ModelMesh(std::string_view model);
    // The 3D view and the canvases over it; with `translucentBox`, a half-clear box in the view too.
    void DrawFrame(const SceneFrame& frame, const Particles* particles, const glm::mat4* translucentBox);
    void DrawScene(const SceneFrame& frame, const Particles* particles, const glm::mat4* translucentBox);
    // The patches of a height field's terrain, built the first time the map is seen.
    const std::vector<MeshId>& TerrainFor(const MeshItem& item);
    void DrawUi(const UiItem& item);
    // A portrait window's bars: dark, with a hint to turn the device.
    void DrawTurnHint(const UiSpace& space);
    void UsePreset(const SceneFrame& frame);

    Renderer3D& renderer_;
    UiRenderer& ui_;
    std::unique_ptr<ParticleDrawer> particles_;  // made the first time there are particles to draw
    std::optional<QualityPreset> preset_;        // the one the renderer was last set to
    // Terrain patches, built once per height map and dropped when the map is gone.
    struct Terrain {
        std::weak_ptr<const HeightMap> map;
        std::vector<MeshId> patches;  // the full grid, drawn
        std::vector<MeshId> coarser;  // their distant forms
    };
    void Release(Terrain& terrain);
    std::map<const HeightMap*, Terrain> heightFields_;
    // Models by name, uploaded once; an unknown name keeps an empty id and draws the primitive.
    ModelLibrary models_;
    std::map<std::string, MeshId, std::less<>> modelMeshes_;
    std::vector<MeshId> distantMeshes_;        // the distant forms of those that have one
    std::map<std::string, MeshId> lastForms_;  // the last forms by their vertices' and indices' bytes
};

}  // namespace hm::frontend
