/*
 * Readies the trailer pick-up and carries out its end. Awake fills the references the scene left
 * empty, stopping at the first of tanker or trailer it cannot find, and Start schedules the hiding
 * of the hitched trailer and the fixed camera. The inherited hold timer then leads to EndStep.
 */
#include "gameplay/goals/level_five_script.h"

#include "gameplay/controller/show_if_set.h"
#include "platform/vehicle.h"

void LevelFiveScript::Awake() {
    if (!Player) TakeSceneTanker();
    if (!Player) return;
    if (!FindHitchedTrailer()) return;
    if (!OtherCamera) OtherCamera = hm::GameObject::FindWithTag("Camera");
}

void LevelFiveScript::Start() {
    Invoke("TrailerOf", kHideDelay);
    Invoke("CameraOf", kHideDelay);
}

void LevelFiveScript::CameraOf() {
    SetShown(OtherCamera, false);
}

void LevelFiveScript::SetChaseCamera(float distance) {
    if (!DriveCamera) return;
    if (auto* camera = DriveCamera->GetComponentInChildren<hm::ChaseCamera>(true)) {
        camera->TPSDistance = distance;
        camera->TPSHeight = kCameraHeight;
    }
}

void LevelFiveScript::EndStep() {
    HitchTrailer();
    GiveHudBack();
    FreezeTanker(false);
    SetShown(DriveCamera, true);
    // In the release step CameraReleased sets the distance to 9 every frame; hiding this zone
    // below keeps that from undoing the 15 set here.
    SetChaseCamera(kWithTrailerDistance);
    SetShown(OtherCamera, false);
    // Hiding the zone ends its frame steps; the next zone takes over.
    gameObject().SetActive(false);
    SetShown(NextCollider, true);
    SetShown(LastPoint, true);
    AlreadPlayed = true;
}

void LevelFiveScript::Reflect(hm::ClassBuilder<LevelFiveScript>& c) {
    ReflectTrailerFields(c);
    c.field(HM_NAME(LevelFiveScript, NextCollider))
        .field(HM_NAME(LevelFiveScript, LastPoint))
        .field(HM_NAME(LevelFiveScript, AlreadPlayed))
        .op(HM_NAME(LevelFiveScript, CameraOf));
}
HM_REGISTER_CLASS(LevelFiveScript)
