/*
 * Builds triangle meshes out of simple shapes. Each shape works out its corners in local space,
 * hands them to Vertex, which applies the top matrix of stack_ and appends to mesh_, and then
 * joins them by index through Triangle. Flat solids get there by way of Polygon, round ones by way
 * of Lathe, which Cylinder and Tube place with a Push and Pop of their own. A vertex is placed
 * once, as it is added, so a later Push or Pop doesn't move it. AppendMesh works apart from the
 * builder, on finished meshes.
 */
#include "frontend/models/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace hm::frontend {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Two axes across a face with this normal, for its texture coordinates.
void FaceAxes(glm::vec3 n, glm::vec3& u, glm::vec3& v) {
    // The helper axis must not be parallel to n, or the cross product would be zero and could not
    // be normalised. A floor, n = (0, 1, 0), takes x and gets u = (0, 0, 1), v = (1, 0, 0).
    glm::vec3 a = std::abs(n.y) > 0.7f ? glm::vec3{1, 0, 0} : glm::vec3{0, 1, 0};
    u = glm::normalize(glm::cross(a, n));
    v = glm::cross(n, u);
    if (std::abs(n.y) <= 0.7f) {  // walls: u runs along the ground, v up
        u = glm::normalize(glm::vec3{-n.z, 0, n.x});
        v = {0, 1, 0};
    }
}

}  // namespace

namespace finish {
// Values run in Finish's order: colour, tint, shine, glow, texture, tiling. Of these finishes
// Paint alone has tint 1, so the draw's colour leaves glass, chrome and rubber as they are.
Finish Paint() {
    return {{0.8f, 0.8f, 0.8f}, 1, 0.45f, 0, SurfaceTexture::None, 1};
}
Finish Glass() {
    return {{0.05f, 0.08f, 0.11f}, 0, 0.9f, 0, SurfaceTexture::None, 1};
}
Finish Chrome() {
    return {{0.75f, 0.76f, 0.78f}, 0, 1, 0, SurfaceTexture::None, 1};
}
Finish Rubber() {
    return {{0.035f, 0.035f, 0.04f}, 0, 0.05f, 0, SurfaceTexture::None, 1};
}
Finish DarkMetal() {
    return {{0.06f, 0.06f, 0.065f}, 0, 0.3f, 0, SurfaceTexture::Metal, 1};
}
Finish Plastic(glm::vec3 color) {
    return {color, 0, 0.2f, 0, SurfaceTexture::None, 1};
}
Finish Matte(glm::vec3 color, SurfaceTexture texture, float tiling) {
    return {color, 0, 0, 0, texture, tiling};
}
Finish Lens(glm::vec3 color, float glow) {
    return {color, 0, 0.8f, glow, SurfaceTexture::None, 1};
}
}  // namespace finish

glm::mat4 MeshBuilder::Translation(glm::vec3 by) {
    return glm::translate(glm::mat4(1.0f), by);
}
glm::mat4 MeshBuilder::Rotation(float degrees, glm::vec3 axis) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::normalize(axis));
}

// The new placement multiplies on the right, so it acts on a part first and the outer placements
// follow.
void MeshBuilder::Push(const glm::mat4& placement) {
    stack_.push_back(stack_.back() * placement);
}

void MeshBuilder::Pop() {
    // The identity the stack starts with has to stay: Push and Vertex read back() without a check.
    if (stack_.size() <= 1) throw std::logic_error("MeshBuilder::Pop without a Push");
    stack_.pop_back();
}

