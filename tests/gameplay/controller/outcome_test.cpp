/*
 * Follows a win from the saved progress and payment through the panels to the scene that is loaded
 * next, and tests the counter that animates the amounts. Calling UpdateSavedProgress tests the
 * record alone; setting _GameComplete and running a frame starts the whole sequence. Most wins set
 * "Tutorial" to 1 first, because without it the first win of level 1 takes another path.
 * Preferences outlast a scene load within a test, so repeated cases set "LeveL" and, where it
 * matters, "CASH" again.
 */
#include "controller_fixture.h"

#include "gameplay/controller/number_counter.h"
#include "gameplay/goals/final_collider_script.h"
#include "state/saved_progress.h"

namespace {
// The level-complete sequence takes about 7.5 seconds to its last step.
constexpr double kCompleteSequenceSeconds = 8;
}  // namespace

TEST_F(ControllerTest, WinUnlocksAndPaysByTheTable) {
    struct Case {
        int level, levelAfter, cash;
    };
    std::vector<Case> cases;
    // The expected cash comes from LevelWinCash itself, so this loop proves that a win pays what
    // the table says; the spot checks at the end pin the table's own numbers.
    for (int n = 1; n <= 33; ++n) cases.push_back({n, n + 1, LevelWinCash(n)});
    // Level 34 pays but has no following level, so "LeveL" stays. The numbers just outside the
    // range, 0 and 35, change nothing.
    cases.push_back({34, 34, 3000});
    cases.push_back({0, 0, 0});
    cases.push_back({35, 35, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // A balance that is not zero shows that the win adds to the cash instead of replacing it.
        hm::PreferenceStore::SetInt("CASH", 100);
        StartLevel(c.level);
        G().UpdateSavedProgress();
        EXPECT_EQ(hm::PreferenceStore::GetInt("LeveL"), c.levelAfter);
        EXPECT_EQ(hm::PreferenceStore::GetInt("CASH"), 100 + c.cash);
        // Counts a recorded win, which only levels 1 to 33 produce; level 34 is paid without being
        // counted.
        EXPECT_EQ(Field<int>(G(), "count"), c.level >= 1 && c.level <= 33 ? 1 : 0);
        if (c.level >= 1 && c.level <= 33) {
            EXPECT_TRUE(IsLevelCompleted(c.level));
        }
        EXPECT_TRUE(LogHas("Count0"));
        EXPECT_TRUE(LogHas("Pref before" + std::to_string(c.level)));
    }
    // Neither the last level's win nor the invalid 0 leaves a completion key behind.
    EXPECT_FALSE(hm::PreferenceStore::HasKey("LEVEL34"));
    EXPECT_FALSE(hm::PreferenceStore::HasKey("LEVEL00"));
    // The listed tiers: spot checks of the table's bands.
    EXPECT_EQ(LevelWinCash(6), 2500);
    EXPECT_EQ(LevelWinCash(21), 4000);
    EXPECT_EQ(LevelWinCash(25), 2500);
}

// Level 5's win advances "LeveL", so a second call finds it recorded; level 34's advances nothing,
// and only the guard on the payment keeps a second call from paying it again.
TEST_F(ControllerTest, WinIsRecordedOncePerSceneAndAgainOnAReplay) {
    // Marks level 5 as completed already, so even its first win here is a replay and must still
    // pay.
    hm::PreferenceStore::SetInt(LevelCompletionKey(5), 1);
    for (auto [level, levelAfter] : {std::pair{5, 6}, std::pair{34, 34}}) {
        SCOPED_TRACE(level);
        hm::PreferenceStore::SetInt("CASH", 0);
        StartLevel(level);
        G().UpdateSavedProgress();
        // By now "LeveL" is 6 after level 5, so a repeat that was not stopped could pay for a
        // level nobody played.
        G().UpdateSavedProgress();
        EXPECT_EQ(hm::PreferenceStore::GetInt("CASH"), LevelWinCash(level));
        EXPECT_EQ(hm::PreferenceStore::GetInt("LeveL"), levelAfter);
        // Puts "LeveL" back and loads a fresh scene, which may record the win again. The cash is
        // not reset, hence the doubled sum.
        StartLevel(level);
        G().UpdateSavedProgress();
        EXPECT_EQ(hm::PreferenceStore::GetInt("CASH"), 2 * LevelWinCash(level)) << "a replay pays again";
    }
    // The count is logged before it is raised, so Count1 comes from a second call within one
    // scene.
    EXPECT_TRUE(LogHas("Count1"));
}

TEST_F(ControllerTest, LevelCompletePanelCountsItsAmountsThenOffersItsButtons) {
    hm::PreferenceStore::SetInt("Tutorial", 1);
    hm::PreferenceStore::SetInt("CASH", 10000);
    StartLevel(7);
    General& g = G();
    // Raises the flag that General picks up in its next frame step.
    g._GameComplete = true;
    rt_->RunFrame();
    // Progress is written before any panel shows.
    EXPECT_EQ(hm::PreferenceStore::GetInt("LeveL"), 8);
    // 10000 + 2500 for level 7, written at once although the panel counts up to it later.
    EXPECT_EQ(hm::PreferenceStore::GetInt("CASH"), 12500);
    EXPECT_TRUE(g.CompleteGameSound->activeSelf());
    EXPECT_FALSE(g.gameCompletePanel->activeSelf());
    // The buttons come at the end of the sequence, after the amounts, so a shorter wait could miss
    // them.
    Seconds(kCompleteSequenceSeconds);
    EXPECT_TRUE(g.gameCompletePanel->activeSelf());
    EXPECT_EQ(g.EarningsOnCompleteLabel->text, "2,500");  // entry 7 of the rewards
    EXPECT_EQ(g.TotalEarnedRewardCompleteLabel->text, "12,500");
    EXPECT_TRUE(g.CompletePanelButtons->activeSelf());
    EXPECT_TRUE(g.RewardedButton->activeSelf());
    EXPECT_TRUE(g.CompletePanel_NextButton->activeSelf());
    EXPECT_FALSE(g.congratsPanel->activeSelf());
    EXPECT_FALSE(g.ModeCompleted_Panel->activeSelf());
    EXPECT_FLOAT_EQ(rt_->time().timeScale, 1);
}

TEST_F(ControllerTest, SecondLevelCongratulatesOnce) {
    hm::PreferenceStore::SetInt("Tutorial", 1);
    StartLevel(2);
    G()._GameComplete = true;
    rt_->RunFrame();
    EXPECT_TRUE(G().congratsPanel->activeSelf());
    EXPECT_EQ(hm::PreferenceStore::GetInt("Truck2"), 1);
    G().CongratsContinue();
    EXPECT_EQ(hm::PreferenceStore::GetInt("UnlockTruck2"), 1);
    EXPECT_EQ(hm::PreferenceStore::GetInt("GoToGarage"), 1);
    rt_->RunFrame();  // the load of the menu takes effect after this frame

    // The truck keys written by the first win are still in the store, so the same win in a new
    // scene must not congratulate again.
    StartLevel(2);
    G()._GameComplete = true;
    rt_->RunFrame();
    EXPECT_FALSE(G().congratsPanel->activeSelf());
}

TEST_F(ControllerTest, LastLevelOfAModeShowsTheModePanelWithoutNext) {
    hm::PreferenceStore::SetInt("Tutorial", 1);
    // Level 24 ends mode 1 and level 34 ends mode 2; level 23 is the ordinary case beside them.
    for (int level : {23, 24, 34}) {
        SCOPED_TRACE(level);
        StartLevel(level, level <= 24 ? 1 : 2);
        G()._GameComplete = true;
        rt_->RunFrame();
        const bool last = level != 23;
        EXPECT_EQ(G().ModeCompleted_Panel->activeSelf(), last);
        EXPECT_EQ(G().CompletePanel_NextButton->activeSelf(), !last);
    }
}

// Relies on "Tutorial" not being set. The progress and cash are saved as for other wins; only the
// panel and its counters are skipped, so the label stays at 0.
TEST_F(ControllerTest, FirstWinOfLevelOneGoesToTheTutorialScreenInstead) {
    StartLevel(1);
    General& g = G();
    g._GameComplete = true;
    rt_->RunFrame();
    Seconds(kCompleteSequenceSeconds);
    EXPECT_TRUE(Played("TutorialCompleted"));
    EXPECT_FALSE(g.gameCompletePanel->activeSelf());
    EXPECT_FALSE(g.CompletePanelButtons->activeSelf());
    EXPECT_EQ(g.EarningsOnCompleteLabel->text, "0");
    EXPECT_TRUE(IsLevelCompleted(1));
    EXPECT_EQ(hm::PreferenceStore::GetInt("LeveL"), 2);
    EXPECT_EQ(hm::PreferenceStore::GetInt("CASH"), 2000);
}

TEST_F(ControllerTest, RestartAfterAWinReplaysTheLevelJustWon) {
    hm::PreferenceStore::SetInt("Tutorial", 1);
    // The win moves 5 to 6 and 33 to 34 but leaves 34 where it is, so a restart that simply took
    // one off would replay level 33 after level 34.
    for (int level : {5, 33, 34}) {
        SCOPED_TRACE(level);
        StartLevel(level, level <= 24 ? 1 : 2);
        G()._GameComplete = true;
        rt_->RunFrame();
        G().RestartCompletePanelButton();
        EXPECT_EQ(hm::PreferenceStore::GetInt("LeveL"), level);
        Frames(2);  // the reload after this frame, the new scene's start in the next
        EXPECT_TRUE(G().Levels[static_cast<size_t>(level - 1)]->activeSelf());
    }
}

TEST_F(ControllerTest, NextPlaysTheFollowingLevel) {
    hm::PreferenceStore::SetInt("Tutorial", 1);
    StartLevel(5);
    G()._GameComplete = true;
    rt_->RunFrame();
    G().NextButton();
    Frames(2);
    // Index 5 is level 6, the number the win has already stored; the button only has to reload the
    // scene.
    EXPECT_TRUE(G().Levels[5]->activeSelf());
    EXPECT_FALSE(Field<bool>(G(), "once"));
}

TEST_F(ControllerTest, ThePanelAndTheDoubleRewardShowTheSameEntry) {
    hm::PreferenceStore::SetInt("Tutorial", 1);
    struct Case {
        int level, entry;
    };
    // The entry equals the saved "LeveL" less one after the win: 6 gives 5, and 34 gives 33 for
    // both of the last two levels.
    for (Case c : {Case{5, 5}, Case{33, 33}, Case{34, 33}}) {
        SCOPED_TRACE(c.level);
        StartLevel(c.level, c.level <= 24 ? 1 : 2);
        // Marks the entry with its own amount, so the label can only match if it was read from
        // there.
        G().LevelsRewards[static_cast<size_t>(c.entry)] = 7777;
        G()._GameComplete = true;
        rt_->RunFrame();
        EXPECT_EQ(G().ShownRewardEntry(), c.entry);
        Seconds(3.5);
        EXPECT_EQ(G().EarningsOnCompleteLabel->text, "7,777");
    }
    // The entry is worked out from the store on each call; 0 gives -1, which is no entry.
    hm::PreferenceStore::SetInt("LeveL", 0);
    EXPECT_EQ(G().ShownRewardEntry(), -1);
}

TEST_F(ControllerTest, WinOfANumberThatIsNoLevelStopsBeforeTheCounters) {
    hm::PreferenceStore::SetInt("Tutorial", 1);
    StartLevel(0);
    G()._GameComplete = true;
    rt_->RunFrame();
    // Waits for the full sequence, so that the missing buttons and amounts cannot be a matter of
    // timing.
    Seconds(kCompleteSequenceSeconds);
    EXPECT_TRUE(G().gameCompletePanel->activeSelf());
    EXPECT_FALSE(G().CompletePanelButtons->activeSelf());
    EXPECT_EQ(G().EarningsOnCompleteLabel->text, "0");
    EXPECT_EQ(hm::PreferenceStore::GetInt("CASH"), 0);
}

TEST_F(ControllerTest, EngineStopFillsOnlyWhileAFillingZoneHoldsTheTanker) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "in the zone" : "away from any zone");
        // Static, so a value left by the previous pass would survive the scene load.
        FinalColliderScript::_isFilling = false;
        StartLevel(3);
        auto* zone = hm::GameObject::Create("Station")->AddComponent<FinalColliderScript>();
        // Runs the new zone's first frame before its state is set, so that its start cannot
        // overwrite it.
        rt_->RunFrame();
        hm::ClassRegistry::Get().Of(*zone)->FindField("_isAttached")->set(zone, held);
        G().EngineStopButton();
        Seconds(0.3);
        EXPECT_EQ(FinalColliderScript::_isFilling, held);
        // The button is used up in both cases; only the filling depends on the zone.
        EXPECT_FALSE(G().EngineStop->activeSelf());
    }
    FinalColliderScript::_isFilling = false;
}

