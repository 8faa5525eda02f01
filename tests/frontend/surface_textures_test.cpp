// The surface textures made from noise: they tile, keep a part's colour on average, and carry
// their detail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "frontend/surface_textures.h"

namespace hm::frontend {
namespace {

constexpr int kSize = 64;

int At(const std::vector<uint8_t>& t, int x, int y, int channel) {
    return t[(static_cast<size_t>(y) * kSize + x) * 4 + channel];
}

TEST(SurfaceTextures, EveryTextureTilesAndKeepsThePartsColourOnAverage) {
    for (int layer = 0; layer < static_cast<int>(SurfaceTexture::Count); ++layer) {
        SCOPED_TRACE(layer);
        std::vector<uint8_t> t = MakeSurfaceTexture(static_cast<SurfaceTexture>(layer), kSize);
        ASSERT_EQ(t.size(), static_cast<size_t>(kSize) * kSize * 4);
        double sum = 0;
        int lo = 255, hi = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                sum += At(t, x, y, 1);
                lo = std::min(lo, At(t, x, y, 1));
                hi = std::max(hi, At(t, x, y, 1));
            }
        double mean = sum / (kSize * kSize);
        // 128 keeps the colour: every surface stays within a third of it on average (the facade's
        // dark panes and bright frames balance out) and none but the plain one is flat.
        EXPECT_NEAR(mean, 128, 45);
        if (layer == 0) {
            EXPECT_EQ(lo, hi);
        } else {
            EXPECT_GT(hi - lo, 10);
        }
        // Seamless: the step from the last column back to the first is no larger than steps
        // inside the picture usually are.
        double across = 0, inside = 0;
        for (int y = 0; y < kSize; ++y) {
            across += std::abs(At(t, kSize - 1, y, 1) - At(t, 0, y, 1));
            inside += std::abs(At(t, kSize / 2, y, 1) - At(t, kSize / 2 - 1, y, 1));
        }
        EXPECT_LE(across, inside * 3 + 4 * kSize);
    }
}

TEST(SurfaceTextures, ASizeThatIsNotAPowerOfTwoIsRefused) {
    for (int size : {0, 8, 100, -64})
        EXPECT_THROW(MakeSurfaceTexture(SurfaceTexture::Brick, size), std::invalid_argument);
}

}  // namespace
}  // namespace hm::frontend
