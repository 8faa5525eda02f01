/*
 * Checks what the gameplay scene looks like after its first frame, given the stored level, mode,
 * tanker, control and volumes. The tests write preferences first and then call StartLevel, because
 * the setup reads them at scene start. Level n uses index n - 1 of the level objects and truck
 * positions. Several tests load more than one scene on the same runtime, where preferences, log
 * lines and static state carry over while scene objects are new.
 */
#include "controller_fixture.h"

#include <algorithm>

#include "gameplay/controller/tanker_selection_script.h"
#include "platform/audio.h"
#include "platform/minimap.h"
#include "platform/vehicle.h"

TEST_F(ControllerTest, ModeChoosesEnvironmentLightAndScanners) {
    struct Case {
        int mode;
        bool env1, env2, light, scanners1, scanners2;
        const char* log;
    };
    const Case cases[] = {
        {1, true, false, false, true, false, "Environment 1 Active & Directional light off"},
        {2, false, true, true, false, true, "Environment 2 Active & Directional light On"},
        {3, false, false, true, false, false, nullptr},  // as the scene left them
    };
    // Each case loads the scene afresh, so mode 3 shows the scene's own state and not what mode 2
    // left.
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        StartLevel(3, c.mode);
        General& g = G();
        EXPECT_EQ(g.Environment1->activeSelf(), c.env1);
        EXPECT_EQ(g.Environment2->activeSelf(), c.env2);
        EXPECT_EQ(g.DirenctionalLight->activeSelf(), c.light);
        // Different entries are sampled for the two modes, so switching only the first scanner of
        // a list would not be enough.
        EXPECT_EQ(g.Mode1_Scanner[0]->activeSelf(), c.scanners1);
        EXPECT_EQ(g.Mode2_Scanner[1]->activeSelf(), c.scanners2);
        if (c.log) {
            EXPECT_TRUE(LogHas(c.log));
        }
    }
}

TEST_F(ControllerTest, LevelSetUpShowsItsObjectMovesTheTankerAndShowsItsObjective) {
    hm::PreferenceStore::SetInt("SELECTEDTANKER", 2);
    StartLevel(28, 2);
    General& g = G();
    EXPECT_TRUE(g.Levels[27]->activeSelf());
    // The neighbour must stay hidden, which catches an index that is off by one.
    EXPECT_FALSE(g.Levels[26]->activeSelf());
    hm::GameObject* tanker = TankerSelectionScript::Instance()->TankerObject.get();
    ASSERT_NE(tanker, nullptr);
    EXPECT_EQ(tanker->name(), "Tanker2");
    const hm::Vec3 at = tanker->transform().position(), marker = g.TruckPosition[27]->transform().position();
    // Height is left out because the tanker settles on its wheels during the first frame.
    EXPECT_NEAR(at.x, marker.x, 0.1);
    EXPECT_NEAR(at.z, marker.z, 0.1);
    EXPECT_EQ(g.LevelNameText->text, "-OBJECTIVE-");
    EXPECT_EQ(g.ObjectiveLabel->text,
              " Let\u2019s test your driving skills on off-road path, deliver rest of the fuel in 3rd petrol "
              "station "
              "while looking at the time. ");
    EXPECT_TRUE(LogHas("Level prefes:28"));
    // Player is not set in the scene; the setup points it at the chosen tanker.
    EXPECT_EQ(g.Player.get(), tanker);
}

TEST_F(ControllerTest, FirstLevelObjective) {
    StartLevel(1);
    EXPECT_EQ(
        G().ObjectiveLabel->text,
        "Let's test your driving skills, Follow mini map and attach oil truck to oil trailer in backwards.");
    EXPECT_TRUE(G().Levels[0]->activeSelf());
}

TEST_F(ControllerTest, InvalidLevelSetsNothingUp) {
    // The nearest numbers outside 1 to 34; as indices they would be -1 and 34, both outside the
    // lists.
    for (int level : {0, 35}) {
        SCOPED_TRACE(level);
        StartLevel(level);
        General& g = G();
        for (auto& l : g.Levels) EXPECT_FALSE(l->activeSelf());
        EXPECT_EQ(g.ObjectiveLabel->text, "");
        EXPECT_EQ(g.LevelNameText->text, "");
        hm::GameObject* tanker = TankerSelectionScript::Instance()->TankerObject.get();
        ASSERT_NE(tanker, nullptr);
        // Where the scene put it, give or take settling on its wheels.
        EXPECT_NEAR(tanker->transform().position().x, 0, 0.1);
        EXPECT_NEAR(tanker->transform().position().z, 0, 0.1);
    }
}

