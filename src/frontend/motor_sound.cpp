#include "frontend/motor_sound.h"

#include <algorithm>
#include <cmath>

namespace hm::frontend {
namespace {
constexpr float kTwoPi = 6.28318530718f;
}

float TargetRpm(float speedKmh, float throttle) {
    const float speed = std::max(0.0f, std::abs(speedKmh));
    const float t = std::clamp(throttle, 0.0f, 1.0f);
    const int gear = std::min(kGears - 1, static_cast<int>(speed / kGearSpanKmh));
    // In top gear the revolutions keep climbing with the speed, up to the governor.
    const float through = std::min(1.0f, (speed - static_cast<float>(gear) * kGearSpanKmh) / kGearSpanKmh *
                                             (gear == kGears - 1 ? 0.5f : 1.0f));
    // A shift lands a little above idle; the first gear starts from idle.
    const float floor = gear == 0 ? kIdleRpm : kIdleRpm + 350;
    const float fromRoad = speed < 0.5f ? kIdleRpm : floor + (kTopRpm - floor) * through;
    // Pulling away the clutch slips: the throttle holds the revolutions up until the road takes over.
    const float slip = std::clamp(1 - speed / 8, 0.0f, 1.0f);
    const float fromThrottle = kIdleRpm + (kTopRpm - kIdleRpm) * 0.55f * t * slip;
    return std::min(kTopRpm, std::max(fromRoad + 120 * t, fromThrottle));
}

void MotorModel::Step(float dt, bool running, float speedKmh, float throttle) {
    dt = std::clamp(dt, 0.0f, 0.25f);
    if (running && !running_) crank_ = 0;
    running_ = running;
    if (running_) {
        crank_ += dt;
        fade_ = std::min(1.0f, fade_ + dt / 0.15f);
    } else {
        fade_ = std::max(0.0f, fade_ - dt / kStopSeconds);
    }
    float target = 0;
    if (running_)
        target = cranking() ? kIdleRpm * 0.35f : TargetRpm(speedKmh, throttle);
    else
        target = fade_ > 0 ? kIdleRpm * fade_ : 0;
    // The engine's inertia: it spins up and down quickly, but not at once.
    const float follow = 1 - std::exp(-dt * (running_ ? 6.0f : 3.0f));
    rpm_ += (target - rpm_) * follow;
    const float wantLoad = running_ && !cranking() ? std::clamp(throttle, 0.0f, 1.0f) : 0;
    load_ += (wantLoad - load_) * (1 - std::exp(-dt * 8.0f));
}

float MotorModel::loudness() const {
    if (fade_ <= 0) return 0;
    const float revs = std::clamp((rpm_ - kIdleRpm) / (kTopRpm - kIdleRpm), 0.0f, 1.0f);
    const float base = cranking() ? 0.45f : 0.35f + 0.25f * revs + 0.4f * load_;
    return std::clamp(base * fade_, 0.0f, 1.0f);
}

void MotorGenerator::Set(float rpm, float load, float loudness, bool cranking) {
    rpm_.store(rpm, std::memory_order_relaxed);
    load_.store(load, std::memory_order_relaxed);
    loudness_.store(loudness, std::memory_order_relaxed);
    cranking_.store(cranking, std::memory_order_relaxed);
}

void MotorGenerator::Render(float* out, int count, int sampleRate) {
    const float rpm = rpm_.load(std::memory_order_relaxed);
    const float load = load_.load(std::memory_order_relaxed);
    const float loud = loudness_.load(std::memory_order_relaxed);
    const bool crank = cranking_.load(std::memory_order_relaxed);
    const float rate = static_cast<float>(std::max(1, sampleRate));
    // Per-sample smoothing, so a frame's jump in revolutions is a glide, not a click.
    const float glide = 1 - std::exp(-40.0f / rate);
    for (int i = 0; i < count; ++i) {
        smoothRpm_ += (rpm - smoothRpm_) * glide;
        smoothLoud_ += (loud - smoothLoud_) * glide;
        phase_ += FiringHz(smoothRpm_) / rate;
        phase_ -= std::floor(phase_);
        noise_ = noise_ * 1664525u + 1013904223u;
        const float white = static_cast<float>(noise_ >> 8) / 8388608.0f - 1.0f;
        // Each firing is a pulse that dies away: a rich, throaty fundamental with its harmonics.
        const float pulse = std::exp(-phase_ * (5.0f - 2.5f * load)) * 2 - 0.55f;
        const float body = 0.55f * std::sin(kTwoPi * phase_) + 0.3f * std::sin(kTwoPi * 2 * phase_ + 0.7f);
        lowpass_ += (white - lowpass_) * 0.08f;  // intake and exhaust rush, louder under load
        float s = 0.5f * pulse + body * 0.5f + lowpass_ * (0.25f + 0.6f * load);
        if (crank) {  // the starter motor's whine, stuttering with the compression strokes
            crankPhase_ += 190.0f / rate;
            crankPhase_ -= std::floor(crankPhase_);
            s = 0.4f * s + 0.35f * std::sin(kTwoPi * crankPhase_) * (0.6f + 0.4f * std::sin(kTwoPi * phase_));
        }
        out[i] = std::clamp(s * 0.5f * smoothLoud_, -1.0f, 1.0f);
    }
}

}  // namespace hm::frontend
