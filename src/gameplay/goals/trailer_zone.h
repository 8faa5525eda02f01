#pragma once
// A parking goal with a trailer: the parked trailer model stands at the zone until the end step
// swaps it for the trailer hitched to the tanker (found as the scene's truck trailer when the scene
// leaves it empty).
#include "gameplay/goals/parking_zone.h"

class TrailerZone : public ParkingZone {
public:
    hm::Ref<hm::GameObject> OilTankarToAttach;
    hm::Ref<hm::GameObject> OilTankarAttached;

    // Hides the hitched trailer until the end step.
    void TrailerOf();

protected:
    bool AlreadPlayed = false;

    // Takes the scene's truck trailer when OilTankarAttached is empty; false when there is none.
    bool FindHitchedTrailer();
    void HitchTrailer();
};
