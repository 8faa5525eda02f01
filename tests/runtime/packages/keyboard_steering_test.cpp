// The wheel the steering keys hold, as a player feels it: a tap is a nudge, a hold reaches the lock
// in a moment at a crawl and less of it at speed, let go it comes back quickly, and the other key
// swings it through the centre.
#include "runtime/packages/keyboard_steering.h"

#include <cmath>

#include <gtest/gtest.h>

namespace hm::runtime {
namespace {

// Holds `keys` for `seconds` at `fps` frames a second; returns the wheel's position.
float Hold(KeyboardSteering& wheel, float keys, float seconds, float kmh, float fps = 60) {
    const int frames = static_cast<int>(seconds * fps + 0.5f);
    for (int i = 0; i < frames; ++i) wheel.Step(keys, kmh, 1 / fps);
    return wheel.position();
}

// Seconds of holding `keys` until the wheel gets within a hair of `until` (from where it is).
float SecondsTo(KeyboardSteering& wheel, float keys, float until, float kmh) {
    constexpr float kDt = 1.0f / 240;
    float t = 0;
    while (std::abs(wheel.position() - until) > 1e-4f && t < 10) {
        wheel.Step(keys, kmh, kDt);
        t += kDt;
    }
    return t;
}

TEST(KeyboardSteering, ATapIsASmallTurnTheSameAtAnyFrameRate) {
    for (float kmh : {0.0f, 10.0f, 50.0f}) {
        SCOPED_TRACE(kmh);
        KeyboardSteering at30, at144;
        const float tap = Hold(at30, -1, 0.1f, kmh, 30);
        EXPECT_LT(tap, -0.02f);
        EXPECT_GT(tap, -0.2f) << "a 0.1 s tap must be a nudge, not a fifth of the lock or more";
        // (At 144 fps the tap is 14 frames, 0.097 s: the slack is for those 3 ms.)
        EXPECT_NEAR(Hold(at144, -1, 0.1f, kmh, 144), tap, 0.01f);
        // Two taps turn the wheel no further than one: each is a nudge of its own that the
        // centring takes back, so taps never pile up into a turn the player did not mean.
        Hold(at30, 0, 0.2f, kmh, 30);
        EXPECT_EQ(at30.position(), 0);
        EXPECT_NEAR(Hold(at30, -1, 0.1f, kmh, 30), tap, 1e-5f);
    }
    // A short press in town traffic bites: a fifth of a second turns the wheel a quarter of the lock
    // or more, enough for a lane's correction.
    for (float kmh : {10.0f, 20.0f, 30.0f}) {
        KeyboardSteering wheel;
        EXPECT_GT(Hold(wheel, 1, 0.2f, kmh), 0.25f) << kmh;
    }
    KeyboardSteering slow, held;
    EXPECT_GT(std::abs(Hold(held, 1, 0.4f, 10)), 3 * std::abs(Hold(slow, 1, 0.1f, 10)))
        << "the longer the key is held the faster the wheel turns";
}

TEST(KeyboardSteering, AHeldKeyReachesFullLockAtACrawlAndLessAtSpeed) {
    KeyboardSteering crawl;
    const float toLock = SecondsTo(crawl, 1, 1, 10);
    EXPECT_GT(toLock, 0.45f);
    EXPECT_LT(toLock, 0.9f);

    KeyboardSteering fast;
    const float lock = KeyboardSteering::KeyLock(50);
    EXPECT_LT(lock, 0.75f);
    EXPECT_GT(lock, 0.5f);
    const float toFastLock = SecondsTo(fast, -1, -lock, 50);
    EXPECT_GT(toFastLock, 0.5f);
    EXPECT_LT(toFastLock, 1.2f);
    EXPECT_FLOAT_EQ(Hold(fast, -1, 2, 50), -lock) << "held on, it stays at the speed's lock";
    // Speeding up with the key held eases the wheel back to the new speed's lock.
    Hold(crawl, 1, 0.5f, 80);
    EXPECT_FLOAT_EQ(crawl.position(), KeyboardSteering::KeyLock(80));
}

TEST(KeyboardSteering, LetGoItComesBackQuicklyButNotAtOnceAndTheOtherKeySwingsThrough) {
    KeyboardSteering wheel;
    Hold(wheel, 1, 1.5f, 5);
    ASSERT_EQ(wheel.position(), 1);
    EXPECT_GT(Hold(wheel, 0, 0.1f, 5), 0.6f) << "a tenth of a second after letting go it is still turned";
    EXPECT_EQ(Hold(wheel, 0, 0.35f, 5), 0) << "from full lock it is back in under half a second";

    Hold(wheel, -1, 1.5f, 5);
    const float through = SecondsTo(wheel, 1, 0, 5);
    EXPECT_LT(through, 0.3f) << "the other key takes the wheel from full lock through the centre";
    EXPECT_GT(Hold(wheel, 1, 0.2f, 5), 0) << "and on to the other side";
}

}  // namespace
}  // namespace hm::runtime
