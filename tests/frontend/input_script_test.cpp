// Scripted play: the steps a run under a virtual display clicks, drives and photographs with.
#include <gtest/gtest.h>

#include <stdexcept>

#include "frontend/input_script.h"

namespace hm::frontend {
namespace {

// `read` throws std::invalid_argument whose message holds `why`.
template <class Read>
void ExpectRefused(Read read, const char* text, const char* why) {
    // ADD_FAILURE records the miss without leaving the function, so a table of bad lines is
    // checked to its end even when one is accepted. Only std::invalid_argument is caught here, so
    // another exception type ends the test as a failure.
    try {
        read();
        ADD_FAILURE() << "accepted: " << text;
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
    }
}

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
    // Two numbers after click give a point, where a single word gave an object name. The remark
    // trailing the numbers is dropped before they are read.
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
        {"at 5 hold W+Caps 3", "unknown key 'Caps'"},
        {"at 5 hold W+ 3", "unknown key ''"},
    };
    for (auto [text, why] : bad) ExpectRefused([&] { ParseInputScript(text); }, text, why);
}

// Has the shape of the lookup that Apply calls to turn a name into a position; the unused pointer
// is the context given to Apply, null here. On failure it writes the reason without checking the
// pointer, so the caller must supply one.
std::optional<glm::vec2> OnlyPlay(const std::string& name, void*, std::string* why) {
    if (name == "PlayButton") return glm::vec2(960, 540);
    *why = "not here";
    return std::nullopt;
}

// The player remembers what it put down, so the frames are applied in rising order: the release on
// frame 3 exists only because frame 2 pressed.
TEST(InputScript, ClicksGoDownThenUpAndHeldKeysLastTheirFrames) {
    InputScriptPlayer player(
        ParseInputScript("at 2 click PlayButton\nat 3 hold D 2\nat 4 click Missing\nat 6 quit"));
    // Every call starts from an empty InputFrame, so a key or button seen as held comes from the
    // player's own memory and not from the frame before.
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
    // The script's positions are in 1920 x 1080 reference units. This window is 1280 wide, two
    // thirds of that, so 960, 540 becomes pixel 640, 360.
    EXPECT_EQ(down.mousePixels, glm::vec2(640, 360));
    InputFrame up = frame(3);
    EXPECT_TRUE(up.MouseReleased(MouseButton::Left));
    EXPECT_FALSE(up.MouseHeld(MouseButton::Left));
    // "at 3 hold D 2" covers frames 3 and 4: pressed on 3, merely held on 4, and released on 5,
    // which is 3 + 2.
    EXPECT_TRUE(up.Pressed(Key::D));
    std::vector<std::string> problems;
    InputFrame still = frame(4, &problems);
    EXPECT_TRUE(still.Held(Key::D));
    EXPECT_FALSE(still.Pressed(Key::D));
    // A click whose target is not found is reported by its script line and does not throw, and the
    // hold running on the same frame is not disturbed.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("line 3"), std::string::npos);
    EXPECT_NE(problems[0].find("cannot click 'Missing': not here"), std::string::npos) << problems[0];
    InputFrame after = frame(5);
    EXPECT_TRUE(after.Released(Key::D));
    EXPECT_FALSE(after.Held(Key::D));
    // Frame 6 has not been applied, so QuitAt answers from the script alone. LastFrame lies one
    // past the quit: 7 for a quit at 6.
    EXPECT_TRUE(player.QuitAt(6));
    EXPECT_EQ(player.LastFrame(), 7);
}

// One line becomes one step per key, in the order written, sharing the same start and length.
TEST(InputScript, KeysJoinedByAPlusGoDownAndUpTogether) {
    auto steps = ParseInputScript("at 7 hold W+D+Space 4");
    ASSERT_EQ(steps.size(), 3u);
    for (const ScriptStep& s : steps) {
        EXPECT_EQ(s.frame, 7);
        EXPECT_EQ(s.frames, 4);
    }
    EXPECT_EQ(steps[2].key, Key::Space);
}

// A followed script's steps start where the one before ended; a picture and the end come after
// the last frame played.
TEST(InputScript, FollowedStepsFollowOneAnother) {
    FollowedSteps follow;
    std::vector<ScriptStep> steps;
    // A hold takes its length, so 30 frames from frame 1 leave 31 as the next. A wait adds frames
    // without a step (31 + 15 = 46), a press or click takes one, and a comment, screenshot or quit
    // takes none.
    const std::pair<const char*, int> lines[] = {
        // line, the first frame not written after it
        {"hold W+D 30", 31},  {"# a look", 31},          {"screenshot a.png", 31}, {"wait 15", 46},
        {"press Escape", 47}, {"click PauseButton", 48}, {"hold S 9", 57},         {"quit", 57},
    };
    int line = 0;
    for (auto [text, next] : lines) {
        follow.Read(text, ++line, &steps);
        EXPECT_EQ(follow.nextFrame(), next) << text;
    }
    ASSERT_EQ(steps.size(), 7u);
    // W and D share frame 1. The screenshot and the quit land on the frame before the next free
    // one, 31 - 1 = 30 and 57 - 1 = 56, while the other steps start on the free frame itself.
    const std::pair<ScriptStep::Kind, int> expected[] = {
        {ScriptStep::Kind::Hold, 1},         {ScriptStep::Kind::Hold, 1},
        {ScriptStep::Kind::Screenshot, 30},  {ScriptStep::Kind::Press, 46},
        {ScriptStep::Kind::ClickObject, 47}, {ScriptStep::Kind::Hold, 48},
        {ScriptStep::Kind::Quit, 56},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].kind, expected[i].first) << i;
        EXPECT_EQ(steps[i].frame, expected[i].second) << i;
    }
    EXPECT_EQ(steps[1].key, Key::D);
    EXPECT_EQ(steps[1].frames, 30);
    EXPECT_EQ(steps[4].line, 6);

    // A wrong line names itself and moves nothing on.
    const std::pair<const char*, const char*> bad[] = {
        {"at 5 quit", "line 9: a followed script's steps follow one another"},
        {"wait", "wait needs a frame count"},
        {"wait 0", "wait needs a frame count"},
        {"wait 3 4", "wait needs a frame count"},
        {"hold W", "unknown step 'hold W' (hold, wait, press"},
        {"hold Caps 3", "unknown key 'Caps'"},
        {"jump 3", "unknown step 'jump 3'"},
    };
    // These go to the same reader and list as the good lines, so a line that added a step or
    // advanced the frame before throwing would show in the two checks that follow.
    for (auto [text, why] : bad) ExpectRefused([&] { follow.Read(text, 9, &steps); }, text, why);
    EXPECT_EQ(follow.nextFrame(), 57);
    EXPECT_EQ(steps.size(), 7u);
}

}  // namespace
}  // namespace hm::frontend
