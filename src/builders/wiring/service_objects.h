#pragma once
// The four service objects that last the whole run (ad manager, reward manager with its waiting and
// not-available panels, the rewards holder and the analytics wrapper), and the scene wiring of the
// ad placements, the repair offer and the analytics moments.
#include <string>

#include "platform/object.h"

namespace service_content {

// Creates the service objects in the scene being built. A later copy (the start scene loaded again)
// destroys its own objects when it wakes, so calling this from the start scene is enough.
void BuildServiceObjects();

// The object of this name in the scene being built, shown or hidden; nullptr when there is none.
hm::GameObject* FindInBuild(const std::string& name);

}  // namespace service_content
