#pragma once
// The 3D renderer's decisions for one frame, apart from the GPU: which draws are in view, which form
// of each mesh is drawn (near or one of its distant forms), which draws cast a shadow into the view, and the
// order the picture and the shadow pass take them in. The renderer hands the list to OpenGL; plain tests read
// it.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "frontend/gl/render_quality.h"
#include "frontend/view_camera.h"

namespace hm::frontend {

class ShadowMap;

// A mesh as the list sees it: its bounding sphere and its forms.
struct MeshShape {
    glm::vec3 centre{0.0f};  // the bounding sphere, in the mesh's own space
    float radius = 0;
    uint32_t distant = 0;     // its distant form, if it has one
    float distantBeyond = 0;  // metres from its bounds to that form; 0: by how small it looks
    bool castsShadow = true;
    uint32_t shadowForm = 0;  // the form its shadow is drawn in, if not by distance
};
using MeshShapes = std::unordered_map<uint32_t, MeshShape>;

// What one draw hands the GPU per instance.
struct Instance {
    float toWorld[16];
    float normal[9];
    float color[4];
    float emissive;
};

struct ListedDraw {
    uint32_t mesh;      // the form drawn
    float depth;        // squared distance from the camera, for ordering
    uint32_t instance;  // into the frame's instances
};

// One of a group of draws of one mesh (particles).
struct GroupItem {
    glm::mat4 toWorld{1.0f};
    glm::vec4 color{1.0f};
};

class DrawList {
  public:
    // Whether the frame has a shadow pass: a sun that shines from somewhere, and a quality that
    // draws shadows.
    static bool SunCastsShadows(const Environment& environment, const RenderQuality& quality);

    // Starts a frame seen through `viewProjection` from `camera`. `sun` is the aimed shadow map, or
    // nullptr when there is no shadow pass (the sun is off or the quality draws no shadows).
    void Begin(const glm::mat4& viewProjection, glm::vec3 camera, const RenderQuality& quality,
               const ShadowMap* sun);
    // Lists a draw of `mesh`, whose shape `shapes` holds; false when it is out of view (it may
    // still cast a shadow into the view). A `noticeable` draw is never left out for looking small.
    bool Add(uint32_t mesh, const MeshShapes& shapes, const glm::mat4& toWorld, const glm::vec4& color,
             float emissive, bool noticeable = false);
    // Lists a group of draws of `mesh` that cast no shadow and are never left out for looking small;
    // the translucent ones among them take the group's nearest depth, so that the farthest-first
    // order keeps them together and they go to the GPU in one call. How many are in view.
    int AddGroup(uint32_t mesh, const MeshShapes& shapes, const std::vector<GroupItem>& items);
    // Orders the lists: opaque meshes nearest first with each mesh's draws together, translucent
    // ones farthest first, shadow casters by mesh; and lays out `upload` in that order.
    void Finish();

    bool ShadowPass() const { return sun_ != nullptr; }
    const std::vector<ListedDraw>& Opaque() const { return opaque_; }
    const std::vector<ListedDraw>& Translucent() const { return translucent_; }
    const std::vector<ListedDraw>& Casters() const { return casters_; }
    // The instances in drawing order: the opaque draws, then the translucent, then the casters.
    const std::vector<Instance>& Upload() const { return upload_; }
    size_t TranslucentFirst() const { return opaque_.size(); }
    size_t CastersFirst() const { return opaque_.size() + translucent_.size(); }

    // The form of `mesh` drawn at `distance` from the camera: down its chain of distant forms while
    // each switch lies nearer than the camera.
    uint32_t FormAt(uint32_t mesh, const MeshShapes& shapes, float distance, float radius, float scale) const;

  private:
    // Whether the shadow of a sphere can fall anywhere the camera sees (with a shadow pass).
    bool ShadowMayFallInView(glm::vec3 centre, float radius) const;

    std::array<glm::vec4, 6> frustum_{};
    glm::vec3 camera_{0.0f};
    RenderQuality quality_;
    const ShadowMap* sun_ = nullptr;
    std::vector<Instance> instances_, upload_;
    std::vector<ListedDraw> opaque_, translucent_, casters_;
    std::unordered_map<uint32_t, float> nearest_;  // by mesh: its nearest opaque draw's depth
};

}  // namespace hm::frontend
