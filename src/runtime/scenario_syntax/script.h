#pragma once
// Scenario scripts: one command a line, words split on blanks, strings in double quotes with \" and
// \\, '#' starts a comment outside quotes. This layer only reads text; running a script is the
// executor's job (runtime/scenario).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hm::scenario {

// One word of a line. A word may mix bare and quoted parts (pref."my key" is one word).
struct Token {
    std::string text;     // the word with quotes removed and escapes applied
    std::string source;   // the word as written
    bool quoted = false;  // some part of it was in quotes
};

struct SyntaxError {
    int line = 0;
    std::string message;
};

// Splits one line into words. Returns nullopt and fills `error` (without a line number) when a
// string is not closed or uses an escape other than \" and \\.
std::optional<std::vector<Token>> Tokenize(std::string_view line, std::string& error);

// A path such as `LevelManager.LevelLocked[0].active`. Paths under `pref.<type>.` and `input.` keep
// the rest of the word as one free-text segment (keys are any text).
struct PathSegment {
    std::string name;
    std::vector<long long> indexes;  // `[0]` suffixes
};
struct Path {
    std::string text;  // as written
    std::vector<PathSegment> segments;
};
std::optional<Path> ParsePath(const Token& word, std::string& error);

// A value: a literal (one word, or three numbers for a position) or `@path`.
struct ValueExpr {
    std::optional<Path> ref;
    std::vector<Token> literal;
    std::string source;  // as written, for messages
};

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near, Contains, NotContains };
std::optional<CompareOp> ParseCompareOp(std::string_view word);
const char* CompareOpText(CompareOp op);

enum class CommandKind {
    Launch,
    Load,
    Frames,
    Seconds,
    Until,
    Call,
    Click,
    Set,
    Pref,
    Expect,
    Print,
    Extension
};
enum class PrefType { Int, Float, String, Delete };

struct Command {
    CommandKind kind = CommandKind::Extension;
    int line = 0;
    std::string word;  // the command word as written

    // load
    std::optional<int> sceneIndex;
    std::string sceneName;
    // frames, until's max
    long long count = 0;
    // seconds
    double seconds = 0;
    // until, click, set, expect, print
    Path path;
    CompareOp op = CompareOp::Equal;
    ValueExpr value;  // until, set, expect, pref
    // call
    std::string className, operation;
    std::optional<int> argument;
    // pref
    PrefType prefType = PrefType::Int;
    std::string key;
    // commands added by other runtime modules: the words after the command word
    std::vector<Token> args;
};

struct Script {
    std::string file;
    std::vector<Command> commands;
    std::vector<SyntaxError> errors;  // every line that could not be read
};

// Reads a whole script; lines that cannot be read are listed in `errors` and left out.
Script ParseScript(std::string_view text, std::string file);

// Helpers shared with the executor: whole-text number reading.
std::optional<long long> ParseInteger(std::string_view s);
// The text with each control byte but a tab or a line break written as \xNN: messages echo a
// script's words, and a NUL or an escape among them must reach the terminal as something readable.
std::string EscapedControls(std::string_view text);
std::optional<double> ParseNumber(std::string_view s);

}  // namespace hm::scenario
