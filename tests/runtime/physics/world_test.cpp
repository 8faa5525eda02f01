/*
 * Exercises PhysicsWorld directly with crates, trigger zones and fixed ground, checking rest
 * heights, contact events, raycasts and rejected descriptions. Crate and Zone fill in a BodyDesc,
 * CreateBody turns it into a BodyId, and the tests then step the world and read poses, velocities
 * and Contacts through that id. Contacts describes the latest step, so tests that count events add
 * them up after each Step. Changes such as removing or hiding a body show up as ended pairs only
 * after the next Step.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "runtime/physics/physics_world.h"
#include "support/truck_test_rig.h"

namespace hm::physics {
namespace {

using testing::AddGround;

// A cube 1 m on a side, so it rests with its centre 0.5 m above whatever carries it. A mass of 0
// makes it a fixed body, and the tag is what contact pairs report for it.
BodyDesc Crate(V3 at, float mass = 10.0f, std::uint64_t tag = 0) {
    BodyDesc d;
    d.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
    d.pose.position = at;
    d.mass = mass;
    d.tag = tag;
    return d;
}

// half holds half extents, so {2, 2, 1} is a zone 4 by 4 by 2 m centred on at. It reports overlaps
// but pushes nothing.
BodyDesc Zone(V3 at, V3 half, std::uint64_t tag = 0) {
    BodyDesc d;
    d.shape = BoxShape{half};
    d.pose.position = at;
    d.trigger = true;
    d.group = group::kTrigger;
    d.tag = tag;
    return d;
}

void Steps(PhysicsWorld& w, int n) {
    for (int i = 0; i < n; ++i) w.Step();
}

TEST(PhysicsWorld, BodyFallsAndRestsOnGroundAndPausedStepsDoNothing) {
    PhysicsWorld w;
    AddGround(w);
    const BodyId crate = w.CreateBody(Crate({0, 3, 0}));
    // A zero step must neither move the crate nor count as a step.
    w.Step(0.0f);
    EXPECT_EQ(w.GetPose(crate).position.y, 3.0f);
    EXPECT_EQ(w.StepCount(), 0u);
    // The 2.5 m drop takes about 0.7 s, which leaves most of these 3 s for the crate to come to
    // rest.
    Steps(w, 150);
    EXPECT_NEAR(w.GetPose(crate).position.y, 0.5f, 0.02f);
    EXPECT_NEAR(w.GetLinearVelocity(crate).y, 0.0f, 0.05f);
}

TEST(PhysicsWorld, KinematicHoldsAMovingBodyWhereItIsAndReleaseLetsItFallAgain) {
    PhysicsWorld w;
    AddGround(w);
    const BodyId crate = w.CreateBody(Crate({0, 10, 0}));
    w.SetLinearVelocity(crate, {3, 0, 0});
    // After 0.4 s the crate is both drifting sideways and falling, so the freeze has to cancel two
    // motions while it is still well clear of the ground.
    Steps(w, 20);
    w.SetKinematic(crate, true);
    const V3 held = w.GetPose(crate).position;
    Steps(w, 50);
    EXPECT_EQ(w.GetPose(crate).position.x, held.x);
    EXPECT_EQ(w.GetPose(crate).position.y, held.y);
    EXPECT_EQ(w.GetLinearVelocity(crate).y, 0.0f);

    w.SetKinematic(crate, false);
    EXPECT_EQ(w.GetLinearVelocity(crate).x, 0.0f) << "release starts from rest";
    Steps(w, 20);
    // Falling from rest for 20 steps, 0.4 s, covers about 0.8 m, so 0.5 m leaves some margin.
    EXPECT_LT(w.GetPose(crate).position.y, held.y - 0.5f) << "a released body must not hang in the air";
    EXPECT_NEAR(w.GetPose(crate).position.x, held.x, 1e-4f);
}

// Freezing a body that is already frozen must change nothing. The axes are compared exactly
// because even a tiny nudge per call would add up over many frames.
TEST(PhysicsWorld, KinematicSetEveryStepNeverMovesTheBody) {
    PhysicsWorld w;
    AddGround(w);
    const BodyId crate = w.CreateBody(Crate({0, 0.5f, 0}));
    Steps(w, 30);
    w.SetKinematic(crate, true);
    const Pose held = w.GetPose(crate);
    for (int i = 0; i < 100; ++i) {
        w.SetKinematic(crate, true);  // a goal zone re-applies its freeze every frame
        w.Step();
    }
    EXPECT_EQ(w.GetPose(crate).position.x, held.position.x);
    EXPECT_EQ(w.GetPose(crate).position.y, held.position.y);
    EXPECT_EQ(w.GetPose(crate).position.z, held.position.z);
}

TEST(PhysicsWorld, ContactBeginsOnceStaysAndEndsWhenABodyIsRemoved) {
    PhysicsWorld w;
    AddGround(w);
    BodyDesc twoPart = Crate({0, 2, 0}, 10, 7);
    // Two children touching the ground give Bullet two manifolds; the pair must still begin once.
    twoPart.shape = CompoundShape{{{BoxShape{{0.5f, 0.5f, 0.5f}}, Pose{{-1, 0, 0}, {}}},
                                   {BoxShape{{0.5f, 0.5f, 0.5f}}, Pose{{1, 0, 0}, {}}}}};
    const BodyId body = w.CreateBody(twoPart);
    int begun = 0, stayed = 0;
    for (int i = 0; i < 120; ++i) {
        w.Step();
        begun += static_cast<int>(w.Contacts().begun.size());
        stayed += static_cast<int>(w.Contacts().staying.size());
        EXPECT_TRUE(w.Contacts().ended.empty()) << "step " << i;
    }
    EXPECT_EQ(begun, 1);
    // The 1.5 m fall takes about 28 of the 120 steps, so a touch that then lasts to the end stays
    // for just over 90.
    EXPECT_GT(stayed, 90);
    // The removal itself reports nothing; the next Step does. By then the body is gone, so its tag
    // has to come from what the pair kept.
    w.RemoveBody(body);
    w.Step();
    ASSERT_EQ(w.Contacts().ended.size(), 1u);
    EXPECT_EQ(w.Contacts().ended[0].tagB, 7u) << "an ended pair still names the removed body's tag";
}

// A crate grinding along a wall loses and finds its contact every few steps: that is one touch. Kept
// apart for a second, the next knock is a touch of its own.
TEST(PhysicsWorld, AContactThatBreaksAndFormsAgainWithinTheGraceIsOneTouch) {
    PhysicsWorld w;
    BodyDesc wall = Crate({0, 0, 0}, 0, 5);
    wall.shape = BoxShape{{0.5f, 2, 10}};
    w.CreateBody(wall);
    BodyDesc scraper = Crate({1.1f, 0, 0}, 10, 6);
    // Kinematic, so each step places it exactly and no contact response pushes it off the wall.
    scraper.kinematic = true;
    const BodyId crate = w.CreateBody(scraper);
    int begun = 0, ended = 0;
    auto step = [&](bool touching) {
        // Wall and crate each reach 0.5 m along x, so centres 0.99 m apart overlap by 1 cm and
        // centres 1.1 m apart leave a 10 cm gap.
        w.MoveKinematic(crate, Pose{{touching ? 0.99f : 1.1f, 0, 0}, {}});
        w.Step();
        begun += static_cast<int>(w.Contacts().begun.size());
        ended += static_cast<int>(w.Contacts().ended.size());
    };
    // 0.7 s of scraping: 3 steps on, 5 off, over and over.
    for (int i = 0; i < 35; ++i) step(i % 8 < 3);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(ended, 0) << "gaps shorter than the grace do not end the touch";
    // The scraping ends in touch, since its last step has i = 34 and 34 % 8 = 2, so the time apart
    // is counted from here.
    for (int i = 0; i < 50; ++i) step(false);  // a second apart
    EXPECT_EQ(ended, 1);
    step(true);
    EXPECT_EQ(begun, 2) << "a knock after the grace is a new touch";
    // A body that leaves the world ends its held pair at once.
    step(false);
    // The pair has been apart for a single step, still within the grace, so only the removal can
    // end it now.
    w.RemoveBody(crate);
    w.Step();
    EXPECT_EQ(w.Contacts().ended.size(), 1u);
}

TEST(PhysicsWorld, TriggerReportsEnterStayEveryStepAndExitWithoutPushing) {
    PhysicsWorld w;
    const BodyId zone = w.CreateBody(Zone({0, 0, 5}, {2, 2, 1}, 9));
    BodyDesc d = Crate({0, 0, 0}, 10, 3);
    const BodyId crate = w.CreateBody(d);
    // Without gravity the crate keeps a straight course along z at 5 m/s, 0.1 m a step.
    w.SetGravity({0, 0, 0});
    w.SetLinearVelocity(crate, {0, 0, 5});
    int enters = 0, stays = 0, exits = 0, stepsInside = 0;
    for (int i = 0; i < 100; ++i) {
        w.Step();
        const auto& c = w.Contacts();
        enters += static_cast<int>(c.begun.size());
        stays += static_cast<int>(c.staying.size());
        exits += static_cast<int>(c.ended.size());
        const float z = w.GetPose(crate).position.z;
        // The zone reaches 1 m from its centre along z and the crate 0.5 m, so they overlap while
        // the centres are less than 1.5 m apart: z from 3.5 to 6.5, about 30 steps.
        stepsInside += std::abs(z - 5.0f) < 1.5f ? 1 : 0;
        for (const auto& p : c.begun) {
            EXPECT_TRUE(p.trigger);
            EXPECT_EQ(p.a, zone);
            EXPECT_EQ(p.tagA, 9u);
        }
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    // The step that begins the pair is not among the stays, hence the + 1. The tolerance of 2
    // covers the steps at either edge of the zone.
    EXPECT_NEAR(stays + 1, stepsInside, 2) << "stay comes every step while inside";
    EXPECT_NEAR(w.GetLinearVelocity(crate).z, 5.0f, 1e-4f) << "a trigger has no contact response";
}

TEST(PhysicsWorld, HidingABodyInsideATriggerEndsThePairAndShowingBeginsItAgain) {
    PhysicsWorld w;
    w.CreateBody(Zone({0, 0, 0}, {3, 3, 3}));
    BodyDesc d = Crate({0, 0, 0});
    // Kinematic, so it stays inside the zone and only hiding or showing it can change the pair.
    d.kinematic = true;
    const BodyId crate = w.CreateBody(d);
    w.Step();
    ASSERT_EQ(w.Contacts().begun.size(), 1u);
    w.SetEnabled(crate, false);
    w.Step();
    EXPECT_EQ(w.Contacts().ended.size(), 1u);
    // One more step shows that the end is reported once and not repeated while the body stays
    // hidden.
    w.Step();
    EXPECT_TRUE(w.Contacts().ended.empty());
    w.SetEnabled(crate, true);
    w.Step();
    EXPECT_EQ(w.Contacts().begun.size(), 1u);
}

// Fixed bodies sleep and the world refreshes no sleeping body's bounds: one that is moved or shown
// again must still be met where it now stands.
TEST(PhysicsWorld, AFixedBodyMovedOrShownAgainIsMetWhereItNowStands) {
    PhysicsWorld w;
    AddGround(w);
    BodyDesc d = Crate({40, 1, 0}, 0.0f);
    d.shape = BoxShape{{2, 1, 2}};
    const BodyId platform = w.CreateBody(d);
    const BodyId crate = w.CreateBody(Crate({0, 4, 0}));
    Steps(w, 5);
    // In 0.1 s the crate has barely begun to fall. The platform's top is at y = 2, so the crate
    // rests at 2.5; with bounds left behind at x = 40 it would drop through to the ground at 0.5.
    w.SetPose(platform, Pose{{0, 1, 0}, {}});
    Steps(w, 120);
    EXPECT_NEAR(w.GetPose(crate).position.y, 2.5f, 0.03f);

    w.SetEnabled(platform, false);
    // Moved while hidden, so showing it again must bring in its bounds at x = 10, not at the place
    // where it was hidden.
    w.SetPose(platform, Pose{{10, 1, 0}, {}});
    const BodyId second = w.CreateBody(Crate({10, 4, 0}));
    Steps(w, 5);
    w.SetEnabled(platform, true);
    Steps(w, 120);
    EXPECT_NEAR(w.GetPose(second).position.y, 2.5f, 0.03f);
}

// The step refreshes only the bounds of bodies that can move: bodies removed, frozen and released
// among many fixed ones must leave the others moving and met where they are.
TEST(PhysicsWorld, MovingBodiesAreMetAmongFixedOnesAsOthersComeAndGo) {
    PhysicsWorld w;
    AddGround(w);
    const BodyId first = w.CreateBody(Crate({0, 4, 0}));
    for (int i = 0; i < 20; ++i) {
        // The posts are fixed unit cubes at x = 20, 23, 26 and so on, with their tops at y = 1.5.
        // A crate landing on one rests at 2.0.
        BodyDesc post = Crate({20.0f + 3.0f * static_cast<float>(i), 1, 0}, 0.0f);
        w.CreateBody(post);
    }
    const BodyId second = w.CreateBody(Crate({5, 4, 0}));
    const BodyId third = w.CreateBody(Crate({20, 6, 0}));  // lands on the first post
    w.RemoveBody(first);                                   // the world's last body takes its place
    w.SetKinematic(second, true);
    Steps(w, 10);
    w.SetKinematic(second, false);
    Steps(w, 120);
    EXPECT_NEAR(w.GetPose(second).position.y, 0.5f, 0.03f);
    EXPECT_NEAR(w.GetPose(third).position.y, 2.0f, 0.03f);
    // Created after the removal, freeze and release, and dropped on the second post, to show that
    // newcomers are still met as well.
    const BodyId fourth = w.CreateBody(Crate({23, 6, 0}));
    Steps(w, 120);
    EXPECT_NEAR(w.GetPose(fourth).position.y, 2.0f, 0.03f);

    // Bodies resting on one another form one island among the fixed bodies: they fall asleep
    // together, and a push on the lower one wakes the one on top of it.
    const BodyId top = w.CreateBody(Crate({20, 4, 0}));  // on the third, on the first post
    // Bullet puts an island to sleep only after its bodies have been slow for a while, so these 6
    // s cover the drop, the settling and that wait.
    Steps(w, 300);
    EXPECT_FALSE(w.NativeBody(third).isActive());
    EXPECT_FALSE(w.NativeBody(top).isActive());
    // 20 N s on 10 kg gives 2 m/s along z, applied at the centre so that it adds no spin. Only one
    // step follows, so the upper crate must wake at once.
    w.ApplyImpulse(third, {0, 0, 20}, w.GetPose(third).position);
    Steps(w, 1);
    EXPECT_TRUE(w.NativeBody(top).isActive());
}

TEST(PhysicsWorld, RaycastHonoursTriggersMaskAndIgnoredBody) {
    PhysicsWorld w;
    const BodyId ground = AddGround(w);
    const BodyId zone = w.CreateBody(Zone({0, 2, 0}, {1, 1, 1}));
    BodyDesc d = Crate({0, 5, 0});
    d.group = group::kTraffic;
    const BodyId car = w.CreateBody(d);
    // Going down, the ray meets the car's top at y = 5.5, the zone from 3 to 1 and the ground at
    // 0. Each filter below takes something out of that order, and the nearest body left must be
    // the answer.
    const V3 from{0, 10, 0}, to{0, -10, 0};

    EXPECT_EQ(w.Raycast(from, to)->body, car);
    EXPECT_EQ(w.Raycast(from, to, {group::kAll, false, car})->body, ground);
    EXPECT_EQ(w.Raycast(from, to, {group::kAll & ~group::kTraffic, true, kNoBody})->body, zone);
    const auto hit = w.Raycast(from, to, {group::kStatic, false, kNoBody});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    // This ray ends at y = 8, above the car, and so returns no hit.
    EXPECT_FALSE(w.Raycast({0, 10, 0}, {0, 8, 0}));
}

TEST(PhysicsWorld, BadDescriptionsAreRejectedWithTheFaultNamed) {
    struct Case {
        const char* name;
        BodyDesc desc;
        const char* message;
    };
    BodyDesc negativeBox;
    negativeBox.shape = BoxShape{{-1, 1, 1}};
    BodyDesc dynamicMesh;
    dynamicMesh.shape = TriangleMeshShape{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}};
    dynamicMesh.mass = 5;
    BodyDesc badIndex;
    badIndex.shape = TriangleMeshShape{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}};
    BodyDesc shortField;
    shortField.shape = HeightFieldShape{3, 3, 1, 1, {0, 0, 0}};
    BodyDesc emptyCompound;
    emptyCompound.shape = CompoundShape{};
    BodyDesc negativeMass;
    negativeMass.mass = -1;
    const Case cases[] = {
        {"negative box", negativeBox, "box half extent x"},
        {"moving mesh", dynamicMesh, "must be static"},
        {"index out of range", badIndex, "index 3 is out of range"},
        {"height samples", shortField, "expected columns * rows = 9"},
        {"empty compound", emptyCompound, "compound shape has no children"},
        {"mass", negativeMass, "mass"},
    };
    for (const auto& c : cases) {
        PhysicsWorld w;
        // Only std::invalid_argument counts as a rejection; an exception of another type leaves
        // the loop and fails the test.
        try {
            w.CreateBody(c.desc);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(PhysicsWorld, StaticGroundShapesCarryABodyAtTheirSurface) {
    struct Case {
        const char* name;
        Shape shape;
        Pose pose;
        float surfaceY;
    };
    // A gentle slope rising along z, samples 2 m apart: at z = 3 (row 1.5) the height is 1 + 0.1 * 1.5.
    HeightFieldShape field{8, 8, 2.0f, 2.0f, {}};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) field.heights.push_back(1.0f + 0.1f * static_cast<float>(r));
    // This index order makes both triangles face up: for 0, 2, 1 the edges (20, 0, 20) and (20, 0,
    // 0) have the cross product (0, 400, 0).
    TriangleMeshShape mesh{{{-10, 1, -10}, {10, 1, -10}, {10, 1, 10}, {-10, 1, 10}}, {0, 2, 1, 0, 3, 2}};
    BoxSetShape kerbs{{{BoxShape{{10, 0.5f, 10}}, Pose{{0, 0.5f, 0}, {}}}}};
    const Case cases[] = {
        {"height field", field, Pose{{0, 0, 0}, {}}, 1.15f},
        {"triangle mesh", mesh, Pose{}, 1.0f},
        {"box set", kerbs, Pose{}, 1.0f},
    };
    for (const auto& c : cases) {
        PhysicsWorld w;
        BodyDesc ground;
        ground.shape = c.shape;
        ground.pose = c.pose;
        ground.group = group::kStatic;
        w.CreateBody(ground);
        const BodyId b = w.CreateBody(Crate({3, 6, 3}));
        Steps(w, 150);
        // The crate gets 10 cm of tolerance because it settles at a tilt on the slope, while the
        // ray below reads the surface itself and is held to 1 cm.
        EXPECT_NEAR(w.GetPose(b).position.y, c.surfaceY + 0.5f, 0.1f) << c.name;
        const auto hit = w.Raycast({3, 20, 3}, {3, -20, 3}, {group::kStatic, false, kNoBody});
        ASSERT_TRUE(hit) << c.name;
        EXPECT_NEAR(hit->point.y, c.surfaceY, 0.01f) << c.name;
    }
}

}  // namespace
}  // namespace hm::physics
