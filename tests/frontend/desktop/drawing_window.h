#pragma once
// A hidden 640 x 360 window with both renderers, for the tests that draw the real game's scenes;
// a test skips without a display.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/gl/renderer3d.h"
#include "frontend/gl/screenshot.h"
#include "frontend/gl/ui_renderer.h"
#include "frontend/sdl/window.h"
#include "support/scenario_run.h"

namespace hm::frontend::testing {

class DrawingWindowTest : public ::testing::Test, protected hm::testing::ScenarioRun {
  protected:
    void SetUp() override {
        if (!DisplayAvailable()) GTEST_SKIP() << "no display";
        WindowOptions o;
        o.width = 640;
        o.height = 360;
        o.hidden = true;
        o.vsync = false;
        std::string error;
        window_ = Window::Create(o, &error);
        ASSERT_TRUE(window_ && renderer_.Init(&error) && ui_.Init(&error)) << error;
    }
    Image Read() const { return ReadFramebuffer(window_->DrawableWidth(), window_->DrawableHeight()); }

    std::unique_ptr<Window> window_;
    Renderer3D renderer_;
    UiRenderer ui_;
};

}  // namespace hm::frontend::testing