TEST_F(ControllerTest, MenuButtonReturnsToTheGarage) {
    StartLevel(3);
    G().MainMenuButton();
    EXPECT_EQ(hm::PreferenceStore::GetInt("GoToGarage"), 1);
    const hm::ClassInfo* menu = hm::ClassRegistry::Get().Find("MainMenuScript");
    // The static is checked only when the menu's class is registered.
    if (menu) {
        EXPECT_EQ(std::get<int>(menu->FindField("levelToLoad")->get(nullptr)), 1);
    }
}

// Adds a label and its counter to a running scene. The frame at the end of SetUp lets the counter
// start before a test gives it a value, and the label's own text shows whether the counter has
// touched it.
class CounterTest : public ControllerTest {
  protected:
    void SetUp() override {
        ControllerTest::SetUp();
        StartLevel(3);
        hm::GameObject* obj = hm::GameObject::Create("Counter");
        label = obj->AddComponent<hm::Text>();
        label->text = "scene text";
        counter = obj->AddComponent<NumberCounter>();
        rt_->RunFrame();
    }
    // Every text the label shows while the counter runs for `seconds`.
    std::vector<std::string> Watch(double seconds) {
        // Drops repeats in a row, so the size is the number of different texts shown. The list is
        // read after the loop, so `seconds` must be above zero.
        std::vector<std::string> seen;
        const double end = rt_->time().unscaledTime + seconds;
        while (rt_->time().unscaledTime < end) {
            if (seen.empty() || seen.back() != label->text) seen.push_back(label->text);
            rt_->RunFrame();
        }
        // The last frame may have changed the label after the loop's final look at it.
        if (seen.back() != label->text) seen.push_back(label->text);
        return seen;
    }
    hm::Text* label = nullptr;
    NumberCounter* counter = nullptr;
};

