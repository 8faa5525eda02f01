#include "gameplay/controller/general.h"

#include "gameplay/controller/objective_texts.h"
#include "gameplay/controller/oil_tankar_script.h"
#include "gameplay/controller/outside.h"
#include "gameplay/controller/show_if_set.h"
#include "gameplay/controller/single_instance.h"
#include "gameplay/controller/sound_manager.h"
#include "gameplay/controller/tanker_selection_script.h"
#include "platform/app.h"
#include "platform/minimap.h"
#include "platform/preference_store.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/vehicle.h"
#include "state/saved_progress.h"
#include "state/scene_indices.h"

using hm::PreferenceStore;

hm::Ref<General> General::instance;
bool General::once2 = false;

namespace {
void ResetRunStatics() {
    General::once2 = false;
}
HM_RUN_RESET(ResetRunStatics)

constexpr float kTimerDrainPerFrame = 0.0001f;
constexpr float kHealthBarHiddenAtOrBelow = 0.4f;
constexpr float kPausedTimeScale = 0.001f;

float StoredOr(const char* key, float fallback) {
    return PreferenceStore::HasKey(key) ? PreferenceStore::GetFloat(key) : fallback;
}

void ShowRoute(const hm::Ref<hm::GameObject>& routeObject) {
    SetShown(routeObject, true);
    if (!routeObject) return;
    if (auto* route = routeObject->GetComponent<hm::RouteGuide>()) route->StartRoute();
}
}  // namespace

General* General::Existing() {
    return FindOrRegister(instance);
}
General* General::Instance() {
    return FindOrCreate(instance, "General");
}

void General::Awake() {
    if (!instance) instance = this;
}

void General::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void General::Start() {
    SetShown(CompletePanelButtons, false);
    SetShown(RewardedButton, false);

    hm::AudioListener::SetPause(false);
    hm::Time::SetTimeScale(1);
    hm::Application::SetTargetFrameRate(30);
    hm::Application::SetNeverSleep(true);

    GamePlayTimer = 1;
    _GameComplete = false;
    _GameOver = false;
    // The tanker's health outlives the scene (Next keeps it), so the new scene's bar starts from it,
    // not from a full bar.
    if (healthBar) healthBar->SetFill(OilTankarScript::health);

    SetShown(objectiveContaner, true);
    SetCanvasEnabled(driveCanvas, false);
    SetCanvasShown(driveCanvas, false);
    SetShown(Minimap, false);
    SetShown(SoundSource, false);

    _LeftIndicator = false;
    _RightIndicator = false;
    HeadlightOfButton();
    HazaradOfButton();

    if (VolumeSlider) VolumeSlider->SetValue(StoredOr("VOLUME", 0.5f));
    if (MusicSlider) MusicSlider->SetValue(StoredOr("MUSIC", 0.5f));

    if (!PreferenceStore::HasKey("Control")) {
        PreferenceStore::SetInt("Control", 1);
        hm::CarController::SetMobileController(0);
    }

    ShowModeObjects(spine_outside::ChosenMode());

    hm::CarController* car = hm::CarController::FindInScene();
    Player = car ? &car->gameObject() : nullptr;

    CheckOpenLevel();
    StartCoroutine(LoadMaps(1.0f));
}

void General::ShowModeObjects(int mode) {
    if (mode == 1) {
        SetAllShown(Mode1_Scanner, true);
        SetShown(DirenctionalLight, false);
        SetShown(Environment1, true);
        SetShown(Environment2, false);
        hm::Debug::Log("Environment 1 Active & Directional light off");
    } else if (mode == 2) {
        SetAllShown(Mode2_Scanner, true);
        SetShown(DirenctionalLight, true);
        SetShown(Environment1, false);
        SetShown(Environment2, true);
        hm::Debug::Log("Environment 2 Active & Directional light On");
    }
}

void General::CheckOpenLevel() {
    const int level = PreferenceStore::GetInt("LeveL");
    hm::Debug::Log("Level prefes:" + std::to_string(level));
    if (level < 1 || level > kLevelCount) return;

    SetShown(hm::At(Levels, level - 1), true);
    const hm::Ref<hm::GameObject>& marker = hm::At(TruckPosition, level - 1);
    hm::GameObject* tanker = TankerSelectionScript::Instance()->TankerObject.get();
    if (tanker && marker)
        tanker->transform().SetPositionAndRotation(marker->transform().position(),
                                                   marker->transform().rotation());
    SetLabel(LevelNameText, "-OBJECTIVE-");
    SetLabel(ObjectiveLabel, std::string(ObjectiveText(level)));
}

