#pragma once
// The driver's gauges: the road speed in km/h, the gear the box is in (D forward, R backing up, N
// standing still) and whether the engine runs; and a short hint to start the engine when the
// player presses the throttle while it is off.
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/ui.h"

class Speedometer : public hm::Component {
  public:
    hm::Ref<hm::Text> speedLabel;   // "42"
    hm::Ref<hm::Text> gearLabel;    // "D", "N" or "R"
    hm::Ref<hm::Text> engineLabel;  // the engine icon: lit while it runs
    hm::Ref<hm::GameObject> engineOffHint;
    float hintSeconds = 2.5f;

    static constexpr float kRollingKmh = 1.0f;  // slower than this the tanker stands

    void Update() override;
    // R backing up or held at a stop under the reverse pedal, N standing with no pedal, D otherwise.
    static const char* GearFor(float signedKmh, float throttle);
    static void Reflect(hm::ClassBuilder<Speedometer>& c);

  private:
    float hintLeft_ = 0;
};
