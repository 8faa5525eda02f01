#pragma once
// What every scene's UI is built from: rectangles placed by anchor in their parent (0,0 top-left ..
// 1,1 bottom-right, sizes in 1920 x 1080 reference pixels), and presses wired to an operation by
// name, the name checked while the scene is built. Every builder takes its name, parent, anchor and
// size first, then what it shows, then what it does.
//
// On a screen wider or taller than 16:9 each rectangle keeps to the edge or centre its anchor lies
// nearest (the left, middle or right third; the top, middle or bottom third), and one as large as
// its parent stretches with it, so a new widget needs nothing more to sit right on every shape.
// Pinned() says otherwise where the design means something else. Whatever a finger can press is
// given a target of at least 48 density-independent pixels: leave room for that around it.
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/ui.h"

namespace ui {

// The HUD's near-opaque panels and the menus' solid ones.
inline constexpr hm::Color kPanelColor{0.05f, 0.08f, 0.12f, 0.97f};
inline constexpr hm::Color kMenuPanelColor{0.08f, 0.1f, 0.14f, 1};

// A label size meaning one line as wide as the parent allows and as tall as its font, so a sentence
// keeps its size and only a word too long shrinks.
inline constexpr hm::Vec2 kOneLine{0, 0};

// How a button and its caption look. HUD captions fill the button and are named "Caption"; menu
// captions are one dark line named after their button.
struct ButtonLook {
    hm::Color face;
    hm::Color captionColor;
    float captionSize;
    bool menuCaption;
};
inline constexpr ButtonLook kHudButton{{0.95f, 0.6f, 0.1f, 1}, {1, 1, 1, 1}, 30, false};
inline constexpr ButtonLook kMenuButton{{0.95f, 0.62f, 0.1f, 1}, {0.1f, 0.1f, 0.1f, 1}, 34, true};
constexpr ButtonLook WithCaptionSize(ButtonLook look, float captionSize) {
    look.captionSize = captionSize;
    return look;
}

// A root object with a canvas covering the screen.
hm::GameObject* ScreenCanvas(const std::string& name, int sortOrder = 0);
hm::GameObject* Rect(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                     hm::Vec2 offset = {});
// A rectangle with a plain background.
hm::GameObject* Panel(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                      hm::Color color = kPanelColor);
hm::Text* Label(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                const std::string& text, float fontSize = 36);
// A horizontal fill bar.
hm::Image* Bar(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
               hm::Color color);
// A button whose press runs `target`'s operation `op` (with an argument for operations that take one).
hm::Button* Button(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                   const std::string& caption, hm::Component* target, const std::string& op,
                   const ButtonLook& look = kHudButton, std::optional<int> argument = std::nullopt);
// One button of a pop-up: object name, caption and the operation it runs.
struct Choice {
    std::string name, caption;
    hm::Component* target;
    std::string op;
};
// A hidden pop-up with a message and its menu buttons spread along the bottom.
hm::GameObject* Dialog(const std::string& name, hm::GameObject* parent, const std::string& message,
                       std::initializer_list<Choice> choices);
// Pins `obj` to the edges given (see hm::Pin) and hands it back.
hm::GameObject* Pinned(hm::GameObject* obj, hm::Pin x, hm::Pin y);
// Hides `obj` and hands it back, so a builder's result can be hidden where it is made.
hm::GameObject* Hidden(hm::GameObject* obj);

// Adds a call of `target`'s operation `op` to `actions`. A misspelt operation would only show when
// the widget is pressed, so an unknown one is logged as an error naming the widget now.
void Wire(hm::ActionList& actions, const std::string& widget, hm::Component* target, const std::string& op,
          std::optional<int> argument = std::nullopt);

}  // namespace ui
