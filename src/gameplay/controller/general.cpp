/*
 * Runs a level from scene start to exit. Start resets the HUD and the global audio and time
 * settings, places the tanker for the stored level and starts the minimap route a second later.
 * Update then polls the sliders, health bar, level timer, controls and outcome requests every
 * frame. An outcome is requested by setting _GameOver or _GameComplete, and Update starts the
 * matching sequence, guarded by once. The level number lives in the preference store and the
 * tanker's health in a static, so both survive the scene loads behind the Restart and Next
 * buttons.
 */
#include "gameplay/controller/general.h"

#include <cmath>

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
// once2 is static, so it outlives the controller when a scene loads. LeaveLevel clears it on the
// way out of a level, and this hook clears it for a new run.
void ResetRunStatics() {
    General::once2 = false;
}
HM_RUN_RESET(ResetRunStatics)

constexpr float kHealthBarHiddenAtOrBelow = 0.4f;
// Small but not zero, so scaled time still creeps forward while paused: one real second counts as
// a millisecond.
constexpr float kPausedTimeScale = 0.001f;

// Asking HasKey first keeps a stored 0 apart from a value never stored: a player who muted the
// sound gets 0 back, not the fallback of 0.5.
float StoredOr(const char* key, float fallback) {
    return PreferenceStore::HasKey(key) ? PreferenceStore::GetFloat(key) : fallback;
}

// The object is shown before its route starts. An empty reference, or an object without a
// RouteGuide, starts no route.
void ShowRoute(const hm::Ref<hm::GameObject>& routeObject) {
    SetShown(routeObject, true);
    if (!routeObject) return;
    if (auto* route = routeObject->GetComponent<hm::RouteGuide>()) route->StartRoute();
}
}  // namespace

// The minimap draws the world's streets at once, whether or not the route shows yet.
void General::ShowStreetsOnMinimap(const hm::Ref<hm::GameObject>& routeObject) {
    auto* map = Minimap ? Minimap->GetComponent<hm::MinimapDisplay>() : nullptr;
    auto* route = routeObject ? routeObject->GetComponent<hm::RouteGuide>() : nullptr;
    if (map && route) map->roads = route->graph;
}

General* General::Existing() {
    return FindOrRegister(instance);
}
General* General::Instance() {
    return FindOrCreate(instance, "General");
}

void General::Awake() {
    // The first controller to wake keeps the registration; a later one does not displace it.
    if (!instance) instance = this;
}

void General::OnDestroy() {
    // Only the registered controller clears the reference, so destroying a duplicate, or an old
    // controller after a new one has registered, leaves the live one in place.
    if (instance.get() == this) instance = nullptr;
}

void General::Start() {
    SetShown(CompletePanelButtons, false);
    SetShown(RewardedButton, false);

    hm::AudioListener::SetPause(false);
    // PauseButton changes the time scale globally and LeaveLevel does not restore it, so this line
    // is what brings a level restarted from the pause panel back from 0.001 to full speed.
    hm::Time::SetTimeScale(1);
    // The level timer counts frames, so this rate also sets its length: 1 / 0.0001 is 10,000
    // frames, about 333 seconds at 30 frames per second. A higher rate would shorten the level.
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
    // The off handlers set the button looks and the tanker's lamps together, so the two agree from
    // the start.
    HeadlightOfButton();
    HazaradOfButton();

    // Update writes the slider values to the preferences every frame, so the stored values have to
    // go into the sliders first; otherwise the scene's own slider positions would overwrite them.
    if (VolumeSlider) VolumeSlider->SetValue(StoredOr("VOLUME", 0.5f));
    if (MusicSlider) MusicSlider->SetValue(StoredOr("MUSIC", 0.5f));

    // With no choice stored, scheme 1 becomes the default. Stored schemes count from 1 and
    // controller modes from 0, so scheme 1 goes with mode 0.
    if (!PreferenceStore::HasKey("Control")) {
        PreferenceStore::SetInt("Control", 1);
        hm::CarController::SetMobileController(0);
    }

    ShowModeObjects(controller_outside::ChosenMode());

    hm::CarController* car = hm::CarController::FindInScene();
    // Stays empty when the scene has no car; the engine controls check for that before they use
    // it.
    Player = car ? &car->gameObject() : nullptr;

    CheckOpenLevel();
    // The route starts after this wait, by which time CheckOpenLevel has already moved the tanker
    // to its start marker.
    StartCoroutine(LoadMaps(1.0f));
}

