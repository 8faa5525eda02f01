/*
 * Works out the failure text from the timer and the tanker's health, and rewrites the label on
 * enabling and on each update.
 */
#include "gameplay/controller/fail_reason.h"

#include "gameplay/controller/general.h"
#include "gameplay/controller/oil_tankar_script.h"

namespace {
constexpr float kWreckedHealth = 0.2f;  // at or below it the repair video was offered and declined
}

std::string FailReason::Why(float timerLeft, float health) {
    // Time is tested first: a timer of 0 with health 0.1 reads as time up. The pedestrian is what
    // remains when neither test holds.
    if (timerLeft <= 0) return "\uf017  TIME IS UP";
    if (health <= kWreckedHealth) return "\uf1e2  THE TANKER IS WRECKED";
    return "\uf183  YOU HIT A PEDESTRIAN";
}

void FailReason::Update() {
    General* g = General::Existing();
    if (!reasonLabel || !g) return;
    reasonLabel->text = Why(g->GamePlayTimer, OilTankarScript::health);
}

void FailReason::Reflect(hm::ClassBuilder<FailReason>& c) {
    c.field("reasonLabel", &FailReason::reasonLabel);
}
HM_REGISTER_CLASS(FailReason)
