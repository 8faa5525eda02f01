/*
 * Keeps the chase camera's view and the stored preference in step: Start copies the preference to
 * the camera, CycleCameraView advances the view and writes it back.
 */
#include "gameplay/cameras/driving_view_switch.h"

#include "platform/preference_store.h"

hm::ChaseCamera* CameraViewSwitch::Camera() {
    // Looked up only while the reference is empty, so a camera assigned beforehand wins and a
    // found one is kept.
    if (!vehicleCamera) vehicleCamera = hm::ChaseCamera::FindInScene();
    return vehicleCamera.get();
}

void CameraViewSwitch::Start() {
    // A stored value that names no view plays the chase view.
    const int saved = hm::PreferenceStore::GetInt(kKey);
    if (hm::ChaseCamera* camera = Camera())
        camera->view = saved >= 0 && saved < hm::ChaseCamera::kViewCount ? saved : hm::ChaseCamera::Chase;
}

void CameraViewSwitch::CycleCameraView() {
    hm::ChaseCamera* camera = Camera();
    if (!camera) return;
    camera->view = (camera->view + 1) % hm::ChaseCamera::kViewCount;
    hm::PreferenceStore::SetInt(kKey, camera->view);
}

void CameraViewSwitch::Reflect(hm::ClassBuilder<CameraViewSwitch>& c) {
    c.field(HM_NAME(CameraViewSwitch, vehicleCamera)).op(HM_NAME(CameraViewSwitch, CycleCameraView));
}
HM_REGISTER_CLASS(CameraViewSwitch)
