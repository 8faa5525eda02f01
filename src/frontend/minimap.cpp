#include "frontend/minimap.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "frontend/gl/ui_renderer.h"

namespace hm::frontend {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

float MinimapProjection::UnitsPerMetre() const {
    // The floor of 1 m prevents division by zero. A 300 by 200 rect showing 250 m gives 200 / 250
    // = 0.8 units per metre.
    return std::min(rect.w, rect.h) / std::max(metresAcross, 1.0f);
}

glm::vec2 MinimapProjection::ScreenDirection(float headingDegrees) const {
    const float a = ScreenHeading(headingDegrees) * kDegToRad;
    return {std::sin(a), -std::cos(a)};  // screen y grows downwards
}

glm::vec2 MinimapProjection::ToUi(glm::vec2 worldXZ) const {
    const glm::vec2 d = (worldXZ - centre) * UnitsPerMetre();
    // The world's +z and +x axes as they lie on the turned map.
    const glm::vec2 north = ScreenDirection(0), east = ScreenDirection(90);
    const glm::vec2 turned = east * d.x + north * d.y;
    return {rect.x + rect.w * at.x + turned.x, rect.y + rect.h * at.y + turned.y};
}

MinimapProjection ProjectionFor(const Rect& rect, const MinimapData& data) {
    if (data.northUp) return {rect, data.vehicle, data.metresAcross, 0.0f, {0.5f, 0.5f}};
    return {rect, data.vehicle, data.metresAcross, data.vehicleHeadingDegrees, {0.5f, kHeadingUpVehicleAt}};
}

namespace {

// How far from `from` (inside `rect` shrunk by `inset`) the ray along the unit vector `way` runs
// before it meets that shrunk rect's edge.
float ToRim(const Rect& rect, float inset, glm::vec2 from, glm::vec2 way) {
    const float left = rect.x + inset, right = rect.x + rect.w - inset;
    const float top = rect.y + inset, bottom = rect.y + rect.h - inset;
    float along = 1e9f;
    if (way.x > 1e-6f) along = std::min(along, (right - from.x) / way.x);
    if (way.x < -1e-6f) along = std::min(along, (left - from.x) / way.x);
    if (way.y > 1e-6f) along = std::min(along, (bottom - from.y) / way.y);
    if (way.y < -1e-6f) along = std::min(along, (top - from.y) / way.y);
    return std::max(along, 0.0f);
}

// Where `p` falls along a -> b: 0 at a, 1 at b.
float Along(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    return length2 > 0 ? glm::dot(p - a, ab) / length2 : 0.0f;
}

// Drops the nodes at the front of `route` that lie behind route[0] on the way on, joining route[0]
// to the road where it stands beside it.
void JoinTheRoadAtTheFront(std::vector<glm::vec2>& route) {
    while (route.size() >= 3) {
        const float t = Along(route[0], route[1], route[2]);
        if (t <= 0) return;
        if (t < 1) {
            route[1] += (route[2] - route[1]) * t;
            return;
        }
        route.erase(route.begin() + 1);
    }
}

}  // namespace

std::vector<glm::vec2> ShownRoute(std::vector<glm::vec2> route, glm::vec2 vehicle) {
    if (route.empty()) return route;
    route.front() = vehicle;
    JoinTheRoadAtTheFront(route);
    std::reverse(route.begin(), route.end());  // the goal's end, seen from the goal
    JoinTheRoadAtTheFront(route);
    std::reverse(route.begin(), route.end());
    return route;
}

glm::vec2 NorthMarkCentre(const MinimapProjection& p, float inset) {
    const glm::vec2 centre{p.rect.x + p.rect.w * 0.5f, p.rect.y + p.rect.h * 0.5f};
    const glm::vec2 way = p.ScreenDirection(0);
    return centre + way * ToRim(p.rect, inset, centre, way);
}

glm::vec2 GoalMarkCentre(const MinimapProjection& p, glm::vec2 goalXZ, float inset) {
    const glm::vec2 from = p.ToUi(p.centre), to = p.ToUi(goalXZ);
    const float distance = glm::length(to - from);
    if (distance < 1e-3f) return to;
    const glm::vec2 way = (to - from) / distance;
    return from + way * std::min(distance, ToRim(p.rect, inset, from, way));
}

void DrawMinimap(UiRenderer& ui, const Rect& rect, const MinimapData& data, const MinimapStyle& style) {
    const MinimapProjection p = ProjectionFor(rect, data);
    const float side = std::min(rect.w, rect.h);
    const float corner = side * 0.06f;
    ui.FillRect(rect, style.background, corner);
    ui.PushClip(rect);
    float roadWidth = std::max(2.0f, 7.0f * p.UnitsPerMetre());  // a road is about 7 m wide
    int count = static_cast<int>(data.nodes.size());
    for (auto [a, b] : data.roads) {
        if (a < 0 || b < 0 || a >= count || b >= count) continue;
        glm::vec2 line[2] = {p.ToUi(data.nodes[a]), p.ToUi(data.nodes[b])};
        ui.DrawLineStrip(line, roadWidth, style.road);
    }
    if (data.route.size() >= 2) {
        std::vector<glm::vec2> route = ShownRoute(data.route, data.vehicle);
        for (glm::vec2& w : route) w = p.ToUi(w);
        ui.DrawLineStrip(route, roadWidth * 0.6f, style.route);
    }
    // The goal: an amber disc in a white ring, held on the rim towards it while it lies off the map.
    if (data.goal) {
        const float r = side * 0.035f;
        const glm::vec2 at = GoalMarkCentre(p, *data.goal, r + 4.0f);
        ui.FillRect({at.x - r - 3, at.y - r - 3, 2 * r + 6, 2 * r + 6}, style.goalRing, r + 3);
        ui.FillRect({at.x - r, at.y - r, 2 * r, 2 * r}, style.goal, r);
    }
    float arrow = side * 0.09f;
    ui.DrawArrow(p.ToUi(data.vehicle), arrow, arrow * 0.75f, p.ScreenHeading(data.vehicleHeadingDegrees),
                 style.vehicle);
    ui.PopClip();
    ui.OutlineRect(rect, style.frame, 3.0f, corner);

    // The north mark rides the rim as the map turns: a red disc with an N, its point towards north.
    const float radius = side * 0.065f;
    const glm::vec2 at = NorthMarkCentre(p, radius + 4.0f);
    const glm::vec2 way = p.ScreenDirection(0);
    const glm::vec2 across{-way.y, way.x};
    ui.FillTriangle(at + way * (radius * 1.55f), at + across * (radius * 0.7f), at - across * (radius * 0.7f),
                    style.northMark);
    ui.FillRect({at.x - radius, at.y - radius, 2 * radius, 2 * radius}, style.northMark, radius);
    TextStyle letter;
    letter.size = radius * 1.5f;
    letter.color = style.northLetter;
    letter.horizontal = HAlign::Center;
    letter.vertical = VAlign::Middle;
    ui.DrawText("N", {at.x - radius, at.y - radius, 2 * radius, 2 * radius}, letter);
}

}  // namespace hm::frontend
