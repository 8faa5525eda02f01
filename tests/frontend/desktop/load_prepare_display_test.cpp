// A load prepares the new scene by drawing its first frame once where no one sees it (so that the
// driver builds every draw state's code then): the picture shown after it must be the one a drawer
// that never prepared paints, in the city and off-road.
#include <gtest/gtest.h>

#include <cstdlib>

#include "frontend/desktop/drawing_window.h"
#include "frontend/desktop/scene_draw.h"
#include "frontend/desktop/scene_frame.h"
#include "runtime/core/runtime.h"

namespace hm::frontend {
namespace {

using LoadPrepareDisplayTest = testing::DrawingWindowTest;

// Pixels whose colour differs by more than a rounding step in any channel.
int Differing(const Image& a, const Image& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        bool same = true;
        for (int c = 0; c < 3; ++c) same = same && std::abs(a.rgba[i + c] - b.rgba[i + c]) <= 2;
        n += !same;
    }
    return n;
}

TEST_F(LoadPrepareDisplayTest, APreparedLoadShowsWhatAnUnpreparedOneShows) {
    for (int level : {3, 26}) {
        SCOPED_TRACE("level " + std::to_string(level));
        StartLevel(level);
        const SceneFrame frame =
            CollectScene(runtime(), UiSpace::ForWindow(window_->DrawableWidth(), window_->DrawableHeight()));
        ASSERT_TRUE(frame.hasCamera);
        Image unprepared, prepared;
        {
            SceneDrawer drawer(renderer_, ui_);
            drawer.Draw(frame);
            unprepared = Read();
        }
        {
            SceneDrawer drawer(renderer_, ui_);
            drawer.Prepare(frame, SceneModels(runtime()));
            drawer.Draw(frame);
            prepared = Read();
        }
        ASSERT_EQ(prepared.rgba.size(), unprepared.rgba.size());
        EXPECT_LE(Differing(prepared, unprepared), static_cast<int>(prepared.rgba.size() / 4 / 1000));
    }
}

}  // namespace
}  // namespace hm::frontend
