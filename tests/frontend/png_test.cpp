// Screenshots on disk: what the README pictures and the display tests' checks go through.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/gl/screenshot.h"

namespace hm::frontend {
namespace {

// Writes a small image to the temporary directory, reads it back and compares every byte, then
// checks that failed writes and reads return false with the path in the error.
TEST(Png, RoundTripsPixelsAndNamesTheFileOnFailure) {
    Image img;
    img.width = 3;
    img.height = 2;
    // The largest red value is 5 * 40 = 200, so nothing wraps, and no two pixels are alike.
    for (int i = 0; i < 6; ++i) img.rgba.insert(img.rgba.end(), {uint8_t(i * 40), uint8_t(255 - i), 7, 255});
    std::string path = (std::filesystem::temp_directory_path() / "hm_png_test.png").string();
    std::string error;
    ASSERT_TRUE(WritePng(path, img, &error)) << error;
    Image back;
    ASSERT_TRUE(ReadPng(path, &back, &error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, img.rgba);
    // Pixel (2, 1) is index 1 * 3 + 2 = 5.
    EXPECT_EQ(back.Pixel(2, 1)[0], 200);
    std::filesystem::remove(path);

    EXPECT_FALSE(WritePng("/nonexistent-dir/shot.png", img, &error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
    EXPECT_FALSE(ReadPng("/nonexistent-dir/shot.png", &back, &error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
    // Leaves 23 bytes where 3 * 2 * 4 = 24 are needed.
    img.rgba.pop_back();
    EXPECT_FALSE(WritePng(path, img, &error));
}

}  // namespace
}  // namespace hm::frontend
