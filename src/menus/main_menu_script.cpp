#include "menus/main_menu_script.h"

#include "gameplay/controller/show_if_set.h"
#include "menus/ad_calls.h"
#include "menus/level_manager.h"
#include "menus/menu_helpers.h"
#include "menus/mode_selection.h"
#include "menus/oil_tankar_selection_ui.h"
#include "menus/share.h"
#include "platform/app.h"
#include "platform/preference_store.h"
#include "platform/time.h"
#include "state/saved_progress.h"
#include "state/splash_script.h"

hm::Ref<MainMenuScript> MainMenuScript::instance;
int MainMenuScript::levelToLoad = 0;
int MainMenuScript::aDCheck = 0;

namespace {
void ResetMainMenuStatics() {
    MainMenuScript::instance = nullptr;
    MainMenuScript::levelToLoad = 0;
    MainMenuScript::aDCheck = 0;
}
}  // namespace
HM_RUN_RESET(ResetMainMenuStatics)

MainMenuScript& MainMenuScript::Instance() {
    return menu_helpers::FindOrCreateInstance(instance, "General");
}

void MainMenuScript::Awake() {
    hm::Application::SetTargetFrameRate(30);
    hm::Application::SetNeverSleep(true);
    SetShown(Environment, true);
    if (!instance) instance = this;
}

void MainMenuScript::Start() {
    if (hm::PreferenceStore::GetInt("GoToGarage") == 1) {
        // Back from gameplay: straight to the garage, no ads, music and time scale left alone.
        hm::PreferenceStore::SetInt("GoToGarage", 0);
        SetShown(truckPanel, true);
        OilTankarSelectionUI::SwitchOn(truckPanel, true);
        SetShown(thisPanel, false);
        return;
    }
    if (menu_ads::AdManagerExists()) {
        menu_ads::ShowTopBanner();
        if (!SplashScript::AppOpenShown) {
            SplashScript::AppOpenShown = true;
            menu_ads::ShowAppOpenAd();
        }
    }
    hm::Time::SetTimeScale(1);
}

void MainMenuScript::Update() {
    const std::string cash = std::to_string(hm::PreferenceStore::GetInt("CASH"));
    for (auto* label : {&TruckSelCashLabel, &MainMenuSelCashLabel, &LevelSelCashLabel, &ModeSelCashLabel,
                        &LevelSelCashLabel2})
        if (*label) (*label)->text = cash;
}

void MainMenuScript::PlayClick() {
    if (ButtonSound) ButtonSound->Play();
}

void MainMenuScript::ShowMainMusic() {
    SetShown(LevelSelectionSound, false);
    SetShown(TruckSelectionSound, false);
    SetShown(MainSoundSource, true);
}
void MainMenuScript::ShowGarageMusic() {
    SetShown(MainSoundSource, false);
    SetShown(LevelSelectionSound, false);
    SetShown(TruckSelectionSound, true);
}
void MainMenuScript::ShowSelectionMusic() {
    SetShown(LevelSelectionSound, true);
    SetShown(TruckSelectionSound, false);
    SetShown(MainSoundSource, false);
}

void MainMenuScript::PlayButton() {
    PlayClick();
    if (menu_ads::AdManagerExists()) menu_ads::ShowInterstitial();
    SetShown(thisPanel, false);
    SetShown(truckPanel, true);
    OilTankarSelectionUI::SwitchOn(truckPanel, true);
    ShowGarageMusic();
}

void MainMenuScript::RewardedPanel() {
    PlayClick();
    SetShown(rewardedPanel, true);
}
void MainMenuScript::CloseRewardedPanel() {
    PlayClick();
    SetShown(rewardedPanel, false);
}
void MainMenuScript::adcash() {
    PlayClick();
    menu_ads::ShowRewardedMainCash();
}
void MainMenuScript::CloseWeldone() {
    PlayClick();
    SetShown(welDonePanel, false);
}
void MainMenuScript::RateUsButton() {
    PlayClick();
    SetShown(RateUsPanel, true);
}
void MainMenuScript::CloseRateUsButton() {
    PlayClick();
    SetShown(RateUsPanel, false);
}
void MainMenuScript::RateUs() {
    PlayClick();
    hm::Application::OpenURL(rateUsLink);
}
void MainMenuScript::MoreGamesButton() {
    PlayClick();
    hm::Application::OpenURL(moreGamesLink);
}
void MainMenuScript::PrivacyPolicyButton() {
    PlayClick();
    hm::Application::OpenURL(privacyPolicyLink);
}
void MainMenuScript::ShareButton() {
    PlayClick();
    ShareStoreListing();
}
void MainMenuScript::QuitButton() {
    PlayClick();
    if (menu_ads::AdManagerExists()) menu_ads::ShowInterstitial();
    SetShown(quitPanel, true);
}

void MainMenuScript::LevelUnlock(int index) {
    PlayClick();
    hm::Ref<MainMenuScript> self(this);
    menu_ads::ShowRewarded([self] {
        if (self) self->_level_unlocked_rewarded();
    });
    // The reward runs only after the video, so the index is in place by then.
    LevelManager::Instance().i = index;
    if (ModeSelection::ModeSelected == 1)
        hm::PreferenceStore::SetInt("watch_video_buttons_mode_1", index);
    else if (ModeSelection::ModeSelected == 2)
        hm::PreferenceStore::SetInt("watch_video_buttons_mode_2", index);
}

