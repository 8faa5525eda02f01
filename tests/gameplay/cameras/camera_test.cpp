// The orbit, circling and follow cameras and the camera-switch volumes.
#include <cmath>

#include "gameplay/cameras/circling_camera_rotation_script.h"
#include "gameplay/cameras/follow_rig_camrotation.h"
#include "gameplay/cameras/orbit_camera_rotator.h"
#include "gameplay/cameras/view_volume_camera_change_script.h"
#include "runtime/core/runtime.h"
#include "support/goal_scene.h"

namespace {
// std::get throws when the named field holds another type, so a field whose type changes fails the
// test instead of being converted.
float FloatField(hm::Component& c, std::string_view name) {
    return std::get<float>(GoalScene::Field(c, name));
}
hm::Vec3 VecField(hm::Component& c, std::string_view name) {
    return std::get<hm::Vec3>(GoalScene::Field(c, name));
}
}  // namespace

// Builds a target, a camera and a rotator for each orbit test. The raw pointers are set again by
// each LoadOrbit call, so a test that loads twice must not keep older copies of them.
class OrbitCamera : public GoalScene {
  protected:
    void LoadOrbit(RotateMethod method) {
        Load(0, [this, method] {
            target = Obj("Showroom");
            target->transform().localPosition = {2, 1, 0};
            camera = Obj("Camera")->AddComponent<hm::Camera>();
            camera->transform().localPosition = {2, 1, -6};  // six metres behind the target
            rotator = Obj("Orbit")->AddComponent<CameraRotator>();
            rotator->target = target;
            rotator->rotateMethod = method;
        });
    }
    hm::Vec3 CameraPosition() const { return camera->transform().position(); }
    // Where the camera settles for a pitch and yaw.
    hm::Vec3 OrbitPoint(float pitch, float yaw) const {
        // Swings the starting offset of six metres behind the target by the given angles. Pitch 0
        // and yaw 0 give {2, 1, -6}, the place where LoadOrbit puts the camera, so the 6 here must
        // match that distance.
        return target->transform().position() + hm::Quat::Euler(pitch, yaw, 0) * hm::Vec3{0, 0, -6};
    }

    hm::GameObject* target = nullptr;
    hm::Camera* camera = nullptr;
    CameraRotator* rotator = nullptr;
};

TEST_F(OrbitCamera, TakesTheMainCameraAndMeasuresTheRadiusAtTheStart) {
    LoadOrbit(RotateMethod::Mouse);
    EXPECT_EQ(rotator->mainCamera.get(), camera);
    EXPECT_FLOAT_EQ(FloatField(*rotator, "distanceBetweenCameraAndTarget"), 6.0f);
}

// One frame of dragging sets the yaw goal to 50 * 0.8 = 40 degrees. The camera covers a quarter of
// the gap per frame: 40 / 4 = 10, then 10 + 30 / 4 = 17.5. Both points lie on the orbit, so the
// easing works on the angle and not along a straight line.
TEST_F(OrbitCamera, MouseDragTurnsAndTheCameraEasesAQuarterOfTheWayEachFrame) {
    LoadOrbit(RotateMethod::Mouse);
    Frames(5);
    rt.input().mouseButtons[0] = true;
    rt.input().axes["Mouse X"] = 50;  // 40 degrees of yaw at 0.8 per unit
    Frames(1);
    // The axis stays at 50 after the release, so a yaw that holds at 40 shows that the button
    // gates the turning.
    rt.input().mouseButtons[0] = false;
    EXPECT_FLOAT_EQ(FloatField(*rotator, "rotY"), 40.0f);
    EXPECT_TRUE(Near(CameraPosition(), OrbitPoint(0, 10))) << "a quarter of the way";
    Frames(1);
    EXPECT_TRUE(Near(CameraPosition(), OrbitPoint(0, 17.5f))) << "a quarter of what remained";

    // Released: the angles stay, the camera keeps easing towards them.
    Frames(60);
    // After 62 frames of easing, 40 * 0.75^62 degrees remain, far below what the comparison can
    // see.
    EXPECT_FLOAT_EQ(FloatField(*rotator, "rotY"), 40.0f);
    EXPECT_TRUE(Near(CameraPosition(), OrbitPoint(0, 40)));
    EXPECT_NEAR(hm::Distance(CameraPosition(), target->transform().position()), 6.0f, 1e-3f);
    hm::Vec3 toTarget = (target->transform().position() - CameraPosition()).Normalized();
    EXPECT_TRUE(Near(camera->transform().forward(), toTarget));
}

