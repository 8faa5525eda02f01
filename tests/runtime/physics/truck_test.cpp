/*
 * Drives a truck, with or without its trailer, through whole manoeuvres in a stepped physics world
 * and checks ride height, speed, heading, fold at the hitch and stopping time. Most tests build a
 * TruckRig, let it settle on its wheels and then hold one DriverInput for a number of steps. Each
 * Drive carries on from the state the last one left, so the stages of a test cannot be reordered.
 * Motion is mostly held to bounds, while a frozen chassis and a repeated run must match exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "support/truck_test_rig.h"

namespace hm::physics {
namespace {

using testing::TruckRig;

TEST(Truck, StandsOnAllWheelsAtRideHeightWithAndWithoutTrailer) {
    for (bool withTrailer : {false, true}) {
        TruckRig rig(withTrailer);
        rig.Settle();
        EXPECT_EQ(rig.tractor->WheelsInContact(), 6) << withTrailer;
        EXPECT_NEAR(rig.Position().y, kTruckRideHeight, 0.1f) << withTrailer;
        const V3 parked = rig.Position();
        rig.Settle(250);
        EXPECT_NEAR(rig.Position().z, parked.z, 0.01f) << "parked, it must not creep";
        EXPECT_NEAR(rig.Position().x, parked.x, 0.01f);
        if (withTrailer) {
            EXPECT_EQ(rig.trailer->WheelsInContact(), 4);
            EXPECT_NEAR(rig.trailer->ChassisPose().position.y, kTruckRideHeight, 0.15f);
        }
    }
}

TEST(Truck, DefaultSuspensionCapWouldGroundIt) {
    // Bullet's 6000 N a wheel cannot carry 8 t on six wheels: the reason for our own cap.
    PhysicsWorld world;
    testing::AddGround(world);
    VehicleDesc desc = TractorDesc(GroundedPose({0, 0, 0}, 0), testing::TestTractor());
    // Six wheels at 6000 N hold up at most 36 kN, while 8 t weighs about 78 kN, so the chassis has
    // to sink.
    desc.suspension.maxForce = 6000.0f;
    RaycastVehicle weak(world, desc);
    for (int i = 0; i < 100; ++i) world.Step();
    EXPECT_LT(weak.ChassisPose().position.y, kTruckRideHeight - 0.3f);
}

TEST(Truck, WheelsKeepTheGroundInsideATriggerVolume) {
    TruckRig rig(false);
    BodyDesc zone;
    // These half extents give a volume 12 m wide, 6 m high and 16 m long around the standing
    // truck. A wheel ray that took it for ground would spoil the contact count or the ride height.
    zone.shape = BoxShape{{6, 3, 8}};
    zone.trigger = true;
    zone.group = group::kTrigger;
    rig.world.CreateBody(zone);
    rig.Settle();
    EXPECT_EQ(rig.tractor->WheelsInContact(), 6);
    EXPECT_NEAR(rig.Position().y, kTruckRideHeight, 0.1f);
}

TEST(Truck, AcceleratesTurnsRightBrakesAndReverses) {
    TruckRig rig(false);
    rig.Settle(50);
    rig.Drive({1, 0, 0, 0}, 250);
    const float speed = rig.tractor->SpeedKmh();
    EXPECT_GT(speed, 25.0f);
    EXPECT_GT(rig.drivetrain.gear(), 1) << "the gearbox shifts up";
    EXPECT_NEAR(rig.Position().x, 0.0f, 0.2f) << "straight on";

    const float before = rig.Heading();
    // The truck faces +z with +x on its right, so a right turn raises both the heading and x.
    rig.Drive({0.3f, 1, 0, 0}, 100);
    EXPECT_GT(rig.Heading() - before, 20.0f) << "positive steering turns right";
    EXPECT_GT(rig.Position().x, 1.0f);

    rig.Drive({0, 0, 1, 0}, 200);
    EXPECT_NEAR(rig.tractor->SpeedKmh(), 0.0f, 0.5f);

    // The foot brake has to come first: with the truck still rolling forward, a negative pedal
    // would brake instead of selecting reverse.
    rig.Drive({-1, 0, 0, 0}, 200);
    EXPECT_LT(rig.tractor->SpeedKmh(), -5.0f);
    EXPECT_EQ(rig.drivetrain.gear(), -1);
    EXPECT_GE(rig.tractor->SpeedKmh(), -rig.drivetrain.tuning().maxReverseKmh - 1.0f);
}

TEST(Truck, KilledEngineGivesNoDriveAndTheTruckCoastsToAStop) {
    TruckRig rig(false);
    rig.Settle(50);
    rig.Drive({1, 0, 0, 0}, 100, /*running=*/false);
    EXPECT_NEAR(rig.tractor->SpeedKmh(), 0.0f, 0.1f);
    rig.Drive({1, 0, 0, 0}, 150);
    // The throttle stays down for these 30 s, so only the stopped engine accounts for the missing
    // drive.
    rig.Drive({1, 0, 0, 0}, 1500, false);
    EXPECT_NEAR(rig.tractor->SpeedKmh(), 0.0f, 0.5f) << "rolling resistance and the park brake stop it";
}

