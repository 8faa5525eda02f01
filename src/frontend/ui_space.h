#pragma once
// The UI is laid out in a fixed 1920 x 1080 reference space, origin at the top-left corner, x to the
// right and y down, like a phone canvas. It is scaled uniformly to fit the window and centred, so a
// window that is not 16:9 gets bars left/right or top/bottom where no UI is drawn (the 3D view still
// fills the whole window).
#include <glm/vec2.hpp>

namespace hm::frontend {

inline constexpr float kUiReferenceWidth = 1920.0f;
inline constexpr float kUiReferenceHeight = 1080.0f;

// An axis-aligned rectangle: x, y is the top-left corner, w, h the size (reference units unless noted).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool operator==(const Rect&) const = default;
};

Rect Intersect(const Rect& a, const Rect& b);

// Maps reference coordinates to window pixels (top-left origin) and back.
struct UiSpace {
    float scale = 1.0f;      // window pixels per reference unit
    glm::vec2 offset{0.0f};  // pixel position of the reference origin
    int pixelWidth = 1920, pixelHeight = 1080;

    static UiSpace ForWindow(int pixelWidth, int pixelHeight);
    glm::vec2 ToPixels(glm::vec2 ui) const { return offset + ui * scale; }
    glm::vec2 ToUi(glm::vec2 pixels) const { return (pixels - offset) / scale; }
    Rect ToPixels(const Rect& r) const;
};

}  // namespace hm::frontend
