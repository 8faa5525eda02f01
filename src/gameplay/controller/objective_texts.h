#pragma once
// The objective text of each level, shown when the level is set up.
#include <string_view>

#include "state/saved_progress.h"

// The text for level 1-34; empty for any other number.
std::string_view ObjectiveText(int level);
