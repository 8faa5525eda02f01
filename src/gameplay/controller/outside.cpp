/*
 * Carries the gameplay controller's requests to the menus, goal zones and services. Mode, next
 * scene and fuel fill live in static members of other classes and are read or set there directly,
 * while ads and rewards go through a manager that may be absent. The double reward also has a way
 * back: a handler that calls the General that asked.
 */
#include "gameplay/controller/outside.h"

#include <utility>

#include "gameplay/controller/general.h"
#include "gameplay/goals/final_collider_script.h"
#include "gameplay/goals/level_nine_script.h"
#include "menus/main_menu_script.h"
#include "menus/mode_selection.h"
#include "menus/share.h"
#include "menus/tutorial.h"
#include "services/ads_manager_wrapper.h"
#include "services/reward_manager.h"
#include "services/rewarded.h"

namespace controller_outside {
namespace {
// Fetched anew for each call and null without a manager, so callers test the result first.
AdsManagerWrapper* Ads() {
    return AdsManagerWrapper::Instance.get();
}
Reward_Manager* Rewards() {
    return Reward_Manager::instance.get();
}
}  // namespace

int ChosenMode() {
    return ModeSelection::ModeSelected;
}

void SetSceneToLoad(int buildIndex) {
    MainMenuScript::levelToLoad = buildIndex;
}

// Only a zone that holds the tanker may start filling: stopping the engine elsewhere must not
// deliver the fuel.
void StartFuelFillIfHeld() {
    // The flag is shared by the whole class, and level-nine zones are not asked here.
    if (FinalColliderScript::AnyHoldsTanker()) FinalColliderScript::_isFilling = true;
}

bool FuelFillRunning() {
    return FinalColliderScript::_isFilling || LevelNineScript::_isFilling;
}

void ShowTutorialCompleteScreen() {
    Tutorial& tutorial = Tutorial::Instance();
    if (tutorial.TutorialPanel) tutorial.TutorialPanel->SetActive(true);
    if (tutorial.CompleteScreen) tutorial.CompleteScreen->SetActive(true);
}

void ShowInterstitial() {
    if (auto* ads = Ads()) ads->ShowInterstitial();
}
void HideBanner() {
    if (auto* ads = Ads()) ads->HideBanner();
}
void HideOrShowCurrentBanner(bool status) {
    if (auto* ads = Ads()) ads->HideOrShowCurrentBanner(status);
}

void ShowRewardedCash() {
    if (auto* manager = Rewards()) manager->show_rewarded(rewards::adcash);
}
void ShowRewardedRepair() {
    if (auto* manager = Rewards()) manager->show_rewarded(rewards::ad_damage);
}
// The caller has already hidden the banner, and the handler shows it again through
// OnDoubleRewardCancle.
void ShowRewardedDoubleReward(General& general) {
    // The no-video handler must not outlive the scene's controller.
    hm::Ref<General> owner(&general);
    if (auto* manager = Rewards())
        manager->show_rewarded(rewards::double_reward, [owner] {
            if (owner) owner->OnDoubleRewardCancle();
        });
}

}  // namespace controller_outside

void General::Share() {
    ShareStoreListing();
}
