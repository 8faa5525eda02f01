#pragma once
// Small builders for the gameplay HUD: rectangles in the 1920 x 1080 reference space, panels,
// labels, bars and buttons wired to operations by name.
#include <string>

#include "platform/object.h"
#include "platform/ui.h"

namespace hud {

// A rectangle anchored in its parent (0,0 top-left .. 1,1 bottom-right), offset in pixels.
hm::GameObject* Rect(std::string name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                     hm::Vec2 offset = {});
hm::GameObject* Panel(std::string name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                      hm::Color color = {0.05f, 0.08f, 0.12f, 0.97f});
hm::Text* Label(std::string name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size, std::string text,
                float fontSize = 36);
hm::Image* Bar(std::string name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size, hm::Color color);
// A button whose click runs `operation` of `target`.
hm::Button* Button(std::string name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                   std::string caption, hm::Component* target, std::string operation, float captionSize = 30);
hm::GameObject* Hidden(hm::GameObject* obj);

}  // namespace hud