uint32_t MeshBuilder::Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv, const Finish& f) {
    const glm::mat4& m = stack_.back();
    MeshVertex v;
    v.position = glm::vec3(m * glm::vec4(p, 1));
    // The inverse transpose keeps normals perpendicular when a placement stretches: with x scaled
    // by 2, (1, 1, 0) becomes (0.5, 1, 0) before normalising.
    glm::vec3 wn = glm::vec3(glm::transpose(glm::inverse(m)) * glm::vec4(n, 0));
    v.normal = glm::length(wn) > 0 ? glm::normalize(wn) : glm::vec3{0, 1, 0};
    v.uv = uv * f.tiling;
    v.color = f.color;
    v.tint = f.tint;
    v.shine = f.shine;
    v.glow = f.glow;
    v.texture = static_cast<float>(f.texture);
    mesh_.vertices.push_back(v);
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& vs = mesh_.vertices;
    // Positions and normals are both placed already, so the test holds under a mirroring placement
    // too. Swapping b and c makes the counter-clockwise side face the normals.
    glm::vec3 face = glm::cross(vs[b].position - vs[a].position, vs[c].position - vs[a].position);
    if (glm::dot(face, vs[a].normal + vs[b].normal + vs[c].normal) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::Polygon(const std::vector<glm::vec3>& corners, glm::vec3 normal, const Finish& f) {
    if (corners.size() < 3) return;
    glm::vec3 n = glm::normalize(normal), u, v;
    FaceAxes(n, u, v);
    uint32_t first = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        // Each face gets vertices of its own, since a shared corner could carry only one normal.
        // Measuring from the local origin lets coplanar faces continue one another's texture.
        uint32_t id = Vertex(corners[i], n, {glm::dot(corners[i], u), glm::dot(corners[i], v)}, f);
        if (i == 0) first = id;
    }
    // A fan from the first corner, hence the need for a convex outline: four corners give (0, 1,
    // 2) and (0, 2, 3).
    for (uint32_t i = 1; i + 1 < corners.size(); ++i) Triangle(first, first + i, first + i + 1);
}

void MeshBuilder::Ribbon(const std::vector<SectionPoint>& section, float z0, float z1, const Finish& f) {
    for (size_t i = 0; i < section.size(); ++i) {
        // Each point's normal leans with the slope of the section around it.
        const SectionPoint& left = section[i == 0 ? 0 : i - 1];
        const SectionPoint& right = section[std::min(i + 1, section.size() - 1)];
        // The line between the neighbours, turned a quarter: from (0, 0) to (2, 1) it gives (-1,
        // 2, 0). It points up only because x grows along the section.
        const glm::vec3 n = glm::normalize(glm::vec3{left.y - right.y, right.x - left.x, 0});
        Finish own = f;
        own.color = section[i].color;
        for (float z : {z0, z1}) Vertex({section[i].x, section[i].y, z}, n, {section[i].x, z}, own);
    }
    // Two vertices were added for each point, z0 then z1, so a and a + 1 belong to point i, a + 2
    // and a + 3 to the next. Neighbouring strips share them, which blends colour and normal.
    const auto first = static_cast<uint32_t>(mesh_.vertices.size() - 2 * section.size());
    for (uint32_t i = 0; i + 1 < section.size(); ++i) {
        const uint32_t a = first + 2 * i;
        Triangle(a, a + 1, a + 3);
        Triangle(a, a + 3, a + 2);
    }
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal,
                       const Finish& f) {
    Polygon({a, b, c, d}, normal, f);
}

void MeshBuilder::Box(glm::vec3 centre, glm::vec3 size, const Finish& f, float bevel) {
    glm::vec3 h = size * 0.5f;
    // Capped so that no face shrinks to nothing: a box of 2 by 1 by 0.2 has a smallest half size
    // of 0.1, so its bevel stops at 0.09.
    bevel = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.9f);
    glm::vec3 in = h - glm::vec3(bevel);  // the faces' inset half sizes
    // The six faces, inset by the bevel on their two other axes.
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-1.0f, 1.0f}) {
            glm::vec3 n(0);
            n[axis] = s;
            int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
            auto corner = [&](float p, float q) {
                glm::vec3 c(0);
                c[axis] = s * h[axis];
                c[a1] = p * in[a1];
                c[a2] = q * in[a2];
                return centre + c;
            };
            Quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), n, f);
        }
    }
    if (bevel <= 0) return;
    // A chamfer strip along each of the twelve edges.
    for (int axis = 0; axis < 3; ++axis) {
        int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
        for (float s1 : {-1.0f, 1.0f}) {
            for (float s2 : {-1.0f, 1.0f}) {
                // onFirst picks the strip's side on the a1 face, otherwise the one on the a2 face.
                // Both coincide with edges of the inset faces, so no gap opens.
                auto point = [&](float along, bool onFirst) {
                    glm::vec3 c(0);
                    c[axis] = along * in[axis];
                    c[a1] = s1 * (onFirst ? h[a1] : in[a1]);
                    c[a2] = s2 * (onFirst ? in[a2] : h[a2]);
                    return centre + c;
                };
                glm::vec3 n(0);
                n[a1] = s1;
                n[a2] = s2;
                Quad(point(-1, true), point(1, true), point(1, false), point(-1, false), n, f);
            }
        }
    }
    // A triangle at each of the eight corners.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                glm::vec3 s{sx, sy, sz};
                glm::vec3 a = centre + s * glm::vec3{h.x, in.y, in.z};
                glm::vec3 b = centre + s * glm::vec3{in.x, h.y, in.z};
                glm::vec3 c = centre + s * glm::vec3{in.x, in.y, h.z};
                Polygon({a, b, c}, s, f);
            }
}

