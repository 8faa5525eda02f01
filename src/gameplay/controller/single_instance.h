#pragma once
// The accessor of a per-scene controller: the registered one while its object exists; else one found
// in the loaded scenes, registered; else, when `objectName` is given, a new object of that name with
// an empty controller, registered.
#include "platform/object.h"

template <class T>
T* FindOrRegister(hm::Ref<T>& registered, bool includeHidden = true) {
    if (registered) return registered.get();
    if (T* found = hm::FindObjectOfType<T>(includeHidden)) registered = found;
    return registered.get();
}

template <class T>
T* FindOrCreate(hm::Ref<T>& registered, const char* objectName, bool includeHidden = true) {
    if (T* found = FindOrRegister(registered, includeHidden)) return found;
    T* created = hm::GameObject::Create(objectName)->template AddComponent<T>();
    registered = created;
    return created;
}
