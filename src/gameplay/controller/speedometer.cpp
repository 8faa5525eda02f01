/*
 * Refreshes the driver's gauges each frame from the car controller in the scene; while there is
 * none, they keep their last state.
 */
#include "gameplay/controller/speedometer.h"

#include <algorithm>
#include <cmath>

#include "platform/time.h"
#include "platform/vehicle.h"

namespace {
constexpr hm::Color kEngineOn{0.3f, 0.95f, 0.4f, 1};
constexpr hm::Color kEngineOff{0.6f, 0.62f, 0.66f, 1};
constexpr float kThrottlePressed = 0.3f;
}  // namespace

const char* Speedometer::GearFor(float signedKmh, float throttle) {
    // At -5 km/h the result is R whatever the pedal. At 0.4 km/h a throttle of -0.2 gives R, 0.03
    // gives N and 0.5 gives D.
    if (signedKmh < -kRollingKmh || (std::abs(signedKmh) <= kRollingKmh && throttle < -0.05f)) return "R";
    if (std::abs(signedKmh) <= kRollingKmh && std::abs(throttle) <= 0.05f) return "N";
    return "D";
}

void Speedometer::Update() {
    hm::CarController* car = hm::CarController::FindInScene();
    if (!car) return;
    // Signed along the chassis: backing up is negative.
    const float signedKmh = car->speedKmh();
    // A running engine without control of the car counts as off for all the gauges.
    const bool running = car->engineRunning && car->canControl;
    // The pedal the controller drives with, the on-screen pedals and the keys together.
    const float throttle = car->throttle;
    if (speedLabel) speedLabel->text = hm::FormatF0(std::abs(signedKmh));
    if (gearLabel) gearLabel->text = running ? GearFor(signedKmh, throttle) : "N";
    if (engineLabel) engineLabel->color = running ? kEngineOn : kEngineOff;

    // Holding the throttle refills the time each frame, so the countdown really starts on release.
    // Starting the engine clears it at once, and unscaled time lets it run out even when game time
    // is stopped.
    if (!running && throttle > kThrottlePressed) hintLeft_ = hintSeconds;
    hintLeft_ = running ? 0 : std::max(0.0f, hintLeft_ - hm::Time::unscaledDeltaTime());
    if (engineOffHint) engineOffHint->SetActive(hintLeft_ > 0);
}

void Speedometer::Reflect(hm::ClassBuilder<Speedometer>& c) {
    c.field(HM_NAME(Speedometer, speedLabel))
        .field(HM_NAME(Speedometer, gearLabel))
        .field(HM_NAME(Speedometer, engineLabel))
        .field(HM_NAME(Speedometer, engineOffHint))
        .field(HM_NAME(Speedometer, hintSeconds));
}
HM_REGISTER_CLASS(Speedometer)
