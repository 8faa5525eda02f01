// Where a widget lands when its parent is not the size it was designed for: by its pins, within the
// safe part of the parent, a stretched background reaching the edges.
#include <gtest/gtest.h>

#include "frontend/desktop/ui_layout.h"

namespace hm::frontend {
namespace {

// A 20:9 phone's canvas (2400 x 1080) with a notch keeping the left 120 units clear, designed at
// 1920 x 1080; the widget designed 100 x 100 with its centre at x = 200 (anchor 0.1 and 8 over).
struct PinCase {
    const char* what;
    Pin pin;
    float anchorX;
    float x, w;  // where it lands
};

TEST(UiLayout, EachPinKeepsItsDistanceToItsOwnEdgeOfTheSafeArea) {
    const LayoutBox phone{{0, 0, 2400, 1080}, {120, 0, 2280, 1080}, {1920, 1080}};
    const PinCase cases[] = {
        {"start: as far from the safe left edge as designed", Pin::Start, 0.1f, 120 + 200 - 50, 100},
        {"end: as far from the right edge as designed", Pin::End, 0.9f, 2400 - (1920 - 1736) - 50, 100},
        {"centre: as far from the safe area's middle", Pin::Centre, 0.5f, 120 + 1140 + 8 - 50, 100},
        {"auto in the left third is start", Pin::Auto, 0.1f, 120 + 200 - 50, 100},
        {"auto in the right third is end", Pin::Auto, 0.9f, 2400 - (1920 - 1736) - 50, 100},
    };
    for (const PinCase& c : cases) {
        SCOPED_TRACE(c.what);
        const LayoutBox box = Place(phone, {c.anchorX, 0.5f}, {100, 100}, {8, 0}, c.pin, Pin::Centre);
        EXPECT_NEAR(box.rect.x, c.x, 1e-3f);
        EXPECT_NEAR(box.rect.w, c.w, 1e-3f);
        EXPECT_NEAR(box.rect.y, 490, 1e-3f);
    }
}

TEST(UiLayout, AFullScreenBackgroundFillsTheScreenAndItsContentKeepsToTheSafeArea) {
    const LayoutBox tablet{{0, 0, 1920, 1440}, {0, 30, 1920, 1380}, {1920, 1080}};
    const LayoutBox background = Place(tablet, {0.5f, 0.5f}, {1920, 1080}, {0, 0}, Pin::Auto, Pin::Auto);
    EXPECT_EQ(background.rect, (Rect{0, 0, 1920, 1440}));
    EXPECT_EQ(background.safe, (Rect{0, 30, 1920, 1380}));
    EXPECT_EQ(background.design, (glm::vec2{1920, 1080}));
    // The pause button in the top-right corner of it, and a bar along its bottom.
    const LayoutBox corner = Place(background, {0.95f, 0.08f}, {110, 110}, {0, 0}, Pin::Auto, Pin::Auto);
    EXPECT_NEAR(corner.rect.x, 1824 - 55, 1e-3f);
    EXPECT_NEAR(corner.rect.y, 30 + 86.4f - 55, 1e-3f);
    const LayoutBox bottom = Place(background, {0.5f, 0.9f}, {300, 100}, {0, 0}, Pin::Auto, Pin::Auto);
    EXPECT_NEAR(bottom.rect.Bottom(), 30 + 1380 - (1080 - 972 - 50), 1e-3f);
}

TEST(UiLayout, ATouchTargetGrowsAboutItsCentreOnlyWhereItIsSmaller) {
    EXPECT_EQ(AtLeast(Rect{100, 100, 40, 200}, 144), (Rect{48, 100, 144, 200}));
    EXPECT_EQ(AtLeast(Rect{100, 100, 300, 300}, 144), (Rect{100, 100, 300, 300}));
}

}  // namespace
}  // namespace hm::frontend
