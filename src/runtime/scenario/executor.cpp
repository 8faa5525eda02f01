// Runs the commands of a scenario script, one line at a time.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/ui.h"
#include "runtime/prefs/data_files.h"
#include "runtime/prefs/store.h"
#include "runtime/scenario/class_paths.h"
#include "runtime/scenario/runner.h"
#include "runtime/scenario/runtime_paths.h"

namespace hm::scenario {
namespace {

// A message echoes the script's words: a control byte among them (a NUL, an escape) is printed
// as \xNN rather than sent to the terminal, and a word of a megabyte would bury the terminal, so
// a long message shows its start and how long it was.
std::string Shortened(std::string_view raw) {
    // Escaping comes before measuring, so the limit applies to what is printed: one NUL counts as
    // the four characters of \x00.
    std::string message = EscapedControls(raw);
    constexpr std::size_t kShown = 400;
    if (message.size() <= kShown) return message;
    // The full length is taken before the cut. A message of 1000 characters shows its first 400
    // and then "... (1000 characters in all)".
    const std::size_t all = message.size();
    message.resize(kShown);
    return message + "... (" + std::to_string(all) + " characters in all)";
}

std::map<std::string, CommandHandler, std::less<>>& Commands() {
    // A static inside the function is built on first use, so a registration that runs during
    // program start finds the map ready. The transparent std::less<> lets a string_view be looked
    // up without building a string.
    static std::map<std::string, CommandHandler, std::less<>> m;
    return m;
}
std::map<std::string, PathResolver, std::less<>>& PathRoots() {
    static std::map<std::string, PathResolver, std::less<>> m;
    return m;
}

// Lists the scenes for an error message, such as `0 "Menu", 1`, where the second scene has no
// name.
std::string SceneList() {
    std::string s;
    for (auto& d : runtime::RegisteredScenes())
        s +=
            (s.empty() ? "" : ", ") + std::to_string(d.index) + (d.name.empty() ? "" : " \"" + d.name + "\"");
    return s.empty() ? "no scenes" : s;
}

int SceneIndexOf(const Command& c) {
    // The build index decides when the command gives one, otherwise the name; the first match is
    // taken.
    for (auto& d : runtime::RegisteredScenes())
        if (c.sceneIndex ? d.index == *c.sceneIndex : d.name == c.sceneName) return d.index;
    throw ScriptError((c.sceneIndex ? "no scene with build index " + std::to_string(*c.sceneIndex)
                                    : "no scene named \"" + c.sceneName + "\"") +
                      " in the build (" + SceneList() + ")");
}

const OperationInfo& OperationOrThrow(const ClassInfo& info, const Command& c) {
    const OperationInfo* op = info.FindOperation(c.operation);
    if (!op) {
        if (info.FindField(c.operation))
            throw ScriptError(info.name + "." + c.operation + " is a field, not an operation");
        throw ScriptError("class " + info.name + " has no operation '" + c.operation + "'");
    }
    // The argument must be present exactly when the operation takes one. Validate runs this for
    // every `call` before the first frame, so a mismatch stops the script before it has changed
    // anything.
    if (op->takesInt && !c.argument)
        throw ScriptError(info.name + "." + c.operation + " takes an integer: call " + info.name + "." +
                          c.operation + " <int>");
    if (!op->takesInt && c.argument) throw ScriptError(info.name + "." + c.operation + " takes no argument");
    return *op;
}

bool UnderDisabledCanvas(const GameObject& obj) {
    // Starts at the object itself and climbs to the root. One disabled canvas on the way is
    // enough, even if a nearer one is enabled.
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && !canvas->enabled()) return true;
    return false;
}

class Executor {
  public:
    Executor(Context& ctx) : ctx_(ctx) {}

