/*
 * Creates anchored rectangles and connects widgets to component operations by name, checking each
 * name against the class registry at build time.
 */
#include "content/ui/ui_builder.h"

#include "platform/app.h"
#include "platform/ui.h"

namespace ui {

hm::GameObject* Rect(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size,
                     hm::Vec2 offset) {
    hm::GameObject* obj = hm::GameObject::Create(name, parent);
    auto* rect = obj->AddComponent<hm::UIRect>();
    rect->anchor = anchor;
    rect->size = size;
    obj->transform().localPosition = {offset.x, offset.y, 0};
    return obj;
}

void Wire(hm::ActionList& actions, const std::string& widget, hm::Component* target, const std::string& op,
          std::optional<int> argument) {
    // A widget without a target is allowed: it gets no call and no error.
    if (!target) return;
    const hm::ClassInfo* info = hm::ClassRegistry::Get().Of(*target);
    if (!info || !info->FindOperation(op))
        hm::Debug::LogError("UI: '" + widget + "' calls unknown operation '" + op + "'");
    // Added even after the error above, so the log is the only sign of a wrong name during the
    // build.
    actions.AddCall(target, op, argument);
}

}  // namespace ui
