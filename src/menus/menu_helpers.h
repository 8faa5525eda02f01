#pragma once
// Small helpers the menu screens share.
#include "gameplay/controller/single_instance.h"
#include "platform/object.h"

namespace menu_helpers {

// The single-instance accessor of the menu and tutorial controllers, the same one the gameplay
// controllers use.
template <class T>
T& FindOrCreateInstance(hm::Ref<T>& registered, const char* objectName) {
    return *FindOrCreate(registered, objectName);
}

}  // namespace menu_helpers
