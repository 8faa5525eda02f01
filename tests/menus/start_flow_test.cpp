// The start scene's consent wait and hand-over, the loading scenes, the graphics quality rules and
// the run-wide statics.
#include "menu_fixture.h"
#include "menus/main_menu_script.h"
#include "menus/mode_selection.h"
#include "platform/app.h"
#include "platform/time.h"
#include "state/loading_script.h"
#include "state/splash_script.h"

namespace {
// Follows the app from its start scene through the loading scenes, counting frames to check the
// timed waits, and checks what a launch resets and what it keeps. The fixture has already launched
// the app, but the start scene's start-up work happens in the first frame after that. Tests
// therefore set switches, stored values or device figures first, launch again where needed, and
// only then run frames. The scene numbers below are the indices the runtime loads by.
constexpr int kStart = 0, kMenu = 1, kGameplay = 2, kLoading = 3;

// The parameter is the name of the consent button's operation.
class StartFlow : public MenuTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StartFlow, ConsentWaitsForAnAnswerThenTheMenuFollowsFiveSecondsLater) {
    Frames(1);
    ASSERT_TRUE(Live<SplashScript>().Consent->activeSelf());
    Seconds(30);  // no time limit on the answer
    EXPECT_EQ(hm::SceneManager::ActiveSceneIndex(), kStart);

    hm::CallOperation(Live<SplashScript>(), GetParam());
    // Both buttons store 1, so the key records that the question was answered, not which answer
    // was given.
    EXPECT_EQ(Int("Consent"), 1);
    EXPECT_FALSE(Live<SplashScript>().Consent->activeSelf());
    const long long answered = rt_.time().frameCount;
    ASSERT_TRUE(RunUntilScene(kMenu));
    // Five seconds of counted time at 30 frames a second, give or take the frame the timer ends in.
    EXPECT_NEAR(static_cast<double>(rt_.time().frameCount - answered), 151, 2);
}
INSTANTIATE_TEST_SUITE_P(YesAndNoAlike, StartFlow, ::testing::Values("Yes", "No"));

TEST_F(MenuTest, AnsweredConsentIsNotAskedAgainAndTheMenuOpensAfterFiveSeconds) {
    hm::PreferenceStore::SetInt("Consent", 1);
    rt_.Launch();
    Frames(1);
    EXPECT_FALSE(Live<SplashScript>().Consent->activeSelf());
    // At 30 frames a second this is 147 frames, 148 with the one above, just short of the 150 that
    // make five seconds. The 6 frames below bring it to 154.
    Seconds(4.9);
    EXPECT_EQ(hm::SceneManager::ActiveSceneIndex(), kStart);
    Seconds(0.2);
    EXPECT_EQ(hm::SceneManager::ActiveSceneIndex(), kMenu);
}

TEST_F(MenuTest, TestLevelsSwitchMarksEveryLevelCompletedAndSwitchedOffClearsNothing) {
    // Must be set before the first frame, in which the start scene acts on it.
    Live<SplashScript>().testLevels = true;
    Frames(1);
    EXPECT_EQ(Int("LEVEL01"), 1);
    // Levels 9 and 10 check the two-digit key: a single digit gets a leading zero, while 10 and
    // above do not.
    EXPECT_EQ(Int("LEVEL09"), 1);
    EXPECT_EQ(Int("LEVEL10"), 1);
    EXPECT_EQ(Int("LEVEL34"), 1);
    // The switch is not set again after this launch, so the last check shows that the stored
    // levels outlast it.
    rt_.Launch();
    Frames(1);
    EXPECT_EQ(Int("LEVEL34"), 1);
}

TEST_F(MenuTest, LoadingSceneStartsTheClockAgainAndLoadsTheSceneToLoad) {
    MainMenuScript::levelToLoad = kGameplay;
    hm::Time::SetTimeScale(0);  // as a game-over panel leaves it
    Load(kLoading);
    EXPECT_FLOAT_EQ(hm::Time::timeScale(), 1);
    // 144 frames, plus the one Load runs, stay under five seconds. The 20 allowed below then end
    // the wait by about 5.5 seconds.
    Seconds(4.8);
    EXPECT_EQ(hm::SceneManager::ActiveSceneIndex(), kLoading);
    ASSERT_TRUE(RunUntilScene(kGameplay, 20));
}

TEST_F(MenuTest, LoadingSceneWithNothingToLoadGoesBackToTheStartScene) {
    // A launch leaves levelToLoad at 0, which is also the start scene's index, so having nothing
    // to load leads there.
    Load(kLoading);
    ASSERT_TRUE(RunUntilScene(kStart, 200));
}

