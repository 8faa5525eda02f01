/*
 * Feeds a Drivetrain driver inputs and made-up speeds, one Step at a time, and checks the forces,
 * gear and steering angle that come back. No physics world takes part, so the truck's speed is
 * simply whatever a test passes in. Gear and steering carry over from one Step to the next, so
 * calls within a test depend on their order, and a case that must start fresh builds its own
 * Drivetrain.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/physics/drivetrain.h"

namespace hm::physics {
namespace {

constexpr float kDt = 0.02f;

TEST(Drivetrain, TorqueFollowsTheCurveAndStopsAtTheRevLimit) {
    Drivetrain d;
    EXPECT_EQ(d.TorqueAt(300), 1400);
    EXPECT_EQ(d.TorqueAt(1300), 2150);
    EXPECT_EQ(d.TorqueAt(1500), 2200);
    EXPECT_EQ(d.TorqueAt(2400), 0);
}

TEST(Drivetrain, ShiftsUpWithSpeedAndDownWhenSlowing) {
    Drivetrain d;
    int gear = 0;
    // Each 0.02 s step adds 0.2 km/h, so the run to 85 km/h lasts about 8.5 s of driving.
    for (float kmh = 0; kmh <= 85; kmh += 0.2f) {
        d.Step({1, 0, 0, 0}, kmh, true, kDt);
        EXPECT_GE(d.gear(), gear) << kmh;
        gear = d.gear();
        EXPECT_LE(d.rpm(), d.tuning().maxRpm) << kmh;
    }
    EXPECT_EQ(gear, static_cast<int>(d.tuning().gears.size()));
    for (float kmh = 85; kmh > 2; kmh -= 0.5f) d.Step({0, 0, 0, 0}, kmh, true, kDt);
    EXPECT_EQ(d.gear(), 1);
}

TEST(Drivetrain, PedalAgainstTheMotionBrakesAndReversesOnlyOnceStopped) {
    Drivetrain d;
    auto out = d.Step({-1, 0, 0, 0}, 30, true, kDt);
    EXPECT_EQ(out.engineForce, 0);
    EXPECT_EQ(out.brakeForce, d.tuning().brakeForce);
    EXPECT_GT(d.gear(), 0);
    // The same pedal at 0 km/h now means reverse instead of brake.
    out = d.Step({-1, 0, 0, 0}, 0, true, kDt);
    EXPECT_LT(out.engineForce, 0);
    EXPECT_EQ(d.gear(), -1);
    out = d.Step({1, 0, 0, 0}, -8, true, kDt);
    EXPECT_EQ(out.engineForce, 0) << "forward pedal while rolling back brakes first";
    EXPECT_GT(out.brakeForce, 0);
}

TEST(Drivetrain, NoDriveWhenOffOverSpeedOrBraking) {
    struct Case {
        const char* name;
        DriverInput in;
        float kmh;
        bool running;
    };
    const Case cases[] = {
        {"engine off", {1, 0, 0, 0}, 10, false},
        {"over top speed", {1, 0, 0, 0}, 95, true},
        {"foot brake held", {1, 0, 1, 0}, 10, true},
    };
    for (const auto& c : cases) {
        Drivetrain d;
        const auto out = d.Step(c.in, c.kmh, c.running, kDt);
        EXPECT_EQ(out.engineForce, 0) << c.name;
    }
    Drivetrain parked;
    EXPECT_EQ(parked.Step({}, 0, true, kDt).brakeForce, parked.tuning().parkBrake)
        << "stopped with no input parks";
    EXPECT_EQ(parked.Step({0, 0, 0, 1}, 20, true, kDt).handBrakeForce, parked.tuning().handBrakeForce);
}

TEST(Drivetrain, SteeringEasesInAndItsLockNarrowsWithSpeed) {
    Drivetrain slow, fast;
    float first = slow.Step({0, 1, 0, 0}, 0, true, kDt).steerRadians;
    EXPECT_GT(first, 0);
    // Full lock is 35 degrees, about 0.611 rad, so one step must cover less than 0.061 rad.
    EXPECT_LT(first, 35.0f * 3.14159f / 180.0f / 10) << "the wheel turns at a limited rate";
    float slowLock = 0, fastLock = 0;
    // 200 steps are 4 s, so the eased angles settle and the locks are compared, not the turning
    // rates.
    for (int i = 0; i < 200; ++i) {
        slowLock = slow.Step({0, 1, 0, 0}, 5, true, kDt).steerRadians;
        fastLock = fast.Step({0, 1, 0, 0}, 80, true, kDt).steerRadians;
    }
    EXPECT_GT(slowLock, 2.5f * fastLock);
    EXPECT_LT(fast.Step({0, -1, 0, 0}, 80, true, kDt).steerRadians, fastLock) << "and back";
}

}  // namespace
}  // namespace hm::physics
