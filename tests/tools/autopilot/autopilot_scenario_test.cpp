// The scenario command `autopilot on` drives in every runtime a process makes in turn, also in one
// built where the last one stood (the render benchmark makes a runtime a run).
#include <gtest/gtest.h>

#include "support/scenario_run.h"

namespace {

TEST(AutopilotCommand, DrivesInEachRuntimeOfAProcessInTurn) {
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        hm::testing::ScenarioRun game;
        game.Play(
            "pref int Tutorial 1\npref int Consent 1\nlaunch\nset ModeSelection.ModeSelected 1\n"
            "pref int LeveL 1\nload 2\nframes 1\nautopilot on 1\n"
            "until CarController.speedKmh > 5 max 900\nautopilot off\n");
    }
}

}  // namespace
