// Reading scenario scripts: words, strings, comments, paths, commands and the errors of each.
#include <gtest/gtest.h>

#include "runtime/scenario_syntax/script.h"

namespace hm::scenario {
namespace {

// A failed Tokenize comes back as one "error: ..." entry, so good and bad lines can share one
// table of expected words. Only the text of each word is kept; whether it was quoted is not
// visible here.
std::vector<std::string> Words(std::string_view line) {
    std::string error;
    auto t = Tokenize(line, error);
    if (!t) return {"error: " + error};
    std::vector<std::string> out;
    for (auto& w : *t) out.push_back(w.text);
    return out;
}

// Quotes work inside a word, so pref.int."KEY WITH SPACES" stays one word, and a # ends the line
// even when glued to a word, unless it stands inside quotes. Error columns count from 1: in x
// "a\nb" the x is 1, the quote 3, the letter a 4 and the backslash 5. An unclosed string is
// reported at its opening quote, a bad escape at its backslash.
TEST(ScriptWords, SplitOnBlanksWithQuotesEscapesAndComments) {
    const struct {
        const char* line;
        // An empty list and a list holding one empty word differ: a blank line gives no words,
        // while a pair of quotes gives one word without letters.
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"frames 10", {"frames", "10"}},
        {"  set\tclock   +24h  ", {"set", "clock", "+24h"}},
        {"expect log contains \"a b  c\"", {"expect", "log", "contains", "a b  c"}},
        {R"(set X.s "say \"hi\" \\ ok")", {"set", "X.s", R"(say "hi" \ ok)"}},
        {"frames 3 # the rest is a comment", {"frames", "3"}},
        {"frames 3# glued", {"frames", "3"}},
        {"# only a comment \"unclosed", {}},
        {"set X.s \"# not a comment\"", {"set", "X.s", "# not a comment"}},
        {"pref.int.\"KEY WITH SPACES\"", {"pref.int.KEY WITH SPACES"}},
        {"\"\"", {""}},
        {R"(a\b)", {R"(a\b)"}},  // a backslash outside quotes is an ordinary letter
        {"\"unclosed", {"error: string opened at column 1 is not closed"}},
        {"x \"a\\nb\"", {"error: unknown escape in string at column 5 (only \\\" and \\\\ are allowed)"}},
        {"x \"ends in \\", {"error: unknown escape in string at column 12 (only \\\" and \\\\ are allowed)"}},
    };
    for (auto& c : cases) EXPECT_EQ(Words(c.line), c.words) << c.line;
}

// Prints the parsed path with | between segments, which tells a separating dot from one that
// belongs to a name. "pref.string.a.b[c]" prints as "pref|string|a.b[c]": after the pref type the
// rest is one free key, and its dot and brackets are not parsed.
std::string PathShape(std::string_view text, bool quoted = false) {
    std::string error;
    // The token is made by hand instead of through Tokenize, so text with a blank, such as
    // "input.Mouse X", reaches ParsePath as a single word.
    Token t{std::string(text), std::string(text), quoted};
    auto p = ParsePath(t, error);
    if (!p) return "error: " + error;
    std::string s;
    for (auto& seg : p->segments) {
        s += (s.empty() ? "" : "|") + seg.name;
        for (auto i : seg.indexes) s += "[" + std::to_string(i) + "]";
    }
    return s;
}

// The column of a bad name is where the name should have begun. In "A..b" that is the second dot,
// column 3; in "A." it is also 3, one past the end of the text.
TEST(ScriptPaths, SegmentsIndexesAndFreeTextKeys) {
    const struct {
        const char* text;
        const char* shape;
    } cases[] = {
        {"General.Timer", "General|Timer"},
        {"LevelManager.LevelLocked[0].active", "LevelManager|LevelLocked[0]|active"},
        {"A.b[12][3]", "A|b[12][3]"},
        {"log", "log"},
        {"pref.int.LEVEL01", "pref|int|LEVEL01"},
        {"pref.string.a.b[c]", "pref|string|a.b[c]"},
        {"input.Mouse X", "input|Mouse X"},
        {"A..b", "error: path 'A..b' has an empty or invalid name at column 3"},
        {"A.", "error: path 'A.' has an empty or invalid name at column 3"},
        {"A.b[", "error: path 'A.b[' has an unclosed '['"},
        {"A.b[-1]", "error: path 'A.b[-1]' has an index that is not a whole number of 0 or more: '-1'"},
        {"A.b[x]", "error: path 'A.b[x]' has an index that is not a whole number of 0 or more: 'x'"},
        {"A.b]c", "error: path 'A.b]c' has an unexpected ']' at column 4"},
        {"pref.int.", "error: path 'pref.int.' needs a name after 'pref.int.'"},
        {"", "error: empty path"},
    };
    for (auto& c : cases) EXPECT_EQ(PathShape(c.text), c.shape) << c.text;
    // The quoted flag alone refuses the path, since the same text passes unquoted in the table
    // above.
    EXPECT_EQ(PathShape("General.Timer", true), "error: path 'General.Timer' may not be quoted");
}

// Reads a line that must give exactly one command and no error. The checks do not stop the test,
// so a default Command is returned when nothing was read, instead of indexing an empty list.
Command One(std::string_view line) {
    Script s = ParseScript(line, "f");
    EXPECT_TRUE(s.errors.empty()) << (s.errors.empty() ? "" : s.errors[0].message);
    EXPECT_EQ(s.commands.size(), 1u);
    return s.commands.empty() ? Command{} : s.commands[0];
}

TEST(ScriptCommands, ReadIntoTheirParts) {
    EXPECT_EQ(One("launch").kind, CommandKind::Launch);
    // An unquoted whole number selects a scene by index and any other word by name. Quotes force a
    // name, so load 3 sets sceneIndex while load "2" sets sceneName.
    EXPECT_EQ(One("load 3").sceneIndex, 3);
    EXPECT_EQ(One("load \"Menu\"").sceneName, "Menu");
    EXPECT_EQ(One("load Menu").sceneName, "Menu");
    EXPECT_EQ(One("load \"2\"").sceneName, "2") << "a quoted number is a name";
    EXPECT_EQ(One("frames 120").count, 120);
    EXPECT_EQ(One("seconds 5.5").seconds, 5.5);

    Command u = One("until General._GameOver == true max 300");
    EXPECT_EQ(u.kind, CommandKind::Until);
    EXPECT_EQ(u.path.text, "General._GameOver");
    EXPECT_EQ(u.op, CompareOp::Equal);
    EXPECT_EQ(u.value.source, "true");
    EXPECT_EQ(u.count, 300);
    // Without a max part the count falls back to 100000.
    EXPECT_EQ(One("until A.b >= 1").count, 100000);

    Command c = One("call LevelManager.SelectMissionButton 7");
    EXPECT_EQ(c.className, "LevelManager");
    EXPECT_EQ(c.operation, "SelectMissionButton");
    EXPECT_EQ(c.argument, 7);
    EXPECT_FALSE(One("call SplashScript.Yes").argument);

    // An unquoted value that starts with @ is parsed as a path and kept in value.ref without the
    // @. The same sign inside quotes is plain text and leaves ref empty.
    Command e =
        One("expect TankerSelectionScript.TankerObject.position ~= @General.TruckPosition[2].position");
    // This must stop the test on failure, because the next line dereferences ref.
    ASSERT_TRUE(e.value.ref);
    EXPECT_EQ(e.value.ref->text, "General.TruckPosition[2].position");
    EXPECT_EQ(e.op, CompareOp::Near);
    EXPECT_EQ(One("expect A.b == \"@not a path\"").value.ref, std::nullopt);
    // Three numbers in a row form one value with three literal entries; signs and exponents are
    // accepted in them.
    EXPECT_EQ(One("expect A.p == 1 -2.5 3e2").value.literal.size(), 3u);
    EXPECT_EQ(One("expect log contains \"x\"").op, CompareOp::Contains);

    Command p = One("pref string \"my key\" \"a value\"");
    EXPECT_EQ(p.prefType, PrefType::String);
    EXPECT_EQ(p.key, "my key");
    EXPECT_EQ(p.value.literal.at(0).text, "a value");
    EXPECT_EQ(One("pref delete CASH").prefType, PrefType::Delete);

    // An unknown command word is not an error at this stage. The line becomes an Extension whose
    // args hold the words after the command, here "fail" and "rewarded".
    Command x = One("ads fail rewarded");
    EXPECT_EQ(x.kind, CommandKind::Extension) << "left to the modules that add commands";
    EXPECT_EQ(x.args.size(), 2u);
}

TEST(ScriptCommands, EveryBadLineIsReportedWithItsNumber) {
    const char* text =
        "launch extra\n"
        "frames -1\n"
        "seconds soon\n"
        "\n"
        "until A.b == 1 max many\n"
        "call A\n"
        "call A.b x\n"
        "set A.b\n"
        "expect A.b == 1 2\n"
        "pref bool K 1\n"
        "pref int K\n"
        "load\n"
        "\"quoted\" command\n"
        "expect A.b == @\n"
        "frames 2\n";
    Script s = ParseScript(text, "bad.scenario");
    // Comparing pairs of line and message in one go checks the order and the wording, and also
    // catches an extra or a missing error.
    std::vector<std::pair<int, std::string>> got;
    for (auto& e : s.errors) got.emplace_back(e.line, e.message);
    std::vector<std::pair<int, std::string>> want = {
        {1, "usage: launch"},
        {2, "the frame count must be a whole number of 0 or more, got '-1'"},
        {3, "seconds must be a number from 0 to 10000000, got 'soon'"},
        {5, "max must be a whole number of 0 or more, got 'many'"},
        {6, "call needs <Class>.<Operation>, got 'A'"},
        {7, "the argument of call must be an integer, got 'x'"},
        {8, "usage: set <path> <value>"},
        {9, "a value is one word, a quoted string or three numbers; got '1 2'"},
        {10, "unknown pref type 'bool' (use int, float, string or delete)"},
        {11, "usage: pref int|float|string <KEY> <VALUE>"},
        {12, "usage: load <index or \"name\">"},
        {13, "a command word may not be quoted"},
        {14, "bad '@' value: empty path"},
    };
    EXPECT_EQ(got, want);
    ASSERT_EQ(s.commands.size(), 1u) << "the good line is still read";
    EXPECT_EQ(s.commands[0].line, 15);
}

// The three leading bytes are the UTF-8 byte order mark. Left in place they would become part of
// the first word, which would then not be "launch"; a carriage return left on "2" would spoil the
// number.
TEST(ScriptCommands, WindowsLineEndsAndAByteOrderMarkAreFine) {
    Script s = ParseScript("\xEF\xBB\xBFlaunch\r\nframes 2\r\n", "f");
    EXPECT_TRUE(s.errors.empty());
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].kind, CommandKind::Launch);
    EXPECT_EQ(s.commands[1].count, 2);
}

// Both readers take the whole text or nothing: a trailing letter, an empty text or a value out of
// range gives no result, not a partial one. The integer with twenty nines does not fit in 64 bits,
// and 1e999 is beyond a double. The forms nan, inf and 0x10, which strtod would accept, are
// refused as well.
TEST(ScriptCommands, NumbersAreReadWhole) {
    EXPECT_EQ(ParseInteger("42"), 42);
    EXPECT_EQ(ParseInteger("+7"), 7);
    EXPECT_EQ(ParseInteger("-3"), -3);
    EXPECT_FALSE(ParseInteger("4x"));
    EXPECT_FALSE(ParseInteger(""));
    EXPECT_FALSE(ParseInteger("99999999999999999999"));
    EXPECT_EQ(ParseNumber("2.5e1"), 25.0);
    EXPECT_FALSE(ParseNumber("nan"));
    EXPECT_FALSE(ParseNumber("inf"));
    EXPECT_FALSE(ParseNumber("0x10"));
    EXPECT_FALSE(ParseNumber("1e999"));
}

}  // namespace
}  // namespace hm::scenario
