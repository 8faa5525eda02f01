/*
 * Each frame LateUpdate looks up the shown route and the car afresh, moves this object onto the
 * route's destination and measures how far the car is from it. That one result then drives the
 * beam, the distance box and its label. Only the distance and the pointing flag outlast the frame,
 * and the properties registered at the end read them.
 */
#include "gameplay/goals/objective_beacon.h"

#include <cmath>
#include <cstdio>

#include "platform/minimap.h"
#include "platform/vehicle.h"

using namespace hm;

namespace {
// The route the level shows, with somewhere to go.
const RouteGuide* ShownRoute() {
    for (const RouteGuide* route : FindObjectsOfType<RouteGuide>())
        if (route->showing() && route->destination && route->destination->activeInHierarchy()) return route;
    return nullptr;
}
}  // namespace

std::string ObjectiveBeacon::DistanceText(float metres) {
    // Metres go to the nearest 5, so 87 reads "85 m". The cutoff is 995 because 998 would round to
    // "1000 m"; it reads "1.0 km" instead.
    if (metres < 995) return FormatF0(std::round(metres / 5) * 5) + " m";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f km", static_cast<double>(metres) / 1000);
    return text;
}

void ObjectiveBeacon::LateUpdate() {
    const RouteGuide* route = ShownRoute();
    const CarController* car = CarController::FindInScene();
    // True only with both a route and a car, which the block below dereferences.
    pointing_ = route && car;
    distance_ = kFarMetres;
    if (pointing_) {
        const Vec3 target = route->destination->transform().position();
        transform().SetPosition(target);
        const Vec3 from = car->transform().position();
        // Height is left out, so a target on a slope reads its ground distance.
        distance_ = std::hypot(target.x - from.x, target.z - from.z);
    }
    if (beam) beam->SetActive(pointing_ && distance_ > hideWithinMetres);
    if (distancePanel) distancePanel->SetActive(pointing_ && (!shownWith || shownWith->activeSelf()));
    // With no goal the label keeps its last text, but its panel is hidden by then.
    if (distanceLabel && pointing_) distanceLabel->text = DistanceText(distance_);
}

void ObjectiveBeacon::Reflect(ClassBuilder<ObjectiveBeacon>& c) {
    c.field(HM_NAME(ObjectiveBeacon, beam))
        .field(HM_NAME(ObjectiveBeacon, distancePanel))
        .field(HM_NAME(ObjectiveBeacon, distanceLabel))
        .field(HM_NAME(ObjectiveBeacon, shownWith))
        .field(HM_NAME(ObjectiveBeacon, hideWithinMetres))
        .property("distanceMetres", [](ObjectiveBeacon& b) { return b.distanceMetres(); })
        .property("pointing", [](ObjectiveBeacon& b) { return b.pointing(); });
}
HM_REGISTER_CLASS(ObjectiveBeacon)
