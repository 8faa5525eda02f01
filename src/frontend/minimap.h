#pragma once
// The minimap: the road graph seen from above, north (+z) up, centred on the vehicle, with the
// route line and the vehicle's arrow turned to its heading.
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
    glm::vec2 vehicle{0.0f};                 // world x, z
    float vehicleHeadingDegrees = 0;         // yaw: 0 facing +z, 90 facing +x
    float metresAcross = 250;                // world width the map's shorter side shows
};

struct MinimapStyle {
    glm::vec4 background{0.12f, 0.14f, 0.16f, 0.85f};
    glm::vec4 road{0.55f, 0.57f, 0.6f, 1.0f};
    glm::vec4 route{0.2f, 0.6f, 1.0f, 1.0f};
    glm::vec4 vehicle{1.0f, 0.85f, 0.1f, 1.0f};
    glm::vec4 frame{1.0f, 1.0f, 1.0f, 0.8f};
};

// World x, z to reference units inside `rect`.
struct MinimapProjection {
    Rect rect;
    glm::vec2 centre{0.0f};  // world x, z at the rect's centre
    float metresAcross = 250;
    float UnitsPerMetre() const;
    glm::vec2 ToUi(glm::vec2 worldXZ) const;
};

void DrawMinimap(UiRenderer& ui, const Rect& rect, const MinimapData& data, const MinimapStyle& style = {});

}  // namespace hm::frontend
