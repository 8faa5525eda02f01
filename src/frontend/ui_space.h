#pragma once
// The UI is designed in a 1920 x 1080 reference space, origin at the top-left corner, x to the right
// and y down, like a phone canvas. On a screen of another shape the canvas grows instead of the
// picture shrinking: one reference unit is as many pixels as fit the design into the safe area by
// width or by height, whichever is tighter, and the canvas takes the whole screen at that scale
// (2400 x 1080 on a 20:9 phone, 1920 x 1440 on a 4:3 tablet). Widgets keep their place by the edge
// or centre they are pinned to (see UIRect), so a HUD corner stays in its corner.
//
// A window taller than wide still shows the game in landscape: a 16:9 box across its width, centred,
// with bars above and below that carry a turn-your-device hint.
#include <glm/vec2.hpp>

namespace hm::frontend {

inline constexpr float kUiReferenceWidth = 1920.0f;
inline constexpr float kUiReferenceHeight = 1080.0f;

// Density-independent pixels: 160 of them to the inch, as phones count them. A finger needs a
// target of about 9 mm, 48 of them.
inline constexpr float kTouchTargetDp = 48.0f;
// The smallest text a phone's reader reads without effort, as an em size.
inline constexpr float kLegibleTextDp = 12.0f;

// An axis-aligned rectangle: x, y is the top-left corner, w, h the size (reference units unless noted).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool operator==(const Rect&) const = default;
};

Rect Intersect(const Rect& a, const Rect& b);

// How much of each edge of the screen content must keep clear of (a notch, rounded corners, a
// system bar), in pixels. The desktop window has none; the browser reports the phone's.
struct SafeInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeInsets&) const = default;
};

// What the layout needs to know of a screen. Density is pixels per density-independent pixel: 1 on
// an ordinary desktop display, 2 on a high-density one, about 2.6 on a phone.
struct Screen {
    int pixelWidth = 1920, pixelHeight = 1080;
    SafeInsets insets;
    float density = 1.0f;
};

// The display's density from what a window system reports of it: `backing` drawable pixels per
// window unit (2 on a high-density screen's backing store, the device's pixel ratio in a browser) and
// `dpi` drawable pixels to the inch (0 when unknown). Both measure the same thing, so the denser
// reading wins; taking their product would count a browser's pixel ratio twice. The resolution
// counts from 120 dots to the inch, in quarter steps of the desktop's 96, so that a slightly odd
// monitor does not blur everything.
float DisplayDensity(float backing, float dpi);

// Maps reference coordinates to window pixels (top-left origin) and back.
struct UiSpace {
    float scale = 1.0f;      // window pixels per reference unit
    glm::vec2 offset{0.0f};  // pixel position of the reference origin (the landscape box's corner)
    int pixelWidth = 1920, pixelHeight = 1080;
    float density = 1.0f;
    Rect screen{0, 0, kUiReferenceWidth, kUiReferenceHeight};  // the whole canvas: backgrounds fill it
    Rect safe = screen;                                        // where content goes
    bool portrait = false;  // the window is taller than wide: the game shows letterboxed

    static UiSpace For(const Screen& screen);
    static UiSpace ForWindow(int pixelWidth, int pixelHeight) {
        return For({pixelWidth, pixelHeight, {}, 1.0f});
    }
    glm::vec2 ToPixels(glm::vec2 ui) const { return offset + ui * scale; }
    glm::vec2 ToUi(glm::vec2 pixels) const { return (pixels - offset) / scale; }
    Rect ToPixels(const Rect& r) const;
    // The side of the smallest target a finger can press reliably, in reference units.
    float TouchTarget() const { return kTouchTargetDp * density / scale; }
    // The em size of the smallest legible text, in reference units.
    float LegibleText() const { return kLegibleTextDp * density / scale; }
    // The landscape box in window pixels: the whole window unless in portrait.
    Rect PixelBox() const { return ToPixels(screen); }
};

}  // namespace hm::frontend
