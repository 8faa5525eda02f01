#pragma once
// A parking goal with a trailer: the parked trailer model stands at the zone until the end step
// swaps it for the trailer hitched to the tanker (found as the scene's truck trailer when the scene
// leaves it empty).
#include "gameplay/goals/parking_zone.h"
#include "platform/reflect.h"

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

    // The fields both trailer goals declare first, in their order.
    template <class T>
    static void ReflectTrailerFields(hm::ClassBuilder<T>& c) {
        c.field(HM_NAME(T, Player))
            .field(HM_NAME(T, OilTankarToAttach))
            .field(HM_NAME(T, OilTankarAttached))
            .field(HM_NAME(T, _isAttached))
            .field(HM_NAME(T, ParkingTimer))
            .field(HM_NAME(T, ParkingSprite))
            .field(HM_NAME(T, ParkingBar))
            .field(HM_NAME(T, DriveCamera))
            .field(HM_NAME(T, OtherCamera))
            .op(HM_NAME(T, TrailerOf));
    }
};
