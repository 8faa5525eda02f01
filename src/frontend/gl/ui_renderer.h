#pragma once
// Immediate-style UI drawing in the reference space (see ui_space.h). Everything drawn
// between BeginFrame and EndFrame is painted in call order over whatever is in the framebuffer, so
// draw the 3D view first. Needs a current OpenGL 3.3 core context.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "frontend/font.h"
#include "frontend/ui_space.h"

namespace hm::frontend {

// How an image shows its fill amount: the whole image, a part growing from the left edge or from
// the bottom edge, or a sector growing clockwise from twelve o'clock (a countdown ring).
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct TextStyle {
    float size = 36.0f;  // em size in reference units
    glm::vec4 color{1.0f};
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
    bool wrap = false;  // break lines between words to fit the box's width
    // Text that does not fit its box (a word wider than it, or wrapped lines taller than it) is
    // shrunk until it fits, down to this share of its size; beyond that it runs over. 1 never shrinks.
    float smallestScale = 1.0f;
};

// A turn of whatever is drawn about a pivot (reference units). Positive angles turn the x axis
// towards the y axis, which is clockwise on screen since y grows downwards.
struct UiRotation {
    float radians = 0;
    glm::vec2 pivot{0.0f};
    bool Turns() const { return radians != 0; }
};

class UiRenderer {
  public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(std::string* error, const std::string& fontPath = HAULMARK_DEFAULT_FONT);

    void BeginFrame(int framebufferWidth, int framebufferHeight) {
        BeginFrame(UiSpace::ForWindow(framebufferWidth, framebufferHeight));
    }
    // Everything may be drawn anywhere in the window, a portrait window's bars too.
    void BeginFrame(const UiSpace& space);
    void EndFrame();
    const UiSpace& Space() const { return space_; }
    const Font& TextFont() const { return *font_; }

    // Clipping rectangles nest: each one is cut to the one around it. Everything honours them.
    void PushClip(const Rect& clip);
    void PopClip();

    // Turns everything drawn after it, until the next call; BeginFrame starts unturned. Clips stay
    // upright on the screen: they cut the turned shapes.
    void SetRotation(const UiRotation& rotation);

    void FillRect(const Rect& r, const glm::vec4& color, float cornerRadius = 0.0f);
    void FillImage(const Rect& r, const glm::vec4& color, FillMethod method, float fillAmount,
                   float cornerRadius = 0.0f);
    void OutlineRect(const Rect& r, const glm::vec4& color, float thickness, float cornerRadius = 0.0f);

    void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style);
    glm::vec2 MeasureText(std::string_view utf8, float size, float wrapWidth = 0.0f) const {
        return font_->Measure(utf8, size, wrapWidth);
    }

    // A polyline of the given width (reference units) with square joins, for routes and roads.
    void DrawLineStrip(std::span<const glm::vec2> points, float width, const glm::vec4& color);
    void FillTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& color);
    // An arrow head pointing along headingDegrees: 0 is up the screen, 90 to the right (clockwise),
    // so a north-up minimap can pass the vehicle's yaw straight in.
    void DrawArrow(glm::vec2 centre, float length, float width, float headingDegrees, const glm::vec4& color);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Font> font_;
    UiSpace space_;
};

}  // namespace hm::frontend
