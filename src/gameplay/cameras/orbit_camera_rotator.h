#pragma once
// An orbit camera around a target, turned by dragging with the mouse or swiping with one finger,
// eased towards the wanted angles every frame and kept within +-80 degrees of pitch.
#include "platform/input.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/render.h"

enum class RotateMethod { Mouse = 0, Touch = 1 };

class CameraRotator : public hm::Component {
  public:
    hm::Ref<hm::GameObject> target;
    hm::Ref<hm::Camera> mainCamera;
    float mouseRotateSpeed = 0.8f;
    float touchRotateSpeed = 17.5f;
    float slerpValue = 0.25f;
    RotateMethod rotateMethod = RotateMethod::Mouse;
    // The camera never goes below this height (a showroom's floor and turntable); scene-set.
    float lowestHeight = -1e9f;

    // Puts the camera at the orbit radius behind the world origin.
    void SetCamPos();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    static void Reflect(hm::ClassBuilder<CameraRotator>& c);

  private:
    hm::Vec2 swipeDirection{};
    // Starts zeroed: the first easing step lands straight on the wanted rotation.
    hm::Quat cameraRot{0, 0, 0, 0};
    hm::Touch touch{};
    float distanceBetweenCameraAndTarget = 0;
    float minXRotAngle = -80;
    float maxXRotAngle = 80;
    float rotX = 0;
    float rotY = 0;

    float ClampPitch(float pitch) const;
    void TakeMainCameraIfEmpty();
};
