#pragma once
// The tanker's engine as a sound: a diesel's revolutions worked out from the road speed through a
// six-speed box (the pitch climbs through a gear and drops at every change), raised by the throttle
// when standing, with a starter's crank when the engine starts and a run-down when it stops; and a
// generator that turns revolutions and load into samples while the engine runs.
#include <atomic>

namespace hm::frontend {

inline constexpr float kIdleRpm = 650;
inline constexpr float kTopRpm = 2100;
inline constexpr float kGearSpanKmh = 16;  // each gear covers this much road speed
inline constexpr int kGears = 6;
inline constexpr float kStartSeconds = 0.7f;  // cranking before the engine catches
inline constexpr float kStopSeconds = 1.2f;   // running down to silence

// Where the engine's revolutions are heading for a road speed and throttle (0..1): what the gearbox
// makes of the speed, or what the throttle makes of a standing engine, whichever is higher.
float TargetRpm(float speedKmh, float throttle);
// The engine's firing frequency: six cylinders, four strokes, three firings a revolution.
inline float FiringHz(float rpm) {
    return rpm / 20.0f;
}

class MotorModel {
  public:
    // One frame: `running` is the engine-running flag; a change starts the crank or the run-down.
    void Step(float dt, bool running, float speedKmh, float throttle);
    float rpm() const { return rpm_; }
    float load() const { return load_; }  // 0..1, how hard the engine works (throttle, smoothed)
    // 0..1: how loud the engine is now; 0 once it has run down.
    float loudness() const;
    bool cranking() const { return running_ && crank_ < kStartSeconds; }

  private:
    bool running_ = false;
    float crank_ = 0;  // seconds since the start
    float fade_ = 0;   // 1 running .. 0 stopped
    float rpm_ = 0;
    float load_ = 0;
};

// Makes the engine's samples on the audio thread from what the frame loop last set.
class MotorGenerator {
  public:
    void Set(float rpm, float load, float loudness, bool cranking);
    // Fills `count` mono samples in -1..1 at `sampleRate`.
    void Render(float* out, int count, int sampleRate);

  private:
    std::atomic<float> rpm_{0}, load_{0}, loudness_{0};
    std::atomic<bool> cranking_{false};
    // Audio-thread state.
    float phase_ = 0, crankPhase_ = 0, smoothRpm_ = 0, smoothLoud_ = 0, lowpass_ = 0;
    unsigned noise_ = 0x9e3779b9u;
};

}  // namespace hm::frontend
