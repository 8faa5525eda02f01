/*
 * Swaps two colliders' gate tags when the player enters. The tags are assigned, not toggled, so
 * passing again before removal leaves them swapped.
 */
#include "gameplay/triggers/trigger_script.h"

using namespace hm;

void TriggerScript::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (OpenCollider) OpenCollider->SetTag("Close");
    if (CloseCollider) CloseCollider->SetTag("Open");
    Destroy(&gameObject(), kLifeAfterPassing);
}

void TriggerScript::Reflect(ClassBuilder<TriggerScript>& c) {
    c.field(HM_NAME(TriggerScript, OpenCollider)).field(HM_NAME(TriggerScript, CloseCollider));
}
HM_REGISTER_CLASS(TriggerScript)
