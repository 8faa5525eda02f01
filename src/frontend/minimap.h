#pragma once
// The minimap: the road graph seen from above around the vehicle, with the route line, the
// vehicle's arrow and a north mark on the rim. Heading-up (the map turns so that the vehicle's
// heading points up, the arrow always pointing up, with the vehicle low on the map to show the road
// ahead) unless the player chose north-up (+z up, the vehicle in the middle).
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "frontend/ui_space.h"

namespace hm::frontend {

class UiRenderer;

struct MinimapData {
    std::vector<glm::vec2> nodes;            // world x, z
    std::vector<std::pair<int, int>> roads;  // node indices; pairs out of range are skipped
    std::vector<glm::vec2> route;            // world x, z, from the vehicle to the destination
    std::optional<glm::vec2> goal;           // world x, z of the route's destination
    glm::vec2 vehicle{0.0f};                 // world x, z
    float vehicleHeadingDegrees = 0;         // yaw: 0 facing +z, 90 facing +x
    float metresAcross = 250;                // world width the map's shorter side shows
    bool northUp = false;                    // false: heading-up
};

// Light streets on a dark ground, the route over them in a strong blue.
struct MinimapStyle {
    // Nearly opaque: cars in the world behind it read as marks on the map.
    glm::vec4 background{0.07f, 0.08f, 0.1f, 0.95f};
    glm::vec4 road{0.8f, 0.82f, 0.85f, 1.0f};
    glm::vec4 route{0.1f, 0.5f, 1.0f, 1.0f};
    glm::vec4 vehicle{1.0f, 0.85f, 0.1f, 1.0f};
    glm::vec4 frame{1.0f, 1.0f, 1.0f, 0.8f};
    glm::vec4 goal{1.0f, 0.82f, 0.3f, 1.0f};  // the beacon's amber, as the distance under the map
    glm::vec4 goalRing{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 northMark{0.85f, 0.15f, 0.12f, 1.0f};
    glm::vec4 northLetter{1.0f, 1.0f, 1.0f, 1.0f};
};

// World x, z to reference units inside `rect`, turned so that the world heading `upDegrees` (yaw: 0
// is +z, 90 is +x) points up the screen: 0 for north-up, the vehicle's heading for heading-up.
struct MinimapProjection {
    Rect rect;
    glm::vec2 centre{0.0f};  // world x, z at `at`
    float metresAcross = 250;
    float upDegrees = 0;
    glm::vec2 at{0.5f, 0.5f};  // where `centre` lies in the rect, as fractions of its size
    float UnitsPerMetre() const;
    glm::vec2 ToUi(glm::vec2 worldXZ) const;
    // Where a world heading points on the screen: a unit vector, y down.
    glm::vec2 ScreenDirection(float headingDegrees) const;
    // The heading to draw an arrow at (0 up the screen, 90 right) for a world heading.
    float ScreenHeading(float headingDegrees) const { return headingDegrees - upDegrees; }
};

// Heading-up, the vehicle sits this far down the map (a fraction of its height), so that more of the
// road ahead shows than of the road behind.
inline constexpr float kHeadingUpVehicleAt = 0.7f;

// The projection the minimap draws `data` with in `rect`.
MinimapProjection ProjectionFor(const Rect& rect, const MinimapData& data);

// Where the north mark's centre sits: on the line from the rect's centre towards north, `inset`
// inside the rim.
glm::vec2 NorthMarkCentre(const MinimapProjection& p, float inset);
// Where the goal's mark sits: on the goal itself while it is on the map (`inset` inside the rim),
// else on the rim where the straight line from the vehicle to it leaves the map.
glm::vec2 GoalMarkCentre(const MinimapProjection& p, glm::vec2 goalXZ, float inset);

// The route as drawn from the vehicle at `vehicle`: the route runs from where the vehicle stood when
// it was planned through the road nodes nearest to that place and to the goal, so as drawn it starts
// at the vehicle, leaves out the nodes the vehicle has passed, and joins the road beside the vehicle
// and beside the goal instead of running back to a node and out again.
std::vector<glm::vec2> ShownRoute(std::vector<glm::vec2> route, glm::vec2 vehicle);

void DrawMinimap(UiRenderer& ui, const Rect& rect, const MinimapData& data, const MinimapStyle& style = {});

}  // namespace hm::frontend
