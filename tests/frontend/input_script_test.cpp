// Scripted play: the steps a run under a virtual display clicks, drives and photographs with.
#include <gtest/gtest.h>

#include <stdexcept>

#include "frontend/input_script.h"

namespace hm::frontend {
namespace {

// Turns script text into steps with ParseInputScript and plays them through InputScriptPlayer,
// which writes whatever is due on a frame number into an InputFrame. Bad text is refused with
// std::invalid_argument, while a click that finds no widget at play time comes back as a problem
// string. One player serves a whole test and is asked for its frames in rising order, since a
// click spans two frames and a held key several.
TEST(InputScript, ReadsEveryStepAndNamesTheLineOfABadOne) {
    auto steps = ParseInputScript(
        "# through the consent panel\n"
        "at 40 click YesButton\n"
        "\n"
        "at 60 click 960 540   # the middle\n"
        "at 90 hold W 45\n"
        "at 95 press Escape\n"
        "at 200 screenshot docs/menu.png\n"
        "at 300 quit\n");
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].kind, ScriptStep::Kind::ClickObject);
    EXPECT_EQ(steps[0].text, "YesButton");
    EXPECT_EQ(steps[1].point, glm::vec2(960, 540));
    EXPECT_EQ(steps[2].key, Key::W);
    EXPECT_EQ(steps[2].frames, 45);
    EXPECT_EQ(steps[3].key, Key::Escape);
    EXPECT_EQ(steps[4].text, "docs/menu.png");
    EXPECT_EQ(steps[5].line, 8);

    const std::pair<const char*, const char*> bad[] = {
        {"click YesButton", "line 1"},
        {"at 0 quit", "frame of 1 or more"},
        {"at 5", "missing"},
        {"at 5 hold Q", "unknown step"},
        {"at 5 hold Capslock 3", "unknown key 'Capslock'"},
        {"at 5 hold W 0", "frame count"},
        {"at 5 click 10 ten", "whole-number"},
        {"\n\nat 5 jump", "line 3"},
    };
    for (auto [text, why] : bad) {
        try {
            ParseInputScript(text);
            // A non-fatal failure, so the remaining rows are still tried.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
    }
}

// Fills the player's lookup role: a position for a known name, or nullopt with the reason in *why,
// which must not be null on that path.
std::optional<glm::vec2> OnlyPlay(const std::string& name, void*, std::string* why) {
    if (name == "PlayButton") return glm::vec2(960, 540);
    *why = "not here";
    return std::nullopt;
}

TEST(InputScript, ClicksGoDownThenUpAndHeldKeysLastTheirFrames) {
    InputScriptPlayer player(
        ParseInputScript("at 2 click PlayButton\nat 3 hold D 2\nat 4 click Missing\nat 6 quit"));
    auto frame = [&](int n, std::vector<std::string>* problems = nullptr) {
        InputFrame in;
        in.width = 1280;
        in.height = 720;
        auto p = player.Apply(n, in, OnlyPlay, nullptr);
        if (problems) *problems = p;
        return in;
    };
    EXPECT_FALSE(frame(1).MouseHeld(MouseButton::Left));
    InputFrame down = frame(2);
    EXPECT_TRUE(down.MousePressed(MouseButton::Left));
    EXPECT_EQ(down.mouseUi, glm::vec2(960, 540));
    // The script speaks in 1920 x 1080 reference units, so 960 * 1280 / 1920 = 640 and 540 * 720 /
    // 1080 = 360.
    EXPECT_EQ(down.mousePixels, glm::vec2(640, 360));
    InputFrame up = frame(3);
    EXPECT_TRUE(up.MouseReleased(MouseButton::Left));
    EXPECT_FALSE(up.MouseHeld(MouseButton::Left));
    EXPECT_TRUE(up.Pressed(Key::D));
    std::vector<std::string> problems;
    InputFrame still = frame(4, &problems);
    // Two frames from frame 3 means held on 3 and 4, then released on 5. Pressed is true on the
    // first of them only.
    EXPECT_TRUE(still.Held(Key::D));
    EXPECT_FALSE(still.Pressed(Key::D));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("line 3"), std::string::npos);
    EXPECT_NE(problems[0].find("cannot click 'Missing': not here"), std::string::npos) << problems[0];
    InputFrame after = frame(5);
    EXPECT_TRUE(after.Released(Key::D));
    EXPECT_FALSE(after.Held(Key::D));
    EXPECT_TRUE(player.QuitAt(6));
    // One past the quit step on frame 6.
    EXPECT_EQ(player.LastFrame(), 7);
}

}  // namespace
}  // namespace hm::frontend
