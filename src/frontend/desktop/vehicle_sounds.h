#pragma once
// The tanker's own sounds, made from its state every frame rather than from clips the game plays:
// the engine (its pitch and loudness follow the revolutions and the throttle, with its start and
// stop), the air brakes' hiss when they let go, the reverse beeper, the indicator's tick, the tyres'
// squeal in a hard corner and a knock as loud as the blow when the tanker hits something.
#include <memory>

#include "frontend/desktop/vehicle_knock.h"
#include "frontend/motor_sound.h"
#include "frontend/sdl/sound.h"
#include "platform/vehicle.h"
#include "runtime/core/runtime.h"

namespace hm::frontend {

class VehicleSounds {
  public:
    explicit VehicleSounds(SoundSystem& sound) : sound_(sound) {}
    ~VehicleSounds();
    VehicleSounds(const VehicleSounds&) = delete;
    VehicleSounds& operator=(const VehicleSounds&) = delete;
    // Call once per frame, after the runtime's frame.
    void Update(runtime::Runtime& runtime, float dt);

  private:
    void Silence();
    void Tyres(const CarController& car, float dt);

    SoundSystem& sound_;
    MotorModel engine_;
    std::shared_ptr<MotorGenerator> generator_ = std::make_shared<MotorGenerator>();
    VoiceId engineVoice_ = 0;
    const void* car_ = nullptr;  // the controller the engine belongs to; a new scene starts afresh
    float brakeHeld_ = 0;        // seconds the brake has been held while moving
    VoiceId squealVoice_ = 0;
    KnockDetector knock_;
    float beep_ = 0;  // seconds into the reverse beeper's cycle
    bool indicatorLit_ = false;
};

}  // namespace hm::frontend
