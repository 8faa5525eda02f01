/*
 * Swings the object about the vertical axis through Target, then turns it to face Target; without
 * one it stays put.
 */
#include "gameplay/cameras/circling_camera_rotation_script.h"

#include "platform/time.h"

using namespace hm;

void CameraRotationScript::Update() {
    if (!Target) return;
    Vec3 centre = Target->transform().position();
    // A full circle takes 72 seconds of deltaTime.
    transform().RotateAround(centre, {0, 1, 0}, kDegreesPerSecond * Time::deltaTime());
    transform().LookAt(centre);
}

void CameraRotationScript::Reflect(ClassBuilder<CameraRotationScript>& c) {
    c.field(HM_NAME(CameraRotationScript, Target));
}
HM_REGISTER_CLASS(CameraRotationScript)
