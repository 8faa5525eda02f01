/*
 * Builds HUD elements in layers: Rect leaves placement to ui::Rect, Panel, Label and Bar each add
 * one component to such a rectangle, and Button puts a button component and a caption on a Panel.
 * The builders return what they made, so the caller can adjust it further, and Hidden hands its
 * object back so it can wrap another build call.
 */
#include "content/gameplay/ui_parts.h"

#include "content/ui/ui_builder.h"

namespace hud {

hm::GameObject* Rect(std::string name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                     hm::Vec2 offset) {
    return ui::Rect(name, parent, anchor, size, offset);
}

hm::GameObject* Panel(std::string name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                      hm::Color color) {
    hm::GameObject* obj = Rect(std::move(name), parent, anchor, size);
    obj->AddComponent<hm::Image>()->color = color;
    return obj;
}

hm::Text* Label(std::string name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size, std::string text,
                float fontSize) {
    auto* label = Rect(std::move(name), parent, anchor, size)->AddComponent<hm::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    return label;
}

hm::Image* Bar(std::string name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size, hm::Color color) {
    auto* bar = Rect(std::move(name), parent, anchor, size)->AddComponent<hm::Image>();
    bar->color = color;
    bar->fillMethod = hm::FillMethod::Horizontal;
    return bar;
}

hm::Button* Button(std::string name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                   std::string caption, hm::Component* target, std::string operation, float captionSize) {
    hm::GameObject* obj = Panel(std::move(name), parent, anchor, size, {0.95f, 0.6f, 0.1f, 1});
    auto* button = obj->AddComponent<hm::Button>();
    // The name is read back from the object because the parameter was moved into Panel above.
    ui::Wire(button->onClick, obj->name(), target, operation);
    // The caption takes the button's full size, centred; an empty one creates no child.
    if (!caption.empty()) Label("Caption", obj, {0.5f, 0.5f}, size, std::move(caption), captionSize);
    return button;
}

hm::GameObject* Hidden(hm::GameObject* obj) {
    obj->SetActive(false);
    return obj;
}

}  // namespace hud
