#pragma once
// The trailer pick-up: five seconds held at the parked trailer hitch it to the tanker, and the zone
// hands over to the level's next zone, pulling the chase camera back for the longer rig.
#include "gameplay/goals/trailer_zone.h"
#include "platform/reflect.h"

class LevelFiveScript : public TrailerZone {
  public:
    hm::Ref<hm::GameObject> NextCollider;
    hm::Ref<hm::GameObject> LastPoint;

    static constexpr float kTankerOnlyDistance = 9;
    static constexpr float kWithTrailerDistance = 15;
    static constexpr float kCameraHeight = 2.7f;
    static constexpr float kHideDelay = 0.3f;

    // Hides the zone's fixed camera until the tanker is held.
    void CameraOf();
    void Awake() override;
    void Start() override;
    static void Reflect(hm::ClassBuilder<LevelFiveScript>& c);

  protected:
    void EndStep() override;
    void CameraReleased() override { SetChaseCamera(kTankerOnlyDistance); }

  private:
    void SetChaseCamera(float distance);
};
