/*
 * Builds UI objects in layers. Rect creates the game object with its UIRect, and Panel, Label and
 * Bar add the part that draws; Button combines a Panel, a wired press and an optional Label, and
 * Dialog combines a hidden Panel with a Label and Buttons. A parent has to exist before its
 * children, which is why the builders return what they made. Nothing is remembered here between
 * calls.
 */
#include "builders/ui/ui_builder.h"

#include <algorithm>

#include "platform/app.h"

namespace ui {

// The null parent makes this a root object; its 1920 x 1080 rectangle is also what a one-line
// label placed directly on the canvas measures itself against.
hm::GameObject* ScreenCanvas(const std::string& name, int sortOrder) {
    hm::GameObject* obj = Rect(name, nullptr, {0.5f, 0.5f}, {1920, 1080});
    obj->AddComponent<hm::Canvas>()->sortOrder = sortOrder;
    return obj;
}

hm::GameObject* Rect(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                     hm::Vec2 offset) {
    hm::GameObject* obj = hm::GameObject::Create(name, parent);
    auto* rect = obj->AddComponent<hm::UIRect>();
    rect->anchor = anchor;
    rect->size = size;
    // The offset goes into the local position, apart from the anchor, so it shifts the rectangle
    // without changing the point it is anchored to.
    obj->transform().localPosition = {offset.x, offset.y, 0};
    return obj;
}

hm::GameObject* Panel(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                      hm::Color color) {
    hm::GameObject* obj = Rect(name, parent, anchor, size);
    obj->AddComponent<hm::Image>()->color = color;
    return obj;
}

hm::Text* Label(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                const std::string& text, float fontSize) {
    // kOneLine is 0 x 0, so both sides must be zero to ask for the automatic size. At font size 34
    // in a panel 1200 wide the choices are 34 * 14 = 476 and 1200 * 0.92 = 1104; the larger wins,
    // giving 1104 x 51. Without a parent rectangle the width stays 476.
    if (size.x == kOneLine.x && size.y == kOneLine.y) {
        float width = fontSize * 14;
        if (const hm::UIRect* box = parent ? parent->GetComponent<hm::UIRect>() : nullptr)
            width = std::max(width, box->size.x * 0.92f);
        size = {width, fontSize * 1.5f};
    }
    auto* label = Rect(name, parent, anchor, size)->AddComponent<hm::Text>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
}

hm::Image* Bar(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
               hm::Color color) {
    auto* bar = Rect(name, parent, anchor, size)->AddComponent<hm::Image>();
    bar->color = color;
    // Sets how the bar fills but not how far; the level is left to whoever holds the returned
    // image.
    bar->fillMethod = hm::FillMethod::Horizontal;
    return bar;
}

hm::Button* Button(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                   const std::string& caption, hm::Component* target, const std::string& op,
                   const ButtonLook& look, std::optional<int> argument) {
    hm::GameObject* obj = Panel(name, parent, anchor, size, look.face);
    auto* button = obj->AddComponent<hm::Button>();
    // Wired before the caption check, so a button without a caption still works; the settings
    // panel makes such buttons and puts its own changing label on them.
    Wire(button->onClick, name, target, op, argument);
    if (caption.empty()) return button;
    hm::Text* text = look.menuCaption
                         ? Label(name + "Text", obj, {0.5f, 0.5f}, kOneLine, caption, look.captionSize)
                         : Label("Caption", obj, {0.5f, 0.5f}, size, caption, look.captionSize);
    text->color = look.captionColor;
    return button;
}

hm::GameObject* Dialog(const std::string& name, hm::GameObject* parent, const std::string& message,
                       std::initializer_list<Choice> choices) {
    hm::GameObject* panel = Hidden(Panel(name, parent, {0.5f, 0.5f}, {960, 520}, kMenuPanelColor));
    Label(name + "Text", panel, {0.5f, 0.3f}, kOneLine, message, 42);
    const float count = static_cast<float>(choices.size());
    float slot = 0;
    // Slots are counted from 1 and divided by count + 1, which leaves equal margins at both ends:
    // two choices sit at 1/3 and 2/3 of the width.
    for (const Choice& c : choices)
        Button(c.name, panel, {(++slot) / (count + 1), 0.74f}, {300, 90}, c.caption, c.target, c.op,
               kMenuButton);
    return panel;
}

// An object without a UIRect comes back unchanged.
hm::GameObject* Pinned(hm::GameObject* obj, hm::Pin x, hm::Pin y) {
    if (auto* rect = obj->GetComponent<hm::UIRect>()) {
        rect->pinX = x;
        rect->pinY = y;
    }
    return obj;
}

hm::GameObject* Hidden(hm::GameObject* obj) {
    obj->SetActive(false);
    return obj;
}

void Wire(hm::ActionList& actions, const std::string& widget, hm::Component* target, const std::string& op,
          std::optional<int> argument) {
    // Without a target no call is added and nothing is logged, so a widget may be built with no
    // action.
    if (!target) return;
    const hm::ClassInfo* info = hm::ClassRegistry::Get().Of(*target);
    // A class missing from the registry is reported the same way as a missing operation. The error
    // does not stop the build, and the call is still added below.
    if (!info || !info->FindOperation(op))
        hm::Debug::LogError("UI: '" + widget + "' calls unknown operation '" + op + "'");
    actions.AddCall(target, op, argument);
}

}  // namespace ui
