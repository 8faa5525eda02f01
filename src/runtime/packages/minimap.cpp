// The minimap package: route guidance over the road graph (A* between the nodes nearest to the
// vehicle and to the destination) and the minimap display.
#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "platform/minimap.h"
#include "platform/reflect.h"
#include "platform/vehicle.h"

namespace hm {
namespace {

// Keeps a line of points from the player's car to a destination and renews it as either strays.
// StartRoute() switches guidance on; from then on Update() measures the car against the stored
// line and calls Recalculate(), which joins the two real positions through the road nodes that
// ShortestPath() finds between them. The positions last routed from and to are kept with the line,
// so later movement is judged against them. The minimap display only registers its northUp field
// here.
constexpr float kOffRouteMetres = 20.0f;
// Measured from where the destination stood at the last recalculation, so slow drift adds up until
// it passes this.
constexpr float kDestinationMovedMetres = 1.0f;

// Checks every node and keeps the first of equally near ones. An empty graph gives -1, which
// ShortestPath() turns into an empty path.
int NearestNode(const RoadGraph& g, Vec3 p) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < g.nodes.size(); ++i) {
        const float d = Distance(g.nodes[i], p);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len2 = ab.SqrLength();
    // The share of the way from a to b nearest to p, held to the segment's ends. With a at 0, b 10
    // m along x and p at x 13, z 4, it is 130 / 100, clamped to 1, so the distance is taken to b:
    // 5 m. A segment of no length uses a.
    const float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Distance(p, a + ab * t);
}

}  // namespace

// A* search with the straight-line distance to the goal as its estimate. Edges cost their straight
// length too, so the estimate never exceeds the real remainder. The result includes both ends, is
// a single node when start equals goal, and is empty for a bad index or an unreachable goal.
std::vector<int> ShortestPath(const RoadGraph& graph, int start, int goal) {
    const int n = static_cast<int>(graph.nodes.size());
    if (start < 0 || goal < 0 || start >= n || goal >= n) return {};
    std::vector<std::vector<int>> out(static_cast<size_t>(n));
    // Lanes are one-way, and one naming a node outside the graph is dropped so the indexing below
    // stays in range.
    for (const auto& lane : graph.lanes)
        if (lane.from >= 0 && lane.from < n && lane.to >= 0 && lane.to < n)
            out[static_cast<size_t>(lane.from)].push_back(lane.to);
    std::vector<float> cost(static_cast<size_t>(n), std::numeric_limits<float>::max());
    std::vector<int> came(static_cast<size_t>(n), -1);
    using Item = std::pair<float, int>;  // estimated total, node; ties go to the lower node
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    cost[static_cast<size_t>(start)] = 0;
    open.push(
        {Distance(graph.nodes[static_cast<size_t>(start)], graph.nodes[static_cast<size_t>(goal)]), start});
    while (!open.empty()) {
        const auto [estimate, node] = open.top();
        open.pop();
        if (node == goal) break;
        const auto here = static_cast<size_t>(node);
        // A node is pushed again when a cheaper way to it turns up, leaving the old entry queued.
        // Taking the estimate off recovers the cost at pushing: 17 - 5 = 12 against a present cost
        // of 10 is outdated and skipped. The small slack absorbs float rounding.
        if (estimate - Distance(graph.nodes[here], graph.nodes[static_cast<size_t>(goal)]) >
            cost[here] + 1e-3f)
            continue;
        for (int next : out[here]) {
            const auto there = static_cast<size_t>(next);
            const float c = cost[here] + Distance(graph.nodes[here], graph.nodes[there]);
            // Strictly cheaper only, so the start, at cost 0, never gets a predecessor and the
            // walk back below ends there.
            if (c < cost[there]) {
                cost[there] = c;
                came[there] = node;
                open.push({c + Distance(graph.nodes[there], graph.nodes[static_cast<size_t>(goal)]), next});
            }
        }
    }
    if (start != goal && came[static_cast<size_t>(goal)] < 0) return {};
    std::vector<int> path{goal};
    while (path.back() != start) path.push_back(came[static_cast<size_t>(path.back())]);
    std::reverse(path.begin(), path.end());
    return path;
}

void RouteGuide::StartRoute() {
    showing_ = true;
    Recalculate();
}

void RouteGuide::SetDestination(GameObject* target) {
    destination = target;
    if (showing_) Recalculate();
}

void RouteGuide::Recalculate() {
    // Cleared before the checks, so a missing car or destination leaves no old line behind, and
    // Update() tries again while the route is empty.
    route_.clear();
    CarController* car = CarController::FindInScene();
    if (!car || !destination) return;
    routedFrom_ = car->transform().position();
    routedTo_ = destination->transform().position();
    // The real positions frame the nodes, so without a graph or a path the route is still a
    // straight line of two points.
    route_.push_back(routedFrom_);
    if (graph) {
        const std::vector<int> nodes =
            ShortestPath(*graph, NearestNode(*graph, routedFrom_), NearestNode(*graph, routedTo_));
        for (int i : nodes) route_.push_back(graph->nodes[static_cast<size_t>(i)]);
    }
    route_.push_back(routedTo_);
}

void RouteGuide::Update() {
    if (!showing_) return;
    CarController* car = CarController::FindInScene();
    if (!car || !destination) return;
    if (route_.empty() ||
        Distance(destination->transform().position(), routedTo_) > kDestinationMovedMetres) {
        Recalculate();
        return;
    }
    const Vec3 at = car->transform().position();
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 1; i < route_.size(); ++i)
        nearest = std::min(nearest, DistanceToSegment(at, route_[i - 1], route_[i]));
    // The new line starts at the car itself, so the distance drops back to 0 and the next update
    // does not recalculate again for the same detour.
    if (nearest > kOffRouteMetres) Recalculate();
}

void RouteGuide::Reflect(ClassBuilder<RouteGuide>& c) {
    c.field(HM_NAME(RouteGuide, destination)).property("showing", [](RouteGuide& r) { return r.showing(); });
}
HM_REGISTER_CLASS(RouteGuide)

void MinimapDisplay::Reflect(ClassBuilder<MinimapDisplay>& c) {
    c.field(HM_NAME(MinimapDisplay, northUp));
}
HM_REGISTER_CLASS(MinimapDisplay)

}  // namespace hm
