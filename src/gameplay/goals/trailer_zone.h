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
        c.field("Player", &T::Player)
            .field("OilTankarToAttach", &T::OilTankarToAttach)
            .field("OilTankarAttached", &T::OilTankarAttached)
            .field("_isAttached", &T::_isAttached)
            .field("ParkingTimer", &T::ParkingTimer)
            .field("ParkingSprite", &T::ParkingSprite)
            .field("ParkingBar", &T::ParkingBar)
            .field("DriveCamera", &T::DriveCamera)
            .field("OtherCamera", &T::OtherCamera)
            .op("TrailerOf", &T::TrailerOf);
    }
};
