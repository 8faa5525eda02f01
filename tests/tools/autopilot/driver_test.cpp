// The autopilot's driving on a plain truck model (a bicycle model with the truck's wheelbase and
// steering lock): it follows the route, slows for the corner, stops for what stands in its lane and
// at red lights, gives way turning across oncoming cars, waits for people crossing, and backs into
// a zone behind it; and on the physics' loaded rig, whose brake it must plan for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "support/truck_test_rig.h"
#include "tools/autopilot/driver.h"

namespace {
using hm::Vec3;
using hm::autopilot::Axes;
using hm::autopilot::Driver;
using hm::autopilot::Seen;

struct Truck {
    Vec3 position;
    float yawDegrees = 0, speed = 0;

    void Step(Axes a, float dt) {
        const float lock = std::max(8.0f, 35 - 27 * std::fabs(speed) * 3.6f / 90);
        if (a.vertical > 0)
            speed += (speed < -0.1f ? 6.0f : 1.5f) * a.vertical * dt;
        else if (a.vertical < 0)
            speed += (speed > 0.1f ? 10.0f : 1.0f) * a.vertical * dt;  // the tractor alone brakes hard
        else
            speed -= std::clamp(speed, -0.5f * dt, 0.5f * dt);
        speed = std::clamp(speed, -4.0f, 25.0f);
        yawDegrees += speed / 3.95f * std::tan(a.horizontal * lock * hm::kDegToRad) * dt * hm::kRadToDeg;
        const float yaw = yawDegrees * hm::kDegToRad;
        position += Vec3{std::sin(yaw), 0, std::cos(yaw)} * (speed * dt);
    }
};

constexpr float kDt = 1.0f / 30;

Seen Look(const Truck& t, const std::vector<Vec3>& roads) {
    Seen s;
    s.position = t.position;
    s.yawDegrees = t.yawDegrees;
    s.speed = t.speed;
    // The route starts at the truck and then lists every road point, including those already
    // passed, so the driver has to cope with points behind it.
    s.route = {t.position};
    s.route.insert(s.route.end(), roads.begin(), roads.end());
    return s;
}

float DistanceToRoute(Vec3 p, const std::vector<Vec3>& r) {
    float best = 1e9f;
    for (size_t i = 1; i < r.size(); ++i) {
        const Vec3 ab = r[i] - r[i - 1];
        // Clamping keeps the nearest point on the segment. Two equal neighbouring points would
        // divide by zero.
        const float t = std::clamp(Dot(p - r[i - 1], ab) / ab.SqrLength(), 0.0f, 1.0f);
        best = std::min(best, Distance(p, r[i - 1] + ab * t));
    }
    return best;
}

TEST(Driver, FollowsTheRouteRoundACornerAndStopsAtTheEnd) {
    const std::vector<Vec3> roads{{0, 0, 0}, {0, 0, 150}, {120, 0, 150}};
    Truck t;
    Driver d;
    float widest = 0, fastestInCorner = 0;
    for (int i = 0; i < 30 * 90; ++i) {
        t.Step(d.Drive(Look(t, roads)), kDt);
        widest = std::max(widest, DistanceToRoute(t.position, roads));
        // Stays 0 if the truck never comes within 10 m of the corner; the end position check rules
        // that out.
        if (Distance(t.position, roads[1]) < 10) fastestInCorner = std::max(fastestInCorner, t.speed);
    }
    EXPECT_LT(Distance(t.position, roads.back()), 4.0f);
    EXPECT_LT(std::fabs(t.speed), 0.3f);
    EXPECT_LT(widest, 4.5f) << "stays in its lane, corner included";
    EXPECT_LT(fastestInCorner, 7.0f) << "slows for the turn";
}

TEST(Driver, StopsForACarInItsLaneButNotForOneInTheOtherLane) {
    const std::vector<Vec3> roads{{0, 0, 0}, {0, 0, 400}};
    // The truck starts at x = 0, so 2 is a car on its right and -4 one on its left.
    for (float lane : {2.0f, -4.0f}) {
        Truck t;
        Driver d;
        float closest = 1e9f;
        for (int i = 0; i < 30 * 40; ++i) {
            Seen s = Look(t, roads);
            s.cars = {{lane, 0, 120}};
            t.Step(d.Drive(s), kDt);
            closest = std::min(closest, Distance(t.position, s.cars[0]));
        }
        if (lane > 0) {
            EXPECT_GT(closest, 8.0f) << "keeps clear of the car ahead";
            EXPECT_LT(t.position.z, 120.0f);
        } else {
            EXPECT_GT(t.position.z, 200.0f) << "drives past the oncoming car";
        }
    }
}

// Out of its lane (after a turn, or easing to the goal), a slow car just ahead of the cab lies off the
// route's lane line: the rig still follows it instead of running into its back.
TEST(Driver, FollowsASlowCarAheadOfTheCabThatIsOffTheLaneLine) {
    const std::vector<Vec3> roads{{0, 0, 0}, {0, 0, 400}};
    Truck t{{4.5f, 0, 0}, 0, 9};
    Vec3 car{6, 0, 11};
    Driver d;
    float tightest = 1e9f;
    for (int i = 0; i < 30 * 4; ++i) {
        Seen s = Look(t, roads);
        s.cars = {car};
        s.carsFacing = {{0, 0, 1}};
        s.carsMoving = {{0, 0, 2.5f}};
        t.Step(d.Drive(s), kDt);
        car.z += 2.5f * kDt;
        // Bumper to tail, while the two overlap side by side (rig 1.3 m, car 0.9 m half wide).
        if (std::fabs(car.x - t.position.x) < 2.2f)
            tightest =
                std::min(tightest, car.z - t.position.z - Driver::kFrontOverhang - Driver::kCarHalfLength);
    }
    EXPECT_GT(tightest, 0.5f) << "the rig ran into the car ahead";
}

// A car crossing right at the bumper: one cutting across at speed is no car waiting for the rig,
// and the rig brakes; one creeping across is letting it by.
TEST(Driver, BrakesForACarCuttingAcrossAtTheCab) {
    const std::vector<Vec3> roads{{0, 0, 0}, {0, 0, 300}};
    for (const auto& [theirSpeed, brakes] : {std::pair{7.0f, true}, std::pair{1.0f, false}}) {
        Truck t;
        t.position = {0, 0, 50};
        t.speed = 5;
        Driver d;
        Seen s = Look(t, roads);
        s.cars = {{2, 0, 50 + Driver::kFrontOverhang + 1}};
        s.carsFacing = {{1, 0, 0}};
        s.carsMoving = {{theirSpeed, 0, 0}};
        EXPECT_EQ(d.Drive(s).vertical < 0, brakes) << theirSpeed << " m/s";
    }
}

TEST(Driver, WaitsForAPersonCrossingAndGoesOnceTheyAreOver) {
    const std::vector<Vec3> roads{{0, 0, 0}, {0, 0, 300}};
    Truck t;
    Driver d;
    // Crossing 22 m at 1.3 m/s takes about 17 s of the 70 s run, leaving time to drive on.
    Vec3 person{-11, 0, 80};
    float closest = 1e9f;
    for (int i = 0; i < 30 * 70; ++i) {
        // Walks across the road, pavement to pavement, once.
        if (person.x < 11) person.x += 1.3f * kDt;
        Seen s = Look(t, roads);
        s.people = {person};
        s.peopleMoving = {{person.x < 11 ? 1.3f : 0.0f, 0, 0}};
        t.Step(d.Drive(s), kDt);
        // The rig: its cab from 3.6 m ahead of the centre, its trailer to 13 m behind.
        if (std::fabs(person.x - t.position.x) < 2.5f && person.z < t.position.z + 3.6f &&
            person.z > t.position.z - 13)
            closest = 0;
    }
    // Used as a flag here: it stays at 1e9 unless an overlap sets it to 0.
    EXPECT_GT(closest, 0.0f) << "the person never touched the rig";
    EXPECT_GT(t.position.z, 150.0f) << "and the truck went on";
}

TEST(Driver, BacksIntoAZoneJustBehind) {
    // Faces +z with the zone 18 m behind and 0.8 m to the side.
    Truck t{{0, 0, 20}, 0, 0};
    Driver d;
    float slowest = 0;
    for (int i = 0; i < 30 * 25; ++i) {
        Seen s = Look(t, {{0, 0, 20}, {0.8f, 0, 2}});
        t.Step(d.Drive(s), kDt);
        slowest = std::min(slowest, t.speed);
    }
    EXPECT_LT(slowest, -1.0f) << "it went backwards";
    EXPECT_LT(Distance(t.position, {0.8f, 0, 2}), 4.0f);
    // Yaw is never wrapped, so a full turn would fail here too.
    EXPECT_NEAR(t.yawDegrees, 0, 15) << "backs in straight";
}

// Traffic the rig meets: a light against it holds it at the stop line until it shows green; a car
// coming the other way is let through before the rig turns left across its lane.
TEST(Driver, StopsAtARedLightAndGivesWayBeforeTurningAcrossOncomingCars) {
    const std::vector<Vec3> roads{{0, 0, 0}, {0, 0, 200}, {-150, 0, 200}};
    const float stopRadius = 12;
    Truck t;
    Driver d;
    Vec3 oncoming{-5.25f, 0, 330};  // southbound, through the junction and on
    float heldAt = -1, closest = 1e9f;
    for (int i = 0; i < 30 * 60; ++i) {
        const float seconds = static_cast<float>(i) * kDt;
        const bool red = seconds < 25;
        Seen s = Look(t, roads);
        s.lights = {{{0, 0, 200},
                     stopRadius,
                     red ? hm::autopilot::Light::Stop : hm::autopilot::Light::Go,
                     hm::autopilot::Light::Stop}};
        if (!red) oncoming.z -= 8 * kDt;
        s.cars = {oncoming};
        s.carsFacing = {{0, 0, -1}};
        s.carsMoving = {{0, 0, red ? 0.0f : -8.0f}};
        t.Step(d.Drive(s), kDt);
        if (red && std::fabs(t.speed) < 0.05f && t.position.z > 150) heldAt = t.position.z;
        closest = std::min(closest, Distance(t.position, oncoming));
    }
    EXPECT_GT(heldAt, 200 - stopRadius - Driver::kFrontOverhang - 6) << "waits near its stop line";
    EXPECT_LT(heldAt, 200 - stopRadius - Driver::kFrontOverhang + 0.5f) << "and not past it";
    EXPECT_GT(closest, 6.0f) << "let the oncoming car by";
    EXPECT_LT(t.position.x, -60.0f) << "then turned left and drove on";
}

// Before a right turn the driver signals it, and waits short of the turn for a car beside it on
// the right, in the kerb lane its trailer would cut across; once the car has gone it turns, and
// puts the signal out a little after.
TEST(Driver, SignalsARightTurnAndLetsTheCarBesideItGoFirst) {
    const std::vector<Vec3> roads{{0, 0, 0}, {0, 0, 100}, {150, 0, 100}};
    Truck t;
    t.position = {Driver::kLaneOffset, 0, 40};
    Driver d;
    Vec3 beside{5.25f, 0, 95};  // in the kerb lane by the junction, waiting to go straight on
    bool signalled = false;
    float nearestTheTurn = 0;
    for (int i = 0; i < 30 * 40; ++i) {
        const float seconds = static_cast<float>(i) * kDt;
        const bool carWaits = seconds < 15;
        if (!carWaits) beside.z += 8 * kDt;
        Seen s = Look(t, roads);
        s.cars = {beside};
        s.carsFacing = {{0, 0, 1}};
        s.carsMoving = {{0, 0, carWaits ? 0.0f : 8.0f}};
        t.Step(d.Drive(s), kDt);
        if (t.position.z > 75 && t.position.x < 10) signalled = signalled || d.signalRight();
        if (carWaits) nearestTheTurn = std::max(nearestTheTurn, t.position.z);
        if (i == 30 * 14) {
            EXPECT_NEAR(t.speed, 0.0f, 0.05f) << "standing while the car stands";
        }
    }
    EXPECT_TRUE(signalled) << "the indicator on before the turn";
    EXPECT_LT(nearestTheTurn, 100 - 3.0f) << "held short of the turn while the car stood beside";
    EXPECT_GT(t.position.x, 80.0f) << "then turned right and drove on";
    EXPECT_FALSE(d.signalRight()) << "and put the indicator out";
}

// The loaded rig of the physics at cruising speed comes upon a car standing in its lane, seen
// first 40 m off: the driver's stop, planned on the rig's real brake, ends short of the car.
TEST(Driver, StopsALoadedRigShortOfACarStandingInItsLane) {
    namespace ph = hm::physics;
    ph::testing::TruckRig rig(true);
    rig.Settle(50);
    Driver d;
    const std::vector<Vec3> roads{{2, 0, -20}, {2, 0, 600}};
    const Vec3 car{4, 0, 300};  // its lane is the rig's, two metres right of the route
    float fastest = 0, bumperGap = 1e9f;
    for (int step = 0; step < 50 * 60; ++step) {
        const ph::V3 p = rig.Position();
        Seen s;
        s.position = {p.x, 0, p.z};
        s.yawDegrees = rig.Heading();
        s.speed = rig.tractor->SpeedKmh() / 3.6f;
        s.withTrailer = true;
        s.route = {s.position, roads[0], roads[1]};
        if (car.z - p.z < 40) {
            s.cars = {car};
            s.carsFacing = {{0, 0, 1}};
        }
        const Axes a = d.Drive(s);
        rig.Drive({a.vertical, a.horizontal, 0, 0}, 1);
        fastest = std::max(fastest, s.speed);
        bumperGap = std::min(bumperGap, (car.z - 2.2f) - (p.z + Driver::kFrontOverhang));
    }
    EXPECT_GT(fastest, 10.0f) << "it came at cruising speed";
    EXPECT_GT(bumperGap, 1.0f) << "and stopped short of the car";
    EXPECT_LT(bumperGap, 12.0f) << "close behind it, as in a queue";
}

}  // namespace
