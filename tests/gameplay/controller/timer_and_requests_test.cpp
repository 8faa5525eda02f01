/*
 * Drives the General controller through its buttons, its timer and the two request flags, and
 * checks the HUD, panels, sounds and saved progress that follow. A request is raised by setting
 * _GameOver or _GameComplete and is taken in a following frame; the outcome then plays as a timed
 * sequence that ends in a panel. The time scale matters throughout, since pausing slows that
 * sequence but not the per-frame timer.
 */
#include "controller_fixture.h"

TEST_F(ControllerTest, TimerWaitsForContinueThenDrainsPerFrame) {
    StartLevel(3);
    General& g = G();
    Frames(50);
    EXPECT_FLOAT_EQ(g.GamePlayTimer, 1);
    g.ContinueButton();
    EXPECT_TRUE(g.Timer);
    Frames(100);
    // The drain is 0.0001 a frame, whatever the time scale, so 100 frames take the timer from 1 to
    // 0.99. The tolerance covers rounding from the repeated subtraction.
    EXPECT_NEAR(g.GamePlayTimer, 1 - 100 * 0.0001f, 1e-5);
    EXPECT_FLOAT_EQ(g.GamePlayTimerBar->fill(), g.GamePlayTimer);
}

TEST_F(ControllerTest, ContinueShowsTheHudAndStopsTheObjectiveVoice) {
    StartLevel(3);
    General& g = G();
    g.ContinueButton();
    EXPECT_TRUE(g.SoundSource->activeSelf());
    EXPECT_TRUE(g.mainPanel->activeSelf());
    EXPECT_FALSE(g.objectiveContaner->activeSelf());
    EXPECT_TRUE(g.mainContainer->activeSelf());
    EXPECT_TRUE(g.Minimap->activeSelf());
    // The driving controls wait for the engine start.
    EXPECT_FALSE(g.driveCanvas->enabled());
    EXPECT_FALSE(g.driveCanvas->gameObject().activeSelf());
}

TEST_F(ControllerTest, TimeRunsOutWhilePausedAndStillEndsInGameOver) {
    StartLevel(3);
    General& g = G();
    g.ContinueButton();
    g.PauseButton();
    // The pause scale is tiny but not zero, so frames go on running and scaled time still creeps
    // forward.
    EXPECT_FLOAT_EQ(rt_->time().timeScale, 0.001f);
    EXPECT_TRUE(rt_->audio().listenerPaused);
    EXPECT_TRUE(g.pausePanel->activeSelf());
    // Traced per frame: 0.00025, 0.00015, 0.00005, then below zero in the third.
    g.GamePlayTimer = 0.00025f;  // three frames left
    Frames(3);
    EXPECT_TRUE(Field<bool>(g, "once"));
    EXPECT_EQ(PlayedCount("Over"), 1);
    EXPECT_FALSE(g.mainPanel->activeSelf());
    // The 1.5 scaled seconds of the sequence barely move at the paused time scale; resuming lets
    // it finish.
    Seconds(3);
    // Three unscaled seconds at scale 0.001 add about 0.003 scaled seconds, far short of the 1.5
    // needed.
    EXPECT_FALSE(g.gameOverPanel->activeSelf());
    g.ResumeButton();
    Seconds(2.5);
    EXPECT_TRUE(g.gameOverPanel->activeSelf());
    EXPECT_FLOAT_EQ(rt_->time().timeScale, 0);
    // More frames under the panel must not start the time-out sound again.
    Frames(30);
    EXPECT_EQ(PlayedCount("Over"), 1);
}