// The step is ceil(2000 / 30) = 67. Twenty-nine steps reach 1,943 and the thirtieth, which would
// give 2,010, stops at 2,000, which makes 30 texts. SetValue shows the first step itself.
TEST_F(CounterTest, CountsUpInStepsRoundedUpAndEndsOnTheValue) {
    counter->SetValue(2000);
    EXPECT_EQ(label->text, "67");
    const std::vector<std::string> seen = Watch(1.5);
    EXPECT_EQ(seen.back(), "2,000");
    EXPECT_EQ(seen.size(), 30u);
    EXPECT_EQ(seen[1], "134");
    EXPECT_EQ(counter->Value(), 2000);
}

TEST_F(CounterTest, CountsDownInStepsRoundedDown) {
    counter->SetValue(100);
    // Lets the upward count finish, so the next one starts from a settled 100.
    Watch(1.5);
    counter->SetValue(0);
    EXPECT_EQ(label->text, "96");  // step floor(-100 / 30) = -4
    EXPECT_EQ(Watch(1.5).back(), "0");
}

TEST_F(CounterTest, AskedForItsOwnValueItLeavesTheLabel) {
    // A new counter already holds 0, so there is nothing to count.
    counter->SetValue(0);
    Watch(0.5);
    EXPECT_EQ(label->text, "scene text");
}

// The value is the target as soon as it is assigned, so the second step is (6000 - 3000) / 30 =
// 100 whatever the label shows at that moment.
TEST_F(CounterTest, ANewValueWhileCountingStartsFromTheLastAssigned) {
    counter->SetValue(3000);
    Watch(0.2);
    counter->SetValue(6000);  // counts from 3000, not from the number on screen
    EXPECT_EQ(label->text, "3,100");
    EXPECT_EQ(Watch(1.5).back(), "6,000");
}

// A hidden object cannot run the count, so the final text is written directly and nothing about an
// inactive object may reach the log.
TEST_F(CounterTest, AHiddenLabelShowsTheNewValueAtOnce) {
    label->gameObject().SetActive(false);
    counter->SetValue(2500);
    EXPECT_EQ(label->text, "2,500");
    EXPECT_EQ(counter->Value(), 2500);
    EXPECT_FALSE(LogHas("inactive"));
}