TEST_F(OrbitCamera, AxesWithoutTheButtonHeldChangeNothing) {
    LoadOrbit(RotateMethod::Mouse);
    rt.input().axes["Mouse X"] = 50;
    rt.input().axes["Mouse Y"] = 50;
    Frames(10);
    EXPECT_EQ(FloatField(*rotator, "rotX"), 0.0f);
    EXPECT_EQ(FloatField(*rotator, "rotY"), 0.0f);
}

// Moving the mouse up lowers the pitch. At 32 degrees a frame the goal runs 32, 64, then stops at
// 80 where it would have reached 96, and the other frames leave it there.
TEST_F(OrbitCamera, PitchStopsAtEightyDegreesBothWaysAndYawHasNoLimit) {
    struct Row {
        float mouseY, pitch;
    };
    for (Row row : {Row{-40, 80}, Row{40, -80}}) {
        // Loading again for each row starts the angles from zero; otherwise the second row would
        // begin at pitch 80 and yaw 800.
        LoadOrbit(RotateMethod::Mouse);
        rt.input().mouseButtons[0] = true;
        rt.input().axes["Mouse Y"] = row.mouseY;  // 32 degrees a frame
        rt.input().axes["Mouse X"] = 100;         // 80 degrees a frame
        Frames(10);
        rt.input().mouseButtons[0] = false;
        EXPECT_FLOAT_EQ(FloatField(*rotator, "rotX"), row.pitch);
        // Ten frames of 80 degrees add up without wrapping at 360. As a direction, 800 is two full
        // turns plus 80.
        EXPECT_FLOAT_EQ(FloatField(*rotator, "rotY"), 800.0f);
        Frames(60);
        EXPECT_TRUE(Near(CameraPosition(), OrbitPoint(row.pitch, 800)));
    }
}

// The three still phases carry the same non-zero delta as the moving one, so the phase decides
// whether a touch counts.
TEST_F(OrbitCamera, OnlyAMovingTouchTurnsTheCamera) {
    LoadOrbit(RotateMethod::Touch);
    for (hm::TouchPhase still : {hm::TouchPhase::Began, hm::TouchPhase::Stationary, hm::TouchPhase::Ended}) {
        rt.input().touches = {hm::Touch{0, {100, 100}, {30, 10}, still}};
        Frames(1);
        EXPECT_TRUE(Near(VecField(*rotator, "swipeDirection"), {0, 0, 0}));
    }
    rt.input().touches = {hm::Touch{0, {130, 110}, {30, 10}, hm::TouchPhase::Moved}};
    Frames(1);
    // Frame time at 30 frames a second times a speed of 17.5, about 0.583 degrees per unit of
    // delta. The swipe {30, 10} thus becomes 17.5 degrees sideways and about 5.83 of pitch.
    const float gain = (1.0f / 30.0f) * 17.5f;
    EXPECT_TRUE(Near(VecField(*rotator, "swipeDirection"), {30 * gain, 10 * gain, 0}));
    // With the finger gone the stored swipe remains the goal, and the camera goes on easing until
    // it gets there.
    rt.input().touches.clear();
    Frames(60);
    // A swipe to the right turns the yaw down.
    EXPECT_TRUE(Near(CameraPosition(), OrbitPoint(10 * gain, -30 * gain)));
}

TEST_F(OrbitCamera, TouchPitchIsClampedEvenWithoutATouch) {
    LoadOrbit(RotateMethod::Touch);
    rt.input().touches = {hm::Touch{0, {0, 0}, {0, 500}, hm::TouchPhase::Moved}};
    Frames(1);
    EXPECT_FLOAT_EQ(VecField(*rotator, "swipeDirection").y, 80.0f);
}

