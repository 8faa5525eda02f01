/*
 * Supplies the level lists for the shared fuel-zone steps and reports the level complete to
 * General after the fill. The fill flag is static, so raising it once starts the fill in every
 * updating zone of this class.
 */
#include "gameplay/goals/final_collider_script.h"

#include "gameplay/controller/general.h"
#include "platform/app.h"

bool FinalColliderScript::_isFilling = false;

namespace {
void ResetFinalColliderStatics() {
    FinalColliderScript::_isFilling = false;
}
}  // namespace
HM_RUN_RESET(ResetFinalColliderStatics)

const FuelZone::Rules& FinalColliderScript::rules() const {
    // The first list is the union of the other two: a level with a Fill Now button here also has
    // gauge values.
    static const Rules kRules{
        {2, 3, 5, 6, 8, 12, 13, 15, 16, 17, 18, 22, 23, 26, 27, 28, 30, 31, 32, 33},
        {2, 5, 8, 12},
        {3, 6, 13, 15, 16, 17, 18, 22, 23, 26, 27, 28, 30, 31, 32, 33},
        true,
        true,
    };
    return kRules;
}

bool FinalColliderScript::AnyHoldsTanker() {
    // A disabled or inactive zone is passed over even if its attach flag is still set.
    for (FinalColliderScript* zone : hm::FindObjectsOfType<FinalColliderScript>())
        if (zone->isActiveAndEnabled() && zone->HoldsTanker()) return true;
    return false;
}

hm::Task FinalColliderScript::GameCompleteDelay() {
    co_await hm::WaitForSecondsRealtime(0.2f);
    General::Instance()->_GameComplete = true;
}

void FinalColliderScript::Reflect(hm::ClassBuilder<FinalColliderScript>& c) {
    ReflectFuelFields(c);
    c.field(HM_NAME(FinalColliderScript, t))
        .field(HM_NAME(FinalColliderScript, _isFilling))
        .property("AnyHoldsTanker", [](FinalColliderScript&) { return AnyHoldsTanker(); });
}
HM_REGISTER_CLASS(FinalColliderScript)
