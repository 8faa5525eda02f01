#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <random>

#include "runtime/physics/bullet_convert.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/vehicle_raycaster.h"

namespace hm::physics {
namespace {

// Turned boxes in a box set, a lone box, a car's compound and a height field.
void BuildGround(PhysicsWorld& w) {
    BoxSetShape set;
    for (int i = 0; i < 12; ++i)
        set.boxes.push_back(
            {BoxShape{
                 {1.0f + 0.3f * static_cast<float>(i % 3), 0.4f + 0.1f * static_cast<float>(i % 4), 2.0f}},
             Pose{V3{static_cast<float>(i % 4) * 3.0f - 4.5f, 0.2f * static_cast<float>(i % 3),
                     static_cast<float>(i / 4) * 4.0f - 4.0f},
                  QuatFromYawDegrees(17.0f * static_cast<float>(i))}});
    BodyDesc ground;
    ground.shape = set;
    ground.pose = Pose{V3{0, 0, 0}, QuatFromYawDegrees(10)};
    ground.group = group::kStatic;
    w.CreateBody(ground);

    BodyDesc crate;
    crate.shape = BoxShape{{0.6f, 0.6f, 0.6f}};
    crate.pose = Pose{V3{7, 0.6f, 0}, QuatFromYawDegrees(30)};
    crate.group = group::kStatic;
    w.CreateBody(crate);

    BodyDesc car;
    car.shape = CompoundShape{{{BoxShape{{0.9f, 0.5f, 2.0f}}, Pose{V3{0, 0.3f, 0}, {}}},
                               {SphereShape{0.5f}, Pose{V3{0, 1.0f, 1.0f}, {}}}}};
    car.pose = Pose{V3{-8, 0.5f, 3}, QuatFromYawDegrees(-45)};
    car.mass = 800;
    w.CreateBody(car);

    HeightFieldShape field;
    field.columns = field.rows = 9;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) field.heights.push_back(0.3f * std::sin(static_cast<float>(c + 2 * r)));
    BodyDesc hills;
    hills.shape = field;
    hills.pose = Pose{V3{-4, -0.5f, 8}, {}};
    hills.group = group::kStatic;
    w.CreateBody(hills);
}

// The wheels' own ray test must find what Bullet's general one finds: the same body, the same
// fraction and the same face, for turned boxes in a box set, a lone box, a chassis compound and a
// height field (which it hands to Bullet).
TEST(WheelRay, FindsWhatBulletsRayTestFinds) {
    PhysicsWorld w;
    BuildGround(w);
    w.Step();

    FilteredVehicleRaycaster wheels(w.Native(), group::kAll);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-10, 14), up(-0.5f, 3), tilt(-0.6f, 0.6f);
    constexpr int kRays = 3000;
    int hits = 0, agreeing = 0;
    for (int i = 0; i < kRays; ++i) {
        const btVector3 from(across(random), up(random), across(random));
        const btVector3 to = from + btVector3(tilt(random), -2.0f, tilt(random));
        btCollisionWorld::ClosestRayResultCallback bullet(from, to);
        w.Native().rayTest(from, to, bullet);
        btVehicleRaycaster::btVehicleRaycasterResult mine;
        const void* body = wheels.castRay(from, to, mine);
        hits += body ? 1 : 0;
        if (!body || !bullet.hasHit()) {
            agreeing += (body != nullptr) == bullet.hasHit() ? 1 : 0;
            continue;
        }
        agreeing += body == bullet.m_collisionObject &&
                    std::abs(mine.m_distFraction - bullet.m_closestHitFraction) < 0.006f &&
                    mine.m_hitNormalInWorld.dot(bullet.m_hitNormalWorld.normalized()) > 0.98f;
    }
    // Bullet's convex cast stops up to a centimetre short of a face, and at an edge or from inside a
    // box it may pick another face; the direct test is exact. They agree on all but a few rays.
    EXPECT_GT(hits, kRays / 6);
    EXPECT_GT(agreeing, kRays * 99 / 100);
}

// The bodies found once for a box around a step's rays give each ray inside it the very hit its own
// broadphase query gives (body, fraction, normal, bit for bit); rays leaving the box still hit.
TEST(WheelRay, RaysInsideTheGatheredBoxFindTheSameHits) {
    PhysicsWorld w;
    BuildGround(w);
    w.Step();
    FilteredVehicleRaycaster alone(w.Native(), group::kAll), gathered(w.Native(), group::kAll);
    gathered.BeginStep(btVector3(-10, -3, -10), btVector3(2, 3, 2));
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-10, 14), up(-0.5f, 3), tilt(-0.6f, 0.6f);
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const btVector3 from(across(random), up(random), across(random));
        const btVector3 to = from + btVector3(tilt(random), -2.0f, tilt(random));
        btVehicleRaycaster::btVehicleRaycasterResult a, b;
        const void* bodyA = alone.castRay(from, to, a);
        const void* bodyB = gathered.castRay(from, to, b);
        ASSERT_EQ(bodyA, bodyB) << "ray " << i;
        if (!bodyA) continue;
        ++hits;
        EXPECT_EQ(a.m_distFraction, b.m_distFraction) << "ray " << i;
        EXPECT_EQ(a.m_hitNormalInWorld, b.m_hitNormalInWorld) << "ray " << i;
    }
    EXPECT_GT(hits, 500);
    gathered.EndStep();
}

}  // namespace
}  // namespace hm::physics
