#pragma once
// Small helpers the menu screens share.
#include <string>
#include <vector>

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

// The single-instance accessor of the menu and tutorial controllers: the registered one while it
// exists; else one found in the loaded scenes (shown or not), registered; else a new object of the
// given name carrying a new controller, registered.
template <class T>
T& FindOrCreateInstance(hm::Ref<T>& registered, const char* objectName) {
    if (registered) return *registered;
    if (T* found = hm::FindObjectOfType<T>(true)) {
        registered = found;
        return *found;
    }
    T* created = hm::GameObject::Create(objectName)->template AddComponent<T>();
    registered = created;
    return *created;
}

}  // namespace menu_helpers