// Mode 2 takes the off-road streets and any other value the city ones. The environments, light and
// scanners are switched only for modes 1 and 2; another value leaves them as the scene has them.
void General::ShowModeObjects(int mode) {
    ShowStreetsOnMinimap(mode == 2 ? MiniMapsRoutesOffRoad : MiniMapRoutesCity);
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
    // Levels count from 1 and the lists from 0, so level 3 uses entry 2 of Levels and
    // TruckPosition. A number outside the range shows no level object, leaves the tanker where it
    // is and keeps the labels' text.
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
    // The mode is read after the wait, so the route shown follows the choice as it stands then.
    // One mode's route is hidden as the other's is started.
    const int mode = controller_outside::ChosenMode();
    if (mode == 1) {
        ShowRoute(MiniMapRoutesCity);
        SetShown(MiniMapsRoutesOffRoad, false);
    } else if (mode == 2) {
        SetShown(MiniMapRoutesCity, false);
        ShowRoute(MiniMapsRoutesOffRoad);
    }
}

// With the bar hidden, a plain "HEALTH" over nothing reads as a wreck: the caption warns instead,
// pulsing red twice a second on unscaled time so that it keeps pulsing in the pause menu.
void General::ShowHealthCaption(bool barShown) {
    if (!healthCaption) return;
    // The caption's own colour has to be saved before the first red tint, since the pulse writes
    // to the same field. The flag stops a later call from saving a tinted colour over it.
    if (!healthCaptionColorKept_) {
        healthCaptionColor_ = healthCaption->color;
        healthCaptionColorKept_ = true;
    }
    if (barShown) {
        healthCaption->color = healthCaptionColor_;
        return;
    }
    constexpr double kPulsesPerSecond = 2;
    // Maps the sine from -1..1 to 0..1. At 0.125 seconds the sine is 1, so pulse is 1 and the
    // colour {1, 0.3, 0.2, 1}; at 0.375 seconds pulse is 0 and the colour the darker {0.8, 0.1,
    // 0.08, 0.75}.
    const float pulse =
        0.5f + 0.5f * static_cast<float>(std::sin(hm::Time::unscaledTime() * kPulsesPerSecond * 6.283185307));
    healthCaption->color = {0.8f + 0.2f * pulse, 0.1f + 0.2f * pulse, 0.08f + 0.12f * pulse,
                            0.75f + 0.25f * pulse};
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
        // The bar hides at the limit itself: a fill of 0.4 is hidden, 0.41 is shown. It is hidden
        // by a scale of zero, so its object stays active and the fill goes on being read here.
        const bool shown = healthBar->fill() > kHealthBarHiddenAtOrBelow;
        const float s = shown ? 1.0f : 0.0f;
        healthBar->transform().localScale = {s, s, s};
        ShowHealthCaption(shown);
    }

    // The timer counts frames, not seconds: pausing (time scale 0.001) does not stop it.
    if (Timer)
        GamePlayTimer -= kTimerDrainPerFrame;
    else
        GamePlayTimer = 1;
    // The time-out is read back from the bar's fill, so without a bar the timer can run down but
    // does not end the level.
    if (GamePlayTimerBar) {
        GamePlayTimerBar->SetFill(GamePlayTimer);
        if (GamePlayTimerBar->fill() <= 0) {
            // The fill stays at zero on later frames, so this block runs again each time;
            // alreadyPlayed keeps the sound to one playing, and once keeps the repeated request
            // from starting a second sequence.
            if (!alreadyPlayed && audioSource) audioSource->PlayOneShot(Over);
            alreadyPlayed = true;
            _GameOver = true;
        }
    }

    // Reapplied every frame from the stored preference, so a newly chosen scheme needs no
    // notification to reach the buttons.
    ApplyControlScheme();
    ApplyEngineStart();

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
        // The request is cleared even if no sequence was started, so a win that arrives after the
        // game-over sequence has begun is dropped, not kept for later.
        _GameComplete = false;
    }

    ApplyIndicators();
}

// Timer starts false and ContinueButton sets it, so !Timer covers the objective panel; once covers
// the outcome sequences and once2 the repair offer.
bool General::PanelHoldsTheHud() const {
    const bool paused = pausePanel && pausePanel->activeSelf();
    return !Timer || paused || once || once2;
}

void General::ContinueButton() {
    SetShown(SoundSource, true);
    SetShown(mainPanel, true);
    SetShown(objectiveContaner, false);
    SetShown(mainContainer, true);
    SoundManager* voice = SoundManager::Instance();
    if (voice->ObjectiveVoice) voice->ObjectiveVoice->Stop();
    SetCanvasEnabled(driveCanvas, false);
    // From the next Update the level timer drains; until now Update has held it at 1, so reading
    // the objective costs no time.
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
    controller_outside::ShowInterstitial();
}