    // Checks everything that can be known before the first frame: commands, classes, fields,
    // operations, runtime paths and scenes.
    void Validate(const Command& c) {
        // Reads the game but runs no command. `call`, `load` and extension commands return at
        // once; the others go on to the checks of their value below.
        switch (c.kind) {
            case CommandKind::Extension:
                if (!FindCommand(c.word)) throw ScriptError("unknown command '" + c.word + "'");
                return;
            case CommandKind::Call:
                OperationOrThrow(ClassOrThrow(c.className), c);
                return;
            case CommandKind::Load:
                SceneIndexOf(c);
                return;
            case CommandKind::Until:
            case CommandKind::Click:
            case CommandKind::Set:
            case CommandKind::Expect:
            case CommandKind::Print:
                ValidatePath(c.path);
                break;
            default:
                break;
        }
        // Applies to each kind that reaches this point, so a `pref` that takes its value from
        // another path is checked too.
        if (c.value.ref) ValidatePath(*c.value.ref);
        // Runtime values have fixed types: a literal of the wrong type, or a read-only path, is known now.
        if (c.kind != CommandKind::Set && c.kind != CommandKind::Expect && c.kind != CommandKind::Until)
            return;
        // What a reference holds and what an added root reports are known only when the command
        // runs, so their types are left to that moment.
        if (c.value.ref || FindPathRoot(c.path.segments[0].name)) return;
        // Literals for class fields are not checked here, since their type comes from a reading
        // that may need a live instance. A wrong one shows up when the command runs.
        if (auto s = ResolveEnginePath(ctx_.rt, c.path)) {
            if (c.kind == CommandKind::Set && !s->set && !s->setText)
                throw ScriptError("'" + c.path.text + "' cannot be set");
            // Evaluate is called only for the ScriptError it throws on a literal that does not
            // convert; its result is dropped. Paths with `setText` are skipped because they parse
            // their own text.
            if (!s->setText)
                ctx_.Evaluate(c.value, c.kind == CommandKind::Set ? s->get().value : LikeFor(c.op, s->get()));
        }
    }

    // Runs one command; returns false when the script must stop.
    bool Run(const Command& c) {
        // Kept in the context so that command handlers of other modules can tell which line they
        // serve.
        ctx_.line = c.line;
        switch (c.kind) {
            case CommandKind::Launch:
                // A second `launch` first quits the app still running. If the app has quit by
                // itself, RunFrames has already called QuitApp, and it must not be called again.
                if (ctx_.launched && !ctx_.appQuit) ctx_.rt.QuitApp();
                ctx_.rt.Launch();
                ctx_.launched = true;
                // Until this is cleared, RunFrames runs nothing, so a relaunched app would stand
                // still.
                ctx_.appQuit = false;
                return true;
            case CommandKind::Load:
                ctx_.rt.LoadNow(SceneIndexOf(c));
                return true;
            case CommandKind::Frames:
                ctx_.RunFrames(c.count);
                return true;
            case CommandKind::Seconds: {
                double passed = 0;
                // Runs whole frames until the time is reached. The 1e-9 absorbs rounding: ten
                // steps of 0.1 add up to 0.9999999999999999 in double, and without the slack one
                // second would take an eleventh frame. Unscaled time is summed, so a changed time
                // scale does not alter the number of frames. Zero seconds runs no frame.
                while (passed + 1e-9 < c.seconds && !ctx_.appQuit) {
                    ctx_.RunFrames(1);
                    passed += ctx_.rt.time().unscaledDeltaTime;
                }
                return true;
            }
            case CommandKind::Until:
                return Until(c);
            case CommandKind::Call:
                Call(c);
                return true;
            case CommandKind::Click:
                Click(c);
                return true;
            case CommandKind::Set:
                Set(c);
                return true;
            case CommandKind::Pref:
                Pref(c);
                return true;
            case CommandKind::Expect:
                Expect(c);
                return true;
            case CommandKind::Print:
                ctx_.out << c.path.text << " = " << Describe(ctx_.Read(c.path)) << '\n';
                return true;
            // The lookup is dereferenced unchecked because Validate has already found every
            // extension word before the first command runs.
            case CommandKind::Extension:
                (*FindCommand(c.word))(ctx_, c);
                return true;
        }
        return true;
    }

    // Set by a failed `expect` or `until`. After a failed `expect` the script goes on, and
    // RunScript turns this flag into the exit status at the end.
    bool failed = false;

  private:
    // Follows the same order as Context::Resolve, so a path is checked against what will later
    // serve it. For a class path only the class and its first field are checked; what follows
    // depends on the object the field holds at run time.
    void ValidatePath(const Path& p) {
        const std::string& root = p.segments[0].name;
        if (FindPathRoot(root)) return;
        if (ResolveEnginePath(ctx_.rt, p)) return;
        // A class registered under the name of a runtime root is still looked up as a class; the
        // list of runtime paths is shown only when no such class exists.
        if (!ClassRegistry::Get().Find(root) && IsEngineRoot(root))
            throw ScriptError("unknown path '" + p.text + "' (runtime paths: " + RuntimePathNames() + ")");
        const ClassInfo& info = ClassOrThrow(root);
        if (p.segments.size() < 2)
            throw ScriptError("'" + p.text + "' needs a field: " + info.name + ".<field>");
        FieldOrThrow(info, p.segments[1].name);
    }