hm::Task General::LoadMaps(float wait) {
    co_await hm::WaitForSeconds(wait);
    const int mode = spine_outside::ChosenMode();
    if (mode == 1) {
        ShowRoute(MiniMapRoutesCity);
        SetShown(MiniMapsRoutesOffRoad, false);
    } else if (mode == 2) {
        SetShown(MiniMapRoutesCity, false);
        ShowRoute(MiniMapsRoutesOffRoad);
    }
}

void General::Update() {
    if (VolumeSlider) {
        Volume = VolumeSlider->value();
        hm::AudioListener::SetVolume(Volume);
        PreferenceStore::SetFloat("VOLUME", Volume);
    }
    if (MusicSlider) {
        Music = MusicSlider->value();
        if (MusicSource) MusicSource->volume = Music;
        PreferenceStore::SetFloat("MUSIC", Music);
    }

    if (healthBar) {
        const float s = healthBar->fill() > kHealthBarHiddenAtOrBelow ? 1.0f : 0.0f;
        healthBar->transform().localScale = {s, s, s};
    }

    // The timer counts frames, not seconds: pausing (time scale 0.001) does not stop it.
    if (Timer)
        GamePlayTimer -= kTimerDrainPerFrame;
    else
        GamePlayTimer = 1;
    if (GamePlayTimerBar) {
        GamePlayTimerBar->SetFill(GamePlayTimer);
        if (GamePlayTimerBar->fill() <= 0) {
            if (!alreadyPlayed && audioSource) audioSource->PlayOneShot(Over);
            alreadyPlayed = true;
            _GameOver = true;
        }
    }

    ApplyControlScheme();

    // Game over is looked at first, so it wins when both requests arrive together.
    if (_GameOver) {
        if (!once) {
            StartCoroutine(GameOverScreen());
            SetLabel(TotalEarnedRewardOverLabel, std::to_string(PreferenceStore::GetInt("CASH")));
            once = true;
        }
        _GameOver = false;
    }
    if (_GameComplete) {
        if (!once) {
            StartCoroutine(LevelCompleteScreen());
            once = true;
        }
        _GameComplete = false;
    }

    ApplyIndicators();
}

void General::ContinueButton() {
    SetShown(SoundSource, true);
    SetShown(mainPanel, true);
    SetShown(objectiveContaner, false);
    SetShown(mainContainer, true);
    SoundManager* voice = SoundManager::Instance();
    if (voice->ObjectiveVoice) voice->ObjectiveVoice->Stop();
    SetCanvasEnabled(driveCanvas, false);
    Timer = true;
    SetCanvasShown(driveCanvas, false);
    SetShown(Minimap, true);
}

void General::PauseButton() {
    hm::AudioListener::SetPause(true);
    SetShown(SoundSource, false);
    SetShown(mainPanel, false);
    SetCanvasEnabled(driveCanvas, false);
    SetCanvasShown(driveCanvas, false);
    SetShown(pausePanel, true);
    hm::Time::SetTimeScale(kPausedTimeScale);
    SetShown(Minimap, false);
    spine_outside::ShowInterstitial();
}

void General::ResumeButton() {
    hm::AudioListener::SetPause(false);
    SetShown(SoundSource, true);
    hm::Time::SetTimeScale(1);
    SetShown(pausePanel, false);
    SetShown(mainPanel, true);
    SetCanvasEnabled(driveCanvas, true);
    SetCanvasShown(driveCanvas, true);
    SetShown(Minimap, true);
    spine_outside::HideBanner();
}

void General::LeaveLevel(bool repairTanker) {
    hm::AudioListener::SetPause(false);
    if (repairTanker) OilTankarScript::health = 1.0f;
    once2 = false;
}

void General::RestartButton() {
    LeaveLevel(true);
    hm::SceneManager::LoadScene(hm::SceneManager::ActiveSceneIndex());
}

void General::RestartFailButton() {
    RestartButton();
}

