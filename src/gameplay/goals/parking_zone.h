#pragma once
// The goal zones that only park: the bar fills over five seconds while the tanker is held, and each
// frame with a full bar runs the zone's own end step.
#include "gameplay/goals/goal_zone.h"

class ParkingZone : public GoalZone {
  public:
    static constexpr float kParkingSeconds = 5;
    void Update() override;

  protected:
    virtual void EndStep() = 0;
    // Runs in the release step once the driving camera is back.
    virtual void CameraReleased() {}

  private:
    void HeldStep();
    void ReleaseStep();
};
