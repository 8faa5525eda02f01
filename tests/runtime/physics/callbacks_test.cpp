/*
 * Puts crates, zones and scenery into a stepped physics scene and checks which callbacks arrive,
 * how often, and where bodies and colliders really stand. Recorder components on the touching
 * objects count what they hear and keep the names, while rays cast straight down find a collider's
 * top independently of its transform. Objects are built in the scene's setup callback. Later
 * transform changes reach physics when frames run, so tests step the scene before looking, but
 * hiding or destroying an object ends its contacts at once.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "platform/object.h"
#include "platform/render.h"
#include "platform/time.h"
#include "support/bridge_scene.h"

namespace bridge_test {
namespace {

using hm::GameObject;

// A zone with a recorder and a kinematic crate carried into it by its transform.
struct ZoneFixture {
    GameObject* zone = nullptr;
    GameObject* crate = nullptr;
    Recorder* zoneHeard = nullptr;
    Recorder* crateHeard = nullptr;
    // The zone covers z from 8 to 12 and the crate starts at 0, so nothing overlaps until a test
    // moves the crate. The pointers are declared first because this callback assigns them during
    // construction.
    BridgeScene scene{[this](BridgeScene&) {
        zone = BridgeScene::Box("Zone", {0, 1, 10}, {4, 2, 4}, true);
        zoneHeard = zone->AddComponent<Recorder>();
        crate = BridgeScene::Crate("Crate", {0, 1, 0}, true);
        crateHeard = crate->AddComponent<Recorder>();
    }};
    // Runs two frames after the move, so physics has taken the new pose and the callbacks have
    // been delivered by the time it returns.
    void PlaceCrate(float z) {
        crate->transform().localPosition = {0, 1, z};
        scene.Frames(2);
    }
};

TEST(BridgeTriggers, EnterOnceStayEveryFixedStepAndExitOnLeaving) {
    ZoneFixture f;
    f.scene.Frames(3);
    EXPECT_EQ(f.zoneHeard->heard.enters, 0);
    f.PlaceCrate(10);
    EXPECT_EQ(f.zoneHeard->heard.enters, 1);
    EXPECT_EQ(f.crateHeard->heard.enters, 1) << "both objects hear it";
    EXPECT_EQ(f.zoneHeard->heard.names.front(), "enter:Crate");
    EXPECT_EQ(f.crateHeard->heard.names.front(), "enter:Zone");

    const int staysBefore = f.zoneHeard->heard.stays;
    const double start = hm::Time::time();
    f.scene.Frames(30);
    // The expected count comes from the game time that passed: one second would be 1 / 0.02 = 50
    // steps. Rounding absorbs floating-point error, and the tolerance of 1 below allows for a step
    // falling on either side of a frame boundary.
    const int steps = static_cast<int>(std::lround((hm::Time::time() - start) / 0.02));
    EXPECT_NEAR(f.zoneHeard->heard.stays - staysBefore, steps, 1) << "stay once per fixed step";

    f.PlaceCrate(30);
    EXPECT_EQ(f.zoneHeard->heard.exits, 1);
    EXPECT_EQ(f.crateHeard->heard.exits, 1);
    // Passing out of the zone must not count as entering it again.
    EXPECT_EQ(f.zoneHeard->heard.enters, 1);
}

TEST(BridgeTriggers, HidingOrDestroyingTheOtherObjectEndsItsStay) {
    for (bool destroy : {false, true}) {
        ZoneFixture f;
        f.PlaceCrate(10);
        ASSERT_EQ(f.zoneHeard->heard.enters, 1);
        if (destroy)
            hm::DestroyNow(f.crate);
        else
            f.crate->SetActive(false);
        // Checked before any frame runs: the exit is sent from within the hide or destroy call
        // itself.
        EXPECT_EQ(f.zoneHeard->heard.exits, 1) << "exit comes at once, destroy=" << destroy;
        const int stays = f.zoneHeard->heard.stays;
        f.scene.Frames(5);
        EXPECT_EQ(f.zoneHeard->heard.exits, 1) << "and only once";
        EXPECT_EQ(f.zoneHeard->heard.stays, stays);
        if (!destroy) {
            f.crate->SetActive(true);
            f.scene.Frames(2);
            EXPECT_EQ(f.zoneHeard->heard.enters, 2) << "showing it again enters again";
        }
    }
}

// Kept outside the components because they are gone by the time the count is read.
int g_exitsHeard = 0;
struct ExitCounter final : hm::Component {
    void OnTriggerExit(hm::Collider&) override { ++g_exitsHeard; }
};

TEST(BridgeTriggers, ClosingTheAppSendsNoExitsToObjectsBeingTornDown) {
    g_exitsHeard = 0;
    {
        BridgeScene scene([](BridgeScene&) {
            BridgeScene::Box("Zone", {0, 1, 0}, {4, 2, 4}, true)->AddComponent<ExitCounter>();
            BridgeScene::Crate("Crate", {0, 1, 0}, true)->AddComponent<ExitCounter>();
        });
        scene.Frames(2);
        // Crate and zone share the same centre, so an overlap exists when the scene closes. Zero
        // here shows that any later count comes from the teardown.
        ASSERT_EQ(g_exitsHeard, 0);
    }
    // The scene was destroyed at the closing brace above, while the two objects still overlapped.
    EXPECT_EQ(g_exitsHeard, 0);
}

TEST(BridgeCollisions, BeginOnceForALastingContactWithTheOtherTagOnBothSides) {
    GameObject* crate = nullptr;
    Recorder* crateHeard = nullptr;
    Recorder* groundHeard = nullptr;
    BridgeScene scene([&](BridgeScene&) {
        crate = BridgeScene::Crate("Crate", {0, 3, 0});
        crate->SetTag("Car");
        crateHeard = crate->AddComponent<Recorder>();
        // Its top is at 0.25 + 0.25 = 0.5, so a one-metre crate at rest has its centre at 1.0,
        // well above the ground.
        auto* floor = BridgeScene::Box("Floor", {0, 0.25f, 0}, {5, 0.5f, 5}, false);
        floor->SetTag("Road");
        groundHeard = floor->AddComponent<Recorder>();
    });
    scene.Frames(90);
    // The crate lands early in the 90 frames and stays in touch; a count of 1 shows that a lasting
    // contact isn't reported again at each step.
    EXPECT_EQ(crateHeard->heard.collisions, 1);
    EXPECT_EQ(groundHeard->heard.collisions, 1);
    EXPECT_EQ(crateHeard->heard.names.front(), "collision:Road");
    EXPECT_EQ(groundHeard->heard.names.front(), "collision:Car");
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.05f) << "resting on the floor";
}

TEST(BridgeBodies, KinematicHoldsAFallingBodyAndReleaseDropsItAgain) {
    GameObject* crate = nullptr;
    BridgeScene scene([&](BridgeScene&) { crate = BridgeScene::Crate("Crate", {0, 20, 0}); });
    scene.Frames(10);
    auto* rb = crate->GetComponent<hm::Rigidbody>();
    // Makes sure the crate is really falling, so the hold below has some speed to take away.
    EXPECT_LT(rb->velocity().y, -1.0f);
    for (int i = 0; i < 20; ++i) {
        rb->SetKinematic(true);  // as a goal zone does, every frame
        scene.Frames(1);
    }
    const float held = crate->transform().position().y;
    scene.Frames(20);
    EXPECT_EQ(crate->transform().position().y, held);
    // Holding clears the speed as well, so after release the crate starts again from rest.
    EXPECT_EQ(rb->velocity().y, 0.0f);
    rb->SetKinematic(false);
    scene.Frames(15);
    EXPECT_LT(crate->transform().position().y, held - 0.5f);
}

TEST(BridgeBodies, ABodyWithoutGravityFloatsUntilGravityIsBack) {
    GameObject* crate = nullptr;
    BridgeScene scene([&](BridgeScene&) {
        crate = BridgeScene::Crate("Crate", {0, 5, 0});
        // Set before the first step, so the crate never begins to fall and its height can be
        // compared exactly.
        crate->GetComponent<hm::Rigidbody>()->useGravity = false;
    });
    scene.Frames(30);
    EXPECT_EQ(crate->transform().position().y, 5.0f);
    // The flag also works on a body that already exists, not only when the body is made.
    crate->GetComponent<hm::Rigidbody>()->useGravity = true;
    scene.Frames(15);
    EXPECT_LT(crate->transform().position().y, 4.5f);
}

TEST(BridgeBodies, TerrainAndBoxSetCollidersStandWhereTheirObjectsPutThem) {
    auto map = std::make_shared<hm::HeightMap>();
    map->width = 16;
    map->depth = 16;
    map->spacing = 4;
    // Rows of x within z, so a sample's index is z * 16 + x. The heights form a flat slope, which
    // makes values between samples easy to work out.
    for (int z = 0; z < 16; ++z)
        for (int x = 0; x < 16; ++x)
            map->heights.push_back(2 + 0.2f * static_cast<float>(x) + 0.12f * static_cast<float>(z));
    GameObject* crate = nullptr;
    BridgeScene scene([&](BridgeScene&) {
        auto* terrain = GameObject::Create("OffRoad");
        terrain->transform().localPosition = {100, 0, 100};
        terrain->AddComponent<hm::TerrainCollider>()->heightMap = map;
        auto* city = GameObject::Create("Kerbs");
        city->transform().localPosition = {0, 0, -50};
        city->transform().localRotation = hm::Quat::Euler(0, 90, 0);
        city->AddComponent<hm::BoxSetCollider>()->boxes = {{{10, 1, 0}, {4, 2, 2}, 0}};
        crate = BridgeScene::Crate("Crate", {120, 10, 124});
    });
    scene.Frames(60);
    // Sample takes metres from the terrain's corner: the crate at (120, 124) less the terrain's
    // (100, 100) is (20, 24). With 4 m spacing that is column 5, row 6, so 2 + 1.0 + 0.72 = 3.72.
    const float surface = map->Sample(20, 24);
    EXPECT_NEAR(crate->transform().position().y, surface + 0.5f, 0.15f) << "resting on the slope";
    hm::RaycastHit hit;
    ASSERT_TRUE(hm::Physics::Raycast({130, 20, 110}, {0, -1, 0}, 40, &hit));
    // Here (30, 10) falls between samples, at column 7.5 and row 2.5: 2 + 1.5 + 0.3 = 3.8.
    EXPECT_NEAR(hit.point.y, map->Sample(30, 10), 0.01f);
    EXPECT_EQ(&hit.collider->gameObject(), GameObject::Find("OffRoad"));
    // The kerb's box turns with its object: local +x lies along world -z.
    ASSERT_TRUE(hm::Physics::Raycast({0, 10, -60}, {0, -1, 0}, 20, &hit));
    EXPECT_NEAR(hit.point.y, 2, 0.01f);
    ASSERT_TRUE(hm::Physics::Raycast({10, 10, -50}, {0, -1, 0}, 20, &hit));
    EXPECT_NEAR(hit.point.y, 0, 0.01f) << "nothing where the box would stand unturned";
}

TEST(BridgeBodies, ABadlyDescribedColliderIsNamedInTheLogAndTheOthersStillWork) {
    GameObject* crate = nullptr;
    BridgeScene scene([&](BridgeScene&) {
        BridgeScene::Box("Flat", {0, 5, 0}, {2, 0, 2}, false);
        auto* mesh = GameObject::Create("BrokenRamp")->AddComponent<hm::MeshCollider>();
        mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
        // Three vertices allow indices 0 to 2, so 7 points outside the list.
        mesh->indices = {0, 1, 7};
        crate = BridgeScene::Crate("Crate", {20, 3, 0});
    });
    scene.Frames(60);
    bool flat = false, ramp = false;
    // Searches the whole log, so the order of the two messages doesn't matter. Each must be an
    // error and carry its object's name.
    for (const auto& line : scene.rt.logLines()) {
        flat |=
            line.error && line.text.find("\"Flat\": box half extent y must be positive") != std::string::npos;
        ramp |= line.error &&
                line.text.find("\"BrokenRamp\": triangle mesh index 7 is out of range") != std::string::npos;
    }
    EXPECT_TRUE(flat);
    EXPECT_TRUE(ramp);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << "the crate still lands on the ground";
}

TEST(BridgeBodies, MovingAnObjectByItsTransformTeleportsItsBody) {
    GameObject* crate = nullptr;
    BridgeScene scene([&](BridgeScene&) { crate = BridgeScene::Crate("Crate", {0, 0.5f, 0}); });
    scene.Frames(10);
    crate->transform().SetPosition({50, 0.5f, -20});
    scene.Frames(10);
    EXPECT_NEAR(crate->transform().position().x, 50, 0.01f);
    EXPECT_NEAR(crate->transform().position().z, -20, 0.01f);
    hm::RaycastHit hit;
    // The ray starts at 10 and meets the crate's top at 1, hence the distance of 9. It shows that
    // the collider moved along with the visible object.
    ASSERT_TRUE(hm::Physics::Raycast({50, 10, -20}, {0, -1, 0}, 20, &hit));
    EXPECT_EQ(&hit.collider->gameObject(), crate);
    EXPECT_NEAR(hit.distance, 9.0f, 0.02f);
}

// A collider without a body of its own follows whatever its pose comes from: a transform above it
// (not only its own), a scale, its centre, or its parent.
TEST(BridgeBodies, AStandaloneColliderFollowsEveryChangeAboveIt) {
    GameObject *yard = nullptr, *shed = nullptr, *wall = nullptr;
    BridgeScene scene(
        [&](BridgeScene&) {
            yard = GameObject::Create("Yard");
            shed = GameObject::Create("Shed", yard);
            wall = BridgeScene::Box("Wall", {0, 1, 0}, {2, 2, 2}, false);
            wall->SetParent(shed);
        },
        /*withGround=*/false);
    auto topAt = [](float x, float z) {
        hm::RaycastHit hit;
        return hm::Physics::Raycast({x, 20, z}, {0, -1, 0}, 40, &hit) ? hit.point.y : -1.0f;
    };
    scene.Frames(2);
    EXPECT_NEAR(topAt(0, 0), 2, 0.01f);
    yard->transform().localPosition = {30, 0, 0};  // two levels up
    scene.Frames(2);
    EXPECT_NEAR(topAt(30, 0), 2, 0.01f);
    EXPECT_EQ(topAt(0, 0), -1.0f) << "gone from where it stood";
    shed->transform().localScale = {1, 3, 1};
    scene.Frames(2);
    // The box keeps the size it was made with; its place is scaled: 3 m up, 1 m half height.
    EXPECT_NEAR(topAt(30, 0), 4, 0.01f) << "the scale above it lifts its centre";
    wall->GetComponent<hm::BoxCollider>()->center = {0, 1, 0};
    scene.Frames(2);
    // The new centre is scaled too: (1 + 1) * 3 = 6 m up, plus the unscaled half height of 1.
    EXPECT_NEAR(topAt(30, 0), 7, 0.01f);
    wall->SetParent(nullptr);  // keeps its local values: now at the world's origin, unscaled
    scene.Frames(2);
    // Local height 1 plus centre 1 plus half height 1, now that the scale no longer applies.
    EXPECT_NEAR(topAt(0, 0), 3, 0.01f);
    EXPECT_EQ(topAt(30, 0), -1.0f);
}

