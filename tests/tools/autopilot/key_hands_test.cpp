// The key-only hands: every press is one a player could make (only at a look, never shorter than a
// deliberate tap), and the pedal keys are the ones a player would press.
#include "tools/autopilot/key_hands.h"

#include <cmath>

#include <gtest/gtest.h>

namespace hm::autopilot {
namespace {

constexpr float kDt = 1.0f / 60;

TEST(KeyHands, PressOnlyAtALookForAtLeastATapAndHoldAPartTurnOnAverage) {
    KeyHands hands;
    hands.Mean({0.3f, 0});
    int frames = 0, lastSteer = 0;
    double pressedAt = -1, wheelSum = 0;
    for (double now = 0; now < 4; now += kDt, ++frames) {
        const KeyAxes out = hands.Frame(now, kDt, 20);
        const int steer = hands.keys().steer;
        if (steer != lastSteer && steer != 0) {
            // The small addition keeps rounding in the summed clock from turning a press at a look
            // into one almost a whole interval late: a time a hair under a multiple would leave a
            // remainder near kReactionSeconds, not near zero.
            const double sinceLook = std::fmod(now + 1e-6, KeyHands::kReactionSeconds);
            EXPECT_LT(sinceLook, 1e-3) << "a key went down between looks at " << now;
            pressedAt = now;
        }
        if (steer == 0 && lastSteer != 0) {
            EXPECT_GE(now - pressedAt, KeyHands::kShortestPress - 1e-6) << "a press shorter than a tap";
        }
        EXPECT_NE(steer, -1) << "no key against the turn it means";
        lastSteer = steer;
        // The first second is left out so the start from a centred wheel does not weigh on the
        // mean; the 60 taken off the frame count below is that second at kDt.
        if (now >= 1) wheelSum += out.horizontal;
    }
    const double meanWheel = wheelSum / (frames - 60);
    EXPECT_NEAR(meanWheel, 0.3, 0.08) << "tapping keeps the wheel near the turn meant";
}

TEST(KeyHands, PullingBackBrakesWhileRollingAndReversesFromAStand) {
    struct Case {
        float speedKmh, vertical;
        int pedal;
        bool brake;
    };
    // Braking depends on rolling against the pedal: forward at -8 km/h brakes just as back at 30
    // does, while back at -8 keeps reversing. A slight 0.05 presses nothing.
    for (const Case& c : {Case{30, -1, 0, true}, Case{0, -1, -1, false}, Case{0, 1, 1, false},
                          Case{-8, 1, 0, true}, Case{-8, -1, -1, false}, Case{30, 0.05f, 0, false}}) {
        SCOPED_TRACE(c.speedKmh);
        SCOPED_TRACE(c.vertical);
        KeyHands hands;
        hands.Mean({0, c.vertical});
        const KeyAxes out = hands.Frame(0, kDt, c.speedKmh);
        EXPECT_EQ(hands.keys().pedal, c.pedal);
        EXPECT_EQ(hands.keys().brake, c.brake);
        // While braking, pedal is 0, so the vertical axis must read 0 too and only the brake key
        // shows it.
        EXPECT_EQ(out.vertical, static_cast<float>(c.pedal));
    }
}

}  // namespace
}  // namespace hm::autopilot
