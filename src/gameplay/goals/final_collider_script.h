#pragma once
// The goal zone of the delivery and filling levels: 0.2 seconds of real time after the fill ends
// the level is reported complete. The engine-stop button starts its fill too, while one of these
// zones holds the tanker.
#include "gameplay/goals/fuel_zone.h"

class FinalColliderScript : public FuelZone {
  public:
    // A fill is running; one flag for every zone of this class.
    static bool _isFilling;

    FinalColliderScript() { RemainingFuelInTrailer = 1; }

    // An active zone of this class holds the tanker: the engine stop may start its fill.
    static bool AnyHoldsTanker();

    hm::Task GameCompleteDelay();
    static void Reflect(hm::ClassBuilder<FinalColliderScript>& c);

  protected:
    const Rules& rules() const override;
    bool& FillingFlag() override { return _isFilling; }
    void FillEnded() override { StartCoroutine(GameCompleteDelay()); }
    // Leaving gives the driving HUD and the minimap back at once.
    void Detach() override {
        GiveHudBack();
        _isAttached = false;
    }

  private:
    float t = 1;  // kept for the scene; no step reads it
};