TEST_F(ControllerTest, GameOverSequenceFreezesUnderItsPanel) {
    hm::PreferenceStore::SetInt("CASH", 12345);
    StartLevel(0);  // no level object: no goal zone hands the HUD back in its frame step
    General& g = G();
    g.ContinueButton();
    g._GameOver = true;
    rt_->RunFrame();
    EXPECT_EQ(g.TotalEarnedRewardOverLabel->text, "12345");
    EXPECT_FALSE(g.SoundSource->activeSelf()) << "the street's hum stops, as under the level-complete panel";
    EXPECT_FALSE(g.mainPanel->activeSelf());
    EXPECT_FALSE(g.Minimap->activeSelf());
    Seconds(1.9);
    // The two waits bracket the delay: no panel after about 1.9 seconds, but one by about 2.4.
    EXPECT_FALSE(g.gameOverPanel->activeSelf());
    Seconds(0.5);
    EXPECT_TRUE(g.gameOverPanel->activeSelf());
    EXPECT_EQ(g.EarningsOnCompleteLabel->text, "0");
    EXPECT_EQ(g.TotalEarnedRewardOverLabel->text, "12345");  // no group separators here
    EXPECT_FLOAT_EQ(rt_->time().timeScale, 0);
    EXPECT_EQ(PlayedCount("Over"), 0);  // a pedestrian's game over plays no time-out sound
}

TEST_F(ControllerTest, BothRequestsInOneFrameGameOverWins) {
    StartLevel(3);
    General& g = G();
    g._GameOver = true;
    g._GameComplete = true;
    rt_->RunFrame();
    // Both flags are cleared in the same frame, so the losing completion request cannot take
    // effect later. The unchanged level 3 below confirms that it never advanced progress.
    EXPECT_FALSE(g._GameOver);
    EXPECT_FALSE(g._GameComplete);
    Seconds(3);
    EXPECT_TRUE(g.gameOverPanel->activeSelf());
    EXPECT_FALSE(g.gameCompletePanel->activeSelf());
    EXPECT_EQ(hm::PreferenceStore::GetInt("LeveL"), 3);
}

TEST_F(ControllerTest, RequestsAfterAnOutcomeAreIgnoredButOverStillPlaysOnce) {
    hm::PreferenceStore::SetInt("Tutorial", 1);
    StartLevel(3);
    General& g = G();
    g.ContinueButton();
    g._GameComplete = true;
    rt_->RunFrame();
    // The first completion has already been taken, so these two requests are consumed without
    // starting another outcome.
    g._GameComplete = true;
    g._GameOver = true;
    rt_->RunFrame();
    EXPECT_FALSE(g._GameComplete);
    EXPECT_FALSE(g._GameOver);
    // Running out of time still plays its sound once here, yet the completion keeps its panel and
    // its reward.
    g.GamePlayTimer = 0;  // time runs out during the complete sequence
    Frames(3);
    EXPECT_EQ(PlayedCount("Over"), 1);
    Seconds(8);
    EXPECT_TRUE(g.gameCompletePanel->activeSelf());
    EXPECT_FALSE(g.gameOverPanel->activeSelf());
    // One step from 3 to 4: the repeated completion request has not advanced the level a second
    // time.
    EXPECT_EQ(hm::PreferenceStore::GetInt("LeveL"), 4);
    EXPECT_EQ(hm::PreferenceStore::GetInt("CASH"), 2000);
}

TEST_F(ControllerTest, PauseAndResumeSwitchTheHud) {
    StartLevel(3);
    General& g = G();
    g.ContinueButton();
    g.PauseButton();
    EXPECT_FALSE(g.SoundSource->activeSelf());
    EXPECT_FALSE(g.mainPanel->activeSelf());
    EXPECT_FALSE(g.Minimap->activeSelf());
    g.ResumeButton();
    EXPECT_FLOAT_EQ(rt_->time().timeScale, 1);
    EXPECT_FALSE(rt_->audio().listenerPaused);
    EXPECT_FALSE(g.pausePanel->activeSelf());
    EXPECT_TRUE(g.mainPanel->activeSelf());
    // ContinueButton alone leaves the driving canvas off, so it is the resume that switches it on
    // here.
    EXPECT_TRUE(g.driveCanvas->enabled());
    EXPECT_TRUE(g.driveCanvas->gameObject().activeSelf());
    EXPECT_TRUE(g.Minimap->activeSelf());
}
