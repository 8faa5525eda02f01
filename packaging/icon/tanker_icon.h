#pragma once
// The game's icon: an oil tanker seen from the side on a road at dusk.
#include "icon/vector_art.h"

namespace hm::icon {

Picture TankerIcon();

}  // namespace hm::icon
