#pragma once
// The first level's goal: back the tanker onto the parked trailer and hold it there for five
// seconds; the trailer is hitched and the level completes, with the completion sound played once.
#include "gameplay/goals/trailer_zone.h"
#include "platform/reflect.h"

class TutScript : public TrailerZone {
  public:
    void Awake() override { FindHitchedTrailer(); }
    void Start() override;
    void Update() override;
    static void Reflect(hm::ClassBuilder<TutScript>& c);

  protected:
    // The tanker is frozen in the physics step in which it enters, before the next frame step.
    void Attach() override;
    void EndStep() override;
};
