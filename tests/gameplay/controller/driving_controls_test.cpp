/*
 * Presses the driving buttons of a loaded gameplay scene and checks what they switch: the steering
 * scheme, indicators, lights, horn and engine. StartLevel loads the scene and runs its first
 * frame; a test then calls an operation on General, directly or by name, and reads back the
 * widgets, the tanker and the car controller. Some effects show at once and others after a frame
 * or a short delay, so the frames run between a press and its check matter. A second StartLevel
 * brings a new scene, so objects must be fetched again after it.
 */
#include "controller_fixture.h"

#include "gameplay/goals/final_collider_script.h"
#include "platform/vehicle.h"
#include "platform/widgets.h"

// The operation stores the scheme number and sets the controller mode, one lower than that number,
// before any frame runs. The selected and unselected sprites are checked after the next frame, and
// each pair must show opposite states.
TEST_F(ControllerTest, EachSchemeShowsItsLooksAndPlacesTheBrake) {
    struct Case {
        const char* op;
        int control, mode;
        bool buttons, tilt, steering, brakeMoves;
    };
    const Case cases[] = {
        {"ButtonsControl", 1, 0, true, false, false, true},
        {"TiltControl", 2, 1, false, true, false, false},
        {"SteerControl", 3, 2, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        StartLevel(3);
        General& g = G();
        // Moves the brake away from its marker first; otherwise a brake that already stood there
        // would look as if the scheme had placed it. Under tilt it must not end up on the marker.
        g.BrakeButton->transform().SetPosition({5, 5, 0});
        hm::CallOperation(g, c.op);
        EXPECT_EQ(hm::PreferenceStore::GetInt("Control"), c.control);
        EXPECT_EQ(hm::CarController::mobileController(), c.mode);
        rt_->RunFrame();
        EXPECT_EQ(g.ButtonsSelected->activeSelf(), c.buttons);
        EXPECT_EQ(g.ButtonsUnSelected->activeSelf(), !c.buttons);
        EXPECT_EQ(g.TiltSelected->activeSelf(), c.tilt);
        EXPECT_EQ(g.TiltUnSelected->activeSelf(), !c.tilt);
        EXPECT_EQ(g.SteeringSelected->activeSelf(), c.steering);
        EXPECT_EQ(g.SteeringUnSelected->activeSelf(), !c.steering);
        const hm::Vec3 brake = g.BrakeButton->transform().position();
        const hm::Vec3 marker = g.BrakeButtonPos->transform().position();
        // Depth is left out, since the two need to agree in x and y alone.
        EXPECT_EQ(brake.x == marker.x && brake.y == marker.y, c.brakeMoves);
    }
}

TEST_F(ControllerTest, ControlOutsideTheSchemesLeavesTheModeAlone) {
    StartLevel(3);
    hm::CarController::SetMobileController(1);
    // The schemes store 1 to 3. With 7 the frames find no scheme to apply, and the mode set by
    // hand just before survives.
    hm::PreferenceStore::SetInt("Control", 7);
    Frames(2);
    EXPECT_EQ(hm::CarController::mobileController(), 1);
}

// Pressing an indicator that is lit turns it off, and pressing the other one moves the light
// across.
TEST_F(ControllerTest, IndicatorsAreExclusiveAndToggle) {
    StartLevel(3);
    General& g = G();
    OilTankarScript* t = OilTankarScript::Instance();
    struct Step {
        const char* op;
        bool left, right;
    };
    // The steps build on each other, so their order counts: right on, over to left, left off, left
    // on, over to right, right off.
    const Step steps[] = {
        {"RightIndicatorOnOfButton", false, true}, {"LeftIndicatorOnOfButton", true, false},
        {"LeftIndicatorOnOfButton", false, false}, {"LeftIndicatorOnOfButton", true, false},
        {"RightIndicatorOnOfButton", false, true}, {"RightIndicatorOnOfButton", false, false}};
    for (const Step& s : steps) {
        hm::CallOperation(g, s.op);
        rt_->RunFrame();
        EXPECT_EQ(t->LeftIndicator->activeSelf(), s.left) << s.op;
        EXPECT_EQ(g.LeftIndicatorSpriteOn->activeSelf(), s.left) << s.op;
        EXPECT_EQ(t->RightIndicator->activeSelf(), s.right) << s.op;
        EXPECT_EQ(g.RightIndicatorSpriteOn->activeSelf(), s.right) << s.op;
        EXPECT_FALSE(Field<bool>(g, "_LeftIndicator") && Field<bool>(g, "_RightIndicator"));
    }
}

TEST_F(ControllerTest, LightsStartOffAndFollowTheirButtons) {
    StartLevel(3);
    General& g = G();
    OilTankarScript* t = OilTankarScript::Instance();
    EXPECT_FALSE(t->HeadLights->activeSelf());
    EXPECT_FALSE(t->HazardLights->activeSelf());
    EXPECT_FALSE(g.HeadlightSpriteOn->activeSelf());
    EXPECT_TRUE(g.HeadlightSpriteOf->activeSelf());
    // No frame runs between these presses and the checks, so the buttons must switch the lights
    // and sprites within the call.
    g.HeadlightOnButton();
    g.HazardOnButton();
    EXPECT_TRUE(t->HeadLights->activeSelf());
    EXPECT_TRUE(t->HazardLights->activeSelf());
    EXPECT_TRUE(g.HazardSpriteOn->activeSelf());
    EXPECT_FALSE(g.HazardSpriteOf->activeSelf());
    g.HazaradOfButton();
    EXPECT_FALSE(t->HazardLights->activeSelf());
    StartLevel(3);  // a new scene starts with the lights off again
    EXPECT_FALSE(OilTankarScript::Instance()->HeadLights->activeSelf());
}

TEST_F(ControllerTest, HornPlaysTheTankersHorn) {
    StartLevel(3);
    G().HornOn();
    EXPECT_TRUE(Played("Horn"));
}

// Both flags change together: canControl lets the player drive and engineRunning tells whether the
// engine is on. Starting also shows the driving canvas and hides the start button at once.
TEST_F(ControllerTest, EngineStartAndStopSwitchTheCarController) {
    StartLevel(3);
    General& g = G();
    auto* car = g.Player->GetComponent<hm::CarController>();
    g.EngineStopButton();
    EXPECT_FALSE(car->canControl);
    EXPECT_FALSE(car->engineRunning);
    g.EngineStartButton();
    EXPECT_TRUE(car->canControl);
    EXPECT_TRUE(car->engineRunning);
    EXPECT_TRUE(g.driveCanvas->gameObject().activeSelf());
    EXPECT_FALSE(g.EngineStart->activeSelf());
}

TEST_F(ControllerTest, EngineStopIsUsedUpAfterAFifthOfASecond) {
    StartLevel(3);
    General& g = G();
    g.ContinueButton();
    auto* widget = g.EngineStop->GetComponent<hm::SpriteWidget>();
    widget->Press();
    // Checked on both sides of the 0.2 second limit: still there after 0.1, gone after 0.3 in all.
    // Seconds counts unscaled time, so a changed time scale does not shift these points.
    Seconds(0.1);
    EXPECT_TRUE(g.EngineStop->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(g.EngineStop->activeSelf());
    EXPECT_FALSE(widget->enabled());
    EXPECT_FALSE(widget->colliderEnabled);
    // Being used up lasts as long as the scene; loading the level again brings the button back.
    StartLevel(3);
    EXPECT_TRUE(G().EngineStop->activeSelf());
}

// A tanker stands with its engine off until the player starts it, and an engine stopped away from
// a station can always be started again: the stop button is used up, the start button is not.
TEST_F(ControllerTest, AStoppedEngineCanAlwaysBeStartedAgainUnlessAFillRuns) {
    StartLevel(26, 2);
    General& g = G();
    auto* car = g.Player->GetComponent<hm::CarController>();
    EXPECT_FALSE(car->canControl || car->engineRunning) << "the engine waits for its start button";
    g.ContinueButton();
    Frames(1);
    // activeInHierarchy also needs the parents to be active, so the button is really on screen and
    // not just switched on under a hidden panel.
    EXPECT_TRUE(g.EngineStart->activeInHierarchy());
    g.EngineStartButton();
    Frames(1);
    EXPECT_FALSE(g.EngineStart->activeSelf());

    g.EngineStopButton();  // on the road, far from the station
    // The start button returns once the stop button's delay is over: hidden at 0.1 seconds, shown
    // at 0.3.
    Seconds(0.1);
    EXPECT_FALSE(g.EngineStart->activeSelf()) << "the stop may still start a fill";
    Seconds(0.2);
    EXPECT_FALSE(g.EngineStop->activeSelf()) << "the stop button is single-use";
    EXPECT_TRUE(g.EngineStart->activeSelf()) << "a stopped engine can be started again";
    g.EngineStartButton();
    EXPECT_TRUE(car->canControl && car->engineRunning);
    Frames(1);
    EXPECT_FALSE(g.EngineStart->activeSelf());

    // While a fill runs with the engine off, the start button stays away.
    StartLevel(26, 2);
    G().ContinueButton();
    Frames(2);
    // Sets the fill flag by hand, so no station is needed. The engine is still off as loaded, a
    // state in which the first half of this test saw the start button, so the flag is what hides
    // it.
    FinalColliderScript::_isFilling = true;
    Frames(1);
    EXPECT_FALSE(G().EngineStart->activeSelf());
}
