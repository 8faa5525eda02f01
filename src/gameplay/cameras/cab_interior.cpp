/*
 * Shows the cab model only while the scene's chase camera is in its cab view on this object, and
 * then poses the steering wheel and needle from the CarController beside it. LateUpdate does it
 * all each frame.
 */
#include "gameplay/cameras/cab_interior.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle.h"

void CabInterior::LateUpdate() {
    if (!interior) return;
    const hm::ChaseCamera* camera = hm::ChaseCamera::FindInScene();
    const auto* car = GetComponent<hm::CarController>();
    // A camera without a target counts as looking at this rig.
    const bool inCab = camera && car && (camera->cameraMode == 1 || camera->view == hm::ChaseCamera::Cab) &&
                       (!camera->target || camera->target.get() == &gameObject());
    if (interior->activeSelf() != inCab) interior->SetActive(inCab);
    if (!inCab) return;
    // Rest poses are taken once, before the first turn is written, so each frame's angle starts
    // from rest instead of adding up.
    if (!restKept_) {
        if (wheelHub) hubRest_ = wheelHub->transform().localRotation;
        if (needle) needleRest_ = needle->transform().localRotation;
        restKept_ = true;
    }
    if (wheelHub)
        wheelHub->transform().localRotation =
            hubRest_ * hm::Quat::AngleAxis(-car->steer * wheelTurnDegrees, hm::Vec3{0, 1, 0});
    if (needle) {
        // Reversing reads like driving forward; 40 km/h turns the needle 100 degrees, and it stops
        // at 250.
        const float kmh = std::clamp(std::abs(car->speedKmh()), 0.0f, 100.0f);
        needle->transform().localRotation =
            needleRest_ * hm::Quat::AngleAxis(-kmh * needleDegreesPerKmh, hm::Vec3{0, 1, 0});
    }
}

void CabInterior::Reflect(hm::ClassBuilder<CabInterior>& c) {
    c.field(HM_NAME(CabInterior, interior))
        .field(HM_NAME(CabInterior, wheelHub))
        .field(HM_NAME(CabInterior, needle))
        .field(HM_NAME(CabInterior, wheelTurnDegrees))
        .field(HM_NAME(CabInterior, needleDegreesPerKmh));
}
HM_REGISTER_CLASS(CabInterior)
