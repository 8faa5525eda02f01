// The icon's rasteriser: edges smoothed by coverage, fades from top to bottom, and the icon itself.
#include <gtest/gtest.h>

#include "icon/tanker_icon.h"
#include "icon/vector_art.h"

namespace {

using hm::icon::Picture;

int Alpha(const std::vector<uint8_t>& rgba, int pixels, int x, int y) {
    return rgba[(y * pixels + x) * 4 + 3];
}

TEST(IconRaster, AnEdgeThroughAPixelCoversItByTheAreaInside) {
    // A square from 2 to 5.5 on an 8-pixel canvas: whole pixels inside, a half pixel on its
    // right and bottom edges, nothing outside.
    Picture p{8, {{{{2, 2}, {5.5, 2}, {5.5, 5.5}, {2, 5.5}}, {255, 0, 0}, {255, 0, 0}}}};
    const auto rgba = hm::icon::Rasterise(p, 8);
    EXPECT_EQ(Alpha(rgba, 8, 3, 3), 255);
    EXPECT_EQ(Alpha(rgba, 8, 5, 3), 128);
    EXPECT_EQ(Alpha(rgba, 8, 3, 5), 128);
    EXPECT_EQ(Alpha(rgba, 8, 5, 5), 64);
    EXPECT_EQ(Alpha(rgba, 8, 1, 3), 0);
    EXPECT_EQ(Alpha(rgba, 8, 6, 6), 0);
    EXPECT_EQ(rgba[(3 * 8 + 3) * 4], 255) << "an opaque red pixel keeps its colour";
}

TEST(IconRaster, AShapeFadesFromItsTopColourToItsBottomOneAndLaterShapesCoverEarlierOnes) {
    Picture p{4,
              {{{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {0, 0, 0}, {200, 200, 200}},
               {{{2, 0}, {4, 0}, {4, 4}, {2, 4}}, {10, 20, 30, 0.5}, {10, 20, 30, 0.5}}}};
    const auto rgba = hm::icon::Rasterise(p, 4);
    EXPECT_LT(rgba[0], rgba[(3 * 4) * 4]) << "lighter towards the bottom";
    EXPECT_EQ(rgba[(3 * 4) * 4], 175);  // the row's centre is 7/8 of the way down
    EXPECT_EQ(Alpha(rgba, 4, 3, 3), 255);
    EXPECT_EQ(rgba[(3 * 4 + 3) * 4], 93) << "half of the second shape over the first: (175 + 10) / 2";
}

TEST(IconRaster, TheIconIsAnOpaqueRoundedTileAtEverySize) {
    const Picture icon = hm::icon::TankerIcon();
    for (int pixels : {16, 48, 256}) {
        const auto rgba = hm::icon::Rasterise(icon, pixels);
        EXPECT_EQ(Alpha(rgba, pixels, 0, 0), 0) << pixels << " px: the corners are clear";
        EXPECT_EQ(Alpha(rgba, pixels, pixels / 2, pixels / 2), 255) << pixels << " px";
    }
    const std::string svg = hm::icon::ToSvg(icon);
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
