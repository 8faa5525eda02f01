#pragma once
// CRC-32 (the zlib/PNG polynomial), enough to catch a torn or truncated store file.
#include <cstdint>
#include <string_view>

namespace hm::runtime {

std::uint32_t Crc32(std::string_view bytes);

}  // namespace hm::runtime
