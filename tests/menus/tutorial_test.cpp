// The first-run tutorial in the gameplay scene.
#include "menus/tutorial.h"
#include "gameplay/controller/general.h"
#include "gameplay/controller/sound_manager.h"
#include "menu_fixture.h"

namespace {
constexpr int kGameplay = 2;

class TutorialPanels : public MenuTest {
  protected:
    // Stores the level before loading, because the gameplay scene reads it while it starts.
    void StartLevel(int level) {
        hm::PreferenceStore::SetInt("LeveL", level);
        Load(kGameplay);
    }
    Tutorial& T() { return Tutorial::Instance(); }
    General& G() { return *General::Instance(); }
    hm::AudioSource& Voice() { return *SoundManager::Instance()->ObjectiveVoice; }
    // Looks at the object's active state only. Whether the canvas component is enabled is a
    // separate switch, which the scene start test checks on its own.
    bool DrivingControlsShown() { return G().driveCanvas->gameObject().activeSelf(); }
};

TEST_F(TutorialPanels, FreshInstallOpensOnTheSpokenWelcomeWithEverythingElseHidden) {
    StartLevel(1);
    EXPECT_TRUE(T().TutorialPanel->activeSelf());
    EXPECT_TRUE(T().WelcomeScreen->activeSelf());
    EXPECT_FALSE(T().TutorialScreen->activeSelf());
    EXPECT_TRUE(Voice().isPlaying());
    // isPlaying only shows that some voice is running; the clip name shows that it is the welcome.
    EXPECT_TRUE(Played("Welcome"));
    EXPECT_FALSE(G().objectiveContaner->activeSelf());
}

TEST_F(TutorialPanels, SceneStartSwitchesTheDrivingControlsAndTheMinimapOff) {
    StartLevel(1);
    // A goal zone's frame step turns them on again while the tanker is outside it, so the start
    // step is looked at on its own.
    G().driveCanvas->SetEnabled(true);
    G().driveCanvas->gameObject().SetActive(true);
    G().Minimap->SetActive(true);
    // Calls the start step a second time by hand, after everything it should switch off has been
    // turned on. No frame runs before the checks, so nothing else can change the result.
    T().Start();
    EXPECT_FALSE(DrivingControlsShown());
    EXPECT_FALSE(G().driveCanvas->enabled());
    EXPECT_FALSE(G().Minimap->activeSelf());
}

TEST_F(TutorialPanels, StartStopsTheVoiceAtOnceAndTapLeadsToTheObjective) {
    StartLevel(1);
    hm::CallOperation(T(), "StartTutorialButton");
    // Checked without running a frame, so the press itself has to stop the voice.
    EXPECT_FALSE(Voice().isPlaying());
    EXPECT_FALSE(T().WelcomeScreen->activeSelf());
    EXPECT_TRUE(T().TutorialScreen->activeSelf());
    hm::CallOperation(T(), "TapToContinueButton");
    EXPECT_FALSE(T().TutorialScreen->activeSelf());
    EXPECT_FALSE(T().TutorialPanel->activeSelf());
    EXPECT_TRUE(G().objectiveContaner->activeSelf());
    // The tap leads only as far as the objective; driving controls and minimap stay hidden behind
    // it.
    EXPECT_FALSE(DrivingControlsShown());
    EXPECT_FALSE(G().Minimap->activeSelf());
}

TEST_F(TutorialPanels, UntilFinishedEveryStartOpensTheWelcomeWhateverTheLevel) {
    StartLevel(1);
    // Loads the level again without finishing the tutorial. Nothing has stored the "Tutorial" key,
    // so the welcome must return, also on level 7 below.
    StartLevel(1);
    EXPECT_TRUE(T().WelcomeScreen->activeSelf());
    StartLevel(7);
    EXPECT_TRUE(T().WelcomeScreen->activeSelf());
}

class TutorialDone : public TutorialPanels, public ::testing::WithParamInterface<int> {};

// What counts is that the key exists, not what it holds: a stored 0 skips the tutorial just as 1
// does.
TEST_P(TutorialDone, AStoredKeyOfAnyValueOpensStraightOnTheObjective) {
    hm::PreferenceStore::SetInt("Tutorial", GetParam());
    StartLevel(1);
    EXPECT_FALSE(T().TutorialPanel->activeSelf());
    EXPECT_FALSE(T().WelcomeScreen->activeSelf());
    EXPECT_FALSE(T().CompleteScreen->activeSelf());
    EXPECT_TRUE(G().objectiveContaner->activeSelf());
    EXPECT_FALSE(Played("Welcome"));
}
INSTANTIATE_TEST_SUITE_P(Values, TutorialDone, ::testing::Values(1, 0));

TEST_F(TutorialPanels, ContinueRecordsTheTutorialAndReplaysTheSceneOnTheNextLevel) {
    StartLevel(1);
    hm::PreferenceStore::SetInt("LeveL", 2);  // the first win has advanced it
    // Puts the completion screen up by hand in place of a played level, so that ContinueButton has
    // something to close.
    T().TutorialPanel->SetActive(true);
    T().CompleteScreen->SetActive(true);
    hm::CallOperation(T(), "ContinueButton");
    EXPECT_EQ(Int("Tutorial"), 1);
    EXPECT_FALSE(T().CompleteScreen->activeSelf());
    EXPECT_FALSE(T().TutorialPanel->activeSelf());
    EXPECT_TRUE(DrivingControlsShown());
    EXPECT_TRUE(G().Minimap->activeSelf());
    // The reload happens after the first frame, and the second lets the new scene run its start.
    Frames(2);
    EXPECT_EQ(hm::SceneManager::ActiveSceneIndex(), kGameplay);
    // T() has to be called again here, because the tutorial object from before the reload is no
    // longer the current one.
    EXPECT_FALSE(T().TutorialPanel->activeSelf());
    // The list counts from 0, so entry 1 is level 2, the level stored above.
    EXPECT_TRUE(G().Levels[1]->activeSelf());
}

}  // namespace
