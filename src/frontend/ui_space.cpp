/*
 * Turns a window's size, insets and density into the scale, offset and rectangles the UI is laid
 * out with. UiSpace::For picks the landscape box first, trims the insets to it, and only then
 * derives the scale that ToPixels later applies.
 */
#include "frontend/ui_space.h"

#include <algorithm>
#include <cmath>

namespace hm::frontend {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
    // Rectangles that do not overlap give a width or height of 0, never a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

UiSpace UiSpace::For(const Screen& in) {
    UiSpace s;
    s.pixelWidth = std::max(1, in.pixelWidth);
    s.pixelHeight = std::max(1, in.pixelHeight);
    s.density = std::clamp(in.density, 0.25f, 8.0f);
    const float w = static_cast<float>(s.pixelWidth), h = static_cast<float>(s.pixelHeight);
    // The landscape box: the whole window, or a 16:9 band across a portrait one.
    Rect box{0, 0, w, h};
    s.portrait = h > w;
    if (s.portrait) {
        // A 1080 x 1920 window gets a box 607.5 high, starting at y = 656.25.
        box.h = w * kUiReferenceHeight / kUiReferenceWidth;
        box.y = (h - box.h) * 0.5f;
    }
    // Insets are the window's edges; a letterboxed box lies clear of the top and bottom ones.
    SafeInsets cut = in.insets;
    cut.left = std::clamp(cut.left, 0.0f, box.w * 0.25f);
    cut.right = std::clamp(cut.right, 0.0f, box.w * 0.25f);
    // Only the part of an inset that reaches past the bar counts: 100 pixels under a 656.25 bar
    // become 0.
    cut.top = std::clamp(cut.top - box.y, 0.0f, box.h * 0.25f);
    cut.bottom = std::clamp(cut.bottom - (h - box.Bottom()), 0.0f, box.h * 0.25f);
    const float safeW = box.w - cut.left - cut.right, safeH = box.h - cut.top - cut.bottom;
    s.scale = std::max(std::min(safeW / kUiReferenceWidth, safeH / kUiReferenceHeight), 1e-6f);
    s.offset = {box.x, box.y};
    s.screen = {0, 0, box.w / s.scale, box.h / s.scale};
    s.safe = {cut.left / s.scale, cut.top / s.scale, safeW / s.scale, safeH / s.scale};
    return s;
}

float DisplayDensity(float backing, float dpi) {
    // 144 dpi gives 1.5 and 160 gives 1.75; readings outside 120 to 600 count as 1.
    const float fromResolution = dpi >= 120 && dpi <= 600 ? std::round(dpi / 96.0f * 4) / 4 : 1.0f;
    return std::max({backing, fromResolution, 0.25f});
}

Rect UiSpace::ToPixels(const Rect& r) const {
    glm::vec2 p = ToPixels(glm::vec2{r.x, r.y});
    return {p.x, p.y, r.w * scale, r.h * scale};
}

}  // namespace hm::frontend
