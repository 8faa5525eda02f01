#pragma once
// The controller of the gameplay scene: level set-up, the HUD and its buttons, the level timer, the
// outcome requests and their sequences, the driving controls and the lights.
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/task.h"
#include "platform/ui.h"

class General : public hm::Component {
  public:
    // The registered controller while its object exists; otherwise one found in the loaded scenes,
    // else a new object "General" with an empty controller. Meant for code of the gameplay scene.
    static General* Instance();
    // The registered or loaded controller, or nullptr: never creates one (for code that may run
    // outside the gameplay scene).
    static General* Existing();

    static hm::Ref<General> instance;
    // The level timer counts frames, not seconds: its bar drains by this much a frame while it runs.
    static constexpr float kTimerDrainPerFrame = 0.0001f;
    hm::Ref<hm::GameObject> Environment1;
    hm::Ref<hm::GameObject> Environment2;
    hm::Ref<hm::GameObject> DirenctionalLight;
    hm::Ref<hm::GameObject> SoundSource;
    hm::Ref<hm::GameObject> CompleteGameSound;
    hm::ClipRef Over;
    hm::ClipRef Complete;
    hm::Ref<hm::AudioSource> audioSource;
    hm::ClipRef CrashSound;
    bool alreadyPlayed = false;
    hm::Ref<hm::GameObject> FillNowButton;
    hm::Ref<hm::Text> LevelNameText;
    std::vector<hm::Ref<hm::GameObject>> Levels;  // index = level - 1
    std::vector<int> LevelsRewards;
    std::vector<hm::Ref<hm::GameObject>> TruckPosition;  // index = level - 1
    std::string moreGamesLink;
    hm::Ref<hm::GameObject> Player;  // found at scene start
    hm::Ref<hm::GameObject> BrakeButton;
    hm::Ref<hm::GameObject> BrakeButtonPos;
    hm::Ref<hm::Canvas> driveCanvas;
    hm::Ref<hm::GameObject> Minimap;
    hm::Ref<hm::GameObject> mainPanel;
    hm::Ref<hm::GameObject> mainContainer;
    hm::Ref<hm::GameObject> objectiveContaner;
    hm::Ref<hm::GameObject> damageContaner;
    hm::Ref<hm::GameObject> pausePanel;
    hm::Ref<hm::GameObject> gameCompletePanel;
    hm::Ref<hm::GameObject> gameOverPanel;
    hm::Ref<hm::GameObject> freeCashPanel;
    hm::Ref<hm::GameObject> welDonePanel;
    hm::Ref<hm::GameObject> congratsPanel;
    hm::Ref<hm::Text> ObjectiveLabel;

  private:
    bool twice = false;  // the level's cash has been paid in this scene
    int EarningsOnComplete = 0;

  public:
    hm::Ref<hm::Text> EarningsOnCompleteLabel;
    hm::Ref<hm::Text> TotalEarnedRewardCompleteLabel;
    hm::Ref<hm::Text> TotalEarnedRewardOverLabel;
    bool Timer = false;
    bool GamePlay = false;
    float GamePlayTimer = 1;
    hm::Ref<hm::Image> GamePlayTimerBar;
    bool _GameComplete = false;
    bool _GameOver = false;

  private:
    bool once = false;  // an outcome sequence has started in this scene

  public:
    hm::Ref<hm::Slider> VolumeSlider;

  private:
    float Volume = 0;
    float Music = 0;

  public:
    hm::Ref<hm::Slider> MusicSlider;
    hm::Ref<hm::AudioSource> MusicSource;
    hm::Ref<hm::GameObject> TiltUnSelected;
    hm::Ref<hm::GameObject> ButtonsUnSelected;
    hm::Ref<hm::GameObject> SteeringUnSelected;
    hm::Ref<hm::GameObject> TiltSelected;
    hm::Ref<hm::GameObject> ButtonsSelected;
    hm::Ref<hm::GameObject> SteeringSelected;
    static bool once2;  // the repair offer has been shown in this attempt
    hm::Ref<hm::Image> healthBar;
    hm::Ref<hm::Text> healthCaption;  // red and pulsing while the bar is hidden, so low never reads as empty
    hm::Ref<hm::GameObject> EngineStart;
    hm::Ref<hm::GameObject> EngineStop;
    hm::ClipRef SoundToPlay;

