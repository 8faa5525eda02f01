#pragma once
// The bytes of a store file.
//
//   HMPREFS 1 <body length> <crc32 of body, 8 hex digits>\n
//   i <key length> <key> <decimal>\n
//   f <key length> <key> <32-bit pattern, 8 hex digits>\n
//   s <key length> <key> <value length> <value>\n
//
// Keys and string values are length-prefixed raw bytes, so spaces, newlines, quotes and any
// encoding survive untouched; floats are stored as their bit pattern so they come back exactly.
// The body length and checksum in the header catch a file that was cut short or torn.
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/prefs/pref_values.h"

namespace hm::runtime {

inline constexpr std::string_view kStoreMagic = "HMPREFS";
inline constexpr int kStoreFormatVersion = 1;

// Records come out sorted by key, so equal content always gives equal bytes.
std::string SerializeStore(const PrefValues& values);

// The bytes one value takes in the file, and the whole file's around records of `bodyBytes`: what a
// store of given values will weigh, known without writing it.
std::size_t RecordBytes(std::string_view key, const PrefValue& value);
std::size_t StoreFileBytes(std::size_t bodyBytes);

// A whole file around the given records: the header with their length and checksum.
std::string StoreFileAround(std::string_view body);

// On failure returns false, leaves `out` empty and says in `error` what was wrong.
bool ParseStore(std::string_view bytes, PrefValues& out, std::string& error);

}  // namespace hm::runtime
