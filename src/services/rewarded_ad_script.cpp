#include "services/rewarded_ad_script.h"

#include <string>

#include "gameplay/controller/general.h"
#include "gameplay/controller/oil_tankar_script.h"
#include "platform/app.h"
#include "platform/time.h"
#include "services/object_switches.h"

hm::Ref<RewardedAdScript> RewardedAdScript::instance;

using service_switches::SetKinematic;
using service_switches::Show;

void RewardedAdScript::Awake() {
    if (!instance) instance = this;
    hm::Debug::Log(std::string("once2 = ") + (General::once2 ? "True" : "False"));
}

void RewardedAdScript::Update() {
    if (OilTankarScript::health > kOfferHealth || General::once2) return;
    General* g = General::Existing();
    if (!g) return;
    Show(g->SoundSource, false);
    General::once2 = true;
    Show(RewardedAdHealth, true);
    Show(g->mainContainer, true);
    if (g->driveCanvas) g->driveCanvas->SetEnabled(false);
    Show(g->Minimap, false);
    if (g->driveCanvas) g->driveCanvas->gameObject().SetActive(false);
    SetKinematic(g->Player, true);
}

void RewardedAdScript::CloseButton() {
    Show(RewardedAdHealth, false);
    General* g = General::Existing();
    if (g) SetKinematic(g->Player, false);
    hm::Time::SetTimeScale(1);
    if (g && !g->alreadyPlayed) {
        if (g->audioSource) g->audioSource->PlayOneShot(g->Over);
        g->alreadyPlayed = true;
    }
    StartCoroutine(GameOverDelay());
}

hm::Task RewardedAdScript::GameOverDelay() {
    co_await hm::WaitForSeconds(0.01f);
    General* g = General::Existing();
    if (!g) co_return;
    Show(g->Minimap, false);
    g->_GameOver = true;
}

void RewardedAdScript::Reflect(hm::ClassBuilder<RewardedAdScript>& c) {
    c.field("instance", &RewardedAdScript::instance)
        .field("once", &RewardedAdScript::once)
        .field("RewardedAdHealth", &RewardedAdScript::RewardedAdHealth)
        .op("CloseButton", &RewardedAdScript::CloseButton)
        .op("GameOverDelay", &RewardedAdScript::GameOverDelay);
}

HM_REGISTER_CLASS(RewardedAdScript)
