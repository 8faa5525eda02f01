/*
 * Drives the menu scene: it opens and closes panels, switches the music, asks for ads and keeps
 * the cash labels in step with the stored balance. Start either sends the player on to the garage
 * or goes on with the main menu and its ads. A video unlock runs in two halves: LevelUnlock asks
 * for the video and leaves the index in LevelManager, and _level_unlocked_rewarded later marks
 * that level completed and has the locks recomputed. QuitScript, at the end, answers the exit
 * question.
 */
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
    // A one-shot request: it is cleared at once so that the next start of the menu opens normally.
    if (hm::PreferenceStore::GetInt("GoToGarage") == 1) {
        // Back from gameplay: straight to the garage, no ads, music and time scale left alone.
        hm::PreferenceStore::SetInt("GoToGarage", 0);
        SetShown(truckPanel, true);
        OilTankarSelectionUI::SwitchOn(truckPanel, true);
        SetShown(thisPanel, false);
        // Leaving here also skips the time scale reset below; the garage's own Start sets it to 1.
        return;
    }
    if (menu_ads::AdManagerExists()) {
        menu_ads::ShowTopBanner();
        // The flag is a static of another class, so reloading the menu scene doesn't repeat the
        // app-open ad. With no ad manager it isn't set here, and a later start can still show the
        // ad.
        if (!SplashScript::AppOpenShown) {
            SplashScript::AppOpenShown = true;
            menu_ads::ShowAppOpenAd();
        }
    }
    hm::Time::SetTimeScale(1);
}

void MainMenuScript::Update() {
    // Reading the balance every frame means that a purchase or reward shows up without anyone
    // having to notify the labels; unassigned labels are skipped.
    const std::string cash = std::to_string(hm::PreferenceStore::GetInt("CASH"));
    for (auto* label : {&TruckSelCashLabel, &MainMenuSelCashLabel, &LevelSelCashLabel, &ModeSelCashLabel,
                        &LevelSelCashLabel2})
        if (*label) (*label)->text = cash;
}

void MainMenuScript::PlayClick() {
    if (ButtonSound) ButtonSound->Play();
}

// Each of the three music methods sets all three objects, so the result doesn't depend on which
// group was playing before.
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
    // With the panel already shown, enabling the controller runs its OnEnable, which redraws the
    // tanker on show; it may have been switched off when the player went on to the modes.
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
// Only requests the video. No cash is added here, in contrast to the garage's adcash, which
// credits the balance itself.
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
    // The callback can come long after this call, so it holds a Ref and tests it: if the menu is
    // gone, the reward is dropped instead of reaching a dead object.
    hm::Ref<MainMenuScript> self(this);
    menu_ads::ShowRewarded([self] {
        if (self) self->_level_unlocked_rewarded();
    });
    // The reward runs only after the video, so the index is in place by then.
    LevelManager::Instance().i = index;
    // Stored before the reward is known. If the video is abandoned, the value lasts until
    // Reward_video_button_check copies the real counter over it.
    if (ModeSelection::ModeSelected == 1)
        hm::PreferenceStore::SetInt("watch_video_buttons_mode_1", index);
    else if (ModeSelection::ModeSelected == 2)
        hm::PreferenceStore::SetInt("watch_video_buttons_mode_2", index);
}

// Marks level i of the mode completed, which opens the level after it. In mode 1 with i = 4, level
// 4 counts as completed, the lock over level 5 lifts and the video button moves to position 4, on
// level 6.
void MainMenuScript::_level_unlocked_rewarded() {
    LevelManager& levels = LevelManager::Instance();
    const int i = levels.i;
    if (ModeSelection::ModeSelected == 1) {
        hm::PreferenceStore::SetInt(LevelCompletionKey(i), 1);
        ShowOnly(levels.watchVideoButtons_Mode1, i);
    } else if (ModeSelection::ModeSelected == 2) {
        // Mode 2's buttons count from level 25.
        const std::string key = "LEVEL" + std::to_string(i + kLastCityLevel);
        // For i = 3 the key is LEVEL27, so level 28 opens and the button moves to position 3, on
        // level 29.
        hm::PreferenceStore::SetInt(key, 1);
        hm::Debug::Log(key +
                       " unlocked, LEVEL25 = " + std::to_string(hm::PreferenceStore::GetInt("LEVEL25")));
        ShowOnly(levels.watchVideoButtons_Mode2, i);
    }
    // Must follow the writes above, because it reads the completions back from the store.
    levels.CheckLocks();
    SetShown(blackScreen, true);
}

