/*
 * Cuts a script line into words and reads numbers from text. Tokenize scans the line once, joining
 * bare and quoted parts until a blank or a '#' outside quotes ends the word. The number readers
 * accept a text only if all of it forms the number, so callers never get a partly read value.
 */
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "runtime/scenario_syntax/script.h"

namespace hm::scenario {
namespace {
// Counting '\r' as blank keeps a CRLF line ending out of the last word.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}
}  // namespace

std::optional<std::vector<Token>> Tokenize(std::string_view line, std::string& error) {
    std::vector<Token> words;
    size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Token t;
        size_t start = i;
        // Quotes do not end a word: pref."my key" yields the text pref.my key, and "" yields a
        // quoted word with empty text.
        while (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
            if (line[i] != '"') {
                t.text += line[i++];
                continue;
            }
            t.quoted = true;
            size_t open = i++;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // A backslash at the end of the line fails here too. i is already one past the
                    // backslash, which makes it the backslash's 1-based column.
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                        error = "unknown escape in string at column " + std::to_string(i) +
                                " (only \\\" and \\\\ are allowed)";
                        return std::nullopt;
                    }
                    c = line[i++];
                }
                t.text += c;
            }
            if (!closed) {
                error = "string opened at column " + std::to_string(open + 1) + " is not closed";
                return std::nullopt;
            }
        }
        t.source = std::string(line.substr(start, i - start));
        words.push_back(std::move(t));
    }
    return words;
}

std::optional<long long> ParseInteger(std::string_view s) {
    // std::from_chars takes a leading '-' but not a '+'.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> ParseNumber(std::string_view s) {
    if (s.empty() || s.size() > 64) return std::nullopt;
    // Only plain decimal forms: strtod would also take "inf", "nan" and hex.
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    std::string z(s);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old ERANGE would reject a
    // good number.
    errno = 0;
    double v = std::strtod(z.c_str(), &end);
    // The end check refuses text such as 1-2, which passes the character filter but stops strtod
    // after the 1.
    if (end != z.c_str() + z.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace hm::scenario