TEST_F(MenuTest, SecondLoaderHandsOverToSceneFiveWithTheSceneToLoadAsMode) {
    constexpr int kHost = 40;
    hm::runtime::RegisterScene(kHost, "SecondLoaderHost",
                               [] { hm::GameObject::Create("Loader")->AddComponent<loading2>(); });
    // Here the number picks how scene 5 is loaded, not which scene. Scene 5 is added beside the
    // host, so the host stays the active scene.
    MainMenuScript::levelToLoad = 1;  // additive
    Load(kHost);
    Seconds(5.2);
    auto scenes = rt_.loadedScenes();
    EXPECT_EQ(hm::SceneManager::ActiveSceneIndex(), kHost);
    EXPECT_TRUE(std::any_of(scenes.begin(), scenes.end(), [](auto* s) { return s->index == 5; }));
}

// A memory size of -1 means the device reported none, while 0 counts as a reported size and falls
// under the low rule. The last two fields are the expected results.
struct QualityCase {
    int graphicsMB, systemMB, preset, textureLimit;
};
class QualityRules : public MenuTest, public ::testing::WithParamInterface<QualityCase> {};

// Up to 256 MB of graphics or 1024 MB of system memory gives preset 0, up to 512 or 2048 gives
// preset 2, and more gives preset 5. With 1024 and 1500, the system size still meets the middle
// rule, so the result is 2.
TEST_P(QualityRules, PresetFollowsMemoryInRuleOrder) {
    const QualityCase c = GetParam();
    rt_.device().graphicsMemoryMB = c.graphicsMB;
    rt_.device().systemMemoryMB = c.systemMB;
    rt_.Launch();
    // None of the rules yields preset 3, so finding it afterwards proves that no rule was applied.
    rt_.SetQualityPreset(3);  // what the platform chose; the rules run when the start scene starts
    rt_.SetTextureLimit(1);
    Frames(1);
    EXPECT_EQ(hm::QualitySettings::preset(), c.preset);
    EXPECT_EQ(hm::QualitySettings::textureLimit(), c.textureLimit);
}
INSTANTIATE_TEST_SUITE_P(Boundaries, QualityRules,
                         ::testing::Values(QualityCase{256, -1, 0, 2}, QualityCase{257, -1, 2, 1},
                                           QualityCase{512, -1, 2, 1}, QualityCase{513, -1, 5, 0},
                                           QualityCase{-1, 1024, 0, 2}, QualityCase{-1, 1025, 2, 1},
                                           QualityCase{-1, 2048, 2, 1}, QualityCase{-1, 2049, 5, 0},
                                           QualityCase{0, -1, 0, 2},
                                           // The low rule comes first: either size qualifies.
                                           QualityCase{200, 4096, 0, 2}, QualityCase{1024, 1500, 2, 1},
                                           // Nothing reported: the platform's choice stays.
                                           QualityCase{-1, -1, 3, 1}));

// These are statics that outlive a scene change, so only a launch resets them. The mode goes back
// to 1, not 0.
TEST_F(MenuTest, EveryLaunchPutsTheRunWideValuesBack) {
    ModeSelection::ModeSelected = 2;
    MainMenuScript::levelToLoad = 2;
    SplashScript::AppOpenShown = true;
    rt_.Launch();
    EXPECT_EQ(ModeSelection::ModeSelected, 1);
    EXPECT_EQ(MainMenuScript::levelToLoad, 0);
    EXPECT_FALSE(SplashScript::AppOpenShown);
}

TEST_F(MenuTest, PrivacyPolicyButtonOpensTheBuildSetting) {
    Frames(1);
    hm::CallOperation(Live<SplashScript>(), "PP");
    ASSERT_EQ(rt_.device().openedUrls.size(), 1u);
    EXPECT_EQ(rt_.device().openedUrls.back(), HAULMARK_PRIVACY_POLICY_URL);
}

}  // namespace

namespace {
class SceneBuild : public MenuTest, public ::testing::WithParamInterface<int> {};

TEST_P(SceneBuild, BuildsWithEveryButtonWiredToAnExistingOperation) {
    Load(GetParam());
    // Unknown operations are named while building; a fault in a start-up callback logs "... failed".
    Frames(2);
    // Only error lines with one of these two texts fail the test; other logged errors are let
    // through.
    for (auto& line : rt_.logLines())
        EXPECT_FALSE(line.error && (line.text.find("unknown operation") != std::string::npos ||
                                    line.text.find(" failed") != std::string::npos))
            << line.text;
}
INSTANTIATE_TEST_SUITE_P(MenuScenesAndTutorial, SceneBuild, ::testing::Values(0, 1, 2, 3, 5));
}  // namespace
