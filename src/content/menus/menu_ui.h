#pragma once
// Builders for the menu scenes' UI: panels, labels, buttons and bars placed by anchor inside their
// parent (0,0 top-left .. 1,1 bottom-right, sizes in 1920 x 1080 reference pixels).
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace menu_ui {

// A root object with a canvas covering the screen.
hm::GameObject* ScreenCanvas(const std::string& name, int sortOrder = 0);
// A rectangle with a plain background; hidden when `shown` is false.
hm::GameObject* Panel(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                      bool shown = true, hm::Color color = {0.08f, 0.1f, 0.14f, 1});
hm::Text* Label(const std::string& name, hm::GameObject* parent, const std::string& text, hm::Vec2 anchor,
                float fontSize = 40);
// A button whose press runs `target`'s operation `op` (with an argument for operations that take one).
hm::Button* Button(const std::string& name, hm::GameObject* parent, const std::string& caption,
                   hm::Vec2 anchor, hm::Component* target, const std::string& op,
                   std::optional<int> argument = std::nullopt, hm::Vec2 size = {300, 90});
// One button of a pop-up: object name, caption and the operation it runs.
struct Choice {
    std::string name, caption;
    hm::Component* target;
    std::string op;
};
// A hidden pop-up with a message and its buttons spread along the bottom.
hm::GameObject* Dialog(const std::string& name, hm::GameObject* parent, const std::string& message,
                       std::initializer_list<Choice> choices);
// A horizontal fill bar.
hm::Image* Bar(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size);
// A looping music object, playing whenever it is shown.
hm::GameObject* Music(const std::string& name, const std::string& clip, bool shown);

}  // namespace menu_ui
