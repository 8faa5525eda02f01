#pragma once
// Where a UIRect lands on the screen: its design place in the parent (anchor, offset, size in
// reference units) carried into the parent's actual rectangle by its pins. Backgrounds that stretch
// fill the whole parent; everything else keeps to the parent's safe part, so a full-screen panel's
// buttons stay clear of a notch while its colour reaches the screen's edge.
#include <glm/vec2.hpp>

#include "frontend/ui_space.h"
#include "platform/ui.h"

namespace hm::frontend {

struct LayoutBox {
    Rect rect;         // where it stands
    Rect safe;         // the part of it its children's content keeps to
    glm::vec2 design;  // the size it was designed at (its parent's reference for anchors)
};

// The screen canvas itself: the whole screen, its safe area, designed at 1920 x 1080.
LayoutBox ScreenBox(const UiSpace& space);

// `size` and `offset` already scaled by the object's and its parents' scale.
LayoutBox Place(const LayoutBox& parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset, Pin pinX,
                Pin pinY);

// `r` grown about its centre to at least `side` on each axis (a touch target).
Rect AtLeast(const Rect& r, float side);

}  // namespace hm::frontend
