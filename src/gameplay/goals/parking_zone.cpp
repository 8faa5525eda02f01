/*
 * Chooses between holding and releasing the tanker each frame by `_isAttached`.
 */
#include "gameplay/goals/parking_zone.h"

#include "gameplay/controller/show_if_set.h"
#include "platform/time.h"

void ParkingZone::Update() {
    if (_isAttached)
        HeldStep();
    else
        ReleaseStep();
}

void ParkingZone::HeldStep() {
    SetShown(ParkingSprite, true);
    ShowChildren(false);
    HoldTanker();
    ParkingTimer += hm::Time::deltaTime();
    // After 2 of the 5 seconds the bar gets 2 / 5 = 0.4; the timer is not capped here, so the
    // ratio can pass 1.
    if (ParkingBar) ParkingBar->SetFill(ParkingTimer / kParkingSeconds);
    if (ParkingTimer >= kParkingSeconds) EndStep();
}

void ParkingZone::ReleaseStep() {
    ShowChildren(true);
    ReleaseTanker();
    CameraReleased();
    WindDownParking();
}
