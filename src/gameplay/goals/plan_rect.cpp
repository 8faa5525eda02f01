#include "gameplay/goals/plan_rect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

using hm::Vec2;

namespace {
float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// The ground direction of a world vector; `fallback` for one that stands straight up.
Vec2 OnGround(hm::Vec3 v, Vec2 fallback) {
    const Vec2 flat{v.x, v.z};
    const float length = flat.Length();
    return length > 1e-4f ? flat * (1 / length) : fallback;
}

std::array<Vec2, 4> Corners(const PlanRect& r) {
    const Vec2 x = r.across * r.half.x, z = r.along * r.half.y;
    return {r.centre + x + z, r.centre + x - z, r.centre - x - z, r.centre - x + z};
}

float PointGap(const PlanRect& r, Vec2 p) {
    const Vec2 d = p - r.centre;
    const float u = std::max(std::abs(Dot(d, r.across)) - r.half.x, 0.0f);
    const float v = std::max(std::abs(Dot(d, r.along)) - r.half.y, 0.0f);
    return std::hypot(u, v);
}

// How far the footprint reaches from its centre along the unit direction `n`.
float Reach(const PlanRect& r, Vec2 n) {
    return r.half.x * std::abs(Dot(r.across, n)) + r.half.y * std::abs(Dot(r.along, n));
}

// Two turned rectangles overlap unless one of their four edge directions separates them.
bool Overlap(const PlanRect& a, const PlanRect& b) {
    const Vec2 d = b.centre - a.centre;
    for (Vec2 n : {a.across, a.along, b.across, b.along})
        if (std::abs(Dot(d, n)) > Reach(a, n) + Reach(b, n)) return false;
    return true;
}
}  // namespace

PlanRect PlanRect::Of(const hm::BoxCollider& box) {
    const hm::Transform& t = box.transform();
    const hm::Vec3 centre = t.TransformPoint(box.center);
    const hm::Vec3 size = hm::Vec3::Scale(box.size, t.lossyScale());
    PlanRect r;
    r.centre = {centre.x, centre.z};
    r.across = OnGround(t.right(), {1, 0});
    r.along = OnGround(t.forward(), {-r.across.y, r.across.x});
    r.half = {std::abs(size.x) / 2, std::abs(size.z) / 2};
    return r;
}

PlanRect PlanRect::At(Vec2 point) {
    return {point, {1, 0}, {0, 1}, {0, 0}};
}

float PlanGap(const PlanRect& a, const PlanRect& b) {
    if (Overlap(a, b)) return 0;
    // Apart, the nearest points of two convex shapes include a corner of one of them.
    float gap = std::numeric_limits<float>::max();
    for (Vec2 c : Corners(a)) gap = std::min(gap, PointGap(b, c));
    for (Vec2 c : Corners(b)) gap = std::min(gap, PointGap(a, c));
    return gap;
}
