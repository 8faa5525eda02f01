/*
 * Drives a tanker by its input axes, or moves it by its transform, and checks speed, heading,
 * trailer, trigger zone, mobile controls and chase camera after set numbers of frames. Most tests
 * start from a fixture that builds the tanker with a hidden trailer; showing the trailer and
 * running frames hitches it. Axis values stay in force until they are set again, so a scene can be
 * stepped further with the throttle held. Results are read from transforms and components, mostly
 * within tolerances, as the bodies are simulated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/math.h"
#include "support/bridge_scene.h"

namespace bridge_test {
namespace {

using hm::GameObject;
using hm::Vec3;

// Degrees from world +z, growing to the right: a forward of (1, 0, 0) gives atan2(1, 0), which is
// 90. The result jumps from 180 to -180, so comparisons here keep to turns well short of a half
// circle.
float Heading(const GameObject* o) {
    const Vec3 f = o->transform().forward();
    return std::atan2(f.x, f.z) * hm::kRadToDeg;
}

struct TruckFixture {
    GameObject* tanker = nullptr;
    GameObject* trailer = nullptr;
    hm::CarController* car = nullptr;
    // Must stay below the pointers: the callback fills them in while scene is being constructed,
    // and members declared later would then be set back to null. It also captures this, so a
    // fixture can't be copied or moved.
    BridgeScene scene{[this](BridgeScene&) {
        tanker = BridgeScene::Tanker({0, 0, 0});
        car = tanker->GetComponent<hm::CarController>();
        trailer = GameObject::Create("HitchedTrailer");
        trailer->AddComponent<hm::TruckTrailer>()->rig = SceneRig(hm::physics::testing::TestTrailer());
        trailer->SetActive(false);  // a goal zone shows it when the trailer is picked up
    }};
    hm::TruckTrailer* Trailer() const { return trailer->GetComponent<hm::TruckTrailer>(); }
    void Drive(float vertical, float horizontal, int frames) {
        scene.Axes(vertical, horizontal);
        scene.Frames(frames);
    }
};

TEST(BridgeVehicle, TheAxesDriveTheTruckForwardRightBrakeAndReverse) {
    TruckFixture f;
    // Lets the suspension settle before the height is measured.
    f.scene.Frames(30);
    EXPECT_NEAR(f.tanker->transform().position().y, 0.0f, 0.1f) << "the object stands on its wheels";
    f.Drive(1, 0, 150);
    EXPECT_GT(f.car->speedKmh(), 20.0f);
    EXPECT_GT(f.tanker->transform().position().z, 10.0f);
    f.Drive(0.3f, 1, 60);
    EXPECT_GT(Heading(f.tanker), 15.0f);
    f.Drive(-1, 0, 150);
    // Speed is signed and the truck may already be rolling backwards here, so only an upper limit
    // is checked. The next 90 frames must show real reversing.
    EXPECT_LT(f.car->speedKmh(), 0.5f) << "the pedal against the motion brakes, then reverses";
    f.Drive(-1, 0, 90);
    EXPECT_LT(f.car->speedKmh(), -3.0f);
}

TEST(BridgeVehicle, ADisabledControllerOrAKilledEngineGivesNoDrive) {
    // Pass 0 takes control away and pass 1 stops the engine; the pass number is printed when a
    // check fails.
    for (int off = 0; off < 2; ++off) {
        TruckFixture f;
        f.scene.Frames(20);
        if (off == 0)
            f.car->canControl = false;
        else
            f.car->KillEngine();
        f.Drive(1, 0, 90);
        EXPECT_NEAR(f.car->speedKmh(), 0.0f, 0.5f) << off;
        // Both switches are turned on in either pass, so the same lines undo whichever one was
        // off. The drive that follows shows that the truck stood still because of the switch.
        f.car->canControl = true;
        f.car->StartEngine();
        f.Drive(1, 0, 60);
        EXPECT_GT(f.car->speedKmh(), 5.0f) << off;
    }
}

TEST(BridgeVehicle, AShownTrailerHitchesBehindAndFollowsACityTurn) {
    TruckFixture f;
    f.scene.Frames(20);
    EXPECT_EQ(hm::TruckTrailer::FindInScene(), f.Trailer()) << "found while hidden";
    EXPECT_FALSE(f.Trailer()->hitched());
    f.trailer->SetActive(true);
    f.scene.Frames(2);
    ASSERT_TRUE(f.Trailer()->hitched());
    EXPECT_LT(f.trailer->transform().position().z, f.tanker->transform().position().z - 5.0f);

    f.Drive(0.5f, 0, 120);
    float worst = 0;
    // One frame per turn of the loop, so worst sees the joint angle at every frame and not only at
    // the end. The limit of 400 stops a truck that never gets round; the heading check below then
    // fails.
    for (int i = 0; i < 400 && Heading(f.tanker) < 90.0f; ++i) {
        f.Drive(0.25f, 1, 1);
        worst = std::max(worst, std::abs(f.Trailer()->articulationDegrees()));
    }
    EXPECT_GE(Heading(f.tanker), 88.0f);
    // A joint angle near 90 degrees would mean the rig had folded up in the turn.
    EXPECT_LT(worst, 70.0f);
    f.Drive(0.4f, 0, 300);
    EXPECT_LT(std::abs(f.Trailer()->articulationDegrees()), 4.0f);
    EXPECT_NEAR(Heading(f.trailer), Heading(f.tanker), 4.0f) << "the trailer object follows its body";

    f.trailer->SetActive(false);
    // Hiding unhitches at once: no frame is run in between.
    EXPECT_FALSE(f.Trailer()->hitched());
}

TEST(BridgeVehicle, MovingTheTankerTakesItsHitchedTrailerAlong) {
    // Runs with the tanker both simulated and kinematic, since a frozen tanker must also bring its
    // trailer along.
    for (bool frozen : {false, true}) {
        TruckFixture f;
        f.trailer->SetActive(true);
        f.scene.Frames(10);
        ASSERT_TRUE(f.Trailer()->hitched());
        f.tanker->GetComponent<hm::Rigidbody>()->SetKinematic(frozen);
        // Yaw 90 points the tanker along +x, so straight behind it is a smaller x: 100 - 6.6 =
        // 93.4. A trailer left near the origin would be over 100 m away and fail the distance
        // check.
        f.tanker->transform().SetPositionAndRotation({100, 0, 40}, hm::Quat::Euler(0, 90, 0));
        f.scene.Frames(10);
        EXPECT_LT(Distance(f.trailer->transform().position(), f.tanker->transform().position()), 12.0f)
            << frozen;
        EXPECT_NEAR(f.trailer->transform().position().x, 100 - 6.6f, 0.5f)
            << "straight behind, frozen=" << frozen;
        EXPECT_LT(std::abs(f.Trailer()->articulationDegrees()), 2.0f) << frozen;
        EXPECT_NEAR(f.tanker->transform().position().x, 100, 0.3f) << frozen;
    }
}

TEST(BridgeVehicle, AKinematicTankerHeldInAZoneStaysAndHearsItsStay) {
    GameObject* tanker = nullptr;
    Recorder* zone = nullptr;
    BridgeScene scene([&](BridgeScene&) {
        tanker = BridgeScene::Tanker({0, 0, 0});
        zone = BridgeScene::Box("Zone", {0, 2, 20}, {6, 4, 10}, true)->AddComponent<Recorder>();
    });
    scene.Axes(1, 0);
    // Stops on the first frame that reports an enter, with 600 frames as the limit. The assertion
    // after it also protects names.front(), which needs at least one entry.
    for (int i = 0; i < 600 && zone->heard.enters == 0; ++i) scene.Frames(1);
    ASSERT_EQ(zone->heard.enters, 1);
    EXPECT_EQ(zone->heard.names.front(), "enter:Tanker");
    auto* rb = tanker->GetComponent<hm::Rigidbody>();
    rb->SetKinematic(true);
    const Vec3 held = tanker->transform().position();
    const int stays = zone->heard.stays;
    for (int i = 0; i < 30; ++i) {
        // Setting the same state again every frame must not rebuild the contact, which would show
        // up as an exit.
        rb->SetKinematic(true);
        scene.Frames(1);
    }
    // Compared exactly: a kinematic body must not creep at all, even with full throttle still
    // applied.
    EXPECT_EQ(tanker->transform().position(), held);
    // Stays come once per fixed step, not once per frame, so 30 frames bring more than 40 of them.
    EXPECT_GT(zone->heard.stays, stays + 40);
    EXPECT_EQ(zone->heard.exits, 0);
    rb->SetKinematic(false);
    scene.Frames(60);
    EXPECT_GT(tanker->transform().position().z, held.z + 2.0f) << "released with the throttle still held";
}

TEST(BridgeVehicle, EachMobileModeSteersWithItsOwnInputAndAllReadTheAxes) {
    // One row of inputs with the steering expected from them. Several rows set the unused inputs
    // to conflicting values, so reading the wrong source gives a visibly wrong number: in the
    // first row tilt would give 0.9 and the wheel -0.5 instead of 1.
    struct Case {
        int mode;
        bool left, right;
        float tilt, wheel, axis;
        float steer;
    };
    const Case cases[] = {
        {0, false, true, 0.9f, -0.5f, 0, 1},  // touch: the right arrow; tilt and wheel ignored
        {0, true, false, 0, 0, 0, -1},
        {1, true, false, 0.4f, -0.5f, 0, 0.4f},   // tilt: the device angle only
        {2, false, true, 0.9f, -0.5f, 0, -0.5f},  // wheel: the dragged wheel only
        {2, false, false, 0, 0, 0.75f, 0.75f},    // headless scripts: the axis in any mode
    };
    for (const auto& c : cases) {
        TruckFixture f;
        auto* controls = hm::GameObject::Create("DriveCanvas")->AddComponent<hm::MobileControls>();
        hm::CarController::SetMobileController(c.mode);
        controls->leftPressed = c.left;
        controls->rightPressed = c.right;
        controls->wheelAngle = c.wheel;
        controls->gasPressed = true;
        f.scene.rt.input().tilt = c.tilt;
        // The vertical axis is 0, so a throttle of 1 can come only from the gas pedal.
        f.Drive(0, c.axis, 2);
        EXPECT_FLOAT_EQ(f.car->steer, c.steer) << "mode " << c.mode;
        EXPECT_FLOAT_EQ(f.car->throttle, 1) << "the gas pedal, mode " << c.mode;
        // The mode is static and outlives the fixture; left set, it would change how later tests
        // steer.
        hm::CarController::SetMobileController(0);
    }
}

TEST(BridgeVehicle, TheChaseCameraFramesTheRigFromBehindItsTailAndEasesOnlyItsHeading) {
    TruckFixture f;
    auto* settings = f.tanker->AddComponent<hm::VehicleCameraSettings>();
    settings->distance = 16;
    settings->height = 2.85f;
    auto* camera = hm::GameObject::Create("DriveCamera")->AddComponent<hm::ChaseCamera>();
    f.scene.Frames(30);
    // The distance runs back from the tractor's tail (3.5 m behind its middle) rising 12 degrees;
    // the height is above its roof (3.8 m).
    const float rise = std::sin(12 * hm::kDegToRad), run = std::cos(12 * hm::kDegToRad);
    // Measures along world z only, so it is the true following distance only while the rig faces
    // +z.
    auto gap = [&] { return f.tanker->transform().position().z - camera->transform().position().z; };
    EXPECT_FLOAT_EQ(camera->TPSDistance, 16);
    // With a run of about 0.978 this is 3.5 + 15.65 = 19.15 m. The height below comes to 3.8 +
    // 3.33 + 2.85, about 9.98 m.
    EXPECT_NEAR(gap(), 3.5f + 16 * run, 0.2f) << "behind the tail, at the vehicle's distance";
    EXPECT_NEAR(camera->transform().position().y - f.tanker->transform().position().y,
                3.8f + 16 * rise + 2.85f, 0.2f);
    const Vec3 look = camera->transform().forward();
    EXPECT_GT(look.z, 0.9f);
    EXPECT_LT(look.y, -0.1f) << "looking down past the rig at the road ahead";
    // The line of sight meets the rig's ground 10 m past its front (3.5 m ahead of its middle).
    const Vec3 eye = camera->transform().position();
    // Both the drop to the rig's ground and look.y are negative, so the length along the sight
    // line is positive: about -9.98 / -0.29, or 34 m.
    const float along = (f.tanker->transform().position().y - eye.y) / look.y;
    EXPECT_NEAR(eye.z + look.z * along - f.tanker->transform().position().z, 3.5f + 10, 0.3f);

    // The camera keeps its place to the rig as the rig moves: the rig stands still in the picture.
    const float before = gap();
    f.tanker->transform().SetPosition(f.tanker->transform().position() + Vec3{0, 0, 5});
    f.scene.Frames(1);
    // One frame is enough only if the position isn't eased; a camera that lagged would show a gap
    // up to 5 m larger.
    EXPECT_NEAR(gap(), before, 0.05f);
    // A turn swings the camera round after the rig, over several frames.
    f.tanker->transform().SetRotation(hm::Quat::Euler(0, 90, 0));
    f.scene.Frames(1);
    // An x of 0.5 is a swing of about 30 degrees out of the 90.
    EXPECT_LT(camera->transform().forward().x, 0.5f) << "not at once";
    f.scene.Frames(29);
    const Vec3 settled = camera->transform().forward();
    // The rig now faces +x, so atan2(z, x) is the angle left between the view and the rig.
    EXPECT_LT(std::abs(std::atan2(settled.z, settled.x)) / hm::kDegToRad, 7)
        << "within half a second it looks along the turned rig, so the view agrees with the minimap";
    // Turned back and given time to settle, because gap() needs the rig facing +z again.
    f.tanker->transform().SetRotation(hm::Quat::Euler(0, 0, 0));
    f.scene.Frames(120);

    camera->TPSDistance = 9;  // a zone sets it; the vehicle's unchanged settings do not undo it
    f.scene.Frames(2);
    // The goal is 3.5 + 8.8 = 12.3 m; after two frames the camera must still be over a metre short
    // of it.
    EXPECT_GT(gap(), 3.5f + 9 * run + 1) << "eased into, not jumped to";
    f.scene.Frames(120);
    EXPECT_NEAR(gap(), 3.5f + 9 * run, 0.2f);

    camera->cameraMode = 1;
    // Switching to first person takes effect in a single frame, without the easing used for the
    // distance.
    f.scene.Frames(1);
    EXPECT_LT(hm::Distance(camera->transform().position(),
                           f.tanker->transform().TransformPoint({-0.45f, 2.65f, 1.5f})),
              0.01f)
        << "first person sits in the cab";
}

// Reversing up to a building: the camera comes in along the line to the rig instead of standing
// behind the wall or on its roof, and goes back out once the wall is gone.
TEST(BridgeVehicle, AWallBetweenTheRigAndTheChaseCameraPullsItIn) {
    TruckFixture f;
    auto* camera = hm::GameObject::Create("DriveCamera")->AddComponent<hm::ChaseCamera>();
    f.scene.Frames(30);
    const Vec3 open = camera->transform().position();
    ASSERT_LT(open.z, -10) << "the camera starts well behind the tail";

    GameObject* wall = GameObject::Create("Wall");
    // The wall is 1 m thick, so its near face is at z = -7.5, between the tail at -3.5 and the
    // camera beyond -10. It reaches 12 m up and 15 m to each side, leaving no way to see past it.
    wall->transform().SetPosition({0, 6, -8});
    wall->AddComponent<hm::BoxCollider>()->size = {30, 12, 1};
    f.scene.Frames(1);
    const Vec3 pulled = camera->transform().position();
    EXPECT_GT(pulled.z, -7.5f) << "in front of the wall at once";
    EXPECT_LT(pulled.y, open.y) << "down the line towards the rig, not up over the roof";
    EXPECT_GT(pulled.y, 3.8f) << "still above the rig's roof";
    EXPECT_GT(camera->transform().forward().z, 0.5f) << "looking at the rig";

    wall->SetActive(false);
    // Coming in is immediate but going out is gradual: after two frames the camera has moved at
    // least 5 cm, yet is still over a metre from its old place.
    f.scene.Frames(2);
    EXPECT_LT(camera->transform().position().z, pulled.z - 0.05f) << "easing back out";
    EXPECT_GT(camera->transform().position().z, open.z + 1) << "not in a jump";
    f.scene.Frames(180);
    EXPECT_NEAR(hm::Distance(camera->transform().position(), open), 0, 0.05f);
}

TEST(BridgeVehicle, TheSameDriveTwiceEndsBitwiseInTheSamePlace) {
    // Each run builds its own scene, so nothing carries over from the first to the second. The
    // pair holds copies of the positions, which stay valid after the fixture is gone.
    auto run = [] {
        TruckFixture f;
        f.scene.Frames(10);
        f.trailer->SetActive(true);
        f.Drive(1, 0, 100);
        f.Drive(0.5f, -0.8f, 80);
        f.Drive(-1, 0.2f, 120);
        return std::pair{f.tanker->transform().position(), f.trailer->transform().position()};
    };
    const auto a = run();
    const auto b = run();
    // Bit for bit, not merely equal as floats.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);  // NOLINT(bugprone-suspicious-memory-comparison)
}

}  // namespace
}  // namespace bridge_test
