// The rig's lamps drawn from the chase camera behind it: a switched-on lamp shows glowing pixels in the
// picture, with the tractor alone (its tail lamps) and with a trailer (whose lamps repeat the
// tractor's hazards).
#include <gtest/gtest.h>

#include "frontend/desktop/drawing_window.h"
#include "frontend/desktop/scene_draw.h"
#include "frontend/desktop/scene_frame.h"
#include "runtime/core/runtime.h"

namespace hm::frontend {
namespace {

struct Lit {
    glm::ivec3 low, high;  // the colour box a lit lens falls in, 0..255
};
constexpr Lit kRed{{200, 0, 0}, {255, 110, 110}};
constexpr Lit kAmber{{200, 90, 0}, {255, 255, 100}};

int Count(const Image& image, const Lit& lit) {
    int n = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        bool inside = true;
        for (int c = 0; c < 3; ++c)
            inside = inside && image.rgba[i + c] >= lit.low[c] && image.rgba[i + c] <= lit.high[c];
        n += inside;
    }
    return n;
}

class LampDisplayTest : public testing::DrawingWindowTest {
  protected:
    void SetUp() override {
        DrawingWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        drawer_ = std::make_unique<SceneDrawer>(renderer_, ui_);
    }
    // The 3D picture alone, at a moment when blinking lamps are lit.
    Image Picture() {
        while (!BlinkOn(runtime().time().unscaledTime)) Play("frames 1\n");
        SceneFrame frame =
            CollectScene(runtime(), UiSpace::ForWindow(window_->DrawableWidth(), window_->DrawableHeight()));
        frame.ui.clear();
        drawer_->Draw(frame);
        return Read();
    }
    std::unique_ptr<SceneDrawer> drawer_;
};

TEST_F(LampDisplayTest, ALampSwitchedOnGlowsInThePictureFromBehind) {
    struct Case {
        int level;
        const char *on, *off;
        Lit colour;
    };
    // The white tanker, so that no paint passes for a lamp.
    for (const Case& c : {Case{3, "HeadlightOnButton", "HeadlightOfButton", kRed},
                          Case{26, "HazardOnButton", "HazaradOfButton", kAmber}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        StartLevel(c.level, 2);
        Play(std::string("call General.") + c.off + "\nframes 2\n");
        const int dark = Count(Picture(), c.colour);
        Play(std::string("call General.") + c.on + "\nframes 2\n");
        const int lit = Count(Picture(), c.colour);
        EXPECT_GT(lit, dark + 12) << "lit " << lit << ", dark " << dark;
    }
}

}  // namespace
}  // namespace hm::frontend
