/*
 * Turns moments in the menus and in play into analytics event names. Each handler builds one
 * string and hands it to Send, which passes it to FbAnalytics only when analytics has started.
 * Fixed names are literals; the others are built from ModeSelection::ModeSelected and, for the
 * gameplay panels, the stored "LeveL" number at the moment of the call. The exit events use
 * currentLevelIndex instead, which Start reads from "CurrentLevel", so they depend on Start having
 * run.
 */
#include "services/firebase_listener.h"

#include "menus/mode_selection.h"
#include "platform/preference_store.h"
#include "services/fb_analytics.h"

hm::Ref<FireBaseListener> FireBaseListener::Instance;

void FireBaseListener::Awake() {
    // The newest listener takes over without a check for an earlier one, so Instance is the one
    // that woke last.
    Instance = this;
}

void FireBaseListener::Start() {
    // Read once per listener: a later change to "CurrentLevel" does not reach this listener's exit
    // events.
    currentLevelIndex = hm::PreferenceStore::GetInt("CurrentLevel");
}

void FireBaseListener::Send(const std::string& name) {
    FbAnalytics* analytics = FbAnalytics::Instance();
    // An event raised before start-up has succeeded is dropped here, not kept for later sending.
    if (!analytics->InitSuccessful) return;
    analytics->LogEvent(name);
}

// With ModeSelected 2, a stored "LeveL" of 7 and offset 0 this gives "Mode_2_Level_No_7"; offset
// -1 gives "Mode_2_Level_No_6". The number is read anew on each call, so the name follows the
// store.
std::string FireBaseListener::ModeLevel(int levelOffset) {
    return "Mode_" + std::to_string(ModeSelection::ModeSelected) + "_Level_No_" +
           std::to_string(hm::PreferenceStore::GetInt("LeveL") + levelOffset);
}

namespace {
std::string ModePrefix() {
    return "Mode_" + std::to_string(ModeSelection::ModeSelected);
}
}  // namespace

void FireBaseListener::UserConsent_Panel_Opened() {
    Send("UserConsent_Panel_Opened");
}
void FireBaseListener::UserConsent_Panel_Closed() {
    Send("UserConsent_Panel_Closed");
}
void FireBaseListener::UserConsentYes_BtnClick() {
    // The event text is not always the method's name, as here, so renaming a method must not
    // change the string: analytics would count the new text as a different event.
    Send("UserConsent_Panel_Yes_BtnClick");
}
void FireBaseListener::UserConsentNo_BtnClick() {
    Send("UserConsent_Panel_No_BtnClick");
}
void FireBaseListener::MoreApps_BtnClick() {
    Send("MainMenu_MoreApps_BtnClick");
}
void FireBaseListener::RateUs_BtnClick() {
    Send("MainMenu_RateUs_BtnClick");
}
void FireBaseListener::PrivacyBtnClick() {
    Send("MainMenu_PrivacyPlcy_BtnClick");
}
void FireBaseListener::MenuScreenOpen() {
    Send("MainMenu_Screen_Opened");
}
void FireBaseListener::MenuScreenClose() {
    Send("MainMenu_Screen_Closed");
}
void FireBaseListener::Exit_Panel_Opened() {
    Send("MainMenu_Exit_Panel_Opened");
}
void FireBaseListener::Exit_Panel_Closed() {
    Send("MainMenu_Exit_Panel_Closed");
}
void FireBaseListener::Exit_Panel_Yes_BtnClick() {
    Send("GameExit_" + std::to_string(currentLevelIndex) + "Level");
}
void FireBaseListener::Exit_Panel_No_BtnClick() {
    Send("GameExit_" + std::to_string(currentLevelIndex) + "Level");
}
void FireBaseListener::TruckSelectionOpen() {
    Send("Truck_Selection_Screen_Opened");
}
void FireBaseListener::TruckSelectionClose() {
    Send("Truck_Selection_Screen_Closed");
}
void FireBaseListener::ModeSelectionOpen() {
    Send("ModeSelection_Screen_Opened");
}
void FireBaseListener::ModeSelectionClose() {
    Send("ModeSelection_Screen_Closed");
}
void FireBaseListener::LevelSelectionOpen() {
    // Only the mode goes into this name, not a level: mode 1 gives
    // "Mode_1_LevelSelection_Screen_Opened".
    Send(ModePrefix() + "_LevelSelection_Screen_Opened");
}
void FireBaseListener::LevelSelectionClose() {
    Send(ModePrefix() + "_LevelSelection_Screen_Closed");
}
void FireBaseListener::GamePlay_Scene_Opened() {
    Send(ModeLevel(0) + "_Started");
}
void FireBaseListener::GamePlay_Scene_Closed() {
    Send(ModeLevel(0) + "_closed");
}
void FireBaseListener::Pause_Panel_Opened() {
    Send(ModeLevel(0) + "_Paused");
}
void FireBaseListener::Pause_Panel_Closed() {
    Send(ModeLevel(0) + "_Paused_Closed");
}
void FireBaseListener::LevelComplete_Panel_Opened() {
    // The offset of -1 names the level before the stored one: with "LeveL" at 8 this event says
    // level 7, while a start, pause or fail event would say 8.
    Send(ModeLevel(-1) + "_Complete");
}
void FireBaseListener::LevelComplete_Panel_Closed() {
    Send(ModeLevel(-1) + "_Complete_Panel_Close");
}
void FireBaseListener::LevelFailed_Panel_Opened() {
    Send(ModeLevel(0) + "_Failed");
}
void FireBaseListener::LevelFailed_Panel_Closed() {
    Send(ModeLevel(0) + "_Fail_Panel_Close");
}

