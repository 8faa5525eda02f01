/*
 * Sorts one frame's draws into three lists of (mesh form, depth, instance index): opaque,
 * translucent and shadow casters. Begin fixes the frustum, camera, quality and sun that later
 * calls test against, so it comes before Add or AddGroup, and Finish comes last. Adding a draw
 * stores one instance and lists its index wherever it is needed. Finish sorts the lists and copies
 * the instances out in list order, so a draw's place in the upload follows from its place in its
 * list.
 */
#include "frontend/gl/draw_list.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/gl/shadow_map.h"

namespace hm::frontend {
namespace {

// Objects this large (terrain, a whole road network) are never left out for looking small.
constexpr float kAlwaysShownRadius = 60;

// The six planes of a view-projection, normalised, pointing inwards.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // glm stores columns, so the rows are gathered by hand. A point is inside when -w <= x <= w in
    // clip space, which makes row 3 plus or minus row 0 the left and right planes; y and z work
    // alike.
    glm::vec4 row[4];
    for (int i = 0; i < 4; ++i) row[i] = {m[0][i], m[1][i], m[2][i], m[3][i]};
    std::array<glm::vec4, 6> planes = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
                                       row[3] - row[1], row[3] + row[2], row[3] - row[2]};
    // With unit normals, a plane's dot product plus w is a distance in world units, which the
    // culling tests compare with a sphere's radius.
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

}  // namespace

bool DrawList::SunCastsShadows(const Environment& environment, const RenderQuality& quality) {
    return environment.lightEnabled && quality.shadowMapSize > 0 &&
           glm::length(environment.lightDirection) > 1e-6f;
}

void DrawList::Begin(const glm::mat4& viewProjection, glm::vec3 camera, const RenderQuality& quality,
                     const ShadowMap* sun) {
    frustum_ = FrustumPlanes(viewProjection);
    camera_ = camera;
    quality_ = quality;
    // Kept as a bare pointer and read by each later Add, so the shadow map has to outlive the
    // frame's listing.
    sun_ = sun;
    instances_.clear();
    opaque_.clear();
    translucent_.clear();
    casters_.clear();
}

uint32_t DrawList::FormAt(uint32_t mesh, const MeshShapes& shapes, float distance, float radius,
                          float scale) const {
    auto found = shapes.find(mesh);
    if (found == shapes.end()) return mesh;
    uint32_t shown = mesh;
    const MeshShape* at = &found->second;
    // Measured from the sphere's surface and clamped to zero when the camera is inside it.
    const float fromBounds = std::max(0.0f, distance - radius);
    // The cap of 8 hops ends the walk even if the distant forms link back to one another.
    for (int hops = 0; at->distant && hops < 8; ++hops) {
        // With distantBeyond 100, scale 2 and detailDistance 0.6, the switch comes 120 from the
        // bounds. Without a distantBeyond, radius 3 at distance 10 switches at a distantAngle of
        // 0.35, since 3 < 3.5.
        const bool beyond = at->distantBeyond > 0
                                ? fromBounds > at->distantBeyond * scale * quality_.detailDistance
                                : radius < distance * quality_.distantAngle;
        auto next = shapes.find(at->distant);
        if (!beyond || next == shapes.end()) break;
        shown = at->distant;
        at = &next->second;
    }
    return shown;
}

bool DrawList::ShadowMayFallInView(glm::vec3 centre, float radius) const {
    // The sphere swept along the light as far as a shadow falls in the map: outside the view when
    // the whole sweep lies outside one of its planes.
    const glm::vec3 sweep = sun_->LightDirection() * sun_->Reach();
    for (const glm::vec4& p : frustum_) {
        // Signed distances of the sweep's two ends from the plane. With from -50, to -5 and radius
        // 6 the sphere still touches the inside, so this plane does not reject it.
        const float from = glm::dot(glm::vec3(p), centre) + p.w, to = from + glm::dot(glm::vec3(p), sweep);
        if (std::max(from, to) < -radius) return false;
    }
    return true;
}

