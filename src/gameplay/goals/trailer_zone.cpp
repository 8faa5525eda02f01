/*
 * Keeps the pair of trailer objects in step: the hitched one is hidden early, then HitchTrailer
 * swaps it with the parked one.
 */
#include "gameplay/goals/trailer_zone.h"

#include "gameplay/controller/show_if_set.h"
#include "platform/vehicle.h"

void TrailerZone::TrailerOf() {
    SetShown(OilTankarAttached, false);
}

bool TrailerZone::FindHitchedTrailer() {
    // A trailer set in the scene or found earlier wins over a search.
    if (OilTankarAttached) return true;
    hm::TruckTrailer* trailer = hm::TruckTrailer::FindInScene();
    if (!trailer) return false;
    OilTankarAttached = &trailer->gameObject();
    return true;
}

void TrailerZone::HitchTrailer() {
    SetShown(ParkingSprite, false);
    SetShown(OilTankarAttached, true);
    SetShown(OilTankarToAttach, false);
}
