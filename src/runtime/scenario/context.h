#pragma once
// What the scenario executor and the modules that add commands or paths to it share: readings of a
// path, writable slots, the two kinds of error, and the running script's context.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/reflect.h"
#include "runtime/core/runtime.h"
#include "runtime/scenario_syntax/script.h"

namespace hm::scenario {

// The script is wrong: unknown class, field, operation, path or command, or a value of the wrong
// type. Exit status 2.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The game is not in a state the command needs (no live instance to call, an empty field to
// click). The script stops with exit status 1.
struct StateFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The current value of a path.
struct Reading {
    Value value;
    // Lists of lines or names (log, audio.played): `contains` looks at each item.
    bool isItems = false;
    bool containsWholeItem = false;  // names must match whole; log lines match a part
    std::vector<std::string> items;
    // Set when the value cannot be read now (no live instance, empty reference): the reason.
    std::string absent;
};

// A resolved path: how to read it and, when it can be set, how to write it. `set` receives a value
// already converted to the type `get` reports.
struct Slot {
    std::function<Reading()> get;
    std::function<void(const Value&)> set;
    // Set for paths whose value is written as text in their own form (the clock's "+24h").
    std::function<void(const std::string&)> setText;
};

class Context {
  public:
    Context(runtime::Runtime& rt, std::ostream& out, std::ostream& err, std::string file)
        : rt(rt), out(out), err(err), file(std::move(file)) {}
    runtime::Runtime& rt;
    std::ostream& out;
    std::ostream& err;
    std::string file;
    int line = 0;

    // Path access (throws ScriptError for unknown names).
    Slot Resolve(const Path& path);
    Reading Read(const Path& path) { return Resolve(path).get(); }
    // A value of a command, converted to the type of `like` (monostate: the literal's own type).
    Value Evaluate(const ValueExpr& v, const Value& like);

    // Runs frames, stopping early when the app quits.
    void RunFrames(long long n);
    bool appQuit = false;
    bool launched = false;
};

// Commands and path roots that other runtime modules add (physics, ads, analytics).
using CommandHandler = std::function<void(Context&, const Command&)>;
using PathResolver = std::function<Slot(Context&, const Path&)>;
void RegisterCommand(std::string word, CommandHandler handler);
void RegisterPathRoot(std::string root, PathResolver resolver);

// A command of an added module takes `min` to `max` arguments; otherwise its usage is the error.
void NeedArgs(const Command& c, size_t min, size_t max, const char* usage);

// Internal: lookups used by the executor.
const CommandHandler* FindCommand(std::string_view word);
const PathResolver* FindPathRoot(std::string_view root);

// Value helpers.
std::string Describe(const Reading& r);
// Converts a literal (or `@` value already read) to the type of `like`; throws ScriptError.
Value ConvertLiteral(const std::vector<Token>& literal, const Value& like, const std::string& source);
Value CoerceTo(const Value& v, const Value& like, const std::string& source);
bool Compare(const Reading& actual, CompareOp op, const Value& expected);

}  // namespace hm::scenario
