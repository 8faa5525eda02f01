#pragma once
// Paths to engine values: pref.*, scene.*, time.*, app.*, quality.*, audio.*, log, eventlog, url.*,
// memory.*, platform, clock, input.*.
#include <optional>
#include <string>

#include "engine/scenario/context.h"

namespace hm::scenario {

// True when `root` is the first word of some engine path (so an unknown rest is an unknown path,
// not an unknown class).
bool IsEngineRoot(std::string_view root);
std::optional<Slot> ResolveEnginePath(engine::Runtime& rt, const Path& path);
// For error messages: every engine path.
std::string EnginePathNames();

}  // namespace hm::scenario
