// What the scene drawer hands the renderer: the far form many models share is one mesh, so that
// a street of far buildings goes to the GPU in a call per height rather than one a building.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/desktop/drawing_window.h"
#include "frontend/desktop/scene_draw.h"

namespace hm::frontend {
namespace {

using SceneDrawDisplayTest = testing::DrawingWindowTest;

TEST_F(SceneDrawDisplayTest, FarBuildingsOfOneHeightGoToTheGpuTogetherWhateverTheirWalls) {
    // Eight walls and two heights, a street's far end away: a call per height.
    std::vector<std::string> names;
    for (int height : {24, 40})
        for (int variant = 0; variant < 4; ++variant)
            names.push_back("building 22 22 " + std::to_string(height) + " " + std::to_string(variant));
    SceneFrame frame;
    frame.space = UiSpace::ForWindow(window_->DrawableWidth(), window_->DrawableHeight());
    frame.hasCamera = true;
    frame.qualityPreset = 2;  // Medium
    frame.environment.lightEnabled = false;
    for (size_t i = 0; i < names.size(); ++i) {
        MeshItem item;
        item.modelName = names[i];
        item.toWorld = glm::translate(glm::mat4(1.0f), {-100.0f + 25.0f * static_cast<float>(i), 0, 300});
        frame.meshes.push_back(item);
    }
    SceneDrawer drawer(renderer_, ui_);
    drawer.Draw(frame);
    EXPECT_EQ(renderer_.LastFrameStats().draws, 8);
    EXPECT_EQ(renderer_.LastFrameStats().culled, 0);
    EXPECT_EQ(renderer_.LastFrameStats().batches, 2);
}

}  // namespace
}  // namespace hm::frontend
