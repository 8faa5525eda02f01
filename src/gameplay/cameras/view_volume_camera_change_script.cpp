/*
 * Switches the driving camera's mode when a tagged object enters the trigger; an arrival with
 * neither tag, or a volume without a camera, changes nothing.
 */
#include "gameplay/cameras/view_volume_camera_change_script.h"

using namespace hm;

void CameraChangeScript::OnTriggerEnter(Collider& other) {
    if (!vehicleCamera) return;
    const GameObject& arriving = other.gameObject();
    if (arriving.CompareTag("HOOD"))
        vehicleCamera->cameraMode = kFirstPerson;
    else if (arriving.CompareTag("TPS"))
        vehicleCamera->cameraMode = kThirdPerson;
}

void CameraChangeScript::Reflect(ClassBuilder<CameraChangeScript>& c) {
    c.field(HM_NAME(CameraChangeScript, vehicleCamera));
}
HM_REGISTER_CLASS(CameraChangeScript)
