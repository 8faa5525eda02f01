#pragma once
// The main menu: the hub of the menu scene. It also owns what every menu screen shares: the click
// sound, the three music objects, the five cash labels and the overlay shown after a video unlock.
#include <string>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/ui.h"

class MainMenuScript : public hm::Component {
  public:
    static hm::Ref<MainMenuScript> instance;
    hm::Ref<hm::GameObject> Environment;
    std::string rateUsLink;
    std::string moreGamesLink;
    std::string privacyPolicyLink;
    hm::Ref<hm::GameObject> MainSoundSource;
    hm::Ref<hm::GameObject> TruckSelectionSound;
    hm::Ref<hm::GameObject> LevelSelectionSound;
    hm::Ref<hm::AudioSource> ButtonSound;
    hm::Ref<hm::GameObject> thisPanel;
    hm::Ref<hm::GameObject> truckPanel;
    hm::Ref<hm::GameObject> levelPanel;
    hm::Ref<hm::GameObject> quitPanel;
    hm::Ref<hm::GameObject> rewardedPanel;
    hm::Ref<hm::GameObject> RateUsPanel;
    hm::Ref<hm::GameObject> welDonePanel;
    hm::Ref<hm::Text> MainMenuSelCashLabel;
    hm::Ref<hm::Text> TruckSelCashLabel;
    hm::Ref<hm::Text> LevelSelCashLabel;
    hm::Ref<hm::Text> ModeSelCashLabel;
    hm::Ref<hm::Text> LevelSelCashLabel2;
    hm::Ref<hm::GameObject> blackScreen;
    // The build index the loading scene hands over to.
    static int levelToLoad;
    static int aDCheck;  // declared, never used

    // The live controller; else one found in the scene; else a new one on an object "General".
    static MainMenuScript& Instance();

    void Awake() override;
    void Start() override;
    void Update() override;

    void PlayButton();
    void RewardedPanel();
    void CloseRewardedPanel();
    void adcash();
    void CloseWeldone();
    void RateUsButton();
    void CloseRateUsButton();
    void RateUs();
    void MoreGamesButton();
    void PrivacyPolicyButton();
    void ShareButton();
    void QuitButton();
    void LevelUnlock(int index);
    void _level_unlocked_rewarded();
    hm::Task LevelDelay();

    // Plays the click sound of every menu button.
    void PlayClick();
    // Music switches between the three screen groups.
    void ShowMainMusic();
    void ShowGarageMusic();
    void ShowSelectionMusic();

    static void Reflect(hm::ClassBuilder<MainMenuScript>& c);
};

// The exit confirmation.
class QuitScript : public hm::Component {
  public:
    hm::Ref<hm::GameObject> thisPanel;
    void YesQuitButton();
    void NoQuitButton();
    static void Reflect(hm::ClassBuilder<QuitScript>& c);
};