    std::string Failure(const Command& c, const Reading& actual, const std::string& tail = "") {
        std::string value = c.value.source;
        if (c.value.ref) {
            // The reference is read again so the message shows both its name and its value. No
            // frame has run since the comparison, so this is the state that was compared.
            Reading r = ctx_.Read(*c.value.ref);
            value += " (" + Describe(r) + ")";
        }
        return ctx_.file + ":" + std::to_string(c.line) + ": expected " + c.path.text + " " +
               CompareOpText(c.op) + " " + value + ", got " + Describe(actual) + tail;
    }

    // The value a comparison's right side is read in.
    static Value LikeFor(CompareOp op, const Reading& actual) {
        // Searching is done in text, so the right side is read as a string whatever type the path
        // has.
        if (op == CompareOp::Contains || op == CompareOp::NotContains) return std::string();
        // With no reading there is no type to follow, so the literal keeps its own.
        if (!actual.absent.empty()) return std::monostate{};
        // A whole number compared by nearness takes a float on the right, so an expected 2.5 is
        // not forced into an int.
        if (op == CompareOp::Near && std::holds_alternative<int>(actual.value)) return 0.0f;
        return actual.value;
    }

    bool Holds(const Command& c, Reading& actual) {
        // `actual` is filled before the right side is evaluated. If that evaluation throws, the
        // caller still holds this reading for its message.
        actual = ctx_.Read(c.path);
        Value expected = ctx_.Evaluate(c.value, LikeFor(c.op, actual));
        return Compare(actual, c.op, expected);
    }

    void Expect(const Command& c) {
        Reading actual;
        bool ok = false;
        try {
            ok = Holds(c, actual);
        } catch (const StateFailure& e) {
            // A state that cannot be read counts as a failed expectation, with the reason shown as
            // the value got, and the script continues. A ScriptError is not caught here and ends
            // the script in RunScript.
            actual.absent = e.what();
        }
        if (!ok) {
            failed = true;
            ctx_.err << Shortened(Failure(c, actual)) << '\n';
        }
    }

    bool Until(const Command& c) {
        Reading actual;
        // The condition is tested before any frame runs and once more after the last one. A count
        // of 3 gives up to four tests with three frames between them; a count of 0 gives a single
        // test.
        for (long long n = 0;; ++n) {
            try {
                if (Holds(c, actual)) return true;
            } catch (const StateFailure& e) {
                actual.absent = e.what();
            }
            // When the app quits during a frame, the condition gets one more test before this ends
            // the loop, so a state reached in that last frame still counts.
            if (n == c.count || ctx_.appQuit) break;
            ctx_.RunFrames(1);
        }
        failed = true;
        ctx_.err << Shortened(Failure(
                        c, actual,
                        ctx_.appQuit ? " (the app quit)" : " (after " + std::to_string(c.count) + " frames)"))
                 << '\n';
        // Returning false ends the script, unlike a failed `expect`: the commands that follow rely
        // on the state that was awaited.
        return false;
    }

    void Call(const Command& c) {
        const ClassInfo& info = ClassOrThrow(c.className);
        const OperationInfo& op = OperationOrThrow(info, c);
        // Validate cannot check this, as which instances are alive depends on the scene at this
        // point of the script.
        Component* target = LiveInstance(info);
        if (!target)
            throw StateFailure("cannot call " + info.name + "." + c.operation + ": no live instance of " +
                               info.name);
        // As a button press: a fault is logged and the game goes on.
        ctx_.rt.Guarded(target, c.operation.c_str(), [&] { op.call(target, c.argument.value_or(0)); });
    }

