// The first start's consent panel and a level's own panels by keys and pads, as the menus are: the
// consent's YES and the objective's one button pressed at the first Enter; the pause and outcome panels'
// focus starting on the way on, moved by the arrows or the d-pad and pressed by Enter; Esc or B going back.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontend/desktop/input_bridge.h"
#include "frontend/desktop/scene_frame.h"
#include "support/scenario_run.h"

namespace hm::frontend {
namespace {

// A player at the keyboard or a pad: each call is one frame's input, read as the window reads it.
class PanelFocus : public ::testing::Test {
  protected:
    void feed(std::optional<Key> key, std::optional<GamepadButton> pad = std::nullopt) {
        InputFrame in;
        in.width = 1920;
        in.height = 1080;
        if (key) in.pressed[static_cast<int>(*key)] = in.held[static_cast<int>(*key)] = true;
        if (pad) {
            Gamepad g;
            g.pressed[static_cast<int>(*pad)] = g.held[static_cast<int>(*pad)] = true;
            in.gamepads.push_back(g);
        }
        FeedInput(run.runtime(), in, PointerResult{}, CollectScene(run.runtime()), &held);
    }
    // The name of the button the focus ring shows on, "" when none shows.
    std::string focused() {
        SceneFrame f = CollectScene(run.runtime());
        auto it = f.widgets.find(held.focus.focused());
        if (!held.focus.shown() || it == f.widgets.end() || !it->second.target) return "";
        const size_t drawn = f.ui.size();
        ShowFocus(f, held.focus);
        EXPECT_EQ(f.ui.size(), drawn + 1) << "a ring round the focused button";
        return it->second.target->gameObject().name();
    }

    hm::testing::ScenarioRun run;
    KeysAndPads held;
};

// A first start by keys: the first Enter shows the focus on the consent panel's YES, as on every
// menu, and the next one answers it.
TEST_F(PanelFocus, TheFirstStartsConsentIsAnsweredByEnter) {
    run.Play("launch\nframes 2\nexpect SplashScript.Consent.active == true\n");
    feed(Key::Enter);
    EXPECT_EQ(focused(), "YesButton");
    run.Play("frames 1\nexpect pref.int.Consent == 0\n");
    feed(Key::Enter);
    run.Play("frames 1\nexpect pref.int.Consent == 1\nexpect SplashScript.Consent.active == false\n");
}

TEST_F(PanelFocus, TheObjectiveAndTheOutcomePanelsAreWorkedByKeysAndPads) {
    run.Play(
        "pref int Tutorial 1\npref int Consent 1\nlaunch\nset ModeSelection.ModeSelected 1\n"
        "pref int LeveL 3\nload 2\nframes 2\nexpect General.objectiveContaner.active == true\n");
    feed(Key::Enter);  // the objective's one button: pressed at once, and the engine stays off
    run.Play(
        "frames 1\nexpect General.objectiveContaner.active == false\nexpect General.mainPanel.active == "
        "true\n"
        "expect General.EngineStart.active == true\n");
    feed(Key::Enter);  // on the road Enter is the engine's again
    run.Play("frames 1\nexpect General.EngineStart.active == false\n");
    feed(Key::Escape);  // paused: the focus waits on RESUME, and Esc resumes
    feed(std::nullopt);
    EXPECT_EQ(focused(), "ResumeButton");
    feed(Key::Escape);
    run.Play("frames 1\nexpect General.pausePanel.active == false\nexpect time.scale == 1\n");

    // Won: the focus waits on NEXT once the buttons show, and the arrows and d-pad move it along.
    run.Play(
        "set General._GameComplete true\nseconds 8\nexpect General.CompletePanelButtons.active == true\n");
    feed(std::nullopt);
    EXPECT_EQ(focused(), "NextButton");
    feed(Key::Left);
    EXPECT_EQ(focused(), "MainMenuButton");
    feed(std::nullopt, GamepadButton::DpadLeft);
    EXPECT_EQ(focused(), "RestartCompletePanelButton");
    feed(Key::Up);
    EXPECT_EQ(focused(), "RewardedButton");
    feed(Key::Down);
    feed(Key::Right);
    feed(Key::Right);
    EXPECT_EQ(focused(), "NextButton");
    feed(Key::Enter);  // the next level
    run.Play(
        "frames 2\nexpect pref.int.LeveL == 4\nexpect General.gameCompletePanel.active == false\n"
        "expect General.objectiveContaner.active == true\n");

    // Lost: the focus starts on RESTART, and B goes back to the menu.
    feed(std::nullopt, GamepadButton::A);
    run.Play(
        "frames 1\nexpect General.objectiveContaner.active == false\nset General._GameOver true\nseconds 4\n"
        "expect General.gameOverPanel.active == true\nexpect pref.int.GoToGarage == 0\n");
    feed(std::nullopt);
    EXPECT_EQ(focused(), "RestartFailButton");
    feed(Key::Right);
    EXPECT_EQ(focused(), "MainMenuButton");
    feed(Key::Left);
    EXPECT_EQ(focused(), "RestartFailButton");
    feed(std::nullopt, GamepadButton::B);
    run.Play("frames 1\nexpect pref.int.GoToGarage == 1\n");
}

}  // namespace
}  // namespace hm::frontend