TEST(Truck, FrozenChassisStaysPutAndDrivesOnWhenReleased) {
    TruckRig rig(false);
    rig.Settle(50);
    rig.Drive({1, 0, 0, 0}, 100);
    rig.world.SetKinematic(rig.tractor->body(), true);
    const V3 held = rig.Position();
    // Throttle and steering keep coming while the chassis is held, so the vehicle code runs on a
    // body that cannot respond.
    rig.Drive({1, 0.5f, 0, 0}, 100);
    EXPECT_EQ(rig.Position().z, held.z);
    EXPECT_FALSE(std::isnan(rig.tractor->SpeedKmh()));
    rig.world.SetKinematic(rig.tractor->body(), false);
    rig.Drive({1, 0, 0, 0}, 100);
    EXPECT_GT(rig.Position().z, held.z + 3.0f);
    EXPECT_EQ(rig.tractor->WheelsInContact(), 6);
}

TEST(Trailer, FollowsANinetyDegreeCityTurnAndStraightensAfterIt) {
    TruckRig rig(true);
    rig.Settle(50);
    rig.Drive({0.5f, 0, 0, 0}, 150);
    float worst = 0;
    // Driving one step at a time catches the widest fold anywhere in the turn, not just at its
    // end. The cap of 400 steps, 8 s, ends the loop for a truck that never gets round, and the
    // heading check then fails.
    for (int i = 0; i < 400 && rig.Heading() < 90.0f; ++i) {
        rig.Drive({0.25f, 1, 0, 0}, 1);
        worst = std::max(worst, std::abs(rig.hitch->ArticulationDegrees()));
    }
    EXPECT_GE(rig.Heading(), 88.0f);
    EXPECT_GT(worst, 10.0f) << "the trailer cuts the corner";
    EXPECT_LT(worst, 70.0f) << "no jack-knife in a city turn";
    rig.Drive({0.4f, 0, 0, 0}, 500);
    EXPECT_LT(std::abs(rig.hitch->ArticulationDegrees()), 3.0f);
    EXPECT_EQ(rig.trailer->WheelsInContact(), 4);
}

