#include "gameplay/goals/objective_beacon.h"

#include <cmath>
#include <cstdio>

#include "gameplay/goals/plan_rect.h"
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

// Where the rig must be: the trigger of the zone the route's marker belongs to (the marker itself
// or its nearest ancestor with one), or the marker's point where there is no zone.
PlanRect Goal(const GameObject& destination) {
    for (const GameObject* obj = &destination; obj; obj = obj->parent())
        if (const auto* box = obj->GetComponent<BoxCollider>(); box && box->isTrigger)
            return PlanRect::Of(*box);
    const Vec3 at = destination.transform().position();
    return PlanRect::At({at.x, at.z});
}

// The rig as a zone meets it: the solid box on the car's own object, or its position without one.
PlanRect Rig(const CarController& car) {
    if (const auto* box = car.gameObject().GetComponent<BoxCollider>(); box && !box->isTrigger)
        return PlanRect::Of(*box);
    const Vec3 at = car.transform().position();
    return PlanRect::At({at.x, at.z});
}
}  // namespace

std::string ObjectiveBeacon::DistanceText(float metres) {
    if (metres < 995) return FormatF0(std::round(metres / 5) * 5) + " m";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f km", static_cast<double>(metres) / 1000);
    return text;
}

void ObjectiveBeacon::LateUpdate() {
    const RouteGuide* route = ShownRoute();
    const CarController* car = CarController::FindInScene();
    pointing_ = route && car;
    distance_ = kFarMetres;
    if (pointing_) {
        transform().SetPosition(route->destination->transform().position());
        distance_ = PlanGap(Rig(*car), Goal(*route->destination));
    }
    if (beam) beam->SetActive(pointing_ && distance_ > hideWithinMetres);
    if (distancePanel) distancePanel->SetActive(pointing_ && (!shownWith || shownWith->activeSelf()));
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
