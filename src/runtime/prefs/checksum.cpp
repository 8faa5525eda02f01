/*
 * Computes a CRC-32 one byte at a time, low bit first, from a 256-entry table built at compile
 * time.
 */
#include "runtime/prefs/checksum.h"

#include <array>

namespace hm::runtime {
namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr auto kTable = MakeTable();

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    // Starting from all ones makes leading zero bytes count; empty input gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) c = kTable[(c ^ byte) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

}  // namespace hm::runtime
