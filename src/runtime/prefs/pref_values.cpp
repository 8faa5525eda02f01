/*
 * Decides whether two preference values, or two whole maps of them, match exactly in type and
 * content.
 */
#include "runtime/prefs/pref_values.h"

#include <cstdint>
#include "platform/bit_cast.h"

namespace hm::runtime {

bool SameBits(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return BitCast<std::uint32_t>(*fa) == BitCast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

bool SameContent(const PrefValues& a, const PrefValues& b) {
    // With equal sizes, finding each key of a in b also rules out extra keys in b.
    if (a.size() != b.size()) return false;
    for (const auto& [key, value] : a) {
        auto it = b.find(key);
        if (it == b.end() || !SameBits(value, it->second)) return false;
    }
    return true;
}

}  // namespace hm::runtime
