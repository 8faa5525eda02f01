// The store file's bytes: everything written comes back exactly, and a damaged file is refused.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "runtime/prefs/checksum.h"
#include "runtime/prefs/store_format.h"
#include "store_test_files.h"

namespace hm::runtime {
namespace {

using namespace std::string_literals;

// Builds a float from its exact 32 bits, for values that are awkward or impossible to spell as a
// literal, such as a NaN with a chosen payload.
float FromBits(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}

// Keys and values picked to trip a parser that splits on spaces, newlines or nul bytes instead of
// going by the stored lengths. emplace keeps the first value of a repeated key, so a new entry
// needs a key of its own or it is silently dropped.
PrefValues OddContent() {
    PrefValues v;
    v.emplace("", 1);
    v.emplace(" ", 2);
    v.emplace("two words", 3);
    v.emplace("quotes \" and '", 4);
    v.emplace("new\nline", 5);
    v.emplace("crlf\r\n", 6);
    // The s suffix keeps the bytes after the nul; a plain literal would end at "nul".
    v.emplace("nul\0inside"s, 7);
    v.emplace("unicode \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9A\x9A", 8);
    v.emplace("i 4 CASH 12\n", 9);  // a key that looks like a record
    v.emplace(std::string(10000, 'k'), 10);
    // Keys that differ only in case must stay two entries; they also carry both ends of the int
    // range.
    v.emplace("CASH", INT_MIN);
    v.emplace("cash", INT_MAX);
    v.emplace("minus one", -1);
    v.emplace("zero", 0);
    v.emplace("f 0.1", 0.1f);
    v.emplace("f -0", -0.0f);
    v.emplace("f +0", 0.0f);
    v.emplace("f smallest denormal", std::numeric_limits<float>::denorm_min());
    // Exponent bits all zero and all 23 fraction bits set, one step below the smallest normal
    // float.
    v.emplace("f largest denormal", FromBits(0x007fffffu));
    v.emplace("f max", std::numeric_limits<float>::max());
    v.emplace("f inf", std::numeric_limits<float>::infinity());
    v.emplace("f -inf", -std::numeric_limits<float>::infinity());
    v.emplace("f quiet nan", std::numeric_limits<float>::quiet_NaN());
    v.emplace("f nan with payload and sign", FromBits(0xffa00001u));
    v.emplace("s empty", ""s);
    v.emplace("s lines", "one\ntwo\n\nthree"s);
    v.emplace("s nul", "a\0b"s);
    // A value that is itself the complete file of an empty store.
    v.emplace("s header", "HMPREFS 1 0 00000000\n"s);
    v.emplace("s long", std::string(70000, 'x'));
    return v;
}

TEST(StoreFormat, OddKeysAndValuesComeBackExactly) {
    const PrefValues original = OddContent();
    const std::string bytes = SerializeStore(original);

    PrefValues loaded;
    std::string error;
    ASSERT_TRUE(ParseStore(bytes, loaded, error)) << error;
    EXPECT_TRUE(SameContent(original, loaded));
    // Compared as bits because a NaN is unequal even to itself, and == would not show a lost sign
    // or payload.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(loaded.at("f nan with payload and sign"))),
              0xffa00001u);
    // -0.0f == 0.0f holds, so only the sign bit shows that the minus survived.
    EXPECT_TRUE(std::signbit(std::get<float>(loaded.at("f -0"))));
    // Saving what was loaded must give the same bytes, so the output may not depend on the order
    // of insertion.
    EXPECT_EQ(SerializeStore(loaded), bytes);
}

TEST(StoreFormat, AnEmptyStoreIsJustTheHeader) {
    const std::string bytes = SerializeStore({});
    EXPECT_EQ(bytes, "HMPREFS 1 0 00000000\n");
    // Starts with an entry so that the empty result shows the parse replaced the old content and
    // did not merely add nothing.
    PrefValues loaded{{"left over", 1}};
    std::string error;
    EXPECT_TRUE(ParseStore(bytes, loaded, error)) << error;
    EXPECT_TRUE(loaded.empty());
}

// "123456789" is the customary check input for CRC-32. The round trip alone would miss a wrong
// checksum, since writing and reading would agree on it.
TEST(StoreFormat, KnownChecksum) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
}

struct Damaged {
    const char* what;
    std::string bytes;
    const char* errorMentions;
};

TEST(StoreFormat, DamagedFilesAreRefusedWithAReason) {
    const std::string good = SerializeStore({{"CASH", 2000}, {"MUSIC", 0.5f}, {"PlayDate", "today"s}});
    std::string flipped = good;
    // Changes a bit but not the length, so the length check passes and the checksum has to catch
    // it.
    flipped.back() ^= 0x01;

    // Each row has to get past the checks before the one it names. For example, 2147483648 is
    // INT_MAX + 1, 3f00000 has seven hex digits where eight are needed, and "s 1 k 50 abc" claims
    // 50 bytes with only four left. The cut at 12 bytes ends before the header's newline.
    const Damaged cases[] = {
        {"empty file", "", "not a preference store"},
        {"other text", "VOLUME=0.5\n", "not a preference store"},
        {"future version", "HMPREFS 2 0 00000000\n", "version 2"},
        {"header without newline", "HMPREFS 1 0 00000000", "header"},
        {"truncated", good.substr(0, good.size() - 5), "length mismatch"},
        {"cut inside the header", good.substr(0, 12), "header"},
        {"trailing bytes", good + "i 1 x 1\n", "length mismatch"},
        {"flipped byte", flipped, "checksum"},
        {"unknown type", StoreFileAround("x 1 k 1\n"), "unknown value type 'x'"},
        {"key longer than the file", StoreFileAround("i 99 k 1\n"), "bad key"},
        {"key length with leading zero", StoreFileAround("i 01 k 1\n"), "bad key"},
        {"negative key length", StoreFileAround("i -1 k 1\n"), "bad key"},
        {"int too large", StoreFileAround("i 1 k 2147483648\n"), "bad integer"},
        {"int missing", StoreFileAround("i 1 k \n"), "bad integer"},
        {"float bits short", StoreFileAround("f 1 k 3f00000\n"), "bad float bits"},
        {"float written as decimal", StoreFileAround("f 1 k 0.5\n"), "bad float bits"},
        {"string longer than the file", StoreFileAround("s 1 k 50 abc\n"), "bad string"},
        {"missing newline at the end", StoreFileAround("i 1 k 1"), "junk after the value"},
        {"duplicate key", StoreFileAround("i 1 k 1\nf 1 k 3f000000\n"), "twice"},
        {"second record broken", StoreFileAround("i 1 a 1\ni 1 b\n"), "record 2"},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.what);
        PrefValues loaded;
        std::string error;
        EXPECT_FALSE(ParseStore(c.bytes, loaded, error));
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
        // A refused file must leave nothing half loaded: in "second record broken" the first
        // record is good, yet its key may not appear.
        EXPECT_TRUE(loaded.empty());
    }
}

}  // namespace
}  // namespace hm::runtime