hm::Task MainMenuScript::LevelDelay() {
    SetShown(blackScreen, true);
    // The panel has to be hidden first: setting an already shown panel active wouldn't run
    // LevelManager's OnEnable again.
    SetShown(levelPanel, false);
    co_await hm::WaitForSeconds(0.5f);
    // Showing the level screen again rebuilds its locks.
    SetShown(levelPanel, true);
}

void MainMenuScript::Reflect(hm::ClassBuilder<MainMenuScript>& c) {
    c.field(HM_NAME(MainMenuScript, instance))
        .field(HM_NAME(MainMenuScript, Environment))
        .field(HM_NAME(MainMenuScript, rateUsLink))
        .field(HM_NAME(MainMenuScript, moreGamesLink))
        .field(HM_NAME(MainMenuScript, privacyPolicyLink))
        .field(HM_NAME(MainMenuScript, MainSoundSource))
        .field(HM_NAME(MainMenuScript, TruckSelectionSound))
        .field(HM_NAME(MainMenuScript, LevelSelectionSound))
        .field(HM_NAME(MainMenuScript, ButtonSound))
        .field(HM_NAME(MainMenuScript, thisPanel))
        .field(HM_NAME(MainMenuScript, truckPanel))
        .field(HM_NAME(MainMenuScript, levelPanel))
        .field(HM_NAME(MainMenuScript, quitPanel))
        .field(HM_NAME(MainMenuScript, rewardedPanel))
        .field(HM_NAME(MainMenuScript, RateUsPanel))
        .field(HM_NAME(MainMenuScript, welDonePanel))
        .field(HM_NAME(MainMenuScript, MainMenuSelCashLabel))
        .field(HM_NAME(MainMenuScript, TruckSelCashLabel))
        .field(HM_NAME(MainMenuScript, LevelSelCashLabel))
        .field(HM_NAME(MainMenuScript, ModeSelCashLabel))
        .field(HM_NAME(MainMenuScript, LevelSelCashLabel2))
        .field(HM_NAME(MainMenuScript, blackScreen))
        .field(HM_NAME(MainMenuScript, levelToLoad))
        .field(HM_NAME(MainMenuScript, aDCheck))
        .op(HM_NAME(MainMenuScript, PlayButton))
        .op(HM_NAME(MainMenuScript, RewardedPanel))
        .op(HM_NAME(MainMenuScript, CloseRewardedPanel))
        .op(HM_NAME(MainMenuScript, adcash))
        .op(HM_NAME(MainMenuScript, CloseWeldone))
        .op(HM_NAME(MainMenuScript, RateUsButton))
        .op(HM_NAME(MainMenuScript, CloseRateUsButton))
        .op(HM_NAME(MainMenuScript, RateUs))
        .op(HM_NAME(MainMenuScript, MoreGamesButton))
        .op(HM_NAME(MainMenuScript, PrivacyPolicyButton))
        .op(HM_NAME(MainMenuScript, ShareButton))
        .op(HM_NAME(MainMenuScript, QuitButton))
        .op(HM_NAME(MainMenuScript, LevelUnlock))
        .op(HM_NAME(MainMenuScript, _level_unlocked_rewarded))
        .op(HM_NAME(MainMenuScript, LevelDelay));
}
HM_REGISTER_CLASS(MainMenuScript)

void QuitScript::YesQuitButton() {
    hm::Application::Quit();
}
// Saying no only hides the panel, so the screen behind it carries on unchanged.
void QuitScript::NoQuitButton() {
    if (thisPanel) thisPanel->SetActive(false);
}
void QuitScript::Reflect(hm::ClassBuilder<QuitScript>& c) {
    c.field(HM_NAME(QuitScript, thisPanel))
        .op(HM_NAME(QuitScript, YesQuitButton))
        .op(HM_NAME(QuitScript, NoQuitButton));
}
HM_REGISTER_CLASS(QuitScript)
