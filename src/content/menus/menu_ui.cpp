/*
 * Builds the widgets of the menu scenes as objects with UI components, each rectangle made through
 * Placed, which passes the work to the shared builder in ui. Larger widgets are put together from
 * smaller ones: a dialog is a hidden panel with a label and buttons, and a button carries a label
 * as its caption. A press is bound by ui::Wire to a named operation on a component, so that
 * component has to exist before its button is built.
 */
#include "content/menus/menu_ui.h"
#include "content/ui/ui_builder.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/reflect.h"

namespace menu_ui {
namespace {
hm::GameObject* Placed(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size) {
    return ui::Rect(name, parent, anchor, size);
}
}  // namespace

hm::GameObject* ScreenCanvas(const std::string& name, int sortOrder) {
    hm::GameObject* obj = Placed(name, nullptr, {0.5f, 0.5f}, {1920, 1080});
    obj->AddComponent<hm::Canvas>()->sortOrder = sortOrder;
    return obj;
}

hm::GameObject* Panel(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                      bool shown, hm::Color color) {
    hm::GameObject* obj = Placed(name, parent, anchor, size);
    obj->AddComponent<hm::Image>()->color = color;
    // Children can still be added to a hidden panel, as Dialog does.
    obj->SetActive(shown);
    return obj;
}

hm::Text* Label(const std::string& name, hm::GameObject* parent, const std::string& text, hm::Vec2 anchor,
                float fontSize) {
    // As wide as the parent allows, so a sentence keeps its size; a word too long still shrinks.
    float width = fontSize * 14;
    // For text of size 42 in a 960-wide dialog the box is max(588, 883.2) wide and 63 high;
    // without a parent rectangle the font size alone decides.
    if (const hm::UIRect* box = parent ? parent->GetComponent<hm::UIRect>() : nullptr)
        width = std::max(width, box->size.x * 0.92f);
    hm::GameObject* obj = Placed(name, parent, anchor, {width, fontSize * 1.5f});
    auto* label = obj->AddComponent<hm::Text>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
}

hm::Button* Button(const std::string& name, hm::GameObject* parent, const std::string& caption,
                   hm::Vec2 anchor, hm::Component* target, const std::string& op, std::optional<int> argument,
                   hm::Vec2 size) {
    hm::GameObject* obj = Placed(name, parent, anchor, size);
    obj->AddComponent<hm::Image>()->color = {0.95f, 0.62f, 0.1f, 1};
    auto* button = obj->AddComponent<hm::Button>();
    ui::Wire(button->onClick, name, target, op, argument);
    if (!caption.empty()) {
        auto* text = Label(name + "Text", obj, caption, {0.5f, 0.5f}, 34);
        text->color = {0.1f, 0.1f, 0.1f, 1};
    }
    return button;
}

hm::GameObject* Dialog(const std::string& name, hm::GameObject* parent, const std::string& message,
                       std::initializer_list<Choice> choices) {
    hm::GameObject* panel = Panel(name, parent, {0.5f, 0.5f}, {960, 520}, false);
    Label(name + "Text", panel, message, {0.5f, 0.3f}, 42);
    const float count = static_cast<float>(choices.size());
    float slot = 0;
    // The width is split into count + 1 equal parts: two choices stand at 1/3 and 2/3, three at
    // 1/4, 1/2 and 3/4. An empty list adds no buttons.
    for (const Choice& c : choices)
        Button(c.name, panel, c.caption, {(++slot) / (count + 1), 0.74f}, c.target, c.op);
    return panel;
}

hm::Image* Bar(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size) {
    hm::GameObject* back = Panel(name + "Back", parent, anchor, size, true, {0.2f, 0.2f, 0.2f, 1});
    // The fill is a child of its backing, so hiding the backing hides both. The plain name belongs
    // to the fill, which is also the image returned.
    hm::GameObject* obj = Placed(name, back, {0.5f, 0.5f}, size);
    auto* bar = obj->AddComponent<hm::Image>();
    bar->color = {0.3f, 0.85f, 0.35f, 1};
    bar->fillMethod = hm::FillMethod::Horizontal;
    return bar;
}

hm::GameObject* Music(const std::string& name, const std::string& clip, bool shown) {
    hm::GameObject* obj = hm::GameObject::Create(name);
    auto* source = obj->AddComponent<hm::AudioSource>();
    source->clip = hm::MakeClip(clip, 120);
    source->loop = true;
    source->playOnAwake = true;
    obj->SetActive(shown);
    return obj;
}

}  // namespace menu_ui
