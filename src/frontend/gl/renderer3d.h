#pragma once
// Immediate-style 3D drawing: between BeginFrame and EndFrame, call Draw once per visible object every
// frame. Draws of the same mesh are instanced together; what lies outside the view, past the draw
// distance or too small to see is skipped; translucent draws (alpha < 1) are blended after the
// opaque ones, farthest first. EndFrame draws the sun's shadow map, the sky and the scene, lit by the
// sun and a sky-to-ground ambient, fogged with distance and written gamma-corrected. Needs a current
// OpenGL 3.3 core context (see Window).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "frontend/gl/draw_list.h"
#include "frontend/gl/render_quality.h"
#include "frontend/mesh_data.h"
#include "frontend/view_camera.h"

namespace hm::frontend {

struct MeshId {
    uint32_t value = 0;  // 0: no mesh
    bool Valid() const { return value != 0; }
    bool operator==(const MeshId&) const = default;
};

// Where a 3D pass draws. Pixel rectangles use a top-left origin like the window; an empty viewport
// means the whole framebuffer.
struct RenderTarget {
    int framebufferWidth = 1280, framebufferHeight = 720;
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    bool clearColor = true;  // paint the sky first
    bool clearDepth = true;
};

struct DrawStats {
    int draws = 0;          // Draw calls made by the caller
    int culled = 0;         // of those, left out: outside the view, too far or too small
    int batches = 0;        // GL draw calls issued for the picture
    int shadowBatches = 0;  // GL draw calls issued for the shadow map
    int triangles = 0;      // triangles submitted for the picture
};

class Renderer3D {
  public:
    Renderer3D();
    ~Renderer3D();
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;

    // Builds shaders and the primitive meshes; false with a reason when the context cannot.
    bool Init(std::string* error);
    // Sets the surface textures in the making on worker threads (once; later calls do nothing).
    // Called once the first picture is up; the first frame that draws a scene waits for what is
    // left of them, starting them itself if no one has.
    void StartSurfaces();

    // Makes now what the first frame at this quality would otherwise make: the surface textures and
    // the scene's shader variants, with and without shadows. Called while a load is under way.
    void Prepare();

    // Takes effect from the next frame.
    void SetQuality(const RenderQuality& quality);
    const RenderQuality& Quality() const;

    MeshId PrimitiveMesh(Primitive p) const;
    // Uploads a mesh of one's own (a model, a height field); it lives until DestroyMesh or the
    // renderer.
    MeshId CreateMesh(const MeshData& mesh);
    void DestroyMesh(MeshId id);
    // Draws of `mesh` that look smaller than the quality's distantAngle, and its shadow always, use
    // `distant` instead: the same model with the parts left out that are under a pixel there.
    // With `beyondMetres`, the switch is made instead where the camera is that far from the mesh's
    // bounds (at the quality's detailDistance 1), and distant forms may have distant forms of their
    // own: the coarser levels of a terrain patch.
    void SetDistantForm(MeshId mesh, MeshId distant, float beyondMetres = 0);
    // Ground that only receives shadows (terrain: its sunward faces are culled from the map anyway,
    // yet each costs its vertices) is left out of the shadow map.
    void SetCastsNoShadow(MeshId mesh);
    // `mesh` casts its shadow as `form` (one of its coarser forms) at every distance.
    void SetShadowForm(MeshId mesh, MeshId form);
    // A small soft particle (smoke, dust): lit, shadowed and fogged at its vertices, so that its
    // pixels, many and blended over each other, cost little. Only for matte, untextured meshes.
    void SetSoft(MeshId mesh);

    void BeginFrame(const Camera& camera, const Environment& environment, const RenderTarget& target);
    // color is as authored (sRGB); it paints the vertices whose tint is 1. emissive 0 is lit
    // normally; above 0 the surface glows by that strength on top of its lighting. A `noticeable`
    // draw is drawn however small it looks.
    void Draw(MeshId mesh, const glm::mat4& toWorld, const glm::vec4& color, float emissive = 0.0f,
              bool noticeable = false);
    void Draw(Primitive p, const glm::mat4& toWorld, const glm::vec4& color, float emissive = 0.0f) {
        Draw(PrimitiveMesh(p), toWorld, color, emissive);
    }
    // Many draws of one mesh that cast no shadow (particles): the translucent ones among them are
    // blended at the group's nearest depth, so the group stays one GL draw however they lie.
    using BatchItem = GroupItem;
    void DrawBatch(MeshId mesh, const std::vector<BatchItem>& items);
    void EndFrame();

    const DrawStats& LastFrameStats() const { return stats_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    DrawStats stats_;
};

}  // namespace hm::frontend
