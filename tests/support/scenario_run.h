#pragma once
// A headless game on a data folder of its own, set up by scenario lines as a script would: for tests
// that look at a real scene (the look of a level, its lamps) rather than build one.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "runtime/scenario/runner.h"
#include "support/test_runtime.h"

namespace hm::testing {

class ScenarioRun {
  public:
    ScenarioRun() : rt_(std::make_unique<runtime::Runtime>(QuietHeadless(folder_))) {}
    runtime::Runtime& runtime() { return *rt_; }

    // Runs the lines; every expect in them must hold.
    void Play(const std::string& lines) {
        std::ostringstream out, err;
        ASSERT_EQ(scenario::RunScriptText(*rt_, lines, "test", out, err), scenario::kPassed)
            << out.str() << err.str();
    }
    // A fresh install in `level` with tanker `tanker`, the objective accepted and the engine running.
    void StartLevel(int level, int tanker = 0) {
        Play("pref int Tutorial 1\npref int Consent 1\npref int SELECTEDTANKER " + std::to_string(tanker) +
             "\nlaunch\nset ModeSelection.ModeSelected " + std::string(level > 24 ? "2" : "1") +
             "\npref int LeveL " + std::to_string(level) +
             "\nload 2\nframes 1\ncall General.ContinueButton\ncall General.EngineStartButton\nframes 30\n");
    }

  private:
    TempFolder folder_;  // before the runtime, which it outlives
    std::unique_ptr<runtime::Runtime> rt_;
};

}  // namespace hm::testing
