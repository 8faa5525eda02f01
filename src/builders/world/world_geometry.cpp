/*
 * Turns node ids and sizes into poses and flat rectangles, tests those rectangles against one
 * another, and searches the road graph for routes. Heights play no part: node positions are taken
 * at y = 0. Overlap is the exact test on which both OnAnotherRoad and RectGrid rest, the grid
 * merely cutting down the pairs that reach it. Node lookups are dereferenced unchecked, so the ids
 * in edges, sites and starts have to name existing nodes beforehand.
 */
#include "builders/world/world_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <queue>

namespace world {

hm::Vec3 NodePosition(const RoadNode& n) {
    return {n.x, 0, n.z};
}

// x goes first into atan2, so the angle runs from +z toward +x: a target 10 m along +x gives
// atan2(10, 0) = 90 degrees.
float YawFrom(hm::Vec3 from, hm::Vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * hm::kRadToDeg;
}

Pose AlongEdge(const World& w, const std::string& from, const std::string& to, float at) {
    const hm::Vec3 a = NodePosition(*w.FindNode(from)), b = NodePosition(*w.FindNode(to));
    const hm::Vec3 dir = (b - a).Normalized();
    return {a + dir * at, YawFrom(a, b)};
}

Pose StartPose(const World& w, const Start& s) {
    return AlongEdge(w, s.node, s.toward, s.along);
}

Pose SitePose(const World& w, const Site& s) {
    const hm::Vec3 centre = NodePosition(*w.FindNode(s.node));
    return {centre, YawFrom(centre, NodePosition(*w.FindNode(s.toward)))};
}

Rect SiteRect(const World& w, const Site& s) {
    const Pose p = SitePose(w, s);
    return {p.position, p.yawDegrees, s.width / 2, s.length / 2};
}

Rect BuildingRect(const Box& b) {
    return {{b.x, 0, b.z}, b.yaw, b.width / 2, b.depth / 2};
}

Rect EdgeRect(const World& w, const RoadEdge& e) {
    const hm::Vec3 a = NodePosition(*w.FindNode(e.from)), b = NodePosition(*w.FindNode(e.to));
    return {(a + b) * 0.5f, YawFrom(a, b), e.width / 2, Distance(a, b) / 2};
}

namespace {
// Corners of a rectangle; its length runs along its yaw.
using Corners4 = std::array<hm::Vec3, 4>;

Corners4 Corners(const Rect& r) {
    const float yaw = r.yawDegrees * hm::kDegToRad;
    const hm::Vec3 along{std::sin(yaw), 0, std::cos(yaw)}, across{std::cos(yaw), 0, -std::sin(yaw)};
    Corners4 c;
    size_t i = 0;
    for (float sl : {-1.0f, 1.0f})
        for (float sw : {-1.0f, 1.0f})
            c[i++] = r.centre + along * (sl * r.halfLength) + across * (sw * r.halfWidth);
    return c;
}

// Projects both sets of corners onto the axis and compares the ranges. Ranges that just touch
// count as separate, so rectangles sharing an edge do not overlap.
bool SeparatedOnAxis(const Corners4& a, const Corners4& b, hm::Vec3 axis) {
    auto range = [&](const Corners4& pts) {
        float lo = std::numeric_limits<float>::max(), hi = -lo;
        for (hm::Vec3 p : pts) {
            const float d = Dot(p, axis);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        return std::pair{lo, hi};
    };
    auto [alo, ahi] = range(a);
    auto [blo, bhi] = range(b);
    return ahi <= blo || bhi <= alo;
}
}  // namespace

bool Overlap(const Rect& a, const Rect& b) {
    // Rectangles farther apart than their half diagonals never meet.
    const float reach = std::sqrt(a.halfWidth * a.halfWidth + a.halfLength * a.halfLength) +
                        std::sqrt(b.halfWidth * b.halfWidth + b.halfLength * b.halfLength);
    const float dx = a.centre.x - b.centre.x, dz = a.centre.z - b.centre.z;
    if (dx * dx + dz * dz > reach * reach) return false;
    // Two convex shapes are apart exactly when their projections are apart along the normal of
    // some side. A rectangle has two such directions, so four axes settle it.
    const auto ca = Corners(a), cb = Corners(b);
    for (const Rect* r : {&a, &b}) {
        const float yaw = r->yawDegrees * hm::kDegToRad;
        if (SeparatedOnAxis(ca, cb, {std::sin(yaw), 0, std::cos(yaw)})) return false;
        if (SeparatedOnAxis(ca, cb, {std::cos(yaw), 0, -std::sin(yaw)})) return false;
    }
    return true;
}

bool OnAnotherRoad(const World& w, const RoadEdge& self, hm::Vec3 p) {
    constexpr float kKerb = 1.5f;
    for (const RoadEdge& e : w.edges) {
        // Edges are told apart by address, so `self` must be a reference into w.edges; a copy
        // would meet its own road here.
        if (&e == &self) continue;
        Rect road = EdgeRect(w, e);
        road.halfWidth += kKerb;
        // The point is tested as a 0.4 m square. Beside a 14 m road running along z, that catches
        // points less than 7 + 1.5 + 0.2 = 8.7 m from the centre line.
        if (Overlap(road, Rect{p, 0, 0.2f, 0.2f})) return true;
    }
    return false;
}

namespace {
constexpr float kGridCell = 32;
}

// Visits the cells of a square wide enough for the rectangle at whatever yaw, until `f` returns
// false. A centre x of 10 with a reach of 50 gives columns floor(-40 / 32) = -2 to floor(60 / 32)
// = 1; a plain cast would round the first to -1 and miss a column.
template <class F>
void RectGrid::ForEachCell(const Rect& r, F&& f) const {
    const float reach = std::sqrt(r.halfWidth * r.halfWidth + r.halfLength * r.halfLength);
    const int x0 = static_cast<int>(std::floor((r.centre.x - reach) / kGridCell));
    const int x1 = static_cast<int>(std::floor((r.centre.x + reach) / kGridCell));
    const int z0 = static_cast<int>(std::floor((r.centre.z - reach) / kGridCell));
    const int z1 = static_cast<int>(std::floor((r.centre.z + reach) / kGridCell));
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            if (!f((static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z))) return;
}

// A rectangle is filed by index under each cell its square touches. Two that overlap share a
// point, and the cell holding that point lists both, so queries miss no neighbour.
RectGrid::RectGrid(std::vector<Rect> rects) : rects_(std::move(rects)) {
    for (size_t i = 0; i < rects_.size(); ++i)
        ForEachCell(rects_[i], [&](std::int64_t key) {
            cells_[key].push_back(i);
            return true;
        });
}

bool RectGrid::Clear(const Rect& r) const {
    bool clear = true;
    ForEachCell(r, [&](std::int64_t key) {
        auto it = cells_.find(key);
        if (it == cells_.end()) return true;
        for (size_t i : it->second)
            if (Overlap(r, rects_[i])) return clear = false;
        return true;
    });
    return clear;
}

std::vector<size_t> RectGrid::Overlapping(const Rect& r) const {
    std::vector<size_t> found;
    ForEachCell(r, [&](std::int64_t key) {
        auto it = cells_.find(key);
        if (it != cells_.end())
            for (size_t i : it->second)
                if (Overlap(r, rects_[i])) found.push_back(i);
        return true;
    });
    // A rectangle spanning several cells can be found once in each; sorting brings the repeats
    // together for unique to drop.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

float DistanceToSegment(hm::Vec3 p, hm::Vec3 a, hm::Vec3 b) {
    p.y = a.y = b.y = 0;
    const hm::Vec3 ab = b - a;
    const float len2 = ab.SqrLength();
    // The nearest point is held to the segment's ends. From (0, 0) to (10, 0), a point at (13, 4)
    // gives 1.3, clamped to 1, and so a distance of 5. A segment of no length counts as the point
    // `a`.
    const float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Distance(p, a + ab * t);
}

std::optional<std::vector<std::string>> ShortestRoute(const World& w, const std::string& from,
                                                      const std::string& to) {
    std::map<std::string, std::vector<std::pair<std::string, float>>> next;
    for (const RoadEdge& e : w.edges) {
        const float len = Distance(NodePosition(*w.FindNode(e.from)), NodePosition(*w.FindNode(e.to)));
        next[e.from].push_back({e.to, len});
        if (!e.oneWay) next[e.to].push_back({e.from, len});
    }
    std::map<std::string, float> best{{from, 0.0f}};
    std::map<std::string, std::string> cameFrom;
    using Item = std::pair<float, std::string>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    open.push({0.0f, from});
    while (!open.empty()) {
        auto [d, id] = open.top();
        open.pop();
        // The queue hands out the shortest distance first, so once `to` comes out no shorter way
        // to it remains.
        if (id == to) break;
        // A node is pushed again when a shorter way to it turns up; this skips the older, longer
        // entry.
        if (d > best[id]) continue;
        for (auto& [n, len] : next[id]) {
            auto it = best.find(n);
            if (it == best.end() || d + len < it->second) {
                best[n] = d + len;
                cameFrom[n] = id;
                open.push({d + len, n});
            }
        }
    }
    if (!best.count(to)) return std::nullopt;
    std::vector<std::string> route{to};
    while (route.back() != from) route.push_back(cameFrom[route.back()]);
    std::reverse(route.begin(), route.end());
    return route;
}

float RouteLength(const World& w, const std::vector<std::string>& nodes) {
    float total = 0;
    for (size_t i = 1; i < nodes.size(); ++i)
        total += Distance(NodePosition(*w.FindNode(nodes[i - 1])), NodePosition(*w.FindNode(nodes[i])));
    return total;
}

}  // namespace world
