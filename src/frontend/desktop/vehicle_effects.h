#pragma once
// The rig's effects, made from its state every frame the way its sounds are: smoke from the exhaust
// stacks as thick as the throttle, dust behind the wheels on dirt (off-road, and the city's bare
// ground), tyre marks under a hard brake or a skid, and a puff of dust where it knocks into
// something, with a shake of the view as hard as the knock. It only reads the game (the rig's body,
// its wheels and the ground under them) and never writes to it.
#include <map>

#include "frontend/desktop/vehicle_knock.h"
#include "frontend/particles.h"
#include "platform/vehicle.h"

namespace hm::frontend {

class VehicleEffects {
  public:
    // Call once per frame, after the runtime's frame; `preset` caps the particles.
    void Update(QualityPreset preset);
    const Particles& particles() const { return particles_; }
    // Shakes the picture's camera after a knock (the game's camera stays where it is).
    void ShakeView(Camera& camera) const { shake_.Apply(camera); }
    const CameraShake& shake() const { return shake_; }

  private:
    void Smoke(const CarController& car, float dt);
    void Wheels(const CarController& car, float dt);
    void Puff(const CarController& car, const Knock& knock);

    Particles particles_;
    KnockDetector knock_;
    CameraShake shake_;
    const void* car_ = nullptr;         // the controller the effects belong to; a new scene starts afresh
    float smokeDue_ = 0, dustDue_ = 0;  // particles owed by the rates so far
    std::map<int, Vec3> lastMark_;      // by wheel: where its current tyre mark ends
};

}  // namespace hm::frontend
