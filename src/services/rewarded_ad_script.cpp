/*
 * Watches OilTankarScript::health and, when it is low, halts the drive and shows the repair panel.
 * General::once2 marks the offer as made, so Update does not open it again each frame. From there
 * rewarded::ad_damage refills the health and clears the flag, or CloseButton releases the tanker
 * and starts the game over.
 */
#include "services/rewarded_ad_script.h"

#include <string>

#include "gameplay/controller/general.h"
#include "gameplay/controller/oil_tankar_script.h"
#include "gameplay/controller/show_if_set.h"
#include "platform/app.h"
#include "platform/time.h"
#include "services/object_switches.h"

hm::Ref<RewardedAdScript> RewardedAdScript::instance;

using service_switches::SetKinematic;

void RewardedAdScript::Awake() {
    if (!instance) instance = this;
    hm::Debug::Log(std::string("once2 = ") + (General::once2 ? "True" : "False"));
}

void RewardedAdScript::Update() {
    if (OilTankarScript::health > kOfferHealth || General::once2) return;
    General* g = General::Existing();
    // once2 is still false here, so the offer is tried again on the next frame until a General
    // exists.
    if (!g) return;
    SetShown(g->SoundSource, false);
    General::once2 = true;
    SetShown(RewardedAdHealth, true);
    SetShown(g->mainContainer, true);
    if (g->driveCanvas) g->driveCanvas->SetEnabled(false);
    SetShown(g->Minimap, false);
    if (g->driveCanvas) g->driveCanvas->gameObject().SetActive(false);
    SetKinematic(g->Player, true);
}

void RewardedAdScript::CloseButton() {
    SetShown(RewardedAdHealth, false);
    General* g = General::Existing();
    if (g) SetKinematic(g->Player, false);
    // At a time scale of 0 the wait in GameOverDelay would not end.
    hm::Time::SetTimeScale(1);
    if (g && !g->alreadyPlayed) {
        if (g->audioSource) g->audioSource->PlayOneShot(g->Over);
        g->alreadyPlayed = true;
    }
    StartCoroutine(GameOverDelay());
}

hm::Task RewardedAdScript::GameOverDelay() {
    co_await hm::WaitForSeconds(0.01f);
    // Looked up again after the wait, during which the scene may have changed.
    General* g = General::Existing();
    if (!g) co_return;
    SetShown(g->Minimap, false);
    g->_GameOver = true;
}

void RewardedAdScript::Reflect(hm::ClassBuilder<RewardedAdScript>& c) {
    c.field(HM_NAME(RewardedAdScript, instance))
        .field(HM_NAME(RewardedAdScript, once))
        .field(HM_NAME(RewardedAdScript, RewardedAdHealth))
        .op(HM_NAME(RewardedAdScript, CloseButton))
        .op(HM_NAME(RewardedAdScript, GameOverDelay));
}

HM_REGISTER_CLASS(RewardedAdScript)
