/*
 * Draws the map back to front in one call: background, roads, route, arrow and then the frame.
 * World points pass through one MinimapProjection centred on the vehicle, so the arrow lands
 * mid-rect while the roads move under it.
 */
#include "frontend/minimap.h"

#include <algorithm>

#include "frontend/gl/ui_renderer.h"

namespace hm::frontend {

float MinimapProjection::UnitsPerMetre() const {
    // The floor of 1 m prevents division by zero. A 300 by 200 rect showing 250 m gives 200 / 250
    // = 0.8 units per metre.
    return std::min(rect.w, rect.h) / std::max(metresAcross, 1.0f);
}

glm::vec2 MinimapProjection::ToUi(glm::vec2 worldXZ) const {
    glm::vec2 d = (worldXZ - centre) * UnitsPerMetre();
    // Screen y grows downwards while north (+z) is up.
    return {rect.x + rect.w * 0.5f + d.x, rect.y + rect.h * 0.5f - d.y};
}

void DrawMinimap(UiRenderer& ui, const Rect& rect, const MinimapData& data, const MinimapStyle& style) {
    MinimapProjection p{rect, data.vehicle, data.metresAcross};
    float corner = std::min(rect.w, rect.h) * 0.06f;
    ui.FillRect(rect, style.background, corner);
    ui.PushClip(rect);
    // At 0.8 units per metre this gives 5.6 units; zoomed far out, the floor of 2 keeps roads
    // visible.
    float roadWidth = std::max(2.0f, 7.0f * p.UnitsPerMetre());  // a road is about 7 m wide
    int count = static_cast<int>(data.nodes.size());
    for (auto [a, b] : data.roads) {
        if (a < 0 || b < 0 || a >= count || b >= count) continue;
        glm::vec2 line[2] = {p.ToUi(data.nodes[a]), p.ToUi(data.nodes[b])};
        ui.DrawLineStrip(line, roadWidth, style.road);
    }
    if (data.route.size() >= 2) {
        std::vector<glm::vec2> route;
        route.reserve(data.route.size());
        for (glm::vec2 w : data.route) route.push_back(p.ToUi(w));
        ui.DrawLineStrip(route, roadWidth * 0.45f, style.route);
    }
    float arrow = std::min(rect.w, rect.h) * 0.09f;
    ui.DrawArrow(p.ToUi(data.vehicle), arrow, arrow * 0.75f, data.vehicleHeadingDegrees, style.vehicle);
    ui.PopClip();
    ui.OutlineRect(rect, style.frame, 3.0f, corner);
}

}  // namespace hm::frontend
