// Any text given to the reader ends in a world or a list of levels, or in a LoadError; the world
// checks then run on whatever was read without crashing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/world/world_load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        world::CheckWorld(world::ParseWorld(text, "fuzz.json"), "fuzz.json");
    } catch (const world::LoadError&) {
    }
    try {
        world::ParseLevels(text, "fuzz.json");
    } catch (const world::LoadError&) {
    }
    return 0;
}
