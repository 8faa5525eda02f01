/*
 * Turns a dummy wheel with its reference wheel, touching rotation only and doing nothing while no
 * reference is set.
 */
#include "gameplay/controller/tire_rotation_script.h"

void TireRotationScript::Update() {
    if (ReferenceTire) transform().SetRotation(ReferenceTire->transform().rotation());
}

void TireRotationScript::Reflect(hm::ClassBuilder<TireRotationScript>& c) {
    c.field(HM_NAME(TireRotationScript, ReferenceTire));
}
HM_REGISTER_CLASS(TireRotationScript)
