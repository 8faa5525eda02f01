/*
 * Runs the level screen: it turns stored level completions into lifted locks and per-mode progress
 * counters, copies those counters into the positions of the watch-a-video buttons, and hands a
 * chosen tile over to the loading scene. When the screen is enabled the three refresh steps run in
 * a fixed order, because each later step reads what the one before it wrote. The counters and the
 * chosen level travel through PreferenceStore, while the target scene goes through a static of
 * MainMenuScript.
 */
#include "menus/level_manager.h"

#include <stdexcept>
#include <utility>

#include "gameplay/controller/show_if_set.h"
#include "menus/ad_calls.h"
#include "menus/main_menu_script.h"
#include "menus/menu_helpers.h"
#include "menus/oil_tankar_selection_ui.h"
#include "platform/app.h"
#include "platform/preference_store.h"
#include "platform/scene.h"
#include "state/saved_progress.h"
#include "state/scene_indices.h"

hm::Ref<LevelManager> LevelManager::instance;
int LevelManager::LevelToLoad = 0;

namespace {
// The last level has no successor, so completing it lifts no lock and moves no counter: with 34
// levels the scan stops at 33.
constexpr int kLastLevelThatOpensAnother = kLevelCount - 1;

void ResetLevelManagerStatics() {
    LevelManager::instance = nullptr;
    LevelManager::LevelToLoad = 0;
}

// Expands to one registration per number: N = 0 registers "L1" bound to L<1>, and N = 34 registers
// "L35".
template <int... N>
void AddLevelTiles(hm::ClassBuilder<LevelManager>& c, std::integer_sequence<int, N...>) {
    (c.op("L" + std::to_string(N + 1), &LevelManager::L<N + 1>), ...);
}
}  // namespace
HM_RUN_RESET(ResetLevelManagerStatics)

LevelManager& LevelManager::Instance() {
    // The level panel can be hidden with its Awake still to come, so the search includes inactive
    // objects. Unlike MainMenuScript::Instance, this one throws instead of creating an object,
    // since a new one would have no panels or lock lists.
    if (instance) return *instance;
    if (auto* found = hm::FindObjectOfType<LevelManager>(true)) {
        instance = found;
        return *found;
    }
    throw std::logic_error("LevelManager: no level screen in the loaded scenes");
}

void LevelManager::Awake() {
    if (!instance) instance = this;
}

void LevelManager::OnEnable() {
    CheckLocks();
    Reward_video_button_check();
    reward_video_check();
}

void LevelManager::Start() {
    Reward_video_button_check();
}

void LevelManager::StartLevel(int tile) {
    SelectMissionButton();
    // The last tile, L35, starts level 34 like L34.
    hm::PreferenceStore::SetInt("LeveL", tile > kLevelCount ? kLevelCount : tile);
}

void LevelManager::SelectMissionButton() {
    MainMenuScript::Instance().PlayClick();
    if (menu_ads::AdManagerExists()) menu_ads::HideBanner();
    MainMenuScript::levelToLoad = kGameplayScene;
    // The load happens after this frame, so the tile's write of "LeveL" comes first.
    hm::SceneManager::LoadScene(kLoadingScene);
    SetShown(thisPanel, false);
}

void LevelManager::CheckLocks() {
    // Ascending, so each counter ends at the highest completed level of its range, gaps or not.
    for (int n = 1; n <= kLastLevelThatOpensAnother; ++n) {
        if (!IsLevelCompleted(n)) continue;
        // Completing level n opens level n + 1: level 3 lifts entry 2, which covers tile 4. Locks
        // are lifted here and never put back.
        SetShown(hm::At(LevelLocked, n - 1), false);
        // Mode 2 counts from its own first level: level 24 stores 24 for mode 1, level 25 stores 1
        // for mode 2. With nothing completed in a range, its stored counter stays as it was.
        if (n <= kLastCityLevel)
            hm::PreferenceStore::SetInt("level_unlocked", n);
        else
            hm::PreferenceStore::SetInt("level_unlocked2", n - kLastCityLevel);
    }
}

void LevelManager::Reward_video_button_check() {
    // With level 3 the highest completed, position 3 is stored, and it stands on level 5, the
    // first one still locked.
    hm::PreferenceStore::SetInt("watch_video_buttons_mode_1", hm::PreferenceStore::GetInt("level_unlocked"));
    hm::PreferenceStore::SetInt("watch_video_buttons_mode_2", hm::PreferenceStore::GetInt("level_unlocked2"));
}

void LevelManager::reward_video_check() {
    // One button per list is shown; only the one inside the visible mode's tiles can be seen.
    ShowOnly(watchVideoButtons_Mode1, hm::PreferenceStore::GetInt("watch_video_buttons_mode_1"));
    ShowOnly(watchVideoButtons_Mode2, hm::PreferenceStore::GetInt("watch_video_buttons_mode_2"));
}

void LevelManager::BackToTruck() {
    MainMenuScript& menu = MainMenuScript::Instance();
    menu.PlayClick();
    SetShown(thisPanel, false);
    SetShown(ModesSelectionPanel, false);
    SetShown(truckPanel, true);
    // The garage shows what it showed when it was left.
    OilTankarSelectionUI::SwitchOn(truckPanel, false);
    menu.ShowGarageMusic();
}

void LevelManager::BackToModesSelection() {
    MainMenuScript::Instance().PlayClick();
    SetShown(thisPanel, false);
    SetShown(ModesSelectionPanel, true);
    SetShown(truckPanel, false);
    OilTankarSelectionUI::SwitchOn(truckPanel, false);
}

void LevelManager::Reflect(hm::ClassBuilder<LevelManager>& c) {
    c.field(HM_NAME(LevelManager, instance))
        .field(HM_NAME(LevelManager, thisPanel))
        .field(HM_NAME(LevelManager, ModesSelectionPanel))
        .field(HM_NAME(LevelManager, truckPanel))
        .field(HM_NAME(LevelManager, LevelLocked))
        .field(HM_NAME(LevelManager, watchVideoButtons_Mode1))
        .field(HM_NAME(LevelManager, watchVideoButtons_Mode2))
        .field(HM_NAME(LevelManager, i))
        .field(HM_NAME(LevelManager, LevelToLoad));
    // One more tile than there are levels; StartLevel brings the extra one back into range.
    AddLevelTiles(c, std::make_integer_sequence<int, kLevelCount + 1>{});
    c.op(HM_NAME(LevelManager, SelectMissionButton))
        .op(HM_NAME(LevelManager, CheckLocks))
        .op(HM_NAME(LevelManager, Reward_video_button_check))
        .op(HM_NAME(LevelManager, reward_video_check))
        .op(HM_NAME(LevelManager, BackToTruck))
        .op(HM_NAME(LevelManager, BackToModesSelection));
}
HM_REGISTER_CLASS(LevelManager)