TEST_F(ControllerTest, SelectedTankerOutsideTheFivePlaysAsTankerZeroAndIsReportedOnce) {
    // The nearest numbers outside the valid 0 to 4, one on each side.
    for (int stored : {5, -1}) {
        SCOPED_TRACE(stored);
        hm::PreferenceStore::SetInt("SELECTEDTANKER", stored);
        // The log keeps growing over both passes, so only lines added after this point are
        // counted.
        const size_t linesBefore = rt_->logLines().size();
        StartLevel(3);
        TankerSelectionScript& selector = *TankerSelectionScript::Instance();
        ASSERT_NE(selector.TankerObject.get(), nullptr);
        // The fallback must be complete: tanker 0 is the one selected, the only one shown, and the
        // one moved to level 3's marker.
        EXPECT_EQ(selector.TankerObject.get(), selector.Tanker[0].get());
        for (size_t i = 0; i < selector.Tanker.size(); ++i)
            EXPECT_EQ(selector.Tanker[i]->activeSelf(), i == 0) << i;
        EXPECT_NEAR(selector.TankerObject->transform().position().z,
                    G().TruckPosition[2]->transform().position().z, 0.1);
        const std::string line =
            "SELECTEDTANKER " + std::to_string(stored) + " is not a tanker (0-4); tanker 0 drives";
        const auto lines = rt_->logLines();
        EXPECT_EQ(std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(linesBefore), lines.end(),
                                [&](const auto& l) { return l.error && l.text == line; }),
                  1);
        EXPECT_EQ(hm::PreferenceStore::GetInt("SELECTEDTANKER"), stored)
            << "left for the player's next choice";
    }
}

TEST_F(ControllerTest, AbsentControlIsWrittenAsTouchButtonsAndAChosenOneIsKept) {
    // Starts from a mode the default does not give, so the change to 0 proves that the setup
    // applied it.
    hm::CarController::SetMobileController(2);
    StartLevel(3);
    EXPECT_EQ(hm::PreferenceStore::GetInt("Control"), 1);
    EXPECT_EQ(hm::CarController::mobileController(), 0);

    // A stored 3 must survive the load and give mode 2, one less than the control number.
    hm::PreferenceStore::SetInt("Control", 3);
    StartLevel(3);
    EXPECT_EQ(hm::PreferenceStore::GetInt("Control"), 3);
    EXPECT_EQ(hm::CarController::mobileController(), 2);
}

TEST_F(ControllerTest, VolumeSlidersStartFromTheStoreOrAtHalf) {
    StartLevel(3);
    EXPECT_FLOAT_EQ(G().VolumeSlider->value(), 0.5f);
    EXPECT_FLOAT_EQ(G().MusicSlider->value(), 0.5f);
    EXPECT_FLOAT_EQ(hm::PreferenceStore::GetFloat("VOLUME"), 0.5f);  // written back every frame

    // Two different values, so swapping the sliders or their keys would fail. The effect is
    // checked as well: the volume drives the listener, the music its own source.
    hm::PreferenceStore::SetFloat("VOLUME", 0.25f);
    hm::PreferenceStore::SetFloat("MUSIC", 0.75f);
    StartLevel(3);
    EXPECT_FLOAT_EQ(G().VolumeSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(G().MusicSlider->value(), 0.75f);
    EXPECT_FLOAT_EQ(rt_->listenerVolume, 0.25f);
    EXPECT_FLOAT_EQ(G().MusicSource->volume, 0.75f);
}

TEST_F(ControllerTest, SceneStartResetsTimeAudioAndTheHud) {
    // Both belong to the runtime and not to the scene, so a load does not clear them by itself; a
    // restart from a paused game would otherwise begin frozen and silent.
    rt_->timeScale = 0;
    rt_->listenerPaused = true;
    hm::PreferenceStore::SetInt("Tutorial", 1);  // a first run keeps the objective behind the tutorial
    StartLevel(0);  // no level object: no goal zone hands the HUD back in its frame step
    General& g = G();
    EXPECT_FLOAT_EQ(rt_->timeScale, 1);
    EXPECT_FALSE(rt_->listenerPaused);
    EXPECT_EQ(rt_->targetFrameRate, 30);
    EXPECT_TRUE(rt_->neverSleep);
    EXPECT_TRUE(g.objectiveContaner->activeSelf());
    // Both the canvas component and its object are off, so showing the HUD takes switching on
    // both.
    EXPECT_FALSE(g.driveCanvas->enabled());
    EXPECT_FALSE(g.driveCanvas->gameObject().activeSelf());
    EXPECT_FALSE(g.Minimap->activeSelf());
    EXPECT_FALSE(g.SoundSource->activeSelf());
    EXPECT_FALSE(g.CompletePanelButtons->activeSelf());
    EXPECT_FALSE(g.RewardedButton->activeSelf());
}

TEST_F(ControllerTest, RouteStartsOneSecondAfterSceneStart) {
    StartLevel(3, 1);
    General& g = G();
    auto* city = g.MiniMapRoutesCity->GetComponent<hm::RouteGuide>();
    // The first frame has run but the second has not passed, so the route must still be off; 1.1
    // seconds leaves a small margin after the delay.
    EXPECT_FALSE(city->showing());
    Seconds(1.1);
    EXPECT_TRUE(g.MiniMapRoutesCity->activeSelf());
    EXPECT_TRUE(city->showing());
    EXPECT_FALSE(g.MiniMapsRoutesOffRoad->activeSelf());

    // Level 27 in mode 2 must choose the off-road routes and leave the city ones hidden.
    StartLevel(27, 2);
    Seconds(1.1);
    EXPECT_FALSE(G().MiniMapRoutesCity->activeSelf());
    EXPECT_TRUE(G().MiniMapsRoutesOffRoad->GetComponent<hm::RouteGuide>()->showing());
}