// Static scenery is placed when its body is made and never followed (that is what makes a city of
// any size free per step); hiding and showing it places it again where it stands then.
TEST(BridgeBodies, StaticSceneryIsPlacedOnceAndPlacedAgainWhenShown) {
    GameObject *city = nullptr, *gateWall = nullptr;
    BridgeScene scene(
        [&](BridgeScene&) {
            city = GameObject::Create("City");
            // Marked before the house is put under it; the house counts as scenery through this
            // parent, while the gate wall stands outside and is followed as usual.
            city->SetStatic(true);
            BridgeScene::Box("House", {0, 1, 0}, {2, 2, 2}, false)->SetParent(city);
            gateWall = BridgeScene::Box("GateWall", {10, 1, 0}, {2, 2, 2}, false);
        },
        /*withGround=*/false);
    auto standsAt = [](float x) {
        hm::RaycastHit hit;
        return hm::Physics::Raycast({x, 20, 0}, {0, -1, 0}, 40, &hit);
    };
    scene.Frames(2);
    ASSERT_TRUE(standsAt(0));
    // Both objects are moved in the same frame, so the only difference between them is whether
    // they are scenery.
    city->transform().localPosition = {30, 0, 0};
    gateWall->transform().localPosition = {50, 1, 0};
    scene.Frames(2);
    EXPECT_TRUE(standsAt(0)) << "scenery is not followed";
    EXPECT_FALSE(standsAt(30));
    EXPECT_TRUE(standsAt(50)) << "what is not scenery still is";
    // No frame is needed between hiding and showing: the pair alone makes the house's body be
    // placed again, now at x = 30.
    city->SetActive(false);
    city->SetActive(true);
    scene.Frames(2);
    EXPECT_TRUE(standsAt(30));
    EXPECT_FALSE(standsAt(0));
}

}  // namespace
}  // namespace bridge_test
