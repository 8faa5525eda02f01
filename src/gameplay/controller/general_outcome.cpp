// The end of a level attempt: the game-over and level-complete sequences, recording a win, and the
// buttons of the outcome panels.
#include "gameplay/controller/general.h"
#include "gameplay/controller/number_counter.h"
#include "gameplay/controller/outside.h"
#include "gameplay/controller/show_if_set.h"
#include "gameplay/controller/sound_manager.h"
#include "platform/app.h"
#include "platform/preference_store.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "state/saved_progress.h"
#include "state/scene_indices.h"

using hm::PreferenceStore;

namespace {
// The counter alone writes the text: without one the label stays unchanged, and a hidden label
// takes the value at once.
void CountTo(const hm::Ref<hm::Text>& label, int value) {
    if (!label) return;
    if (auto* counter = label->gameObject().GetComponent<NumberCounter>()) counter->SetValue(value);
}
}  // namespace

void General::HideDrivingHud() {
    SetShown(mainPanel, false);
    SetCanvasEnabled(driveCanvas, false);
    SetCanvasShown(driveCanvas, false);
    SetShown(Minimap, false);
}

hm::Task General::GameOverScreen() {
    // The street's hum stops under the game-over panel as under the level-complete one.
    SetShown(SoundSource, false);
    HideDrivingHud();
    co_await hm::WaitForSecondsRealtime(0.5f);
    // This wait follows game time, while the two around it run in real time whatever the time
    // scale.
    co_await hm::WaitForSeconds(1.5f);
    controller_outside::ShowInterstitial();
    co_await hm::WaitForSecondsRealtime(0.2f);
    SetShown(gameOverPanel, true);
    SetLabel(EarningsOnCompleteLabel, "0");
    SetLabel(TotalEarnedRewardOverLabel, std::to_string(PreferenceStore::GetInt("CASH")));
    // Frozen until a panel button reloads or leaves the scene.
    hm::Time::SetTimeScale(0);
}

hm::Task General::LevelCompleteScreen() {
    SetShown(CompleteGameSound, true);
    SetShown(SoundSource, false);
    HideDrivingHud();

    // Read before UpdateSavedProgress moves the preference on: after a win of level 1 the
    // preference holds 2, but the tutorial test below must still see 1.
    const int level = PreferenceStore::GetInt("LeveL");
    // Truck2 is set together with the panel, so winning level 2 again does not show it.
    if (level == 2 && PreferenceStore::GetInt("Truck2") == 0) {
        SetShown(congratsPanel, true);
        PreferenceStore::SetInt("Truck2", 1);
    }
    if (level == kLastCityLevel || level == kLevelCount) {
        SetShown(ModeCompleted_Panel, true);
        SetShown(CompletePanel_NextButton, false);
    }
    // Progress is written before any panel shows, so leaving the scene at any later moment keeps it.
    if (count == 0) UpdateSavedProgress();
    co_await hm::WaitForSecondsRealtime(0.5f);
    co_await hm::WaitForSecondsRealtime(0.2f);

    if (PreferenceStore::GetInt("Tutorial") != 1 && level == 1) {
        SoundManager* voice = SoundManager::Instance();
        if (voice->ObjectiveVoice) voice->ObjectiveVoice->PlayOneShot(voice->TutorialCompleted);
        controller_outside::ShowTutorialCompleteScreen();
        co_await hm::WaitForSeconds(2.2f);
    } else {
        SetShown(gameCompletePanel, true);
        co_await hm::WaitForSeconds(0.5f);
        const int entry = ShownRewardEntry();
        // A negative entry would turn into a huge index in the cast below.
        if (entry < 0) {
            hm::Debug::LogError("No reward entry to show for level " +
                                std::to_string(PreferenceStore::GetInt("LeveL")));
            co_return;
        }
        CountTo(EarningsOnCompleteLabel, LevelsRewards[static_cast<size_t>(entry)]);
        co_await hm::WaitForSeconds(2.0f);
        CountTo(TotalEarnedRewardCompleteLabel, PreferenceStore::GetInt("CASH"));
        co_await hm::WaitForSeconds(2.05f);
        SetShown(CompletePanelButtons, true);
        SetShown(RewardedButton, true);
        co_await hm::WaitForSeconds(2.2f);
    }
    controller_outside::ShowInterstitial();
}

// Two flags keep a win from counting twice: count closes the method once the level number has
// moved on, and twice guards the payment. With 2 stored, level 2 is marked completed, 3 is stored
// and LevelWinCash(2) is added. At kLevelCount the number and count stay as they are, so twice
// alone stops a second payment. Any number outside 1 to kLevelCount saves and pays nothing.
void General::UpdateSavedProgress() {
    hm::Debug::Log("Count" + std::to_string(count));
    if (count != 0) return;
    const int level = PreferenceStore::GetInt("LeveL");
    hm::Debug::Log("Pref before" + std::to_string(level));
    if (level >= 1 && level < kLevelCount) {
        PreferenceStore::SetInt(LevelCompletionKey(level), 1);
        PreferenceStore::SetInt("LeveL", level + 1);
        count = 1;
        if (level <= 3) hm::Debug::Log("Pref after" + std::to_string(level + 1));
    } else if (level != kLevelCount) {
        return;
    }
    if (!twice) {
        AddToBalance("CASH", LevelWinCash(level));
        twice = true;
    }
}

// Turns the stored level number into an index from 0, so 1 gives 0; a stored 0 or a number past
// the end of the list gives -1.
int General::ShownRewardEntry() const {
    const int entry = PreferenceStore::GetInt("LeveL") - 1;
    if (entry < 0 || static_cast<size_t>(entry) >= LevelsRewards.size()) return -1;
    return entry;
}

void General::FreeCashButton() {
    SetShown(freeCashPanel, true);
}
void General::CloseFreeCashButton() {
    SetShown(freeCashPanel, false);
}

void General::CloseWeldoneButton() {
    SetShown(welDonePanel, false);
    SetCanvasShown(Instance()->driveCanvas, true);
}

void General::adcash() {
    controller_outside::ShowRewardedCash();
}
void General::addamage() {
    controller_outside::ShowRewardedRepair();
}

// The banner makes way for the video; OnDoubleRewardCancle, passed on as the no-video handler,
// brings it back.
void General::ViewVideoAdForDoubleReward() {
    controller_outside::HideOrShowCurrentBanner(false);
    controller_outside::ShowRewardedDoubleReward(*this);
}

void General::OnDoubleRewardCancle() {
    controller_outside::HideOrShowCurrentBanner(true);
}

void General::rewarded_general() {}

// The preference store carries both flags over the scene change, so they are written before the
// load.
void General::CongratsContinue() {
    PreferenceStore::SetInt("UnlockTruck2", 1);
    PreferenceStore::SetInt("GoToGarage", 1);
    hm::SceneManager::LoadScene(kMenuSceneName);
}

void General::CloseCongratsPanel() {
    SetShown(congratsPanel, false);
}
