#pragma once
// Paths to runtime values: pref.*, scene.*, time.*, app.*, quality.*, audio.*, log, eventlog, url.*,
// memory.*, platform, clock, input.*.
#include <optional>
#include <string>

#include "runtime/scenario/context.h"

namespace hm::scenario {

// True when `root` is the first word of some runtime path (so an unknown rest is an unknown path,
// not an unknown class).
bool IsEngineRoot(std::string_view root);
std::optional<Slot> ResolveEnginePath(runtime::Runtime& rt, const Path& path);
// For error messages: every runtime path.
std::string RuntimePathNames();

}  // namespace hm::scenario
