// Mode and level selection: the lock scan, the video buttons and their unlock, the tiles' hand-over
// and the back buttons.
#include "menu_fixture.h"
#include "menus/level_manager.h"
#include "menus/main_menu_script.h"
#include "menus/mode_selection.h"
#include "menus/oil_tankar_selection_ui.h"
#include "state/saved_progress.h"

namespace {
// Scene indexes: Load takes kMenu, and a pressed level tile must end in kLoading.
constexpr int kMenu = 1, kLoading = 3;

class LevelSelect : public MenuTest {
  protected:
    void SetUp() override { Load(kMenu); }
    LevelManager& Levels() { return LevelManager::Instance(); }
    // Looked up again at each call, and Live throws when the loaded scene holds no such component,
    // so a test stops with an error and not on a null pointer.
    ModeSelection& Modes() { return Live<ModeSelection>(); }
    // Open means the lock overlay over the level's tile is hidden; level 1 has none.
    bool Open(int level) { return level == 1 || !Levels().LevelLocked.at(level - 2)->activeSelf(); }
    // Collects the levels in ascending order, so a result can be compared directly with a literal
    // list such as {1, 2, 10}.
    std::vector<int> OpenLevels() {
        std::vector<int> open;
        for (int level = 1; level <= kLevelCount; ++level)
            if (Open(level)) open.push_back(level);
        return open;
    }
    // Returns the position of the active button, or -1 when none is shown. A second active button
    // fails the test but does not stop the loop, so the last one found is then returned.
    int ShownVideoButton(std::vector<hm::Ref<hm::GameObject>>& list) {
        int shown = -1;
        for (size_t m = 0; m < list.size(); ++m)
            if (list[m]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "more than one video button shown";
                shown = static_cast<int>(m);
            }
        return shown;
    }
    // Only writes the stored keys. The locks on screen follow at the next scan, so call this
    // before the operation that triggers one.
    void Complete(std::initializer_list<int> levels) {
        for (int level : levels) hm::PreferenceStore::SetInt(LevelCompletionKey(level), 1);
    }
};

TEST_F(LevelSelect, TheSceneHoldsEveryLockAndVideoPosition) {
    // One lock for each of the levels 2 to 34, because level 1 has none. That is why Open looks at
    // index level - 2: level 2 is entry 0 and level 34 is entry 32.
    EXPECT_EQ(Levels().LevelLocked.size(), 33u);
    // The counters double as positions in these lists: the lock scan cases below reach 24 in mode
    // 1 and 9 in mode 2, which needs 25 and 10 entries.
    EXPECT_EQ(Levels().watchVideoButtons_Mode1.size(), 25u);
    EXPECT_EQ(Levels().watchVideoButtons_Mode2.size(), 10u);
}

TEST_F(LevelSelect, FreshInstallOpensOnlyLevelOneAndOffersBothFirstVideos) {
    // One mode button is enough for both modes: the scan it triggers refreshes both counters and
    // both lists of video buttons.
    hm::CallOperation(Modes(), "Mode1Button");
    EXPECT_EQ(OpenLevels(), std::vector<int>{1});
    EXPECT_EQ(Int("level_unlocked"), 0);
    EXPECT_EQ(Int("level_unlocked2"), 0);
    EXPECT_EQ(ShownVideoButton(Levels().watchVideoButtons_Mode1), 0);
    EXPECT_EQ(ShownVideoButton(Levels().watchVideoButtons_Mode2), 0);
    // Position 0 stands on level 2 in mode 1 and on level 26 in mode 2.
    EXPECT_EQ(Levels().watchVideoButtons_Mode1[0]->parent()->name(), "Level2");
    EXPECT_EQ(Levels().watchVideoButtons_Mode2[0]->parent()->name(), "Level26");
}

// The stored completions of one case and what the scan must make of them. counter1 is the highest
// completed level up to 24. counter2 counts the off-road levels from 25, so level 25 gives 1 and
// level 33 gives 9; level 34 adds nothing to it.
struct LockCase {
    const char* name;
    std::vector<int> completed;
    std::vector<int> open;
    int counter1, counter2;
};
class LockScan : public LevelSelect, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockScan, LocksAndCountersFollowTheCompletionKeys) {
    const LockCase& c = GetParam();
    // The keys go in before the mode button is pressed, since that press runs the scan that reads
    // them.
    for (int level : c.completed) hm::PreferenceStore::SetInt(LevelCompletionKey(level), 1);
    hm::CallOperation(Modes(), "Mode1Button");
    EXPECT_EQ(OpenLevels(), c.open);
    EXPECT_EQ(Int("level_unlocked"), c.counter1);
    EXPECT_EQ(Int("level_unlocked2"), c.counter2);
    // The video offer follows the counters.
    EXPECT_EQ(ShownVideoButton(Levels().watchVideoButtons_Mode1), c.counter1);
    EXPECT_EQ(ShownVideoButton(Levels().watchVideoButtons_Mode2), c.counter2);
}
// Each completed level opens only the one after it. In the first case level 1 opens 2 and level 9
// opens 10, while 3 to 9 stay locked although the counter is 9. In the last case 33 opens 34, and
// 34 has no successor.
INSTANTIATE_TEST_SUITE_P(Keys, LockScan,
                         ::testing::Values(
                             // The counter follows the highest completed level, not the first gap.
                             LockCase{"Gap", {1, 9}, {1, 2, 10}, 9, 0},
                             LockCase{"LeadingZeroOnlyBelowTen", {9, 10}, {1, 10, 11}, 10, 0},
                             LockCase{"CityEndOpensOffRoad", {24}, {1, 25}, 24, 0},
                             LockCase{"FirstOffRoadLevel", {24, 25}, {1, 25, 26}, 24, 1},
                             LockCase{"LastLevelOpensNothing", {33, 34}, {1, 34}, 0, 9}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LevelSelect, OnlyAStoredOneCountsAsCompleted) {
    // A scan that accepted any non-zero value would open level 4 here.
    hm::PreferenceStore::SetInt("LEVEL03", 2);
    hm::CallOperation(Modes(), "Mode1Button");
    EXPECT_EQ(OpenLevels(), std::vector<int>{1});
}

TEST_F(LevelSelect, LocksNeverComeBackAndCountersNeverDrop) {
    Complete({5});
    hm::CallOperation(Modes(), "Mode1Button");
    // Takes the completion back after the first scan and then scans again. The tile of level 6
    // must stay open and the counter must stay at 5, so a scan may only add progress.
    hm::PreferenceStore::SetInt("LEVEL05", 0);
    hm::CallOperation(Levels(), "CheckLocks");
    EXPECT_TRUE(Open(6));
    EXPECT_EQ(Int("level_unlocked"), 5);
}

TEST_F(LevelSelect, ModeButtonsShowTheirTilesAndSetTheMode) {
    // Mode 2 goes first because a launch sets the mode to 1; pressing Mode1Button first could not
    // show that the button sets anything.
    hm::CallOperation(Modes(), "Mode2Button");
    EXPECT_EQ(ModeSelection::ModeSelected, 2);
    EXPECT_TRUE(Modes().Panel2->activeSelf());
    EXPECT_FALSE(Modes().Panel1->activeSelf());
    EXPECT_TRUE(Modes().LevelSelectionPanel->activeSelf());
    EXPECT_FALSE(Modes().ModesSelectionPanel->activeSelf());
    hm::CallOperation(Levels(), "BackToModesSelection");
    hm::CallOperation(Modes(), "Mode1Button");
    EXPECT_EQ(ModeSelection::ModeSelected, 1);
    EXPECT_TRUE(Modes().Panel1->activeSelf());
    EXPECT_FALSE(Modes().Panel2->activeSelf());
}

TEST_F(LevelSelect, CityVideoUnlockCompletesThePreviousLevelAndOpensTheTile) {
    hm::CallOperation(Modes(), "Mode1Button");
    // The index names the level that the video will complete, not the tile it opens: 9 completes
    // level 9 and so opens level 10.
    hm::CallOperation(MainMenuScript::Instance(), "LevelUnlock", 9);
    EXPECT_EQ(Levels().i, 9);
    EXPECT_EQ(Int("watch_video_buttons_mode_1"), 9);
    EXPECT_EQ(Int("LEVEL09"), 0);  // nothing until the video is earned
    // Calls the reward step directly, as if the video had been watched to its end. It finds its
    // level through the index and mode kept by the LevelUnlock call before it.
    hm::CallOperation(MainMenuScript::Instance(), "_level_unlocked_rewarded");
    EXPECT_EQ(Int("LEVEL09"), 1);
    EXPECT_TRUE(Open(10));
    // Level 9 itself stays locked, because its tile depends on level 8, which has no completion
    // key.
    EXPECT_FALSE(Open(9));
    EXPECT_EQ(Int("level_unlocked"), 9);
    EXPECT_EQ(ShownVideoButton(Levels().watchVideoButtons_Mode1), 9);
    EXPECT_TRUE(MainMenuScript::Instance().blackScreen->activeSelf());
}

TEST_F(LevelSelect, OffRoadVideoUnlockWithIndexOneOpensLevel26AndLeaves25Locked) {
    hm::CallOperation(Modes(), "Mode2Button");
    // In mode 2 the index counts from the first off-road level: 1 stands for level 24 + 1 = 25.
    // Completing it opens level 26, while 25 still waits for level 24.
    hm::CallOperation(MainMenuScript::Instance(), "LevelUnlock", 1);
    EXPECT_EQ(Int("watch_video_buttons_mode_2"), 1);
    hm::CallOperation(MainMenuScript::Instance(), "_level_unlocked_rewarded");
    EXPECT_EQ(Int("LEVEL25"), 1);
    EXPECT_TRUE(Open(26));
    EXPECT_FALSE(Open(25));
    EXPECT_EQ(Int("level_unlocked2"), 1);
    EXPECT_TRUE(Logged("LEVEL25"));
    EXPECT_EQ(ShownVideoButton(Levels().watchVideoButtons_Mode2), 1);
}

TEST_F(LevelSelect, UnearnedVideoLeavesOnlyTheButtonKeyWhichTheNextShowRewrites) {
    hm::CallOperation(Modes(), "Mode1Button");
    hm::CallOperation(MainMenuScript::Instance(), "LevelUnlock", 4);
    EXPECT_EQ(Int("watch_video_buttons_mode_1"), 4);
    hm::CallOperation(Levels(), "BackToModesSelection");
    hm::CallOperation(Modes(), "Mode1Button");
    // Showing the levels again stores the position of the button now on offer. Nothing was earned,
    // so that is 0 again and the pending 4 is gone.
    EXPECT_EQ(Int("watch_video_buttons_mode_1"), 0);
    EXPECT_EQ(OpenLevels(), std::vector<int>{1});
}

// A tile's operation and the level number it must store under "LeveL".
struct TileCase {
    const char* op;
    int level;
};
class LevelTiles : public LevelSelect, public ::testing::WithParamInterface<TileCase> {};

TEST_P(LevelTiles, TileStoresTheLevelAndHandsOverToTheLoadingScene) {
    hm::CallOperation(Modes(), "Mode1Button");
    hm::CallOperation(Levels(), GetParam().op);
    EXPECT_EQ(Int("LeveL"), GetParam().level);
    // 2 is the gameplay scene. The tile does not load it directly: it leaves the number here for
    // the loading scene to pick up.
    EXPECT_EQ(MainMenuScript::levelToLoad, 2);
    EXPECT_TRUE(Played("ButtonClick"));
    // The scene change takes effect after a frame, so the active scene may only be checked once
    // one has run.
    Frames(1);
    EXPECT_EQ(hm::SceneManager::ActiveSceneIndex(), kLoading);
}
// The expected level is given separately from the operation name because the two can differ: L35
// stores 34, the same as L34.
INSTANTIATE_TEST_SUITE_P(Tiles, LevelTiles,
                         ::testing::Values(TileCase{"L1", 1}, TileCase{"L10", 10}, TileCase{"L25", 25},
                                           TileCase{"L34", 34}, TileCase{"L35", 34}));

TEST_F(LevelSelect, BackToTheGarageAndPlayAgainKeepsTheMode) {
    MainMenuScript& menu = MainMenuScript::Instance();
    hm::CallOperation(menu, "PlayButton");
    // Gives the garage panel a frame to start before its button is used.
    Frames(1);
    auto* garage = menu.truckPanel->GetComponent<OilTankarSelectionUI>();
    hm::CallOperation(*garage, "SelectCarButton");
    hm::CallOperation(Modes(), "Mode2Button");
    hm::CallOperation(Levels(), "BackToTruck");
    EXPECT_TRUE(menu.truckPanel->activeSelf());
    // The panel comes back with its garage component switched off, so a visible panel does not
    // mean a running garage. SelectCarButton must still work in that state, as the second press
    // below shows.
    EXPECT_FALSE(garage->enabled());
    EXPECT_FALSE(Levels().thisPanel->activeSelf());
    EXPECT_TRUE(menu.TruckSelectionSound->activeSelf());
    EXPECT_FALSE(menu.LevelSelectionSound->activeSelf());
    hm::CallOperation(*garage, "SelectCarButton");
    EXPECT_TRUE(Modes().ModesSelectionPanel->activeSelf());
    // Neither the way back nor the second pass through the garage may reset the mode chosen
    // earlier.
    EXPECT_EQ(ModeSelection::ModeSelected, 2);
}

}  // namespace
