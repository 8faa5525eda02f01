#include "runtime/packages/keyboard_steering.h"

#include <algorithm>
#include <cmath>

namespace hm::runtime {
namespace {

// Locks turned by a key held from `from` to `to` seconds, at one lock a second once ramped up.
float RampedTravel(float from, float to) {
    auto turned = [](float t) {
        constexpr float s = KeyboardSteering::kRampStartShare, ramp = KeyboardSteering::kRampSeconds;
        const float ramping = std::min(t, ramp);
        return s * t + (1 - s) * (ramping * ramping / (2 * ramp) + std::max(0.0f, t - ramp));
    };
    return turned(to) - turned(from);
}

float MoveTowards(float from, float to, float step) {
    return from + std::clamp(to - from, -step, step);
}

}  // namespace

float KeyboardSteering::TurnRate(float speedKmh) {
    // 2.5 locks a second standing, 0.9 from 60 km/h on.
    constexpr float kStanding = 2.5f, kFast = 0.9f, kFastKmh = 60;
    const float share = std::min(1.0f, std::abs(speedKmh) / kFastKmh);
    return kStanding + (kFast - kStanding) * share;
}

float KeyboardSteering::KeyLock(float speedKmh) {
    // Full lock up to town-corner speed, half of it from 60 km/h on.
    constexpr float kFullUpToKmh = 20, kFastKmh = 60, kFastLock = 0.5f;
    const float share =
        std::clamp((std::abs(speedKmh) - kFullUpToKmh) / (kFastKmh - kFullUpToKmh), 0.0f, 1.0f);
    return 1 + (kFastLock - 1) * share;
}

float KeyboardSteering::Step(float keys, float speedKmh, float dt, float sensitivity) {
    dt = std::max(0.0f, dt);
    const int key = keys > 0 ? 1 : (keys < 0 ? -1 : 0);
    if (key == 0) {
        held_ = 0;
        position_ = MoveTowards(position_, 0, kCentringRate * dt);
        return position_;
    }
    if (position_ != 0 && (key > 0) != (position_ > 0)) {
        // The other key: through the centre quickly, and the rest of the frame turns the new way.
        held_ = 0;
        const float toCentre = std::abs(position_) / kCounterRate;
        if (toCentre >= dt) {
            position_ = MoveTowards(position_, 0, kCounterRate * dt);
            return position_;
        }
        position_ = 0;
        dt -= toCentre;
    }
    const float lock = KeyLock(speedKmh);
    if (std::abs(position_) > lock) {
        // Speeding up narrows the keys' lock: the wheel eases back to it.
        position_ = MoveTowards(position_, key * lock, kCentringRate * dt);
    } else {
        const float travel = TurnRate(speedKmh) * sensitivity * RampedTravel(held_, held_ + dt);
        position_ = MoveTowards(position_, key * lock, travel);
    }
    held_ += dt;
    return position_;
}

}  // namespace hm::runtime
