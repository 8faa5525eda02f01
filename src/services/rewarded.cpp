/*
 * Carries out the rewards earned by watching a video: cash, a doubled level reward, a repaired
 * tanker, a changed menu panel or a stored level key. The free functions in `rewards` are plain
 * callbacks that find the live component when called and forward to its method. The methods look
 * up the scene's controllers each time instead of keeping references, because this object is kept
 * across scene loads.
 */
#include "services/rewarded.h"
#include "gameplay/controller/show_if_set.h"
#include "state/saved_progress.h"

#include <string>

#include "gameplay/controller/general.h"
#include "gameplay/controller/number_counter.h"
#include "gameplay/controller/oil_tankar_script.h"
#include "menus/level_manager.h"
#include "menus/main_menu_script.h"
#include "platform/app.h"
#include "platform/preference_store.h"
#include "services/ads_manager_wrapper.h"
#include "services/object_switches.h"
#include "services/rewarded_ad_script.h"

hm::Ref<rewarded> rewarded::Instance;

using service_switches::SetKinematic;

namespace {

// The main-menu controller of the current scene, without creating one.
MainMenuScript* ExistingMainMenu() {
    // The stored instance is tried before the scene search; the result is null when neither gives
    // one, so callers must test it.
    if (MainMenuScript::instance) return MainMenuScript::instance.get();
    return hm::FindObjectOfType<MainMenuScript>(true);
}
}  // namespace

void rewarded::Start() {
    if (!Instance) {
        Instance = this;
        hm::DontDestroyOnLoad(&gameObject());
    } else if (Instance.get() != this) {
        hm::Destroy(&gameObject());
    }
}

void rewarded::adcash() {
    if (General* g = General::Existing()) SetShown(g->welDonePanel, true);
    AddToBalance("CASH", 1000);
}

void rewarded::double_reward() {
    General* g = General::Existing();
    if (!g) return;
    // The panel showed the entry of the level just won; the doubled reward pays that same entry.
    int entry = g->ShownRewardEntry();
    // A negative entry means there is no reward to repeat: nothing is paid, but the counter and
    // button below are still updated. If the panel showed entry 2, the amount at index 2 is added
    // to CASH.
    if (entry >= 0)
        AddToBalance("CASH", hm::At(g->LevelsRewards, entry));
    else
        hm::Debug::LogError("double reward: no reward entry for level " +
                            std::to_string(hm::PreferenceStore::GetInt("LeveL")));
    // CASH is read back after the payment, so the label shows the new balance.
    if (g->TotalEarnedRewardCompleteLabel)
        if (auto* counter = g->TotalEarnedRewardCompleteLabel->GetComponent<NumberCounter>())
            counter->SetValue(hm::PreferenceStore::GetInt("CASH"));
    SetShown(g->RewardedButton, false);
    if (auto* ads = AdsManagerWrapper::Instance.get()) ads->HideOrShowCurrentBanner(true);
}

void rewarded::ad_damage() {
    if (RewardedAdScript::instance) SetShown(RewardedAdScript::instance->RewardedAdHealth, false);
    // Health is restored first: at 0.2 or below the repair offer holds the tanker still, so 1.0
    // must be in place before the tanker is released further down.
    OilTankarScript::health = 1.0f;
    General* g = General::Existing();
    if (g && g->healthBar) g->healthBar->SetFill(1);
    if (g) SetShown(g->SoundSource, true);
    General::once2 = false;
    if (!g) return;
    if (g->driveCanvas) g->driveCanvas->gameObject().SetActive(true);
    SetKinematic(g->Player, false);
    SetShown(g->Minimap, true);
}

void rewarded::rewarded_main() {
    MainMenuScript& menu = MainMenuScript::Instance();
    SetShown(menu.welDonePanel, true);
    SetShown(menu.rewardedPanel, false);
    AddToBalance("CASH", 1000);
}

void rewarded::rewarded_Insufficent() {
    MainMenuScript* menu = ExistingMainMenu();
    // Unlike rewarded_main, this leaves the balance alone and does nothing when there is no main
    // menu.
    if (!menu) return;
    SetShown(menu->welDonePanel, true);
    SetShown(menu->rewardedPanel, false);
}

void rewarded::UnlockNextLevel() {
    hm::PreferenceStore::SetInt(LevelCompletionKey(LevelManager::Instance().i), 1);
}

void rewarded::Reflect(hm::ClassBuilder<rewarded>& c) {
    c.field(HM_NAME(rewarded, Instance))
        .op(HM_NAME(rewarded, adcash))
        .op(HM_NAME(rewarded, double_reward))
        .op(HM_NAME(rewarded, ad_damage))
        .op(HM_NAME(rewarded, rewarded_main))
        .op(HM_NAME(rewarded, rewarded_Insufficent))
        .op(HM_NAME(rewarded, UnlockNextLevel));
}

HM_REGISTER_CLASS(rewarded)

namespace rewards {
namespace {
template <void (rewarded::*Reward)()>
void Run() {
    // The method is a template argument, so a callback holds no object pointer and can still be
    // called after the component is gone.
    if (rewarded* r = rewarded::Instance.get()) (r->*Reward)();
}
}  // namespace
void adcash() {
    Run<&rewarded::adcash>();
}
void double_reward() {
    Run<&rewarded::double_reward>();
}
void ad_damage() {
    Run<&rewarded::ad_damage>();
}
void rewarded_main() {
    Run<&rewarded::rewarded_main>();
}
void rewarded_Insufficent() {
    Run<&rewarded::rewarded_Insufficent>();
}
void UnlockNextLevel() {
    Run<&rewarded::UnlockNextLevel>();
}
}  // namespace rewards
