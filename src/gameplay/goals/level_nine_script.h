#pragma once
// The fuel zone of levels 9 and 17, where the tanker fills a station's tanks and then parks at the
// refinery: when the fill ends the zone finishes the gauge, gives the tanker back and hands over to
// the refinery's parking zone (`NextCollider`), which completes the level. Its fill flag is its own:
// the engine-stop button does not start it.
#include "gameplay/goals/fuel_zone.h"

class LevelNineScript : public FuelZone {
  public:
    hm::Ref<hm::GameObject> NextCollider;
    static bool _isFilling;

    // 0.2 seconds of game time after the fill, the level is reported complete (used when the scene
    // gives the zone no next zone to hand over to).
    hm::Task GameCompleteDelay();
    void Update() override;
    static void Reflect(hm::ClassBuilder<LevelNineScript>& c);

  protected:
    const Rules& rules() const override;
    bool& FillingFlag() override { return _isFilling; }
    void FillEnded() override;
    // Leaving only clears the attach flag (the base's exit test): the HUD and cameras come back
    // through the next frame's release step.

  private:
    void HandOverStep();
};