void MeshBuilder::Prism(const std::vector<glm::vec2>& outline, float x0, float x1, const Finish& f) {
    if (outline.size() < 3) return;
    std::vector<glm::vec3> left, right;
    glm::vec2 mid(0);
    for (glm::vec2 p : outline) mid += p;
    // The average of a convex outline's corners lies inside it, so it can tell an edge's outer
    // side below.
    mid /= static_cast<float>(outline.size());
    for (glm::vec2 p : outline) {
        left.push_back({x0, p.y, p.x});
        right.push_back({x1, p.y, p.x});
    }
    Polygon(left, {x0 < x1 ? -1.0f : 1.0f, 0, 0}, f);
    Polygon(right, {x0 < x1 ? 1.0f : -1.0f, 0, 0}, f);
    for (size_t i = 0; i < outline.size(); ++i) {
        size_t j = (i + 1) % outline.size();
        glm::vec2 e = outline[j] - outline[i];
        // A repeated point, such as a closing copy of the first, gives no direction for a normal.
        if (glm::length(e) < 1e-5f) continue;
        glm::vec2 n2{e.y, -e.x};  // perpendicular, then pointed away from the middle
        if (glm::dot(n2, (outline[i] + outline[j]) * 0.5f - mid) < 0) n2 = -n2;
        Quad(left[i], left[j], right[j], right[i], glm::vec3{0, n2.y, n2.x}, f);
    }
}

void MeshBuilder::Lathe(const std::vector<glm::vec2>& profile, int segments, const Finish& f) {
    if (profile.size() < 2 || segments < 3) return;
    // Profile normals: perpendicular to the profile, averaged at inner points; an end at the axis
    // gets the axis direction.
    std::vector<glm::vec2> normals(profile.size());
    std::vector<float> along(profile.size(), 0);
    for (size_t i = 0; i < profile.size(); ++i) {
        glm::vec2 n(0);
        // (e.y, -e.x) lies to the right of the way travelled, so a profile climbing by e = (0, 1)
        // faces outwards with (1, 0). Listed from top to bottom it would face the axis instead.
        auto edgeNormal = [&](size_t a, size_t b) {
            glm::vec2 e = profile[b] - profile[a];
            return glm::length(e) > 0 ? glm::normalize(glm::vec2{e.y, -e.x}) : glm::vec2(0);
        };
        if (i > 0) n += edgeNormal(i - 1, i);
        if (i + 1 < profile.size()) n += edgeNormal(i, i + 1);
        normals[i] = glm::length(n) > 0 ? glm::normalize(n) : glm::vec2{1, 0};
        if (i > 0) along[i] = along[i - 1] + glm::length(profile[i] - profile[i - 1]);
    }
    // The extra column lies on the first but carries the full circumference as its u, so the
    // texture doesn't run backwards across the seam: 8 segments make 9 vertices a ring.
    const uint32_t columns = static_cast<uint32_t>(segments) + 1;
    const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
    for (size_t r = 0; r < profile.size(); ++r) {
        glm::vec2 p = profile[r], n = normals[r];
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float cx = std::sin(a), cz = std::cos(a);
            float circumference = 2 * kPi * std::max(p.x, 0.05f);
            Vertex({p.x * cx, p.y, p.x * cz}, {n.x * cx, n.y, n.x * cz},
                   {circumference * static_cast<float>(s) / static_cast<float>(segments), along[r]}, f);
        }
    }
    for (uint32_t r = 0; r + 1 < profile.size(); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            uint32_t i0 = base + r * columns + s, i1 = i0 + 1, j0 = i0 + columns, j1 = j0 + 1;
            // On the axis a ring's vertices coincide, so the triangle with an edge on that ring
            // has no area and is left out.
            if (profile[r].x > 1e-6f) Triangle(i0, i1, j1);
            if (profile[r + 1].x > 1e-6f) Triangle(i0, j1, j0);
        }
    }
}

