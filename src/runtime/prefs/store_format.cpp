/*
 * Turns a set of preference values into the bytes of one store file and back, working in memory
 * only. Writing sorts the entries, appends a record for each to a body, then puts a header with
 * the body's length and checksum in front. Reading checks header, length and checksum before it
 * parses the first record, and one bad record empties the whole result. The size functions repeat
 * the writer's arithmetic without building the records, so a change to the layout must be made in
 * writer, parser and size functions together.
 */
#include "runtime/prefs/store_format.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <vector>
#include "platform/bit_cast.h"

#include "runtime/prefs/checksum.h"

namespace hm::runtime {
namespace {

// The largest 64-bit value has 20 digits, so the conversion can't run out of room and `ec` goes
// unchecked.
void AppendNumber(std::string& out, std::uint64_t n) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, end);
}

// Zero-padded and lower case because Hex32 takes exactly eight digits and refuses capitals. The
// ninth byte of the buffer is snprintf's terminator, which is not appended.
void AppendHex32(std::string& out, std::uint32_t n) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(n));
    out.append(buf, 8);
}

// Key "vol" with the int 7 becomes "i 3 vol 7\n", 10 bytes, which is also what RecordBytes must
// return for it.
void AppendRecord(std::string& out, std::string_view key, const PrefValue& value) {
    if (std::holds_alternative<int>(value)) {
        out += "i ";
    } else if (std::holds_alternative<float>(value)) {
        out += "f ";
    } else {
        out += "s ";
    }
    AppendNumber(out, key.size());
    out += ' ';
    out += key;
    out += ' ';
    if (const int* i = std::get_if<int>(&value)) {
        char buf[16];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *i);
        out.append(buf, end);
    } else if (const float* f = std::get_if<float>(&value)) {
        AppendHex32(out, BitCast<std::uint32_t>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        AppendNumber(out, s.size());
        out += ' ';
        out += s;
    }
    out += '\n';
}

// Reads the body field by field; every read fails cleanly at the end of the input.
class Reader {
  public:
    // Holds a view, not a copy, so the bytes must outlive the reader and the views Bytes and Rest
    // hand out. A read that fails leaves the position where it was, but earlier reads in the same
    // condition have already moved it.
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    bool AtEnd() const { return rest_.empty(); }

    bool Literal(char c) {
        if (rest_.empty() || rest_.front() != c) return false;
        rest_.remove_prefix(1);
        return true;
    }

    bool Literal(std::string_view text) {
        if (!rest_.starts_with(text)) return false;
        rest_.remove_prefix(text.size());
        return true;
    }

    bool Char(char& c) {
        if (rest_.empty()) return false;
        c = rest_.front();
        rest_.remove_prefix(1);
        return true;
    }

    // A length or count: decimal digits only, no sign, no leading zeros.
    bool Length(std::uint64_t& n) {
        if (rest_.empty() || rest_.front() < '0' || rest_.front() > '9') return false;
        if (rest_.front() == '0' && rest_.size() > 1 && rest_[1] >= '0' && rest_[1] <= '9') return false;
        auto [end, ec] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), n);
        // A number too large for 64 bits ends here instead of wrapping round to a small length.
        if (ec != std::errc{}) return false;
        rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
        return true;
    }

    // Takes a minus sign and stops at the first non-digit: "12x" gives 12 and leaves the "x" for
    // ParseRecord's newline check to refuse. A value outside int's range fails.
    bool Int(int& n) {
        auto [end, ec] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), n);
        if (ec != std::errc{}) return false;
        rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
        return true;
    }

    bool Hex32(std::uint32_t& n) {
        if (rest_.size() < 8) return false;
        n = 0;
        for (int k = 0; k < 8; ++k) {
            char c = rest_[static_cast<std::size_t>(k)];
            int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
            if (digit < 0) return false;
            n = (n << 4) | static_cast<std::uint32_t>(digit);
        }
        rest_.remove_prefix(8);
        return true;
    }

    bool Bytes(std::uint64_t count, std::string_view& out) {
        // Compared at 64 bits before the casts below, so a huge count can't be narrowed into one
        // that seems to fit.
        if (count > rest_.size()) return false;
        out = rest_.substr(0, static_cast<std::size_t>(count));
        rest_.remove_prefix(static_cast<std::size_t>(count));
        return true;
    }

    std::string_view Rest() const { return rest_; }

  private:
    std::string_view rest_;
};

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// Adds to `out` only once the closing newline has been read. On failure the earlier records are
// still in `out`; ParseStore clears them.
bool ParseRecord(Reader& in, std::size_t index, PrefValues& out, std::string& error) {
    const std::string where = "record " + std::to_string(index + 1) + ": ";
    char type = 0;
    std::uint64_t keyLength = 0;
    std::string_view key;
    if (!in.Char(type) || !in.Literal(' ')) return Fail(error, where + "cut short");
    if (type != 'i' && type != 'f' && type != 's') {
        return Fail(error, where + "unknown value type '" + std::string(1, type) + "'");
    }
    // The length alone decides where the key ends, so "i 3 a b 7" has the key "a b". The space
    // required after it catches a length that doesn't match.
    if (!in.Length(keyLength) || !in.Literal(' ') || !in.Bytes(keyLength, key) || !in.Literal(' ')) {
        return Fail(error, where + "bad key");
    }
    // Without this check emplace would silently keep the first value and drop the second.
    if (out.find(key) != out.end()) return Fail(error, where + "key appears twice");

    PrefValue value;
    if (type == 'i') {
        int n = 0;
        if (!in.Int(n)) return Fail(error, where + "bad integer");
        value = n;
    } else if (type == 'f') {
        std::uint32_t bits = 0;
        if (!in.Hex32(bits)) return Fail(error, where + "bad float bits");
        value = BitCast<float>(bits);
    } else {
        std::uint64_t length = 0;
        std::string_view text;
        if (!in.Length(length) || !in.Literal(' ') || !in.Bytes(length, text)) {
            return Fail(error, where + "bad string");
        }
        // Copied because `text` points into the caller's input.
        value = std::string(text);
    }
    if (!in.Literal('\n')) return Fail(error, where + "junk after the value");
    out.emplace(std::string(key), std::move(value));
    return true;
}

}  // namespace

