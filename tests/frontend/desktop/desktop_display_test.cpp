// The whole desktop loop on a small scene: window, drawing of the runtime's objects, screenshot.
#include <gtest/gtest.h>

#include <filesystem>

#include <glm/vec3.hpp>

#include "frontend/desktop/desktop.h"
#include "frontend/desktop/desktop_test_scene.h"
#include "frontend/gl/screenshot.h"
#include "frontend/sdl/window.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace hm::frontend {
namespace {

// Builds a scene in code, lets RunDesktop play it in a hidden 640x360 window for three frames and
// save a picture, then reads single pixels back from that PNG. Each probed pixel stands for one
// part of the drawing: sky, lit mesh or HUD. The probe positions follow from the scene's numbers,
// so moving an object means moving its probe too.
TEST(Desktop, AScreenshotShowsTheSceneAndItsHud) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display";
    testing::SceneRuntime rt([] {
        GameObject* cam = GameObject::Create("Main Camera");
        auto* camera = cam->AddComponent<hm::Camera>();
        camera->background = {0, 0, 1, 1};
        // Same height as the tanker and straight behind it, so the tanker covers the picture's
        // centre, probed at (320, 180).
        cam->transform().localPosition = {0, 1, -5};
        GameObject* sun = GameObject::Create("Directional Light");
        sun->AddComponent<Light>()->intensity = 0.5f;
        sun->transform().localRotation = Quat::Euler(50, 0, 0);
        GameObject* tanker = GameObject::Create("Tanker");
        tanker->transform().localPosition = {0, 1, 0};
        tanker->AddComponent<MeshRenderer>()->material = MakeMaterial("Red paint", {1, 0, 0, 1});
        GameObject* hud = GameObject::Create("HUD");
        hud->AddComponent<Canvas>();
        GameObject* bar = GameObject::Create("Health bar", hud);
        auto* rect = bar->AddComponent<UIRect>();
        rect->anchor = {0, 0};
        rect->size = {400, 60};
        bar->transform().localPosition = {250, 80, 0};  // top-left corner at (50, 50)
        // Qualified because plain Image in this namespace is the pixel buffer that ReadPng fills.
        bar->AddComponent<hm::Image>()->color = {0, 1, 0, 1};
    });
    std::string path = (std::filesystem::temp_directory_path() / "hm_desktop_shot.png").string();
    DesktopOptions options;
    options.width = 640;
    options.height = 360;
    options.hidden = true;
    options.mute = true;
    options.frames = 3;
    options.screenshotPath = path;
    ASSERT_EQ(RunDesktop(*rt, options), 0);
    Image shot;
    std::string error;
    ASSERT_TRUE(ReadPng(path, &shot, &error)) << error;
    // Removed before the checks below, so a failing one leaves no picture behind.
    std::filesystem::remove(path);
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 360);
    auto at = [&](int x, int y) {
        return glm::ivec3(shot.Pixel(x, y)[0], shot.Pixel(x, y)[1], shot.Pixel(x, y)[2]);
    };
    auto sky = [&](int x, int y) {  // the camera's background colour sets the sky's
        glm::ivec3 c = at(x, y);
        return c.b > c.r + 60 && c.b > c.g + 40;
    };
    EXPECT_TRUE(sky(600, 20));
    glm::ivec3 box = at(320, 180);
    EXPECT_GT(box.r, 100);
    EXPECT_LT(box.g, 30);
    // One pixel here is three HUD units: (10, 10) is (30, 30), short of the bar's corner, while
    // (100, 30) is (300, 90), inside its 50..450 by 50..110.
    EXPECT_TRUE(sky(10, 10));                       // just outside the bar
    EXPECT_EQ(at(100, 30), glm::ivec3(0, 255, 0));  // the bar, at a third of its reference place
}

}  // namespace
}  // namespace hm::frontend
