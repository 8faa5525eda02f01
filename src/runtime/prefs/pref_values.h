#pragma once
// The in-memory content of a preference store: one typed value per key.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace hm::runtime {

using PrefValue = std::variant<int, float, std::string>;

// Lets the map be searched with a string_view, so a read never builds a std::string.
struct PrefKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using PrefValues = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

// Equality that compares floats by bit pattern, so NaNs and -0.0 count as kept only when kept exactly.
bool SameBits(const PrefValue& a, const PrefValue& b);
bool SameContent(const PrefValues& a, const PrefValues& b);

}  // namespace hm::runtime
