#pragma once
// One per scene: its operations are wired to the scene's panels and buttons, and each sends one event
// named after the moment (composed from the mode and the level where the name says so).
#include <string>

#include "platform/object.h"
#include "platform/reflect.h"

class FireBaseListener : public hm::Component {
  public:
    static hm::Ref<FireBaseListener> Instance;
    int currentLevelIndex = 0;

    void Awake() override;
    void Start() override;

    void UserConsent_Panel_Opened();
    void UserConsent_Panel_Closed();
    void UserConsentYes_BtnClick();
    void UserConsentNo_BtnClick();
    void MoreApps_BtnClick();
    void RateUs_BtnClick();
    void PrivacyBtnClick();
    void MenuScreenOpen();
    void MenuScreenClose();
    void Exit_Panel_Opened();
    void Exit_Panel_Closed();
    void Exit_Panel_Yes_BtnClick();
    void Exit_Panel_No_BtnClick();
    void TruckSelectionOpen();
    void TruckSelectionClose();
    void ModeSelectionOpen();
    void ModeSelectionClose();
    void LevelSelectionOpen();
    void LevelSelectionClose();
    void GamePlay_Scene_Opened();
    void GamePlay_Scene_Closed();
    void Pause_Panel_Opened();
    void Pause_Panel_Closed();
    void LevelComplete_Panel_Opened();
    void LevelComplete_Panel_Closed();
    void LevelFailed_Panel_Opened();
    void LevelFailed_Panel_Closed();

    static void Reflect(hm::ClassBuilder<FireBaseListener>& c);

  private:
    // Sends `name` through the analytics wrapper once it has started; before that, nothing.
    static void Send(const std::string& name);
    static std::string ModeLevel(int levelOffset);  // "Mode_<m>_Level_No_<L + offset>"
};
