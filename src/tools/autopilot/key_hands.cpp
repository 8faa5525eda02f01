#include "tools/autopilot/key_hands.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hm::autopilot {
namespace {

// Presses a player can time: none, kShortestPress and up by kPressStep, or held to the next look.
std::vector<double> PressLengths() {
    std::vector<double> lengths{0};
    for (double t = KeyHands::kShortestPress; t < KeyHands::kReactionSeconds - 1e-9;
         t += KeyHands::kPressStep)
        lengths.push_back(t);
    lengths.push_back(KeyHands::kReactionSeconds);
    return lengths;
}

}  // namespace

void KeyHands::Decide(double now, float dt, float speedKmh, float sensitivity) {
    static const std::vector<double> kLengths = PressLengths();
    const float step = std::max(dt, 1.0f / 240);
    const int frames = std::max(1, static_cast<int>(std::lround(kReactionSeconds / step)));

    // Steering: the key and press that keep the wheel nearest the aim until the next look, tried on
    // a copy of the wheel at today's speed; ties go to the lighter touch. A player sees a turn
    // coming, so the aim is where the driver's turn is heading one look ahead, not where it was.
    const float aim =
        std::clamp(meant_.horizontal + (meant_.horizontal - lastMeant_.horizontal), -1.0f, 1.0f);
    lastMeant_ = meant_;
    int bestKey = 0;
    double bestLength = 0, bestCost = 1e30;
    for (int key : {0, -1, 1}) {
        for (double length : kLengths) {
            if ((key == 0) != (length == 0)) continue;
            runtime::KeyboardSteering wheel = wheel_;
            double cost = 0;
            for (int i = 0; i < frames; ++i) {
                const bool down = (i + 0.5) * step < length;
                const float at =
                    wheel.Step(down ? static_cast<float>(key) : 0.0f, speedKmh, step, sensitivity);
                cost += (at - aim) * (at - aim);
            }
            if (cost < bestCost - 1e-9) {
                bestCost = cost;
                bestKey = key;
                bestLength = length;
            }
        }
    }
    planned_.steer = bestKey;
    steerUntil_ = now + bestLength;

    // The pedals: against the way the rig rolls is the brake, else W or S, held for the share of
    // the time the driver's pedal asks for (a player feathers the throttle).
    const float v = meant_.vertical;
    const int rolling = speedKmh > 1 ? 1 : (speedKmh < -1 ? -1 : 0);
    const int way = v > 0 ? 1 : (v < 0 ? -1 : 0);
    planned_.brake = way != 0 && rolling != 0 && way != rolling;
    planned_.pedal = planned_.brake ? 0 : way;
    const double wanted = std::abs(v) * kReactionSeconds;
    double length = 0;
    for (double l : kLengths)
        if (std::abs(l - wanted) < std::abs(length - wanted)) length = l;
    pedalUntil_ = now + length;
    nextLook_ = now + kReactionSeconds;
}

KeyAxes KeyHands::Frame(double now, float dt, float speedKmh, float sensitivity) {
    if (now >= nextLook_ - 1e-9) Decide(now, dt, speedKmh, sensitivity);
    // A press held to the next look runs on into it, so a key held across looks is one long hold.
    keys_.steer = now < steerUntil_ - 1e-9 ? planned_.steer : 0;
    const bool pedalDown = now < pedalUntil_ - 1e-9;
    keys_.pedal = pedalDown ? planned_.pedal : 0;
    keys_.brake = pedalDown && planned_.brake;
    KeyAxes out;
    out.horizontal = wheel_.Step(static_cast<float>(keys_.steer), speedKmh, dt, sensitivity);
    out.vertical = static_cast<float>(keys_.pedal);
    out.brake = keys_.brake ? 1.0f : 0.0f;
    return out;
}

}  // namespace hm::autopilot
