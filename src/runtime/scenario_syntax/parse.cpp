/*
 * Turns script text into a list of typed commands and a list of errors, each with its line number,
 * without touching a runtime. ParseScript cuts the text into lines and tokenizes them, and
 * ParseLine builds one command from the words of one line through the small helpers above it. A
 * helper that finds a bad word throws a LineError through Fail, and ParseScript catches it per
 * line, so one pass reports the errors of the whole script. Names of classes, fields and extension
 * commands are only stored here, not looked up.
 */
#include <limits>
#include <stdexcept>

#include "runtime/scenario_syntax/script.h"

namespace hm::scenario {
namespace {

struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets the helpers below end a branch with Fail and no return value.
[[noreturn]] void Fail(const std::string& message) {
    throw LineError(EscapedControls(message));  // what() ends at a NUL
}

// The counts include the command word, so "frames 10" has two words.
void NeedCount(const std::vector<Token>& w, size_t least, size_t most, const char* usage) {
    if (w.size() < least || w.size() > most) Fail(std::string("usage: ") + usage);
}

Path PathOf(const Token& t) {
    std::string error;
    auto p = ParsePath(t, error);
    if (!p) Fail(error);
    return *p;
}

// Reads the words from `from` up to but not including `to`. One word is a literal or an '@'
// reference, and three are a position. `source` is rebuilt with single spaces for messages,
// whatever spacing the script used.
ValueExpr ValueOf(const std::vector<Token>& w, size_t from, size_t to) {
    ValueExpr v;
    for (size_t i = from; i < to; ++i) v.source += (i > from ? " " : "") + w[i].source;
    // Tests the source and not the text, because only the source still shows the quotes.
    if (to - from == 1 && !w[from].source.empty() && w[from].source[0] == '@') {  // "@x" is text
        Token rest = w[from];
        rest.text.erase(0, 1);
        std::string error;
        auto p = ParsePath(rest, error);
        if (!p) Fail("bad '@' value: " + error);
        v.ref = *p;
        return v;
    }
    if (to - from == 1) {
        v.literal.push_back(w[from]);
        return v;
    }
    if (to - from == 3) {
        // Three words are accepted only as bare numbers, so text with spaces that lacks its quotes
        // is reported here and not taken as a position.
        for (size_t i = from; i < to; ++i) {
            if (w[i].quoted || !ParseNumber(w[i].text))
                Fail("a value of three words must be three numbers, got '" + v.source + "'");
            v.literal.push_back(w[i]);
        }
        return v;
    }
    if (to == from) Fail("a value is missing");
    Fail("a value is one word, a quoted string or three numbers; got '" + v.source + "'");
}

// The quoted check comes first, so "5" in quotes is refused as a count even though its text is a
// number.
long long CountOf(const Token& t, const char* what) {
    auto n = t.quoted ? std::nullopt : ParseInteger(t.text);
    if (!n || *n < 0)
        Fail(std::string(what) + " must be a whole number of 0 or more, got '" + t.source + "'");
    return *n;
}

CompareOp OpOf(const Token& t) {
    auto op = t.quoted ? std::nullopt : ParseCompareOp(t.text);
    if (!op) Fail("unknown comparison '" + t.source + "' (use ==, !=, <, <=, >, >=, ~=, contains)");
    return *op;
}

// Needs at least one word, which ParseScript ensures by skipping lines without any. The caller
// fills in the line number. Each branch checks the word count before it reads further words.
Command ParseLine(const std::vector<Token>& w) {
    Command c;
    c.word = w[0].text;
    const std::string& k = c.word;
    if (w[0].quoted) Fail("a command word may not be quoted");
    if (k == "launch") {
        c.kind = CommandKind::Launch;
        NeedCount(w, 1, 1, "launch");
    } else if (k == "load") {
        c.kind = CommandKind::Load;
        NeedCount(w, 2, 2, "load <index or \"name\">");
        // Quotes choose between index and name: load 3 asks for scene index 3, load "3" for a
        // scene named 3.
        auto n = w[1].quoted ? std::nullopt : ParseInteger(w[1].text);
        if (n) {
            if (*n < 0 || *n > std::numeric_limits<int>::max())
                Fail("scene index out of range: " + w[1].source);
            c.sceneIndex = static_cast<int>(*n);
        } else {
            c.sceneName = w[1].text;
        }
    } else if (k == "frames") {
        c.kind = CommandKind::Frames;
        NeedCount(w, 2, 2, "frames <N>");
        c.count = CountOf(w[1], "the frame count");
    } else if (k == "seconds") {
        c.kind = CommandKind::Seconds;
        NeedCount(w, 2, 2, "seconds <S>");
        auto s = w[1].quoted ? std::nullopt : ParseNumber(w[1].text);
        if (!s || *s < 0 || *s > 1e7)
            Fail("seconds must be a number from 0 to 10000000, got '" + w[1].source + "'");
        c.seconds = *s;
    } else if (k == "until") {
        c.kind = CommandKind::Until;
        if (w.size() < 4) Fail("usage: until <path> <op> <value> [max <N>]");
        size_t end = w.size();
        c.count = 100000;
        // Six words are the least that can hold a limit: until time.frame >= 10 max 500 sets count
        // to 500 and moves end from 6 to 4, leaving 10 as the value. Without the limit, count
        // stays 100000. A quoted "max" belongs to the value.
        if (w.size() >= 6 && !w[end - 2].quoted && w[end - 2].text == "max") {
            c.count = CountOf(w[end - 1], "max");
            end -= 2;
        }
        c.path = PathOf(w[1]);
        c.op = OpOf(w[2]);
        c.value = ValueOf(w, 3, end);
    } else if (k == "call") {
        c.kind = CommandKind::Call;
        NeedCount(w, 2, 3, "call <Class>.<Operation> [<int>]");
        Path p = PathOf(w[1]);
        // Exactly two names, neither with an index; the first is kept as the class and the second
        // as the operation.
        if (p.segments.size() != 2 || !p.segments[0].indexes.empty() || !p.segments[1].indexes.empty())
            Fail("call needs <Class>.<Operation>, got '" + w[1].source + "'");
        c.path = p;
        c.className = p.segments[0].name;
        c.operation = p.segments[1].name;
        if (w.size() == 3) {
            auto n = w[2].quoted ? std::nullopt : ParseInteger(w[2].text);
            if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
                Fail("the argument of call must be an integer, got '" + w[2].source + "'");
            c.argument = static_cast<int>(*n);
        }
    } else if (k == "click" || k == "print") {
        c.kind = k == "click" ? CommandKind::Click : CommandKind::Print;
        NeedCount(w, 2, 2, k == "click" ? "click <path>" : "print <path>");
        c.path = PathOf(w[1]);
    } else if (k == "set") {
        c.kind = CommandKind::Set;
        if (w.size() < 3) Fail("usage: set <path> <value>");
        c.path = PathOf(w[1]);
        c.value = ValueOf(w, 2, w.size());
    } else if (k == "expect") {
        c.kind = CommandKind::Expect;
        if (w.size() < 4) Fail("usage: expect <path> <op> <value>");
        c.path = PathOf(w[1]);
        c.op = OpOf(w[2]);
        c.value = ValueOf(w, 3, w.size());
    } else if (k == "pref") {
        c.kind = CommandKind::Pref;
        if (w.size() < 2) Fail("usage: pref int|float|string <KEY> <VALUE>, or pref delete <KEY>");
        const std::string& t = w[1].text;
        // delete takes no value, so it has its own count of three words; the typed forms need
        // four. An unknown type is reported before the count is checked, so a wrong type word gets
        // the more exact message.
        if (t == "delete") {
            NeedCount(w, 3, 3, "pref delete <KEY>");
            c.prefType = PrefType::Delete;
        } else {
            if (t == "int")
                c.prefType = PrefType::Int;
            else if (t == "float")
                c.prefType = PrefType::Float;
            else if (t == "string")
                c.prefType = PrefType::String;
            else
                Fail("unknown pref type '" + w[1].source + "' (use int, float, string or delete)");
            NeedCount(w, 4, 4, "pref int|float|string <KEY> <VALUE>");
            // The range covers one word, so a preference value is a literal or an '@' reference,
            // and text with spaces needs quotes.
            c.value = ValueOf(w, 3, 4);
        }
        // Shared by both forms, and read only after each has checked that a third word exists.
        c.key = w[2].text;
    } else {
        // Left to the executor, which knows the commands other modules add.
        c.kind = CommandKind::Extension;
        // The command word is left out, so args[0] is the first argument.
        c.args.assign(w.begin() + 1, w.end());
    }
    return c;
}

}  // namespace

// Makes control characters visible while newlines and tabs pass unchanged. The loop takes unsigned
// char so that bytes from 0x80 up do not turn negative and count as controls; UTF-8 text passes
// whole. Byte 0x1b becomes \x1b: 0x1b >> 4 is 1, and 0x1b & 15 is 11, the digit b.
std::string EscapedControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Fills commands and errors side by side, so a script with errors still carries the commands that
// parsed; a caller has to look at errors before running it.
Script ParseScript(std::string_view text, std::string file) {
    Script s;
    s.file = std::move(file);
    // Editors on some systems start a text file with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int line = 0;
    // The line == 0 test lets empty text through once, where it counts as one blank line.
    while (!text.empty() || line == 0) {
        ++line;
        size_t nl = text.find('\n');
        std::string_view l = text.substr(0, nl);
        // A newline at the very end leaves empty text, and the break below then stops, so no extra
        // line is counted after it.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        std::string error;
        auto words = Tokenize(l, error);
        if (!words) {
            s.errors.push_back({line, EscapedControls(error)});
        } else if (!words->empty()) {
            try {
                Command c = ParseLine(*words);
                // Lines that hold no words are counted too, so the number matches what an editor
                // shows.
                c.line = line;
                s.commands.push_back(std::move(c));
            } catch (const LineError& e) {
                s.errors.push_back({line, e.what()});
            }
        }
        if (text.empty()) break;
    }
    return s;
}

}  // namespace hm::scenario