// Reverses PauseButton: audio and time scale are global settings and must both be restored here,
// since no scene load follows to reset them.
void General::ResumeButton() {
    hm::AudioListener::SetPause(false);
    SetShown(SoundSource, true);
    hm::Time::SetTimeScale(1);
    SetShown(pausePanel, false);
    SetShown(mainPanel, true);
    SetCanvasEnabled(driveCanvas, true);
    SetCanvasShown(driveCanvas, true);
    SetShown(Minimap, true);
    controller_outside::HideBanner();
}

void General::LeaveLevel(bool repairTanker) {
    hm::AudioListener::SetPause(false);
    // Health is static and a scene load does not reset it. A tanker at 0.6 starts the next level
    // at 0.6, while a restart or a return to the menu puts it back to 1.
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
    // The level has to be put back before this call, because CheckOpenLevel reads it in the
    // reloaded scene. Winning level 5 stores 6 and sets count to 1, so 5 is written back and
    // played again.
    RestartButton();
}

void General::NextButton() {
    LeaveLevel(false);
    // The next level uses the same scene: the win has already moved "LeveL" on, and CheckOpenLevel
    // sets up whatever level it finds there.
    hm::SceneManager::LoadScene(hm::SceneManager::ActiveSceneName());
}

void General::MainMenuButton() {
    LeaveLevel(true);
    controller_outside::SetSceneToLoad(kMenuScene);
    PreferenceStore::SetInt("GoToGarage", 1);
    hm::SceneManager::LoadScene(kMenuScene);
}

void General::MoreGames() {
    hm::Application::OpenURL(moreGamesLink);
}

namespace {
// Builds a getter for any clip member, giving the clip's name, or an empty string when no clip is
// assigned.
template <class T>
auto ClipName(hm::ClipRef T::*member) {
    return [member](T& t) { return t.*member ? (t.*member)->name : std::string(); };
}
}  // namespace

