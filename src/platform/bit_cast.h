#pragma once
// std::bit_cast, or the compiler's built-in where the standard library does not have it yet
// (the browser build's).
#include <bit>
#include <type_traits>

namespace hm {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                  std::is_trivially_copyable_v<To>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace hm
