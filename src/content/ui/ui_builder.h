#pragma once
// What every scene's UI is built from: rectangles placed by anchor in their parent (0,0 top-left ..
// 1,1 bottom-right, sizes in 1920 x 1080 reference pixels), and presses wired to an operation by
// name, the name checked while the scene is built.
#include <optional>
#include <string>

#include "platform/object.h"
#include "platform/reflect.h"

namespace ui {

hm::GameObject* Rect(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                     hm::Vec2 offset = {});

// Adds a call of `target`'s operation `op` to `actions`. A misspelt operation would only show when
// the widget is pressed, so an unknown one is logged as an error naming the widget now.
void Wire(hm::ActionList& actions, const std::string& widget, hm::Component* target, const std::string& op,
          std::optional<int> argument = std::nullopt);

}  // namespace ui
