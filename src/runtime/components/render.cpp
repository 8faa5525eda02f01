/*
 * Answers questions about the drawn world: the ground height at a point, blended from a grid of
 * samples, whether a point lies on paving, and which camera is in use. Each answer is worked out
 * afresh from the component's or map's current data, with nothing cached. The rest builds
 * materials and exposes fields by name.
 */
#include "platform/render.h"
#include "platform/reflect.h"

#include <algorithm>
#include <cmath>

namespace hm {

MaterialRef MakeMaterial(std::string name, Color color, bool emissive) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    m->emissive = emissive;
    return m;
}

float HeightMap::minHeight() const {
    // An empty map has no element to dereference, so it counts as flat at 0.
    return heights.empty() ? 0 : *std::min_element(heights.begin(), heights.end());
}
float HeightMap::maxHeight() const {
    return heights.empty() ? 0 : *std::max_element(heights.begin(), heights.end());
}
float HeightMap::Sample(float x, float z) const {
    // Blending needs two samples each way.
    if (width < 2 || depth < 2) return 0;
    // Points outside the map take the height of its nearest border.
    float gx = std::clamp(x / spacing, 0.0f, static_cast<float>(width - 1));
    float gz = std::clamp(z / spacing, 0.0f, static_cast<float>(depth - 1));
    // The cell stops one short of the last sample so that x0 + 1 exists: with width 5, gx = 4
    // gives x0 = 3 and fx = 1, which is exactly the last column.
    int x0 = std::min(static_cast<int>(gx), width - 2), z0 = std::min(static_cast<int>(gz), depth - 2);
    float fx = gx - static_cast<float>(x0), fz = gz - static_cast<float>(z0);
    float a = At(x0, z0), b = At(x0 + 1, z0), c = At(x0, z0 + 1), d = At(x0 + 1, z0 + 1);
    return (a * (1 - fx) + b * fx) * (1 - fz) + (c * (1 - fx) + d * fx) * fz;
}

void MeshRenderer::Reflect(ClassBuilder<MeshRenderer>& c) {
    c.property("material", [](MeshRenderer& r) { return r.material ? r.material->name : std::string(); });
}
HM_REGISTER_CLASS(MeshRenderer)

bool PavedGround::PavedAt(Vec3 point) const {
    for (const Patch& p : patches) {
        const float yaw = p.yawDegrees * kDegToRad;
        const float dx = point.x - p.centre.x, dz = point.z - p.centre.z;
        // Turns the offset into the patch's own frame; at yaw 0 along is dz and across is dx.
        // Height plays no part.
        const float along = dx * std::sin(yaw) + dz * std::cos(yaw);
        const float across = dx * std::cos(yaw) - dz * std::sin(yaw);
        if (std::abs(along) <= p.halfLength && std::abs(across) <= p.halfWidth) return true;
    }
    return false;
}
void PavedGround::Reflect(ClassBuilder<PavedGround>& c) {
    c.property("patches", [](PavedGround& g) { return static_cast<int>(g.patches.size()); });
}
HM_REGISTER_CLASS(PavedGround)

void Camera::Reflect(ClassBuilder<Camera>& c) {
    c.field(HM_NAME(Camera, fieldOfView)).field(HM_NAME(Camera, depth));
}
HM_REGISTER_CLASS(Camera)

Camera* Camera::Current() {
    Camera* best = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->enabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

void Light::Reflect(ClassBuilder<Light>& c) {
    c.field(HM_NAME(Light, intensity));
}
HM_REGISTER_CLASS(Light)

}  // namespace hm
