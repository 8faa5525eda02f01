#pragma once
// Small helpers the menu screens share.
#include <string>
#include <vector>

#include "gameplay/controller/single_instance.h"
#include "platform/object.h"

namespace menu_helpers {

// Shows or hides a scene-set object; an empty field is skipped.
inline void Show(const hm::Ref<hm::GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// Hides every object of a list, then shows the one at `position` (a checked index).
inline void ShowOnly(std::vector<hm::Ref<hm::GameObject>>& list, int position) {
    for (auto& entry : list) Show(entry, false);
    Show(hm::At(list, position), true);
}

// The single-instance accessor of the menu and tutorial controllers, the same one the gameplay
// controllers use.
template <class T>
T& FindOrCreateInstance(hm::Ref<T>& registered, const char* objectName) {
    return *FindOrCreate(registered, objectName);
}

}  // namespace menu_helpers
