// The front end's command-line flags, as the app hands them over one at a time.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/desktop/desktop.h"

namespace hm::frontend {
namespace {

// Calls ParseDesktopFlag on a list that holds just the flag and its value, with no program name in
// front, so the flag sits at index 0. The result is the number of arguments used: 2 with a value,
// 1 for a bare switch, 0 for a flag it doesn't know, -1 for a bad value.
int Parse(DesktopOptions& o, std::vector<const char*> args, std::string* error = nullptr) {
    std::vector<char*> argv;
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    return ParseDesktopFlag(o, static_cast<int>(argv.size()), argv.data(), 0, error);
}

TEST(DesktopFlags, TakeTheirValuesAndNameWhatIsWrong) {
    DesktopOptions o;
    EXPECT_EQ(Parse(o, {"--size", "1920x1080"}), 2);
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_EQ(Parse(o, {"--screenshot", "shot.png"}), 2);
    EXPECT_EQ(o.screenshotPath, "shot.png");
    EXPECT_EQ(Parse(o, {"--input-script", "tour.txt"}), 2);
    EXPECT_EQ(o.inputScript, "tour.txt");
    EXPECT_EQ(Parse(o, {"--follow"}), 1);
    EXPECT_TRUE(o.followScript);
    EXPECT_EQ(Parse(o, {"--frames", "90"}), 2);
    EXPECT_EQ(o.frames, 90);
    EXPECT_EQ(Parse(o, {"--fullscreen"}), 1);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(Parse(o, {"--script", "x"}), 0);  // not ours: the app's own flag

    // Each message is matched by a fragment, so its wording may grow around it. 100x100 is well
    // formed but too small, and 12x must not pass as 12.
    const std::pair<std::vector<const char*>, const char*> bad[] = {
        {{"--size", "1280"}, "'1280' is not a size"},      {{"--size", "100x100"}, "at least 320x180"},
        {{"--frames", "-3"}, "'-3' is not a frame count"}, {{"--frames", "12x"}, "'12x'"},
        {{"--screenshot"}, "--screenshot: needs a value"}, {{"--screenshot", ""}, "needs a file name"},
    };
    for (const auto& [args, why] : bad) {
        // New options and error text per case, so no earlier message can satisfy the search.
        DesktopOptions fresh;
        std::string error;
        EXPECT_EQ(Parse(fresh, args, &error), -1) << args[0];
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace hm::frontend
