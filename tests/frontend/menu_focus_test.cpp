// The menus' focus: which buttons it can reach, and where the arrows take it.
#include <gtest/gtest.h>

#include "frontend/menu_focus.h"

namespace hm::frontend {
namespace {

// A menu in a column with one button to the right of the middle one, and a pop-up over the bottom one.
const std::vector<Hotspot> kMenu = {
    {1, Rect{800, 200, 300, 100}, HotspotKind::Button},   // top
    {2, Rect{800, 400, 300, 100}, HotspotKind::Button},   // middle
    {3, Rect{1300, 380, 200, 100}, HotspotKind::Slider},  // right of the middle
    {4, Rect{800, 600, 300, 100}, HotspotKind::Button},   // bottom, under the pop-up
    {5, Rect{700, 550, 500, 300}, HotspotKind::Button},   // the pop-up's face
    {6, Rect{100, 900, 100, 100}, HotspotKind::Drag},     // a drag area is never focused
};

TEST(MenuFocus, ReachesOnlyWhatAPressAtItsCentreWouldReach) {
    std::vector<uint64_t> ids;
    for (const Hotspot& h : ReachableButtons(kMenu)) ids.push_back(h.id);
    EXPECT_EQ(ids, (std::vector<uint64_t>{1, 2, 3, 5}));
}

TEST(MenuFocus, StartsOnTheFirstAndMovesToTheNearestThatWay) {
    const std::vector<Hotspot> buttons = ReachableButtons(kMenu);
    MenuFocus focus;
    EXPECT_EQ(focus.Update(buttons, FocusMove::Down), 1u) << "the first move only finds the focus";
    struct Step {
        FocusMove move;
        uint64_t to;
    };
    const Step steps[] = {
        {FocusMove::Up, 1},  // nothing above the top: it stays
        {FocusMove::Down, 2}, {FocusMove::Right, 3},
        {FocusMove::Down, 5}, {FocusMove::Left, 5},  // nothing left of the pop-up's face
        {FocusMove::Up, 2},                          // straight up rather than the slider off to the side
        {FocusMove::Left, 2}, {FocusMove::Up, 1},
    };
    for (const Step& s : steps) EXPECT_EQ(focus.Update(buttons, s.move), s.to);
    // The focused button goes away (its screen closed): the focus goes back to the first.
    const std::vector<Hotspot> fewer = {buttons[1], buttons[2]};
    EXPECT_EQ(focus.Update(fewer, FocusMove::None), 2u);
    EXPECT_EQ(focus.Update({}, FocusMove::Down), 0u);
    // A screen that names its way on starts there, when a press could reach it.
    EXPECT_EQ(MenuFocus{}.Update(buttons, FocusMove::None, 3), 3u);
    EXPECT_EQ(MenuFocus{}.Update(buttons, FocusMove::None, 4), 1u) << "4 lies under the pop-up";
}

}  // namespace
}  // namespace hm::frontend
