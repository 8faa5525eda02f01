#pragma once
// The driver's cab as the cab view shows it: dashboard, a steering wheel that turns with the wheels,
// a speedometer whose needle follows the road speed, the pillars and the mirrors. Shown only while
// the driving camera looks out of this rig's cab.
#include "platform/object.h"
#include "platform/reflect.h"

class CabInterior : public hm::Component {
  public:
    hm::Ref<hm::GameObject> interior;  // everything of the cab, hidden outside the cab view
    hm::Ref<hm::GameObject> wheelHub;  // turns about its own up axis
    hm::Ref<hm::GameObject> needle;    // turns about its own forward axis
    float wheelTurnDegrees = 450;      // at full lock, either way
    float needleDegreesPerKmh = 2.5f;  // from the dial's zero on the left

    void LateUpdate() override;
    static void Reflect(hm::ClassBuilder<CabInterior>& c);

  private:
    hm::Quat hubRest_{}, needleRest_{};
    bool restKept_ = false;
};
