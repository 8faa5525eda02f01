#pragma once
// The UI model: canvases, rectangles laid out in a 1920 x 1080 reference space, text labels, filled
// images, sliders and buttons. Layout: a UIRect's centre is its anchor point inside the parent's rect
// (0,0 top-left .. 1,1 bottom-right) plus the object's localPosition x, y in reference pixels (y down),
// as designed. When the parent is larger than designed (a screen wider or taller than 16:9), each
// rectangle keeps its place by the edge or centre it is pinned to.
#include <cstdint>
#include <string>

#include "platform/object.h"
#include "platform/reflect.h"

namespace hm {

class Canvas : public Component {
  public:
    int sortOrder = 0;
    static void Reflect(ClassBuilder<Canvas>& c);
};

// Canvases draw in sort order. The game's screens use 0 and its modal panels kModalCanvasOrder and
// up; the ad service draws its banners between the two, so that a banner never covers a modal
// panel, and its full-screen ads over everything.
inline constexpr int kBannerCanvasOrder = 5;
inline constexpr int kModalCanvasOrder = 10;
inline constexpr int kFullScreenAdCanvasOrder = 1000;

// What a rectangle keeps when its parent grows beyond its design: its distance to the parent's left
// or top edge (Start), to its centre, or to its right or bottom edge (End); or both margins, growing
// with it (Stretch). Auto picks from the design: Stretch for a rectangle as large as its parent,
// else by the third of the parent its anchor lies in.
enum class Pin : uint8_t { Auto, Start, Centre, End, Stretch };

// The pin that Auto stands for, on one axis.
Pin AutoPin(float anchor, float size, float parentSize);

class UIRect : public Component {
  public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 size{100, 100};
    Pin pinX = Pin::Auto, pinY = Pin::Auto;
    static void Reflect(ClassBuilder<UIRect>& c);
};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Component {
  public:
    std::string text;
    float fontSize = 36;
    Color color{1, 1, 1, 1};
    TextAlign alignment = TextAlign::Center;
    static void Reflect(ClassBuilder<Text>& c);
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
  public:
    Color color{1, 1, 1, 1};
    FillMethod fillMethod = FillMethod::None;
    std::string sprite;  // a name the front end may draw as an icon; empty = plain rectangle
    float fill() const { return fill_; }
    // The fill is kept within 0..1.
    void SetFill(float f) { fill_ = f > 0 ? (f < 1 ? f : 1) : 0; }  // NaN gives 0
    static void Reflect(ClassBuilder<Image>& c);

  private:
    float fill_ = 1;
};

class Slider : public Component {
  public:
    float minValue = 0, maxValue = 1;
    float value() const { return value_; }
    void SetValue(float v) { value_ = v > minValue ? (v < maxValue ? v : maxValue) : minValue; }  // NaN: min
    static void Reflect(ClassBuilder<Slider>& c);

  private:
    float value_ = 0;
};

class Button : public Component {
  public:
    ActionList onClick;
    bool interactable = true;
    // A press: runs the click actions in order (nothing when not interactable or hidden).
    void Click();
    static void Reflect(ClassBuilder<Button>& c);
};

// A panel the player answers before going on (a level's objective, its outcome): while one shows, the
// keys and pads work the screen as a menu even with a rig in the scene (the arrows move the focus,
// Enter presses, Esc goes back), the focus starting on `firstFocus`, the way on, when it is set.
class MenuPanel : public Component {
  public:
    Ref<Button> firstFocus;
    static void Reflect(ClassBuilder<MenuPanel>& c);
};

// Whole number with group separators ("2,000"), as the "N0" format.
std::string FormatN0(long long value);
// A float rounded to a whole number, as the "F0" format ("-0" never appears).
std::string FormatF0(float value);
// Formats with a format name the labels use: "N0", "F0", or anything else as a plain integer.
std::string FormatNumber(double value, std::string_view format);

}  // namespace hm