// Clips are exposed by name through ClipName. Private state such as once, twice and count is
// registered too, which works because Reflect is itself a member of the class.
void General::Reflect(hm::ClassBuilder<General>& c) {
    c.field(HM_NAME(General, instance))
        .field(HM_NAME(General, Environment1))
        .field(HM_NAME(General, Environment2))
        .field(HM_NAME(General, DirenctionalLight))
        .field(HM_NAME(General, SoundSource))
        .field(HM_NAME(General, CompleteGameSound))
        .property("Over", ClipName(&General::Over))
        .property("Complete", ClipName(&General::Complete))
        .field(HM_NAME(General, audioSource))
        .property("CrashSound", ClipName(&General::CrashSound))
        .field(HM_NAME(General, alreadyPlayed))
        .field(HM_NAME(General, FillNowButton))
        .field(HM_NAME(General, LevelNameText))
        .field(HM_NAME(General, Levels))
        .field(HM_NAME(General, LevelsRewards))
        .field(HM_NAME(General, TruckPosition))
        .field(HM_NAME(General, moreGamesLink))
        .field(HM_NAME(General, Player))
        .field(HM_NAME(General, BrakeButton))
        .field(HM_NAME(General, BrakeButtonPos))
        .field(HM_NAME(General, driveCanvas))
        .field(HM_NAME(General, Minimap))
        .field(HM_NAME(General, mainPanel))
        .field(HM_NAME(General, mainContainer))
        .field(HM_NAME(General, objectiveContaner))
        .field(HM_NAME(General, damageContaner))
        .field(HM_NAME(General, pausePanel))
        .field(HM_NAME(General, gameCompletePanel))
        .field(HM_NAME(General, gameOverPanel))
        .field(HM_NAME(General, freeCashPanel))
        .field(HM_NAME(General, welDonePanel))
        .field(HM_NAME(General, congratsPanel))
        .field(HM_NAME(General, ObjectiveLabel))
        .field(HM_NAME(General, twice))
        .field(HM_NAME(General, EarningsOnComplete))
        .field(HM_NAME(General, EarningsOnCompleteLabel))
        .field(HM_NAME(General, TotalEarnedRewardCompleteLabel))
        .field(HM_NAME(General, TotalEarnedRewardOverLabel))
        .field(HM_NAME(General, Timer))
        .field(HM_NAME(General, GamePlay))
        .field(HM_NAME(General, GamePlayTimer))
        .field(HM_NAME(General, GamePlayTimerBar))
        .field(HM_NAME(General, _GameComplete))
        .field(HM_NAME(General, _GameOver))
        .field(HM_NAME(General, once))
        .field(HM_NAME(General, VolumeSlider))
        .field(HM_NAME(General, Volume))
        .field(HM_NAME(General, Music))
        .field(HM_NAME(General, MusicSlider))
        .field(HM_NAME(General, MusicSource))
        .field(HM_NAME(General, TiltUnSelected))
        .field(HM_NAME(General, ButtonsUnSelected))
        .field(HM_NAME(General, SteeringUnSelected))
        .field(HM_NAME(General, TiltSelected))
        .field(HM_NAME(General, ButtonsSelected))
        .field(HM_NAME(General, SteeringSelected))
        .field(HM_NAME(General, once2))
        .field(HM_NAME(General, healthBar))
        .field(HM_NAME(General, EngineStart))
        .field(HM_NAME(General, EngineStop))
        .property("SoundToPlay", ClipName(&General::SoundToPlay))
        .field(HM_NAME(General, _horn))
        .field(HM_NAME(General, HeadlightSpriteOn))
        .field(HM_NAME(General, HeadlightSpriteOf))
        .field(HM_NAME(General, RightIndicatorSpriteOn))
        .field(HM_NAME(General, RightIndicatorSpriteOf))
        .field(HM_NAME(General, LeftIndicatorSpriteOn))
        .field(HM_NAME(General, LeftIndicatorSpriteOf))
        .field(HM_NAME(General, _LeftIndicator))
        .field(HM_NAME(General, _RightIndicator))
        .field(HM_NAME(General, HazardSpriteOn))
        .field(HM_NAME(General, HazardSpriteOf))
        .field(HM_NAME(General, count))
        .field(HM_NAME(General, MiniMapRoutesCity))
        .field(HM_NAME(General, MiniMapsRoutesOffRoad))
        .field(HM_NAME(General, Mode1_Scanner))
        .field(HM_NAME(General, Mode2_Scanner))
        .field(HM_NAME(General, CompletePanel_NextButton))
        .field(HM_NAME(General, ModeCompleted_Panel))
        .field(HM_NAME(General, RewardedButton))
        .field(HM_NAME(General, CompletePanelButtons))
        .property("ShownRewardEntry", [](General& g) { return g.ShownRewardEntry(); });

    // Sequences that return hm::Task, such as GameOverScreen, are registered in the same way as
    // the plain button handlers.
    c.op(HM_NAME(General, ContinueButton))
        .op(HM_NAME(General, PauseButton))
        .op(HM_NAME(General, ResumeButton))
        .op(HM_NAME(General, RestartButton))
        .op(HM_NAME(General, RestartFailButton))
        .op(HM_NAME(General, RestartCompletePanelButton))
        .op(HM_NAME(General, NextButton))
        .op(HM_NAME(General, MainMenuButton))
        .op(HM_NAME(General, Share))
        .op(HM_NAME(General, MoreGames))
        .op(HM_NAME(General, CheckOpenLevel))
        .op(HM_NAME(General, GameOverScreen))
        .op(HM_NAME(General, LevelCompleteScreen))
        .op(HM_NAME(General, UpdateSavedProgress))
        .op(HM_NAME(General, FreeCashButton))
        .op(HM_NAME(General, CloseFreeCashButton))
        .op(HM_NAME(General, adcash))
        .op(HM_NAME(General, CloseWeldoneButton))
        .op(HM_NAME(General, addamage))
        .op(HM_NAME(General, ViewVideoAdForDoubleReward))
        .op(HM_NAME(General, OnDoubleRewardCancle))
        .op(HM_NAME(General, rewarded_general))
        .op(HM_NAME(General, CongratsContinue))
        .op(HM_NAME(General, CloseCongratsPanel))
        .op(HM_NAME(General, ButtonsControl))
        .op(HM_NAME(General, TiltControl))
        .op(HM_NAME(General, SteerControl))
        .op(HM_NAME(General, EngineStartButton))
        .op(HM_NAME(General, EngineStopButton))
        .op(HM_NAME(General, EngineStopCo))
        .op(HM_NAME(General, HeadlightOnButton))
        .op(HM_NAME(General, HeadlightOfButton))
        .op(HM_NAME(General, HazardOnButton))
        .op(HM_NAME(General, HazaradOfButton))
        .op(HM_NAME(General, RightIndicatorOnOfButton))
        .op(HM_NAME(General, LeftIndicatorOnOfButton))
        .op(HM_NAME(General, HornOn));
}
HM_REGISTER_CLASS(General)
