#pragma once
// The real game, headless, on a data folder of the test's choosing, steered through scenario
// commands as a QA script would: the one way scripts reach the game's fields and operations.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "runtime/core/runtime.h"
#include "runtime/prefs/store.h"
#include "runtime/scenario/runner.h"
#include "state/saved_progress.h"

class GameRun {
  public:
    // `logToFile` keeps the debug log in the folder, as the window does.
    explicit GameRun(const std::string& dataDir, bool logToFile = false)
        : rt_(std::make_unique<hm::runtime::Runtime>(
              hm::runtime::RuntimeOptions{dataDir, false, true, logToFile})) {}

    hm::runtime::Runtime& rt() { return *rt_; }

    // Runs scenario commands; a failed one fails the test with the runner's own words.
    bool Do(const std::string& commands) {
        std::ostringstream out, err;
        const int status = hm::scenario::RunScriptText(*rt_, commands, "game-run", out, err);
        EXPECT_EQ(status, hm::scenario::kPassed) << out.str() << err.str();
        return status == hm::scenario::kPassed;
    }

    // The app launched and taken to the menu by a player who has answered the consent and seen the
    // tutorial (written after the launch, so a folder that cannot be saved to does not lose them).
    bool LaunchToMenu() {
        return Do("launch\npref int Consent 1\npref int Tutorial 1\nuntil scene.index == 1 max 400");
    }

    // Opens `level` in the gameplay scene and confirms its objective, as the level tile and the
    // objective's continue button do.
    bool StartLevel(int level) {
        return Do("pref int LeveL " + std::to_string(level) + "\nset ModeSelection.ModeSelected " +
                  (level <= kLastCityLevel ? "1" : "2") +
                  "\nload 2\nframes 1\ncall General.ContinueButton\nframes 10");
    }

    // Raises the level-complete request, as a goal zone does, and waits for the win to be paid and
    // its panel shown.
    bool WinLevel(int level) {
        const int cashAfter = rt_->prefs()->GetInt("CASH") + LevelWinCash(level);
        return Do("set General._GameComplete true\nuntil pref.int.CASH == " + std::to_string(cashAfter) +
                  " max 200\nuntil General.gameCompletePanel.activeInHierarchy == true max 400");
    }

  private:
    std::unique_ptr<hm::runtime::Runtime> rt_;
};