void MainMenuScript::_level_unlocked_rewarded() {
    LevelManager& levels = LevelManager::Instance();
    const int i = levels.i;
    if (ModeSelection::ModeSelected == 1) {
        hm::PreferenceStore::SetInt(LevelCompletionKey(i), 1);
        ShowOnly(levels.watchVideoButtons_Mode1, i);
    } else if (ModeSelection::ModeSelected == 2) {
        // Mode 2's buttons count from level 25.
        const std::string key = "LEVEL" + std::to_string(i + kLastCityLevel);
        hm::PreferenceStore::SetInt(key, 1);
        hm::Debug::Log(key +
                       " unlocked, LEVEL25 = " + std::to_string(hm::PreferenceStore::GetInt("LEVEL25")));
        ShowOnly(levels.watchVideoButtons_Mode2, i);
    }
    levels.CheckLocks();
    SetShown(blackScreen, true);
}

hm::Task MainMenuScript::LevelDelay() {
    SetShown(blackScreen, true);
    SetShown(levelPanel, false);
    co_await hm::WaitForSeconds(0.5f);
    // Showing the level screen again rebuilds its locks.
    SetShown(levelPanel, true);
}

void MainMenuScript::Reflect(hm::ClassBuilder<MainMenuScript>& c) {
    c.field("instance", &MainMenuScript::instance)
        .field("Environment", &MainMenuScript::Environment)
        .field("rateUsLink", &MainMenuScript::rateUsLink)
        .field("moreGamesLink", &MainMenuScript::moreGamesLink)
        .field("privacyPolicyLink", &MainMenuScript::privacyPolicyLink)
        .field("MainSoundSource", &MainMenuScript::MainSoundSource)
        .field("TruckSelectionSound", &MainMenuScript::TruckSelectionSound)
        .field("LevelSelectionSound", &MainMenuScript::LevelSelectionSound)
        .field("ButtonSound", &MainMenuScript::ButtonSound)
        .field("thisPanel", &MainMenuScript::thisPanel)
        .field("truckPanel", &MainMenuScript::truckPanel)
        .field("levelPanel", &MainMenuScript::levelPanel)
        .field("quitPanel", &MainMenuScript::quitPanel)
        .field("rewardedPanel", &MainMenuScript::rewardedPanel)
        .field("RateUsPanel", &MainMenuScript::RateUsPanel)
        .field("welDonePanel", &MainMenuScript::welDonePanel)
        .field("MainMenuSelCashLabel", &MainMenuScript::MainMenuSelCashLabel)
        .field("TruckSelCashLabel", &MainMenuScript::TruckSelCashLabel)
        .field("LevelSelCashLabel", &MainMenuScript::LevelSelCashLabel)
        .field("ModeSelCashLabel", &MainMenuScript::ModeSelCashLabel)
        .field("LevelSelCashLabel2", &MainMenuScript::LevelSelCashLabel2)
        .field("blackScreen", &MainMenuScript::blackScreen)
        .field("levelToLoad", &MainMenuScript::levelToLoad)
        .field("aDCheck", &MainMenuScript::aDCheck)
        .op("PlayButton", &MainMenuScript::PlayButton)
        .op("RewardedPanel", &MainMenuScript::RewardedPanel)
        .op("CloseRewardedPanel", &MainMenuScript::CloseRewardedPanel)
        .op("adcash", &MainMenuScript::adcash)
        .op("CloseWeldone", &MainMenuScript::CloseWeldone)
        .op("RateUsButton", &MainMenuScript::RateUsButton)
        .op("CloseRateUsButton", &MainMenuScript::CloseRateUsButton)
        .op("RateUs", &MainMenuScript::RateUs)
        .op("MoreGamesButton", &MainMenuScript::MoreGamesButton)
        .op("PrivacyPolicyButton", &MainMenuScript::PrivacyPolicyButton)
        .op("ShareButton", &MainMenuScript::ShareButton)
        .op("QuitButton", &MainMenuScript::QuitButton)
        .op("LevelUnlock", &MainMenuScript::LevelUnlock)
        .op("_level_unlocked_rewarded", &MainMenuScript::_level_unlocked_rewarded)
        .op("LevelDelay", &MainMenuScript::LevelDelay);
}
HM_REGISTER_CLASS(MainMenuScript)

void QuitScript::YesQuitButton() {
    hm::Application::Quit();
}
void QuitScript::NoQuitButton() {
    if (thisPanel) thisPanel->SetActive(false);
}
void QuitScript::Reflect(hm::ClassBuilder<QuitScript>& c) {
    c.field("thisPanel", &QuitScript::thisPanel)
        .op("YesQuitButton", &QuitScript::YesQuitButton)
        .op("NoQuitButton", &QuitScript::NoQuitButton);
}
HM_REGISTER_CLASS(QuitScript)
