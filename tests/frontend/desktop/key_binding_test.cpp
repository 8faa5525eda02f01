// A key of the player's own, from the settings screen to the road and through a restart: the
// settings wait, the next key pressed is the action's, and the new key works the action while the
// old one no longer does; the pause panel's list of the keys shows it.
#include <gtest/gtest.h>

#include "frontend/desktop/input_bridge.h"
#include "frontend/desktop/scene_frame.h"
#include "support/scenario_run.h"

namespace hm::frontend {
namespace {

InputFrame Pressing(Key k) {
    InputFrame in;
    in.width = 1920;
    in.height = 1080;
    in.pressed[static_cast<int>(k)] = true;
    in.held[static_cast<int>(k)] = true;
    return in;
}

TEST(KeyBinding, AReboundKeySurvivesARestartAndWorksTheAction) {
    hm::testing::ScenarioRun run;
    KeysAndPads held;
    auto press = [&](Key k) {
        FeedInput(run.runtime(), Pressing(k), PointerResult{}, CollectScene(run.runtime()), &held);
    };
    run.Play(
        "pref int Consent 1\nlaunch\nframes 2\nload 1\nframes 2\ncall SettingsScript.OpenSettings\n"
        "call SettingsScript.RebindKey 1\nframes 1\n"
        "expect SettingsScript.keyLabels[1].text == \"PRESS A KEY\"\n");
    press(Key::G);
    run.Play(
        "frames 1\nexpect pref.string.KeyHorn == \"G\"\nexpect SettingsScript.keyLabels[1].text == \"G\"\n"
        "call SettingsScript.RebindKey 2\nframes 1\n");
    press(Key::Escape);  // gives up: the headlights keep L
    run.Play(
        "frames 1\nexpect pref.has.KeyHeadlights == false\n"
        "expect SettingsScript.keyLabels[2].text == \"L\"\n");

    // After a restart, in a level: G sounds the horn and H no longer does.
    run.StartLevel(3);
    EXPECT_EQ(run.runtime().settings().keys.at("Horn"), "G");
    const size_t before = run.runtime().audio().playedClips.size();
    press(Key::H);
    EXPECT_EQ(run.runtime().audio().playedClips.size(), before);
    press(Key::G);
    ASSERT_GT(run.runtime().audio().playedClips.size(), before);
    EXPECT_EQ(run.runtime().audio().playedClips.back(), "Horn");

    // The pause panel lists the keys as bound, and follows a key bound from its own settings.
    run.Play(
        "call General.PauseButton\nframes 1\nexpect SettingsScript.keyList.text contains \"G   horn\"\n"
        "expect SettingsScript.keyList.text !contains \"H   horn\"\n"
        "expect SettingsScript.keyList.text contains \"L   headlights\"\n"
        "call SettingsScript.OpenSettings\ncall SettingsScript.RebindKey 6\nframes 1\n");
    press(Key::V);
    run.Play(
        "frames 1\ncall SettingsScript.CloseSettings\nframes 1\n"
        "expect SettingsScript.keyList.text contains \"V   camera\"\n"
        "expect SettingsScript.keyList.text !contains \"C   camera\"\n");
}

}  // namespace
}  // namespace hm::frontend