  private:
    hm::Color healthCaptionColor_{};  // the caption's own colour, restored when the bar shows again
    bool healthCaptionColorKept_ = false;
    bool _horn = false;

  public:
    hm::Ref<hm::GameObject> HeadlightSpriteOn;
    hm::Ref<hm::GameObject> HeadlightSpriteOf;
    hm::Ref<hm::GameObject> RightIndicatorSpriteOn;
    hm::Ref<hm::GameObject> RightIndicatorSpriteOf;
    hm::Ref<hm::GameObject> LeftIndicatorSpriteOn;
    hm::Ref<hm::GameObject> LeftIndicatorSpriteOf;

  private:
    bool _LeftIndicator = false;
    bool _RightIndicator = false;
    bool stoppingEngine = false;  // the engine stop's sequence has not yet decided about a fill

  public:
    hm::Ref<hm::GameObject> HazardSpriteOn;
    hm::Ref<hm::GameObject> HazardSpriteOf;

  private:
    int count = 0;  // 1 once this scene's win has been recorded (stays 0 after level 34)

  public:
    hm::Ref<hm::GameObject> MiniMapRoutesCity;
    hm::Ref<hm::GameObject> MiniMapsRoutesOffRoad;
    std::vector<hm::Ref<hm::GameObject>> Mode1_Scanner;
    std::vector<hm::Ref<hm::GameObject>> Mode2_Scanner;
    hm::Ref<hm::GameObject> CompletePanel_NextButton;
    hm::Ref<hm::GameObject> ModeCompleted_Panel;
    hm::Ref<hm::GameObject> RewardedButton;
    hm::Ref<hm::GameObject> CompletePanelButtons;

    // Scene start and frame step.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Level set-up from "LeveL": level object, start marker, objective text.
    void CheckOpenLevel();
    hm::Task LoadMaps(float wait);

    // Panel buttons.
    void ContinueButton();
    void PauseButton();
    void ResumeButton();
    void RestartButton();
    void RestartFailButton();
    void RestartCompletePanelButton();
    void NextButton();
    void MainMenuButton();
    void Share();
    void MoreGames();

    // Outcome sequences and the outcome panels' buttons.
    hm::Task GameOverScreen();
    hm::Task LevelCompleteScreen();
    void UpdateSavedProgress();
    // The entry of LevelsRewards that the level-complete panel shows as earned ("LeveL" - 1, read after
    // the win); a doubled reward pays this same entry. -1 when "LeveL" has no entry.
    int ShownRewardEntry() const;
    void FreeCashButton();
    void CloseFreeCashButton();
    void adcash();
    void CloseWeldoneButton();
    void addamage();
    void ViewVideoAdForDoubleReward();
    void OnDoubleRewardCancle();
    void rewarded_general();
    void CongratsContinue();
    void CloseCongratsPanel();

    // Driving controls and lights.
    void ButtonsControl();
    void TiltControl();
    void SteerControl();
    void EngineStartButton();
    void EngineStopButton();
    hm::Task EngineStopCo();
    void HeadlightOnButton();
    void HeadlightOfButton();
    void HazardOnButton();
    void HazaradOfButton();
    void RightIndicatorOnOfButton();
    void LeftIndicatorOnOfButton();
    void HornOn();

    // The objective (with the tutorial before it), pause, outcome or repair panel is up: it has
    // taken the driving controls and the minimap, and only its own buttons give them back.
    bool PanelHoldsTheHud() const;

    static void Reflect(hm::ClassBuilder<General>& c);

  private:
    void ApplyControlScheme();
    void ApplyIndicators();
    void ApplyEngineStart();
    void ShowHealthCaption(bool barShown);
    void ShowModeObjects(int mode);
    void ShowStreetsOnMinimap(const hm::Ref<hm::GameObject>& routeObject);
    // What every way out of a level resets: audio un-paused, the repair offer armed again and,
    // unless the next level follows, the tanker repaired.
    void LeaveLevel(bool repairTanker);
    void HideDrivingHud();
};
