/*
 * Computes the overlap of two rectangles, and the uniform scale and centring offset that fit the
 * reference canvas into a window.
 */
#include "frontend/ui_space.h"

#include <algorithm>

namespace hm::frontend {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
    // Rectangles that do not overlap give a width or height of 0, not a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

UiSpace UiSpace::ForWindow(int pixelWidth, int pixelHeight) {
    UiSpace s;
    // Kept at 1 or more so the scale stays above zero and ToUi can divide by it.
    s.pixelWidth = std::max(1, pixelWidth);
    s.pixelHeight = std::max(1, pixelHeight);
    // A 2560 x 1080 window gives min(1.33, 1) = 1, which leaves bars 320 pixels wide left and
    // right.
    s.scale = std::min(s.pixelWidth / kUiReferenceWidth, s.pixelHeight / kUiReferenceHeight);
    s.offset = {(s.pixelWidth - kUiReferenceWidth * s.scale) * 0.5f,
                (s.pixelHeight - kUiReferenceHeight * s.scale) * 0.5f};
    return s;
}

Rect UiSpace::ToPixels(const Rect& r) const {
    glm::vec2 p = ToPixels(glm::vec2{r.x, r.y});
    return {p.x, p.y, r.w * scale, r.h * scale};
}

}  // namespace hm::frontend
