/*
 * Adds a hand-over to the inherited fuel fill. FillEnded picks the ending: with a next zone it
 * sets `_once`, and Update then runs HandOverStep each frame; without one, a coroutine reports the
 * level complete.
 */
#include "gameplay/goals/level_nine_script.h"

#include "gameplay/controller/general.h"
#include "gameplay/controller/show_if_set.h"
#include "platform/app.h"

bool LevelNineScript::_isFilling = false;

namespace {
// The flag is static and outlives any single zone, so it needs a reset of its own.
void ResetLevelNineStatics() {
    LevelNineScript::_isFilling = false;
}
}  // namespace
HM_RUN_RESET(ResetLevelNineStatics)

const FuelZone::Rules& LevelNineScript::rules() const {
    static const Rules kRules{{2, 3, 5, 6, 8, 12, 9, 17}, {}, {9, 17}, false, false};
    return kRules;
}

void LevelNineScript::FillEnded() {
    if (NextCollider)
        _once = true;
    else
        StartCoroutine(GameCompleteDelay());
}

void LevelNineScript::Update() {
    FuelZone::Update();
    if (_once) HandOverStep();
}

void LevelNineScript::HandOverStep() {
    StartCoroutine(Fuel());
    // Frames repeat until the gauge step reports it is done; only then is the tanker freed and the
    // next zone shown.
    if (!StepRemainingGauge()) return;
    SetShown(FillingSprite, false);
    GiveHudBack();
    FreezeTanker(false);
    gameObject().SetActive(false);
    SetShown(NextCollider, true);
    SetShown(DriveCamera, true);
    SetShown(OtherCamera, false);
}

hm::Task LevelNineScript::GameCompleteDelay() {
    co_await hm::WaitForSeconds(0.2f);
    General::Instance()->_GameComplete = true;
}

void LevelNineScript::Reflect(hm::ClassBuilder<LevelNineScript>& c) {
    c.field(HM_NAME(LevelNineScript, NextCollider));
    ReflectFuelFields(c);
    c.field(HM_NAME(LevelNineScript, _isFilling));
}
HM_REGISTER_CLASS(LevelNineScript)
