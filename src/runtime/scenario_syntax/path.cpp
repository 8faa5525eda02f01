/*
 * Turns one word of a scenario line into a Path, and translates comparison operators between
 * script text and CompareOp. ParsePath first tries the free-text roots, where the rest of the word
 * becomes a single segment. Otherwise it reads names, [n] indexes and dots from left to right
 * until the word ends. The first problem stops it, with a message in error and nullopt as the
 * result.
 */
#include "runtime/scenario_syntax/script.h"

namespace hm::scenario {
namespace {

// Roots whose last segment is free text (preference keys and axis names may hold dots or brackets).
constexpr std::string_view kFreeTextPrefixes[] = {"pref.int.", "pref.float.", "pref.string.", "pref.has.",
                                                  "input."};

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::optional<Path> ParsePath(const Token& word, std::string& error) {
    Path p;
    p.text = word.text;
    std::string_view s = word.text;
    if (s.empty()) {
        error = "empty path";
        return std::nullopt;
    }
    // Tested before the quoting check, because these are the only roots that may hold quoted
    // parts: pref.int."my key" is accepted here, while a quoted word under another root is refused
    // below.
    for (std::string_view prefix : kFreeTextPrefixes) {
        if (s.substr(0, prefix.size()) != prefix) continue;
        std::string_view rest = s.substr(prefix.size());
        if (rest.empty()) {
            error = "path '" + p.text + "' needs a name after '" + std::string(prefix) + "'";
            return std::nullopt;
        }
        std::string_view head = prefix.substr(0, prefix.size() - 1);
        // Each dotted part of the root becomes a segment of its own: pref.int.a.b[0] gives pref,
        // int and a.b[0], while input.Fire gives input and Fire.
        for (size_t dot; (dot = head.find('.')) != std::string_view::npos; head.remove_prefix(dot + 1))
            p.segments.push_back({std::string(head.substr(0, dot)), {}});
        p.segments.push_back({std::string(head), {}});
        p.segments.push_back({std::string(rest), {}});
        return p;
    }
    if (word.quoted) {
        error = "path '" + p.text + "' may not be quoted";
        return std::nullopt;
    }
    size_t i = 0;
    while (true) {
        PathSegment seg;
        size_t start = i;
        while (i < s.size() && IsNameChar(s[i])) ++i;
        // A leading, doubled or trailing dot ends up here as well as a bad character. For the word
        // A. the scan stands at i = 2, so the message names column 3.
        if (i == start) {
            error = "path '" + p.text + "' has an empty or invalid name at column " + std::to_string(i + 1);
            return std::nullopt;
        }
        seg.name = std::string(s.substr(start, i - start));
        // Indexes may follow one another: Grid[1][2] is one segment named Grid with indexes 1 and
        // 2.
        while (i < s.size() && s[i] == '[') {
            size_t close = s.find(']', i);
            if (close == std::string_view::npos) {
                error = "path '" + p.text + "' has an unclosed '['";
                return std::nullopt;
            }
            auto n = ParseInteger(s.substr(i + 1, close - i - 1));
            // Empty brackets and numbers too large for long long are refused here too, since
            // ParseInteger returns nullopt for both.
            if (!n || *n < 0) {
                error = "path '" + p.text + "' has an index that is not a whole number of 0 or more: '" +
                        std::string(s.substr(i + 1, close - i - 1)) + "'";
                return std::nullopt;
            }
            seg.indexes.push_back(*n);
            i = close + 1;
        }
        p.segments.push_back(std::move(seg));
        if (i == s.size()) return p;
        if (s[i] != '.') {
            error = "path '" + p.text + "' has an unexpected '" + std::string(1, s[i]) + "' at column " +
                    std::to_string(i + 1);
            return std::nullopt;
        }
        // Steps over the dot, so the next round must find a name.
        ++i;
    }
}

std::optional<CompareOp> ParseCompareOp(std::string_view w) {
    if (w == "==") return CompareOp::Equal;
    if (w == "!=") return CompareOp::NotEqual;
    if (w == "<") return CompareOp::Less;
    if (w == "<=") return CompareOp::LessEqual;
    if (w == ">") return CompareOp::Greater;
    if (w == ">=") return CompareOp::GreaterEqual;
    if (w == "~=") return CompareOp::Near;
    if (w == "contains") return CompareOp::Contains;
    if (w == "!contains") return CompareOp::NotContains;
    return std::nullopt;
}

// The inverse of ParseCompareOp: a new operator needs its text in both functions.
const char* CompareOpText(CompareOp op) {
    switch (op) {
        case CompareOp::Equal:
            return "==";
        case CompareOp::NotEqual:
            return "!=";
        case CompareOp::Less:
            return "<";
        case CompareOp::LessEqual:
            return "<=";
        case CompareOp::Greater:
            return ">";
        case CompareOp::GreaterEqual:
            return ">=";
        case CompareOp::Near:
            return "~=";
        case CompareOp::Contains:
            return "contains";
        case CompareOp::NotContains:
            return "!contains";
    }
    return "?";
}

}  // namespace hm::scenario