void MeshBuilder::Cylinder(glm::vec3 a, glm::vec3 b, float radius, int segments, const Finish& f, bool caps) {
    glm::vec3 axis = b - a;
    float length = glm::length(axis);
    if (length < 1e-6f) return;
    glm::vec3 dir = axis / length;
    // Turn the lathe's y axis onto the bar.
    glm::vec3 y{0, 1, 0};
    glm::mat4 turn(1.0f);
    float d = glm::dot(y, dir);
    // Straight down, the cross product below vanishes and yields no axis, so a half turn about x
    // serves. Straight up needs no turn. A bar along +x has d = 0 and turns 90 degrees about (0,
    // 0, -1).
    if (d < -0.9999f) {
        turn = Rotation(180, {1, 0, 0});
    } else if (d < 0.9999f) {
        turn = glm::rotate(glm::mat4(1.0f), std::acos(d), glm::normalize(glm::cross(y, dir)));
    }
    Push(Translation(a) * turn);
    if (caps) {
        // Three lathes, not one profile, because Lathe averages normals at inner points and would
        // smooth the rims. The first runs outwards and faces down, the last inwards and faces up.
        Lathe({{0, 0}, {radius, 0}}, segments, f);
        Lathe({{radius, 0}, {radius, length}}, segments, f);
        Lathe({{radius, length}, {0, length}}, segments, f);
    } else {
        Lathe({{radius, 0}, {radius, length}}, segments, f);
    }
    Pop();
}

void MeshBuilder::Tube(const std::vector<glm::vec3>& path, float radius, int segments, const Finish& f) {
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        Cylinder(path[i], path[i + 1], radius, segments, f, false);
        // A ball at each bend keeps the joint closed.
        if (i + 2 < path.size()) {
            Push(Translation(path[i + 1]));
            std::vector<glm::vec2> ball;
            for (int k = 0; k <= 4; ++k) {
                float phi = -kPi / 2 + kPi * static_cast<float>(k) / 4;
                // Steps of 45 degrees from pole to pole, with radii of 0, 0.71, 1, 0.71 and 0
                // times radius. The poles are set to exactly 0, which the rounded cosine would
                // miss.
                ball.push_back({k == 0 || k == 4 ? 0.0f : radius * std::cos(phi), radius * std::sin(phi)});
            }
            Lathe(ball, segments, f);
            Pop();
        }
    }
}

// The two meshes must be different objects, as the loops append to one while walking the other.
// Winding is copied unchanged, which suits placements that don't mirror.
void AppendMesh(MeshData& into, const MeshData& part, const glm::mat4& placement) {
    const uint32_t base = static_cast<uint32_t>(into.vertices.size());
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (MeshVertex v : part.vertices) {
        v.position = glm::vec3(placement * glm::vec4(v.position, 1));
        v.normal = glm::normalize(normalMatrix * v.normal);
        into.vertices.push_back(v);
    }
    for (uint32_t i : part.indices) into.indices.push_back(base + i);
}

}  // namespace hm::frontend
