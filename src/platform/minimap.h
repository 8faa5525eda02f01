#pragma once
// The minimap package: a road graph, route guidance from the active vehicle to a destination, and
// the minimap display.
#include <memory>
#include <vector>

#include "platform/object.h"
#include "platform/reflect.h"

namespace hm {

struct RoadGraph {
    std::vector<Vec3> nodes;
    struct Lane {
        int from, to;
    };
    std::vector<Lane> lanes;  // directed
};

// Node indices from start to goal along directed lanes, shortest by length; empty when unreachable.
std::vector<int> ShortestPath(const RoadGraph& graph, int start, int goal);

// The route from the active vehicle to `destination`, recomputed when the vehicle leaves it or the
// destination moves.
class RouteGuide : public Component {
  public:
    Ref<GameObject> destination;
    std::shared_ptr<const RoadGraph> graph;
    // Starts calculating and showing the route.
    void StartRoute();
    void SetDestination(GameObject* target);
    bool showing() const { return showing_; }
    const std::vector<Vec3>& route() const { return route_; }
    void Update() override;
    static void Reflect(ClassBuilder<RouteGuide>& c);

  private:
    void Recalculate();
    bool showing_ = false;
    std::vector<Vec3> route_;
    Vec3 routedTo_{}, routedFrom_{};
};

// The minimap display (drawn top-down by the front end): heading-up, the map turning with the
// vehicle, unless `northUp`.
class MinimapDisplay : public Component {
  public:
    // The streets of the world being driven, drawn from the first frame; the route, once shown, goes
    // on top of them.
    std::shared_ptr<const RoadGraph> roads;
    float metresAcross = 250;
    bool northUp = false;
    static void Reflect(ClassBuilder<MinimapDisplay>& c);
};

}  // namespace hm