bool DrawList::Add(uint32_t mesh, const MeshShapes& shapes, const glm::mat4& toWorld, const glm::vec4& color,
                   float emissive, bool noticeable) {
    auto found = shapes.find(mesh);
    if (found == shapes.end()) return false;
    const MeshShape& m = found->second;
    const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(m.centre, 1.0f));
    // The longest axis scales the radius, so the sphere still encloses a mesh stretched unevenly.
    const float scale = std::max({glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])),
                                  glm::length(glm::vec3(toWorld[2]))});
    const float radius = m.radius * scale;
    const float distance = glm::length(centre - camera_);

    bool inView = true;
    for (const glm::vec4& p : frustum_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) inView = false;
    // At a smallestAngle of 0.004, an object 200 away needs a radius of 0.8 to stay listed.
    if (inView && !noticeable && radius < kAlwaysShownRadius && radius < distance * quality_.smallestAngle)
        inView = false;
    const bool opaque = color.a >= 1.0f;
    // A caster must look twice as large as the smallest visible object, and being noticeable does
    // not exempt it. The null test on sun_ must precede both shadow calls, which dereference it.
    const bool casts = opaque && m.castsShadow && sun_ && sun_->Reaches(centre, radius) &&
                       radius >= distance * quality_.smallestAngle * 2 && ShadowMayFallInView(centre, radius);
    if (!inView && !casts) return false;

    Instance instance;
    std::copy_n(glm::value_ptr(toWorld), 16, instance.toWorld);
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling.
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(toWorld));
    std::copy_n(glm::value_ptr(normal), 9, instance.normal);
    std::copy_n(glm::value_ptr(color), 4, instance.color);
    instance.emissive = std::max(0.0f, emissive);
    // The view list and the caster list share this one index.
    const auto index = static_cast<uint32_t>(instances_.size());
    instances_.push_back(instance);
    const float depth = distance * distance;
    if (inView)
        (opaque ? opaque_ : translucent_)
            .push_back({FormAt(mesh, shapes, distance, radius, scale), depth, index});
    if (casts) {
        // Shadow map texels are larger than what a distant form leaves out.
        const uint32_t form = m.shadowForm ? m.shadowForm
                              : m.distant  ? FormAt(m.distant, shapes, distance, radius, scale)
                                           : mesh;
        // Falls back to the mesh itself when the chosen form has no entry in shapes.
        casters_.push_back({shapes.count(form) ? form : mesh, depth, index});
    }
    return inView;
}

int DrawList::AddGroup(uint32_t mesh, const MeshShapes& shapes, const std::vector<GroupItem>& items) {
    auto found = shapes.find(mesh);
    if (found == shapes.end()) return 0;
    const MeshShape& m = found->second;
    // Marks where this group's translucent draws begin, so the final loop leaves earlier entries'
    // depths alone.
    const size_t firstTranslucent = translucent_.size();
    float nearest = 0;
    int shown = 0;
    for (const GroupItem& item : items) {
        const glm::vec3 centre = glm::vec3(item.toWorld * glm::vec4(m.centre, 1.0f));
        const float radius = m.radius * std::max({glm::length(glm::vec3(item.toWorld[0])),
                                                  glm::length(glm::vec3(item.toWorld[1])),
                                                  glm::length(glm::vec3(item.toWorld[2]))});
        bool inView = true;
        for (const glm::vec4& p : frustum_)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) inView = false;
        if (!inView) continue;
        Instance instance;
        std::copy_n(glm::value_ptr(item.toWorld), 16, instance.toWorld);
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.toWorld));
        std::copy_n(glm::value_ptr(normal), 9, instance.normal);
        std::copy_n(glm::value_ptr(item.color), 4, instance.color);
        instance.emissive = 0;
        const auto index = static_cast<uint32_t>(instances_.size());
        instances_.push_back(instance);
        const glm::vec3 offset = centre - camera_;
        const float depth = glm::dot(offset, offset);
        ++shown;
        if (item.color.a >= 1.0f) {
            opaque_.push_back({mesh, depth, index});
        } else {
            // The first translucent item always sets nearest, whose initial 0 would otherwise win
            // every comparison.
            if (translucent_.size() == firstTranslucent || depth < nearest) nearest = depth;
            translucent_.push_back({mesh, depth, index});
        }
    }
    // Squared depths 9, 25 and 16 all become 9; the stable sort in Finish then keeps the group in
    // its listed order.
    for (size_t i = firstTranslucent; i < translucent_.size(); ++i) translucent_[i].depth = nearest;
    return shown;
}

void DrawList::Finish() {
    // Opaque meshes nearest first (each mesh's instances stay together to be drawn in one call): a
    // software renderer shades only the pixels that pass the depth test, so what is hidden behind
    // nearer buildings costs little.
    nearest_.clear();
    for (const ListedDraw& d : opaque_) {
        auto [it, added] = nearest_.try_emplace(d.mesh, d.depth);
        if (!added) it->second = std::min(it->second, d.depth);
    }
    // If mesh 5 has depths 4 and 100 and mesh 7 has 9, both draws of mesh 5 come first. Equal
    // nearest depths fall back to the mesh id, so two meshes' draws never interleave.
    std::sort(opaque_.begin(), opaque_.end(), [&](const ListedDraw& a, const ListedDraw& b) {
        if (a.mesh == b.mesh) return a.depth < b.depth;
        const float na = nearest_[a.mesh], nb = nearest_[b.mesh];
        return na != nb ? na < nb : a.mesh < b.mesh;
    });
    std::sort(casters_.begin(), casters_.end(), [](const ListedDraw& a, const ListedDraw& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.depth < b.depth;
    });
    std::stable_sort(translucent_.begin(), translucent_.end(),
                     [](const ListedDraw& a, const ListedDraw& b) { return a.depth > b.depth; });
    // An instance both seen and casting is copied twice, which keeps each list's instances
    // contiguous. The list order here must match TranslucentFirst and CastersFirst.
    upload_.clear();
    for (const auto* list : {&opaque_, &translucent_, &casters_})
        for (const ListedDraw& d : *list) upload_.push_back(instances_[d.instance]);
}

}  // namespace hm::frontend
