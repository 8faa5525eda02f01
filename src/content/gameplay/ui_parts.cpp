#include "content/gameplay/ui_parts.h"

namespace hud {

hm::GameObject* Rect(std::string name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                     hm::Vec2 offset) {
    hm::GameObject* obj = hm::GameObject::Create(std::move(name), parent);
    auto* rect = obj->AddComponent<hm::UIRect>();
    rect->anchor = anchor;
    rect->size = size;
    obj->transform().localPosition = {offset.x, offset.y, 0};
    return obj;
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
    button->onClick.AddCall(target, std::move(operation));
    if (!caption.empty()) Label("Caption", obj, {0.5f, 0.5f}, size, std::move(caption), captionSize);
    return button;
}

hm::GameObject* Hidden(hm::GameObject* obj) {
    obj->SetActive(false);
    return obj;
}

}  // namespace hud