void General::RestartCompletePanelButton() {
    // The win moved "LeveL" on only when it recorded a level here; after level 34 it stayed, so the
    // level just won is replayed either way.
    if (count == 1) PreferenceStore::SetInt("LeveL", PreferenceStore::GetInt("LeveL") - 1);
    RestartButton();
}

void General::NextButton() {
    LeaveLevel(false);
    hm::SceneManager::LoadScene(hm::SceneManager::ActiveSceneName());
}

void General::MainMenuButton() {
    LeaveLevel(true);
    spine_outside::SetSceneToLoad(kMenuScene);
    PreferenceStore::SetInt("GoToGarage", 1);
    hm::SceneManager::LoadScene(kMenuScene);
}

void General::MoreGames() {
    hm::Application::OpenURL(moreGamesLink);
}

namespace {
template <class T>
auto ClipName(hm::ClipRef T::*member) {
    return [member](T& t) { return t.*member ? (t.*member)->name : std::string(); };
}
}  // namespace

void General::Reflect(hm::ClassBuilder<General>& c) {
    c.field("instance", &instance)
        .field("Environment1", &General::Environment1)
        .field("Environment2", &General::Environment2)
        .field("DirenctionalLight", &General::DirenctionalLight)
        .field("SoundSource", &General::SoundSource)
        .field("CompleteGameSound", &General::CompleteGameSound)
        .property("Over", ClipName(&General::Over))
        .property("Complete", ClipName(&General::Complete))
        .field("audioSource", &General::audioSource)
        .property("CrashSound", ClipName(&General::CrashSound))
        .field("alreadyPlayed", &General::alreadyPlayed)
        .field("FillNowButton", &General::FillNowButton)
        .field("LevelNameText", &General::LevelNameText)
        .field("Levels", &General::Levels)
        .field("LevelsRewards", &General::LevelsRewards)
        .field("TruckPosition", &General::TruckPosition)
        .field("moreGamesLink", &General::moreGamesLink)
        .field("Player", &General::Player)
        .field("BrakeButton", &General::BrakeButton)
        .field("BrakeButtonPos", &General::BrakeButtonPos)
        .field("driveCanvas", &General::driveCanvas)
        .field("Minimap", &General::Minimap)
        .field("mainPanel", &General::mainPanel)
        .field("mainContainer", &General::mainContainer)
        .field("objectiveContaner", &General::objectiveContaner)
        .field("damageContaner", &General::damageContaner)
        .field("pausePanel", &General::pausePanel)
        .field("gameCompletePanel", &General::gameCompletePanel)
        .field("gameOverPanel", &General::gameOverPanel)
        .field("freeCashPanel", &General::freeCashPanel)
        .field("welDonePanel", &General::welDonePanel)
        .field("congratsPanel", &General::congratsPanel)
        .field("ObjectiveLabel", &General::ObjectiveLabel)
        .field("twice", &General::twice)
        .field("EarningsOnComplete", &General::EarningsOnComplete)
        .field("EarningsOnCompleteLabel", &General::EarningsOnCompleteLabel)
        .field("TotalEarnedRewardCompleteLabel", &General::TotalEarnedRewardCompleteLabel)
        .field("TotalEarnedRewardOverLabel", &General::TotalEarnedRewardOverLabel)
        .field("Timer", &General::Timer)
        .field("GamePlay", &General::GamePlay)
        .field("GamePlayTimer", &General::GamePlayTimer)
        .field("GamePlayTimerBar", &General::GamePlayTimerBar)
        .field("_GameComplete", &General::_GameComplete)
        .field("_GameOver", &General::_GameOver)
        .field("once", &General::once)
        .field("VolumeSlider", &General::VolumeSlider)
        .field("Volume", &General::Volume)
        .field("Music", &General::Music)
        .field("MusicSlider", &General::MusicSlider)
        .field("MusicSource", &General::MusicSource)
        .field("TiltUnSelected", &General::TiltUnSelected)
        .field("ButtonsUnSelected", &General::ButtonsUnSelected)
        .field("SteeringUnSelected", &General::SteeringUnSelected)
        .field("TiltSelected", &General::TiltSelected)
        .field("ButtonsSelected", &General::ButtonsSelected)
        .field("SteeringSelected", &General::SteeringSelected)
        .field("once2", &once2)
        .field("healthBar", &General::healthBar)
        .field("EngineStart", &General::EngineStart)
        .field("EngineStop", &General::EngineStop)
        .property("SoundToPlay", ClipName(&General::SoundToPlay))
        .field("_horn", &General::_horn)
        .field("HeadlightSpriteOn", &General::HeadlightSpriteOn)
        .field("HeadlightSpriteOf", &General::HeadlightSpriteOf)
        .field("RightIndicatorSpriteOn", &General::RightIndicatorSpriteOn)
        .field("RightIndicatorSpriteOf", &General::RightIndicatorSpriteOf)
        .field("LeftIndicatorSpriteOn", &General::LeftIndicatorSpriteOn)
        .field("LeftIndicatorSpriteOf", &General::LeftIndicatorSpriteOf)
        .field("_LeftIndicator", &General::_LeftIndicator)
        .field("_RightIndicator", &General::_RightIndicator)
        .field("HazardSpriteOn", &General::HazardSpriteOn)
        .field("HazardSpriteOf", &General::HazardSpriteOf)
        .field("count", &General::count)
        .field("MiniMapRoutesCity", &General::MiniMapRoutesCity)
        .field("MiniMapsRoutesOffRoad", &General::MiniMapsRoutesOffRoad)
        .field("Mode1_Scanner", &General::Mode1_Scanner)
        .field("Mode2_Scanner", &General::Mode2_Scanner)
        .field("CompletePanel_NextButton", &General::CompletePanel_NextButton)
        .field("ModeCompleted_Panel", &General::ModeCompleted_Panel)
        .field("RewardedButton", &General::RewardedButton)
        .field("CompletePanelButtons", &General::CompletePanelButtons)
        .property("ShownRewardEntry", [](General& g) { return g.ShownRewardEntry(); });

    c.op("ContinueButton", &General::ContinueButton)
        .op("PauseButton", &General::PauseButton)
        .op("ResumeButton", &General::ResumeButton)
        .op("RestartButton", &General::RestartButton)
        .op("RestartFailButton", &General::RestartFailButton)
        .op("RestartCompletePanelButton", &General::RestartCompletePanelButton)
        .op("NextButton", &General::NextButton)
        .op("MainMenuButton", &General::MainMenuButton)
        .op("Share", &General::Share)
        .op("MoreGames", &General::MoreGames)
        .op("CheckOpenLevel", &General::CheckOpenLevel)
        .op("GameOverScreen", &General::GameOverScreen)
        .op("LevelCompleteScreen", &General::LevelCompleteScreen)
        .op("UpdateSavedProgress", &General::UpdateSavedProgress)
        .op("FreeCashButton", &General::FreeCashButton)
        .op("CloseFreeCashButton", &General::CloseFreeCashButton)
        .op("adcash", &General::adcash)
        .op("CloseWeldoneButton", &General::CloseWeldoneButton)
        .op("addamage", &General::addamage)
        .op("ViewVideoAdForDoubleReward", &General::ViewVideoAdForDoubleReward)
        .op("OnDoubleRewardCancle", &General::OnDoubleRewardCancle)
        .op("rewarded_general", &General::rewarded_general)
        .op("CongratsContinue", &General::CongratsContinue)
        .op("CloseCongratsPanel", &General::CloseCongratsPanel)
        .op("ButtonsControl", &General::ButtonsControl)
        .op("TiltControl", &General::TiltControl)
        .op("SteerControl", &General::SteerControl)
        .op("EngineStartButton", &General::EngineStartButton)
        .op("EngineStopButton", &General::EngineStopButton)
        .op("EngineStopCo", &General::EngineStopCo)
        .op("HeadlightOnButton", &General::HeadlightOnButton)
        .op("HeadlightOfButton", &General::HeadlightOfButton)
        .op("HazardOnButton", &General::HazardOnButton)
        .op("HazaradOfButton", &General::HazaradOfButton)
        .op("RightIndicatorOnOfButton", &General::RightIndicatorOnOfButton)
        .op("LeftIndicatorOnOfButton", &General::LeftIndicatorOnOfButton)
        .op("HornOn", &General::HornOn);
}
HM_REGISTER_CLASS(General)
