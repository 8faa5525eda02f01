#pragma once
// The modelling kit: low-poly parts added one by one into a mesh, each under the builder's current
// placement. Every part carries its finish (own colour, whether the draw's paint colours it, shine,
// glow, surface texture); texture coordinates run in metres times the finish's tiling, so a brick
// wall 10 m long shows ten courses of its tile whatever mesh it sits in.
//
// Flat parts (boxes, prisms, quads) get one normal a face; round ones (lathes, tubes) share normals
// round their circumference and are smooth. Whatever the order of the corners given, triangles are
// wound so that they face along their normal.
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "frontend/mesh_data.h"

namespace hm::frontend {

struct Finish {
    glm::vec3 color{0.8f};  // linear
    float tint = 0;         // 1: painted by the draw's colour
    float shine = 0;
    float glow = 0;
    SurfaceTexture texture = SurfaceTexture::None;
    float tiling = 1;  // texture repeats per metre
};

// Common finishes of vehicles and street furniture.
namespace finish {
Finish Paint();  // the body colour, painted by the draw
Finish Glass();
Finish Chrome();
Finish Rubber();
Finish DarkMetal();
Finish Plastic(glm::vec3 color);
Finish Matte(glm::vec3 color, SurfaceTexture texture = SurfaceTexture::None, float tiling = 1);
Finish Lens(glm::vec3 color, float glow = 0);
}  // namespace finish

class MeshBuilder {
  public:
    // Places the parts added until the matching Pop (on top of the current placement).
    void Push(const glm::mat4& placement);
    void Pop();
    void Translate(glm::vec3 by) { Push(Translation(by)); }

    // An axis-aligned box; `bevel` (metres) chamfers its twelve edges.
    void Box(glm::vec3 centre, glm::vec3 size, const Finish& f, float bevel = 0);
    // A convex outline in the y/z plane (z forward, y up, in order round its edge) extruded across x
    // from x0 to x1: a cab's side view, a bonnet, a ramp.
    void Prism(const std::vector<glm::vec2>& outlineZY, float x0, float x1, const Finish& f);
    // A surface of revolution about the y axis: profile points (radius, y) from bottom to top; a
    // radius of 0 closes the end. `segments` round the axis.
    void Lathe(const std::vector<glm::vec2>& profile, int segments, const Finish& f);
    // A capped round bar from a to b.
    void Cylinder(glm::vec3 a, glm::vec3 b, float radius, int segments, const Finish& f, bool caps = true);
    // A round bar along a path (pipes, handrails, exhausts); ends left open.
    void Tube(const std::vector<glm::vec3>& path, float radius, int segments, const Finish& f);
    // A flat four-cornered face, facing `normal`.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal, const Finish& f);
    // A flat polygon (convex, corners in order) facing `normal`.
    void Polygon(const std::vector<glm::vec3>& corners, glm::vec3 normal, const Finish& f);
    // A strip of ground along z from z0 to z1, facing up: a cross-section of points from -x to +x,
    // each with its height and colour, the colours blending between them (a track's worn edges).
    struct SectionPoint {
        float x, y;
        glm::vec3 color;
    };
    void Ribbon(const std::vector<SectionPoint>& section, float z0, float z1, const Finish& f);

    // A model's coarser forms are what it looks like from afar: the families leave out the parts
    // that are under a pixel there (a facade's mullions, a wheel's nuts), so that a far view sends
    // fewer triangles. The distant form is drawn where the model looks smaller than the quality's
    // distantAngle, the far form (the plainest, for a street's far end) beyond a distance.
    enum class Detail { Near, Distant, Far };
    void SetDetail(Detail detail) { detail_ = detail; }
    bool Distant() const { return detail_ != Detail::Near; }
    bool Far() const { return detail_ == Detail::Far; }
    // Set by a family while it builds a coarser form: that form takes over this many metres from
    // the camera (at the Medium preset) instead of by how small the model looks; for parts that look
    // small from close by (a wheel) or stay tall when thin (a street lamp).
    void DrawBeyond(float metres) { beyond_ = metres; }
    float Beyond() const { return beyond_; }
    // Ground-level models (roads and their markings) only receive shadows: left out of the map.
    void CastNoShadow() { castsShadow_ = false; }
    bool CastsShadow() const { return castsShadow_; }
    // The model's last coarser form leaves out nothing as large as a shadow map's texel (a car's
    // mirrors, a wheel's sides): the shadow map takes it at every distance.
    void ShadowInLastForm() { shadowInLastForm_ = true; }
    bool ShadowsInLastForm() const { return shadowInLastForm_; }

    const MeshData& mesh() const { return mesh_; }
    MeshData Take() { return std::move(mesh_); }

    static glm::mat4 Translation(glm::vec3 by);
    static glm::mat4 Rotation(float degrees, glm::vec3 axis);

  private:
    uint32_t Vertex(glm::vec3 localPosition, glm::vec3 localNormal, glm::vec2 uv, const Finish& f);
    void Triangle(uint32_t a, uint32_t b, uint32_t c);

    MeshData mesh_;
    std::vector<glm::mat4> stack_{glm::mat4(1.0f)};
    Detail detail_ = Detail::Near;
    float beyond_ = 0;
    bool castsShadow_ = true;
    bool shadowInLastForm_ = false;
};

// Appends `part` to `into`, every vertex moved by `placement`.
void AppendMesh(MeshData& into, const MeshData& part, const glm::mat4& placement);

}  // namespace hm::frontend
