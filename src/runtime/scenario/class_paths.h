#pragma once
// Paths into the game's registered classes.
#include "runtime/scenario/context.h"

namespace hm::scenario {

// The live instance of a class: the one in an object active in hierarchy, else the first found.
Component* LiveInstance(const ClassInfo& info);
// Registry lookups whose errors name what is unknown.
const ClassInfo& ClassOrThrow(std::string_view name);
const FieldInfo& FieldOrThrow(const ClassInfo& info, std::string_view field);
// `Class.field...`: the first segment names a registered class.
Slot ResolveClassPath(const Path& path);

}  // namespace hm::scenario
