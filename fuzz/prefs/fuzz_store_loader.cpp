// Feeds arbitrary bytes to the store file loader. Whatever it accepts must save and load again to
// the same content and the same bytes; whatever it refuses must come back empty with a reason.
//
// Almost no random file gets past the checksum, so an input whose first byte is odd is taken as a
// file body and given a correct header: that way the record parser is reached too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "input_size.h"
#include "runtime/prefs/pref_values.h"
#include "runtime/prefs/store_format.h"

// A store of the game's keys is a few kilobytes; a player with long names or many tankers, tens.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    DefaultLengths(argc, argv, 64 * 1024);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hm::runtime;
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string file = (data[0] & 1) ? StoreFileAround(rest) : std::string(rest);

    PrefValues values;
    std::string error;
    if (!ParseStore(file, values, error)) {
        if (error.empty() || !values.empty()) __builtin_trap();
        return 0;
    }
    const std::string saved = SerializeStore(values);
    PrefValues reloaded;
    if (!ParseStore(saved, reloaded, error)) __builtin_trap();
    if (!SameContent(values, reloaded) || SerializeStore(reloaded) != saved) __builtin_trap();
    return 0;
}