    void Click(const Command& c) {
        Reading r = ctx_.Read(c.path);
        if (!r.absent.empty()) throw StateFailure("cannot click " + c.path.text + ": " + r.absent);
        Button* button = nullptr;
        GameObject* obj = nullptr;
        // A field that holds a Button gets exactly that button pressed, even if its object has
        // several. For another component the cast gives null, and the first Button on its object
        // is looked up below.
        if (auto* comp = std::get_if<Component*>(&r.value); comp && *comp) {
            button = dynamic_cast<Button*>(*comp);
            obj = &(*comp)->gameObject();
        } else if (auto* g = std::get_if<GameObject*>(&r.value)) {
            obj = *g;
        } else if (!std::holds_alternative<std::monostate>(r.value)) {
            throw ScriptError("cannot click " + c.path.text + ": it holds " + Describe(r) +
                              ", not an object");
        }
        if (!obj) throw StateFailure("cannot click " + c.path.text + ": the field is empty");
        if (!button) button = obj->GetComponent<Button>();
        if (!button)
            throw ScriptError("cannot click " + c.path.text + ": object '" + obj->name() + "' has no button");
        // A player can only tap what is drawn: a button under a disabled canvas is out of reach.
        const char* unreachable = !button->interactable           ? "not interactable"
                                  : !button->isActiveAndEnabled() ? "hidden"
                                  : UnderDisabledCanvas(*obj)     ? "on a disabled canvas"
                                                                  : nullptr;
        if (unreachable) {
            // An unreachable button is only noted. The script goes on and its exit status is
            // unaffected, just as a tap on such a button changes nothing in the game.
            ctx_.err << ctx_.file << ':' << c.line << ": note: the button on '" << obj->name() << "' is "
                     << unreachable << "; the tap did nothing\n";
            return;
        }
        button->Click();
    }

    void Set(const Command& c) {
        Slot s = ctx_.Resolve(c.path);
        // Tried before `set`, because such a path takes its text unconverted. The words of a
        // literal are joined with single spaces, so `a` and `b` arrive as `a b`; a reference is
        // first converted to a string.
        if (s.setText) {
            std::string text;
            if (c.value.ref) {
                Value v = ctx_.Evaluate(c.value, std::string());
                text = std::get<std::string>(v);
            } else {
                for (auto& t : c.value.literal) text += (text.empty() ? "" : " ") + t.text;
            }
            s.setText(text);
            return;
        }
        if (!s.set) throw ScriptError("'" + c.path.text + "' cannot be set");
        // The current reading supplies the type for the new value. Without one there is nothing to
        // convert to, so an absent reading stops the script before the setter is reached.
        Reading current = s.get();
        if (!current.absent.empty()) throw StateFailure("cannot set " + c.path.text + ": " + current.absent);
        Value v = ctx_.Evaluate(c.value, current.value);
        try {
            s.set(v);
        } catch (const TypeMismatch& e) {
            // The setter's own type complaint becomes a ScriptError, so the message names the
            // path.
            throw ScriptError("cannot set " + c.path.text + ": " + e.what());
        }
    }

    void Pref(const Command& c) {
        runtime::PrefStore* store = ctx_.rt.prefs();
        switch (c.prefType) {
            case PrefType::Int:
                // The second argument of Evaluate matters here only for its type: it makes the
                // result hold the alternative that std::get asks for, and the same goes for the
                // float and string cases below.
                store->SetInt(c.key, std::get<int>(ctx_.Evaluate(c.value, 0)));
                break;
            case PrefType::Float:
                store->SetFloat(c.key, std::get<float>(ctx_.Evaluate(c.value, 0.0f)));
                break;
            case PrefType::String:
                store->SetString(c.key, std::get<std::string>(ctx_.Evaluate(c.value, std::string())));
                break;
            case PrefType::Delete:
                store->DeleteKey(c.key);
                break;
        }
    }

    Context& ctx_;
};

}  // namespace

void RegisterCommand(std::string word, CommandHandler handler) {
    // Registering the same word again replaces the earlier handler.
    Commands()[std::move(word)] = std::move(handler);
}
void RegisterPathRoot(std::string root, PathResolver resolver) {
    PathRoots()[std::move(root)] = std::move(resolver);
}
const CommandHandler* FindCommand(std::string_view word) {
    auto it = Commands().find(word);
    // The pointer stays valid while later words are registered, since a std::map does not move its
    // entries.
    return it == Commands().end() ? nullptr : &it->second;
}
const PathResolver* FindPathRoot(std::string_view root) {
    auto it = PathRoots().find(root);
    return it == PathRoots().end() ? nullptr : &it->second;
}

Slot Context::Resolve(const Path& path) {
    // Added roots come first, then runtime paths, then classes, so an added root hides a class of
    // the same name. ValidatePath has to keep to this order.
    const std::string& root = path.segments[0].name;
    if (const PathResolver* r = FindPathRoot(root)) return (*r)(*this, path);
    if (auto s = ResolveEnginePath(rt, path)) return *s;
    if (!ClassRegistry::Get().Find(root) && IsEngineRoot(root))
        throw ScriptError("unknown path '" + path.text + "' (runtime paths: " + RuntimePathNames() + ")");
    return ResolveClassPath(path);
}

