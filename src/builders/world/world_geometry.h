#pragma once
// Where things stand, worked out from the road graph: points along edges, start poses, zone
// rectangles, and the shortest routes the minimap would show.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "builders/world/world_data.h"
#include "platform/math.h"

namespace world {

struct Pose {
    hm::Vec3 position;     // y = 0: the builders put it on the ground
    float yawDegrees = 0;  // 0 faces +z, 90 faces +x
};

hm::Vec3 NodePosition(const RoadNode& n);
float YawFrom(hm::Vec3 from, hm::Vec3 to);
// `at` metres from `from` toward `to`, facing `to`.
Pose AlongEdge(const World& w, const std::string& from, const std::string& to, float at);
Pose StartPose(const World& w, const Start& s);
Pose SitePose(const World& w, const Site& s);

// A rectangle on the ground, for overlap tests.
struct Rect {
    hm::Vec3 centre;
    float yawDegrees = 0, halfWidth = 0, halfLength = 0;
};
Rect SiteRect(const World& w, const Site& s);
Rect BuildingRect(const Box& b);
// The road surface of an edge as a rectangle (without the junction discs).
Rect EdgeRect(const World& w, const RoadEdge& e);
bool Overlap(const Rect& a, const Rect& b);
// Whether `p` stands on a road other than `self` or its kerb: where two roads meet at a narrow angle,
// one's pavement runs into the other's lanes.
bool OnAnotherRoad(const World& w, const RoadEdge& self, hm::Vec3 p);

// Rectangles by where they stand, in square cells: a query meets only the few whose reach touches
// its own cells, so testing every building against every road costs buildings x nearby roads.
class RectGrid {
  public:
    explicit RectGrid(std::vector<Rect> rects);
    const std::vector<Rect>& rects() const { return rects_; }
    // Whether `r` overlaps none of the rectangles.
    bool Clear(const Rect& r) const;
    // The rectangles `r` overlaps, by their place in the list, in order.
    std::vector<size_t> Overlapping(const Rect& r) const;

  private:
    template <class F>
    void ForEachCell(const Rect& r, F&& f) const;
    std::vector<Rect> rects_;
    std::unordered_map<std::int64_t, std::vector<size_t>> cells_;
};
float DistanceToSegment(hm::Vec3 p, hm::Vec3 a, hm::Vec3 b);  // on the ground plane

// Shortest route by length over the directed lanes; the node ids in order, or nullopt.
std::optional<std::vector<std::string>> ShortestRoute(const World& w, const std::string& from,
                                                      const std::string& to);
float RouteLength(const World& w, const std::vector<std::string>& nodes);

// The rig a zone has to take: the tanker alone, or with its trailer hitched.
struct RigSize {
    float width, length;
};
inline constexpr RigSize kTankerOnly{2.6f, 7.2f};
inline constexpr RigSize kTankerWithTrailer{2.6f, 16.4f};

}  // namespace world