// The target stands at {2, 1, 0}, yet the expected place is measured from the world origin. The
// check follows the call directly, before another frame can ease the camera back to its orbit.
TEST_F(OrbitCamera, SetCamPosPutsTheCameraAtTheRadiusBehindTheOrigin) {
    LoadOrbit(RotateMethod::Mouse);
    rotator->SetCamPos();
    EXPECT_TRUE(Near(CameraPosition(), {0, 0, -6}));
}

// At 5 degrees a second, half a circle takes 36 seconds, or 1080 frames. The horizontal radius is
// 10, so the rig goes from z = -9 to z = 11 around the target at z = 1 and keeps its height of 2.
TEST_F(GoalScene, CirclingCameraTurnsFiveDegreesASecondAroundItsTargetLookingAtIt) {
    hm::GameObject* target = nullptr;
    hm::GameObject* rig = nullptr;
    Load(0, [&] {
        target = Obj("MenuTanker");
        target->transform().localPosition = {1, 0, 1};
        rig = Obj("MenuCamera");
        rig->transform().localPosition = {1, 2, -9};
        rig->AddComponent<CameraRotationScript>()->Target = target;
    });
    const hm::Vec3 start{1, 2, -9};
    Frames(36 * 30 - 1);  // half a circle, with the frame of the scene start
    EXPECT_TRUE(Near(rig->transform().position(), {1, 2, 11}, 0.01f));
    hm::Vec3 toTarget = (target->transform().position() - rig->transform().position()).Normalized();
    EXPECT_TRUE(Near(rig->transform().forward(), toTarget));
    Frames(36 * 30);
    EXPECT_TRUE(Near(rig->transform().position(), start, 0.01f)) << "a full circle in 72 seconds";
}

// The offset {0, 3, -8} is the rig's distance from the player at the start. With the player at
// {10, 0, 5} the rig belongs at {10, 3, -3}.
TEST_F(GoalScene, FollowRigKeepsItsOffsetAndTurnsWithTheHorizontalAxis) {
    hm::GameObject* rig = nullptr;
    hm::GameObject* player = nullptr;
    Load(0, [&] {
        player = Obj("Player");
        rig = Obj("FollowRig");
        rig->transform().localPosition = {0, 3, -8};
        rig->AddComponent<camrotation>()->player = player;
    });
    // The player moves after loading, when the rig has already taken its offset; moving it inside
    // the setup would change the offset itself.
    player->transform().localPosition = {10, 0, 5};
    Frames(3);
    EXPECT_TRUE(Near(rig->transform().position(), {10, 3, -3}));
    EXPECT_TRUE(Near(rig->transform().forward(), {0, 0, 1})) << "no input keeps its heading";
    rt.input().axes["Horizontal"] = 1;
    Frames(90);
    EXPECT_NEAR(hm::Quat::Angle(rig->transform().rotation(), hm::Quat::Identity()), 90.0f, 0.01f)
        << "one degree a frame";
    // The rig turns on its own spot: 90 degrees later its position is the same, so it does not
    // swing around the player.
    EXPECT_TRUE(Near(rig->transform().position(), {10, 3, -3}));
}

// HOOD selects mode 1 and TPS mode 0. Those rows start from the opposite mode so that a change
// shows, while the other two tags must leave the mode as it was.
TEST_F(GoalScene, CameraSwitchVolumesChangeTheDrivingView) {
    CameraChangeScript* volume = nullptr;
    Load(0, [&] { volume = Obj("CameraSwitch")->AddComponent<CameraChangeScript>(); });
    volume->vehicleCamera = chaseCamera;
    struct Row {
        const char* tag;
        int before, after;
    };
    for (Row row : {Row{"HOOD", 0, 1}, Row{"TPS", 1, 0}, Row{"Player", 1, 1}, Row{"Open", 0, 0}}) {
        SCOPED_TRACE(row.tag);
        chaseCamera->cameraMode = row.before;
        volume->OnTriggerEnter(TaggedCollider(row.tag));
        EXPECT_EQ(chaseCamera->cameraMode, row.after);
    }
}