void FireBaseListener::Reflect(hm::ClassBuilder<FireBaseListener>& c) {
    using L = FireBaseListener;
    c.field(HM_NAME(L, Instance))
        .field(HM_NAME(L, currentLevelIndex))
        .op(HM_NAME(L, UserConsent_Panel_Opened))
        .op(HM_NAME(L, UserConsent_Panel_Closed))
        .op(HM_NAME(L, UserConsentYes_BtnClick))
        .op(HM_NAME(L, UserConsentNo_BtnClick))
        .op(HM_NAME(L, MoreApps_BtnClick))
        .op(HM_NAME(L, RateUs_BtnClick))
        .op(HM_NAME(L, PrivacyBtnClick))
        .op(HM_NAME(L, MenuScreenOpen))
        .op(HM_NAME(L, MenuScreenClose))
        .op(HM_NAME(L, Exit_Panel_Opened))
        .op(HM_NAME(L, Exit_Panel_Closed))
        .op(HM_NAME(L, Exit_Panel_Yes_BtnClick))
        .op(HM_NAME(L, Exit_Panel_No_BtnClick))
        .op(HM_NAME(L, TruckSelectionOpen))
        .op(HM_NAME(L, TruckSelectionClose))
        .op(HM_NAME(L, ModeSelectionOpen))
        .op(HM_NAME(L, ModeSelectionClose))
        .op(HM_NAME(L, LevelSelectionOpen))
        .op(HM_NAME(L, LevelSelectionClose))
        .op(HM_NAME(L, GamePlay_Scene_Opened))
        .op(HM_NAME(L, GamePlay_Scene_Closed))
        .op(HM_NAME(L, Pause_Panel_Opened))
        .op(HM_NAME(L, Pause_Panel_Closed))
        .op(HM_NAME(L, LevelComplete_Panel_Opened))
        .op(HM_NAME(L, LevelComplete_Panel_Closed))
        .op(HM_NAME(L, LevelFailed_Panel_Opened))
        .op(HM_NAME(L, LevelFailed_Panel_Closed));
}

HM_REGISTER_CLASS(FireBaseListener)
