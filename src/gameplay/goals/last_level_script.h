#pragma once
// The parking goal that ends a level: five seconds held in the refinery's parking zone completes it.
#include "gameplay/goals/parking_zone.h"
#include "platform/reflect.h"

class LastLevelScript : public ParkingZone {
  public:
    void Start() override { TakeSceneTanker(); }
    static void Reflect(hm::ClassBuilder<LastLevelScript>& c);

  protected:
    void EndStep() override;
    void Detach() override;
};
