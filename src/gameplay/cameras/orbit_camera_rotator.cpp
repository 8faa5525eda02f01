/*
 * Turns mouse drags or finger swipes into a pitch and a yaw, and keeps the camera on a sphere
 * around the target, looking at its centre. Update gathers the angles for the chosen rotateMethod;
 * LateUpdate eases cameraRot towards them and places the camera. Mouse and touch keep separate
 * angles, rotX and rotY against swipeDirection. The orbit radius is measured in Start from where
 * the scene put both objects, so Awake has to find the camera first.
 */
#include "gameplay/cameras/orbit_camera_rotator.h"

#include <algorithm>

#include "platform/time.h"

using namespace hm;

void CameraRotator::TakeMainCameraIfEmpty() {
    if (!mainCamera) mainCamera = Camera::Current();
}

void CameraRotator::Awake() {
    TakeMainCameraIfEmpty();
}

void CameraRotator::Start() {
    if (!mainCamera || !target) return;
    distanceBetweenCameraAndTarget =
        Distance(mainCamera->transform().position(), target->transform().position());
}

float CameraRotator::ClampPitch(float pitch) const {
    if (pitch < minXRotAngle) return minXRotAngle;
    if (pitch > maxXRotAngle) return maxXRotAngle;
    return pitch;
}

void CameraRotator::Update() {
    if (rotateMethod == RotateMethod::Mouse) {
        // Axis values are per frame already, so the drag is not scaled by frame time.
        if (Input::GetMouseButton(0)) {
            // An upward drag lowers the pitch, hence the minus. At the default speed of 0.8, an
            // axis value of 2 takes 1.6 degrees off rotX.
            rotX -= Input::GetAxis("Mouse Y") * mouseRotateSpeed;
            rotY += Input::GetAxis("Mouse X") * mouseRotateSpeed;
        }
        // The stored angle itself is clamped, so dragging past the limit builds up no excess and a
        // drag back responds at once.
        rotX = ClampPitch(rotX);
    } else {
        if (Input::touchCount() > 0) {
            touch = Input::GetTouch(0);
            if (touch.phase == TouchPhase::Moved)
                swipeDirection += touch.deltaPosition * (Time::deltaTime() * touchRotateSpeed);
        }
        swipeDirection.y = ClampPitch(swipeDirection.y);
    }
}

void CameraRotator::LateUpdate() {
    if (!mainCamera || !target) return;
    bool mouse = rotateMethod == RotateMethod::Mouse;
    float pitch = mouse ? rotX : swipeDirection.y;
    float yaw = mouse ? rotY : -swipeDirection.x;  // a swipe to the right turns the yaw down
    // The easing rate is per frame: each frame closes `slerpValue` of the remaining angle.
    cameraRot = Quat::Slerp(cameraRot, Quat::Euler(pitch, yaw, 0), slerpValue);
    Vec3 centre = target->transform().position();
    Transform& cam = mainCamera->transform();
    // The offset is turned, then added to the centre: with a radius of 10 and no rotation, the eye
    // sits 10 units from the target along negative z.
    Vec3 eye = centre + cameraRot * Vec3{0, 0, -distanceBetweenCameraAndTarget};
    // Dragged low, the camera slides along the floor and looks up, rather than going under it.
    eye.y = std::max(eye.y, lowestHeight);
    cam.SetPosition(eye);
    // Aiming comes after the height limit, because raising the eye changes the direction to the
    // centre; cameraRot alone would then miss the target.
    cam.LookAt(centre);
}

void CameraRotator::SetCamPos() {
    TakeMainCameraIfEmpty();
    if (!mainCamera) return;
    // Only the position is set, not the rotation, and with a target assigned the next LateUpdate
    // moves the camera back onto its orbit.
    mainCamera->transform().SetPosition({0, 0, -distanceBetweenCameraAndTarget});
}

void CameraRotator::Reflect(ClassBuilder<CameraRotator>& c) {
    c.field(HM_NAME(CameraRotator, target))
        .field(HM_NAME(CameraRotator, mainCamera))
        .field(HM_NAME(CameraRotator, mouseRotateSpeed))
        .field(HM_NAME(CameraRotator, touchRotateSpeed))
        .field(HM_NAME(CameraRotator, slerpValue))
        .field(HM_NAME(CameraRotator, rotateMethod))
        .field(HM_NAME(CameraRotator, lowestHeight))
        .property("swipeDirection",
                  [](CameraRotator& r) {
                      return Vec3{r.swipeDirection.x, r.swipeDirection.y, 0};
                  })
        .property("cameraRot", [](CameraRotator& r) { return r.cameraRot.EulerAngles(); })
        .property("touch",
                  [](CameraRotator& r) {
                      return Vec3{r.touch.position.x, r.touch.position.y, 0};
                  })
        .field(HM_NAME(CameraRotator, distanceBetweenCameraAndTarget))
        .field(HM_NAME(CameraRotator, minXRotAngle))
        .field(HM_NAME(CameraRotator, maxXRotAngle))
        .field(HM_NAME(CameraRotator, rotX))
        .field(HM_NAME(CameraRotator, rotY))
        .op(HM_NAME(CameraRotator, SetCamPos));
}
HM_REGISTER_CLASS(CameraRotator)
