#pragma once
// Showing and hiding scene-set objects. A reference the scene left empty is skipped, so a missing
// object never stops the rest of a step.
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

inline void SetShown(const hm::Ref<hm::GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

inline void SetAllShown(const std::vector<hm::Ref<hm::GameObject>>& objs, bool shown) {
    for (auto& o : objs) SetShown(o, shown);
}

// Hides every object of a list, then shows the one at `position` (a checked index).
inline void ShowOnly(const std::vector<hm::Ref<hm::GameObject>>& list, int position) {
    SetAllShown(list, false);
    SetShown(hm::At(list, position), true);
}

// The driving-controls canvas has two switches: the canvas component and its object.
inline void SetCanvasEnabled(const hm::Ref<hm::Canvas>& canvas, bool enabled) {
    if (canvas) canvas->SetEnabled(enabled);
}
inline void SetCanvasShown(const hm::Ref<hm::Canvas>& canvas, bool shown) {
    if (canvas) canvas->gameObject().SetActive(shown);
}

inline void SetLabel(const hm::Ref<hm::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}