TEST(Trailer, ReversesIntoABayWithoutJackKnifing) {
    TruckRig rig(true);
    rig.Settle(50);
    // Pull forward with a slight turn, stop, then back up with the wheel straight.
    rig.Drive({0.5f, 0, 0, 0}, 150);
    rig.Drive({0.3f, 0.6f, 0, 0}, 60);
    rig.Drive({0, 0, 1, 0}, 150);
    const float startAngle = std::abs(rig.hitch->ArticulationDegrees());
    // A trailer already in line would make the rest prove nothing, so the test stops here without
    // a real fold to straighten.
    ASSERT_GT(startAngle, 5.0f);
    const V3 start = rig.Position();
    float previous = startAngle;
    // Eight blocks of 50 steps, one second each. Half a degree of slack per block lets the angle
    // waver without letting it build up.
    for (int second = 0; second < 8; ++second) {
        rig.Drive({-0.6f, 0, 0, 0}, 50);
        const float angle = std::abs(rig.hitch->ArticulationDegrees());
        EXPECT_LE(angle, previous + 0.5f) << "second " << second << ": the fold must not grow";
        previous = angle;
    }
    EXPECT_LT(previous, 2.0f);
    const V3 end = rig.Position();
    EXPECT_GT(std::hypot(end.x - start.x, end.z - start.z), 15.0f);
}

// A full brake from 45 km/h, by the foot brake and by the pedal pulled back: the loaded rig takes
// longer than the tractor alone, which stops within its tyres' grip (6-9.5 m/s^2), and neither goes on
// into reverse.
TEST(Truck, AFullBrakeFromCitySpeedTakesATrucksTime) {
    struct Case {
        const char* what;
        bool trailer;
        DriverInput brake;
        float atLeast, atMost;  // seconds to a stop
    };
    // 45 km/h is 12.5 m/s, so 1.3 to 2.1 s means about 9.6 to 6 m/s^2 for the tractor alone, and
    // 2.0 to 3.2 s means about 6.3 to 3.9 m/s^2 for the loaded rig.
    const Case cases[] = {
        {"loaded, foot brake", true, {0, 0, 1, 0}, 2.0f, 3.2f},
        {"loaded, pedal back", true, {-1, 0, 0, 0}, 2.0f, 3.2f},
        {"tractor alone, foot brake", false, {0, 0, 1, 0}, 1.3f, 2.1f},
        {"tractor alone, pedal back", false, {-1, 0, 0, 0}, 1.3f, 2.1f},
    };
    for (const Case& c : cases) {
        TruckRig rig(c.trailer);
        rig.Settle(50);
        for (int i = 0; i < 1500 && rig.tractor->SpeedKmh() < 45; ++i) rig.Drive({1, 0, 0, 0}, 1);
        ASSERT_GE(rig.tractor->SpeedKmh(), 45) << c.what;
        int steps = 0;
        // A stop is counted at 1 km/h. The 1000 steps are 20 s, far beyond any atMost, so brakes
        // that do not work fail the time check instead of hanging the test.
        while (rig.tractor->SpeedKmh() > 1 && steps < 1000) {
            rig.Drive(c.brake, 1);
            ++steps;
        }
        const float seconds = steps * PhysicsWorld::kFixedStep;
        EXPECT_GE(seconds, c.atLeast) << c.what;
        EXPECT_LE(seconds, c.atMost) << c.what;
        EXPECT_GE(rig.drivetrain.gear(), 1) << c.what << ": braking never puts it in reverse";
    }
}

TEST(Truck, TheSameDriveGivesBitwiseTheSamePoses) {
    // Each call builds its own rig, so the two runs share no state and any difference comes from
    // the simulation itself.
    auto run = [] {
        TruckRig rig(true);
        rig.Settle(50);
        rig.Drive({1, 0, 0, 0}, 200);
        rig.Drive({0.4f, -0.7f, 0, 0}, 150);
        rig.Drive({0, 0, 1, 0.5f}, 100);
        rig.Drive({-1, 0.3f, 0, 0}, 150);
        return std::pair{rig.tractor->ChassisPose(), rig.trailer->ChassisPose()};
    };
    const auto a = run();
    const auto b = run();
    // Bit for bit, not merely equal as floats.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);  // NOLINT(bugprone-suspicious-memory-comparison)
}

}  // namespace
}  // namespace hm::physics