Value Context::Evaluate(const ValueExpr& v, const Value& like) {
    if (!v.ref) return ConvertLiteral(v.literal, like, v.source);
    Reading r = Read(*v.ref);
    // An absent reference is a matter of game state and ends with status 1, while a list used as a
    // single value is a mistake in the script and ends with status 2.
    if (!r.absent.empty()) throw StateFailure(v.source + ": " + r.absent);
    if (r.isItems) throw ScriptError(v.source + " is a list of lines or names and cannot stand for a value");
    return CoerceTo(r.value, like, v.source);
}

void Context::RunFrames(long long n) {
    // Once the app has quit, further calls run nothing until `launch` clears the flag. The request
    // to quit is looked at after each frame, so the frame that raises it is completed.
    for (long long i = 0; i < n && !appQuit; ++i) {
        rt.RunFrame();
        if (rt.quitRequested()) {
            // The app closes as a player's quit would: the store flushes.
            rt.QuitApp();
            appQuit = true;
        }
    }
}

int RunScript(runtime::Runtime& rt, const Script& script, std::ostream& out, std::ostream& err) {
    auto where = [&](int line) { return script.file + ":" + std::to_string(line) + ": "; };
    // Syntax errors are printed first, and the commands that did parse are still validated, so a
    // single run reports both kinds.
    for (auto& e : script.errors) err << where(e.line) << Shortened(e.message) << '\n';
    Context ctx(rt, out, err, script.file);
    Executor ex(ctx);
    bool invalid = !script.errors.empty();
    for (auto& c : script.commands) {
        try {
            ex.Validate(c);
        } catch (const ScriptError& e) {
            err << where(c.line) << Shortened(e.what()) << '\n';
            invalid = true;
        }
    }
    // One wrong command keeps the whole script from running, so no command has touched the game by
    // then.
    if (invalid) return kScriptError;
    for (auto& c : script.commands) {
        try {
            // A false return means a failed `until`, whose message is already printed.
            if (!ex.Run(c)) return kFailed;
        } catch (const ScriptError& e) {
            err << where(c.line) << Shortened(e.what()) << '\n';
            return kScriptError;
        } catch (const StateFailure& e) {
            err << where(c.line) << Shortened(e.what()) << '\n';
            return kFailed;
        } catch (const std::exception& e) {
            // Takes what is neither of the two script errors. Both derive from std::exception, so
            // this handler has to stay last or it would catch them as well.
            err << where(c.line) << "error: " << Shortened(e.what()) << '\n';
            return kScriptError;
        }
    }
    return ex.failed ? kFailed : kPassed;
}

int RunScriptText(runtime::Runtime& rt, std::string_view text, const std::string& file, std::ostream& out,
                  std::ostream& err) {
    // `file` only labels the messages; nothing is opened. Text without a command passes here, as
    // the check for an empty script is made in RunScriptFile alone.
    return RunScript(rt, ParseScript(text, file), out, err);
}

int RunScriptFile(runtime::Runtime& rt, const std::string& path, std::ostream& out, std::ostream& err) {
    // Only a regular file is a script: a folder would read as an empty one, a pipe would wait for
    // ever and a device would never end.
    const runtime::FileRead read = runtime::ReadRegularFile(path, kMaxScriptBytes, runtime::Links::kFollowed);
    if (read.result != runtime::ReadResult::kRead) {
        // `read.error` has to fit two sentences: after "cannot read the script: " it is a reason,
        // and after "is " it describes what the path turned out to be.
        err << Shortened(path) << ": "
            << (read.result == runtime::ReadResult::kMissing ? "cannot open the script"
                : read.couldNotRead                          ? "cannot read the script: " + read.error
                                                             : "is " + read.error)
            << '\n';
        return kScriptError;
    }
    Script script = ParseScript(read.bytes, path);
    // A script that checks nothing would report that every expect held.
    if (script.commands.empty() && script.errors.empty()) {
        // A script with syntax errors but no commands does not end here; it goes on to RunScript,
        // which prints those errors.
        err << path << ": holds no command\n";
        return kScriptError;
    }
    return RunScript(rt, script, out, err);
}

}  // namespace hm::scenario
