// Any text given to the reader ends in a world or a list of levels, or in a LoadError; the checks
// then run on whatever was read without crashing: a world on its own and as the city the shipped
// levels are played in, levels against the shipped worlds.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string_view>

#include "builders/world/world_load.h"
#include "input_size.h"
#include "platform/app.h"
#include "platform/preference_store.h"

// The level check takes the level table's rules (rewards, modes) from the saved-progress rules,
// whose other functions reach the engine; none of those is called here.
namespace hm {
int PreferenceStore::GetInt(std::string_view) {
    __builtin_trap();
}
void PreferenceStore::SetInt(std::string_view, int) {
    __builtin_trap();
}
void Debug::LogError(std::string_view) {
    __builtin_trap();
}
}  // namespace hm

namespace {

// The checks of the reader's whole result, as the game runs them at start-up.
world::World CheckedWorld(const std::string& text, const char* name) {
    world::World w = world::ParseWorld(text, name);
    world::CheckWorld(w, name);
    return w;
}

std::string ReadShipped(const char* name) {
    std::ifstream in(std::string(HAULMARK_SOURCE_CONTENT_DIR) + "/" +
                     (name + std::string("content/").size()));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped content, read once: the fixed half of every level check.
const world::Content& Shipped() {
    static const world::Content content = [] {
        world::Content c;
        c.city = CheckedWorld(ReadShipped(world::kCityFile), world::kCityFile);
        c.offroad = CheckedWorld(ReadShipped(world::kOffroadFile), world::kOffroadFile);
        c.levels = world::ParseLevels(ReadShipped(world::kLevelsFile), world::kLevelsFile);
        world::CheckLevels(c, world::kLevelsFile);
        return c;
    }();
    return content;
}

}  // namespace

// The city world file is the largest, at about 40 KB.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    DefaultLengths(argc, argv, 128 * 1024);
    Shipped();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        world::Content c = Shipped();
        c.city = world::ParseWorld(text, "fuzz.json");
        world::CheckWorld(c.city, "fuzz.json");
        world::CheckLevels(c, "fuzz.json");
    } catch (const world::LoadError&) {
    }
    try {
        world::Content c = Shipped();
        c.levels = world::ParseLevels(text, "fuzz.json");
        world::CheckLevels(c, "fuzz.json");
    } catch (const world::LoadError&) {
    }
    return 0;
}
