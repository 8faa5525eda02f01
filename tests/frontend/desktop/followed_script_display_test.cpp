// A followed input script played in the window: the game plays what is written, waits with no
// time passing where the file ends, and goes on from the next line written, past a wrong one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "frontend/desktop/desktop.h"
#include "frontend/desktop/desktop_test_scene.h"
#include "frontend/sdl/window.h"
#include "platform/input.h"
#include "platform/render.h"
#include "support/temp_folder.h"

namespace hm::frontend {
namespace {

TEST(FollowedScript, WaitsWithNoTimePassingUntilTheNextLinesAreWritten) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display";
    testing::SceneRuntime rt([] { GameObject::Create("Main Camera")->AddComponent<hm::Camera>(); });
    hm::testing::TempFolder dir;
    const std::string script = (dir / "steps.txt").string(), first = (dir / "first.png").string(),
                      second = (dir / "second.png").string();
    std::ofstream(script) << "wait 20\nscreenshot " << first << "\n";

    struct Played {
        int frame;
        long long gameFrames;
        float vertical;
    };
    std::vector<Played> played;
    int looks = 0;
    const long long framesBefore = rt->time().frameCount;
    DesktopOptions options;
    options.width = 320;
    options.height = 180;
    options.hidden = true;
    options.mute = true;
    options.inputScript = script;
    options.followScript = true;
    options.afterFrame = [&](int frame, const SceneFrame&) {
        played.push_back({frame, rt->time().frameCount - framesBefore, Input::GetAxis("Vertical")});
    };
    options.whileWaiting = [&](int frame) {
        EXPECT_EQ(frame, 20);  // the first batch played, nothing more
        EXPECT_TRUE(std::filesystem::exists(first));
        // The player looks a while, then writes the next steps (a wrong one among them).
        if (++looks == 5)
            std::ofstream(script, std::ios::app)
                << "hold W 5\nfly away\nwait 5\nscreenshot " << second << "\nquit\n";
    };
    ::testing::internal::CaptureStderr();
    const int status = RunDesktop(*rt, options);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << "a wrong line fails the run at its end";
    EXPECT_NE(told.find("input script line 4: unknown step 'fly away'"), std::string::npos) << told;
    EXPECT_EQ(looks, 5);
    ASSERT_EQ(played.size(), 30u);
    for (const Played& p : played)  // each frame once, and the game's clock only moved with them
        EXPECT_EQ(p.gameFrames, p.frame);
    EXPECT_EQ(played[19].vertical, 0.0f);
    EXPECT_GT(played[24].vertical, 0.0f) << "W is held on the frames after the wait";
    EXPECT_TRUE(std::filesystem::exists(second));
}

TEST(FollowedScript, AScriptThatCannotBeReadStopsTheStart) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display";
    testing::SceneRuntime rt([] {});
    DesktopOptions options;
    options.hidden = true;
    options.mute = true;
    options.followScript = true;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunDesktop(*rt, options), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("--follow needs --input-script"),
              std::string::npos);
    options.inputScript = "/nonexistent/steps.txt";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunDesktop(*rt, options), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot open '/nonexistent/steps.txt'"),
              std::string::npos);
}

}  // namespace
}  // namespace hm::frontend