// Key "name" with the string "Bo" is "s 4 name 2 Bo\n": 2 + 1 + 1 + 4 + 1 + 4 + 1 = 14 bytes,
// where the second 4 is the value's own length, space and text.
std::size_t RecordBytes(std::string_view key, const PrefValue& value) {
    auto digits = [](auto n) {
        char buf[24];
        return static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, n).ptr - buf);
    };
    std::size_t valueBytes = 8;  // a float's bit pattern
    if (const int* i = std::get_if<int>(&value)) valueBytes = digits(*i);
    if (const std::string* str = std::get_if<std::string>(&value))
        valueBytes = digits(str->size()) + 1 + str->size();
    return 2 + digits(key.size()) + 1 + key.size() + 1 + valueBytes + 1;
}

// An empty body gives 7 + 1 + 2 + 1 + 1 + 8 + 1 = 21 bytes, all header. The size isn't linear in
// the body, as the length field gains a digit at 10, 100 and so on.
std::size_t StoreFileBytes(std::size_t bodyBytes) {
    std::string numbers;  // "HMPREFS <version> <length> <crc>\n"
    AppendNumber(numbers, kStoreFormatVersion);
    AppendNumber(numbers, bodyBytes);
    return kStoreMagic.size() + 1 + numbers.size() + 1 + 1 + 8 + 1 + bodyBytes;
}

std::string SerializeStore(const PrefValues& values) {
    // Pointers are sorted so that no key or value is copied; they stay valid because `values`
    // isn't changed meanwhile.
    std::vector<const PrefValues::value_type*> sorted;
    sorted.reserve(values.size());
    for (const auto& entry : values) sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });

    std::string body;
    for (const auto* entry : sorted) AppendRecord(body, entry->first, entry->second);
    return StoreFileAround(body);
}

std::string StoreFileAround(std::string_view body) {
    std::string out;
    // 40 is the longest header possible with a one-digit version: 20 digits of length and 20 bytes
    // for the rest.
    out.reserve(body.size() + 40);
    out += kStoreMagic;
    out += ' ';
    AppendNumber(out, kStoreFormatVersion);
    out += ' ';
    AppendNumber(out, body.size());
    out += ' ';
    AppendHex32(out, Crc32(body));
    out += '\n';
    out += body;
    return out;
}

bool ParseStore(std::string_view bytes, PrefValues& out, std::string& error) {
    out.clear();
    Reader header(bytes);
    std::uint64_t version = 0;
    std::uint64_t bodyLength = 0;
    std::uint32_t checksum = 0;
    if (!header.Literal(kStoreMagic) || !header.Literal(' ')) {
        return Fail(error, "not a preference store (no HMPREFS header)");
    }
    if (!header.Length(version) || !header.Literal(' ')) return Fail(error, "bad header: no version");
    // Tested before the remaining fields, so a file of another version is reported as that and not
    // as a bad header line.
    if (version != kStoreFormatVersion)
        return Fail(error, "unknown format version " + std::to_string(version));
    if (!header.Length(bodyLength) || !header.Literal(' ') || !header.Hex32(checksum) ||
        !header.Literal('\n')) {
        return Fail(error, "bad header line");
    }
    std::string_view body = header.Rest();
    // Must match exactly: extra bytes after the body are refused just as missing ones are.
    if (body.size() != bodyLength) {
        return Fail(error, "length mismatch: header says " + std::to_string(bodyLength) + " bytes, found " +
                               std::to_string(body.size()));
    }
    if (Crc32(body) != checksum) return Fail(error, "checksum mismatch");

    Reader in(body);
    // An empty body skips the loop and succeeds with no values.
    for (std::size_t index = 0; !in.AtEnd(); ++index) {
        if (!ParseRecord(in, index, out, error)) {
            out.clear();
            return false;
        }
    }
    return true;
}

}  // namespace hm::runtime
