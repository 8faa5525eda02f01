// The real game played through the window with the mouse and the keyboard, from the consent panel
// into level 1: every scripted click finds its widget, the pictures are not blank, and the HUD's
// pixels are where its layout puts them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include <unistd.h>

#include "frontend/desktop/desktop.h"
#include "frontend/desktop/scene_frame.h"
#include "frontend/gl/screenshot.h"
#include "frontend/sdl/window.h"
#include "runtime/core/runtime.h"

namespace hm::frontend {
namespace {

namespace fs = std::filesystem;

int DistinctColours(const Image& img) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < img.rgba.size() && seen.size() < 1000; i += static_cast<size_t>(4) * 7)
        seen.insert(img.rgba[i] << 16 | img.rgba[i + 1] << 8 | img.rgba[i + 2]);
    return static_cast<int>(seen.size());
}

TEST(GameTour, FromConsentIntoLevelOneWithTheHudWhereItsLayoutSays) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display";
    fs::path dir = fs::temp_directory_path() / ("hm_game_tour_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path before = fs::current_path();
    fs::current_path(dir);  // the script names its pictures relative to here

    constexpr int kShotFrame = 805;
    std::map<std::string, UiItem> hud;  // the panels drawn in the gameplay picture, by object name
    {
        runtime::Runtime rt({(dir / "data").string(), false, false});
        rt.Launch();
        DesktopOptions o;
        o.width = 960;
        o.height = 540;
        o.hidden = true;
        o.mute = true;
        o.inputScript = HM_GAME_TOUR_SCRIPT;
        o.afterFrame = [&](int frame, const SceneFrame& drawn) {
            // What the tour checks (clicks, pictures, the HUD's pixels) holds at every preset, and
            // Low keeps it quick where the display is a software renderer on two cores.
            rt.SetQualityPreset(0);
            if (frame != kShotFrame) return;
            EXPECT_EQ(rt.activeScene()->index, 2) << "not in the gameplay scene";
            for (const UiItem& item : drawn.ui)
                if (item.kind == UiItemKind::Panel && item.object) hud[item.object->name()] = item;
        };
        EXPECT_EQ(RunDesktop(rt, o), 0);  // a scripted click that found no widget fails the run
    }
    fs::current_path(before);

    Image shots[3];
    const char* names[3] = {"menu.png", "garage.png", "gameplay.png"};
    for (int i = 0; i < 3; ++i) {
        std::string error;
        ASSERT_TRUE(ReadPng((dir / names[i]).string(), &shots[i], &error)) << error;
        EXPECT_GT(DistinctColours(shots[i]), 30) << names[i] << " looks blank";
    }
    UiSpace space = UiSpace::ForWindow(960, 540);
    for (const char* name : {"healthBar", "GamePlayTimerBar", "PauseButton", "CameraButton", "Horn"}) {
        SCOPED_TRACE(name);
        auto it = hud.find(name);
        ASSERT_NE(it, hud.end()) << "not drawn";
        const UiItem& item = it->second;
        ASSERT_GE(item.color.a, 0.99f);
        // A point inside the shape, off the centre where a button's icon sits and near the left
        // end for bars that empty towards the left.
        float along = item.fill == FillMethod::Horizontal ? 0.05f : 0.12f;
        glm::vec2 p =
            space.ToPixels(glm::vec2{item.rect.x + item.rect.w * along, item.rect.y + item.rect.h * 0.5f});
        const uint8_t* px = shots[2].Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(px[c], item.color[c] * 255, 6) << "channel " << c;
    }
    if (HasFailure()) {
        std::printf("the pictures are kept in %s\n", dir.c_str());
    } else {
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace hm::frontend
