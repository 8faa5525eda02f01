// Runtime values a script reads and sets: preferences, scene, time, app, quality, audio, logs, links,
// and the device (memory, platform, clock, input), which keeps its values across `launch`.
#include "runtime/scenario/runtime_paths.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/app.h"
#include "platform/audio.h"
#include "platform/time.h"
#include "runtime/prefs/data_files.h"
#include "runtime/prefs/store.h"

namespace hm::scenario {
namespace {

using runtime::Runtime;

// The single-value form of a Reading, which Compare tests by its type; Items below makes the list
// form, which takes only the contains comparisons.
Reading Of(Value v) {
    Reading r;
    r.value = std::move(v);
    return r;
}
// `whole` decides how contains tests an entry: true needs the entire entry to match, false accepts
// a match inside it. With true, Menu does not match the entry MainMenu; with false it does.
Reading Items(std::vector<std::string> items, bool whole) {
    Reading r;
    r.isItems = true;
    r.containsWholeItem = whole;
    r.items = std::move(items);
    return r;
}

// Read as the game writes it: a pipe or a link planted at the name reads as no log.
std::string EventLogText(Runtime& rt) {
    using namespace runtime;
    // The file is read afresh on each call, so eventlog and eventlog.lines follow what has been
    // written since the last read.
    return ReadRegularFile(rt.dataDir() + "/EventLog.txt", kMaxReadLogBytes, Links::kRefused).bytes;
}

// Counts lines, not newline characters, so a last line without its newline still counts: "a\nb"
// and "a\nb\n" both give 2, and empty text gives 0.
int LineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    if (!text.empty() && text.back() != '\n') ++n;
    return n;
}

// "+24h", "-90m", "+30s", "+2d": a move of the clock in seconds.
std::optional<int64_t> ClockMove(const std::string& s) {
    // The shortest move is a sign, one digit and a unit, such as +2d. Text that is not a move
    // returns nullopt and does not throw, because the clock slot then tries it as a date.
    if (s.size() < 3 || (s[0] != '+' && s[0] != '-')) return std::nullopt;
    // Drops the first and last characters, so "-90m" leaves "90". The sign is applied at the end,
    // so a negative number here is refused. The cap keeps the product well inside 64 bits: even in
    // days it is at most 8.64e13 seconds.
    auto n = ParseInteger(std::string_view(s).substr(1, s.size() - 2));
    if (!n || *n < 0 || *n > 1000000000LL) return std::nullopt;
    int64_t unit = 0;
    switch (s.back()) {
        case 's':
            unit = 1;
            break;
        case 'm':
            unit = 60;
            break;
        case 'h':
            unit = 3600;
            break;
        case 'd':
            unit = 86400;
            break;
        default:
            return std::nullopt;
    }
    // For -90m this is -1 * 90 * 60 = -5400; for +24h it is 86400.
    return (s[0] == '-' ? -1 : 1) * *n * unit;
}

// Binds a slot straight to a field, with no range rule in between. The slot keeps a reference, so
// it must not outlive the object that holds the field. Setting needs a value already of type T:
// std::get throws std::bad_variant_access on any other alternative, even an int given for a float.
template <class T>
Slot Number(T& field) {
    Slot s;
    s.get = [&field] { return Of(field); };
    s.set = [&field](const Value& v) { field = std::get<T>(v); };
    return s;
}
// A value the runtime keeps in range: read from it, set through the setter that keeps the rule.
template <class T>
Slot Setting(std::function<T()> get, std::function<void(T)> set) {
    // A read after a set shows what the runtime kept, which can differ from what the script wrote
    // if the setter adjusts it.
    Slot s;
    s.get = [get = std::move(get)] { return Of(get()); };
    s.set = [set = std::move(set)](const Value& v) { set(std::get<T>(v)); };
    return s;
}
// Leaves set and setText unassigned, so the slot offers a read and no way to write.
Slot ReadOnly(std::function<Value()> get) {
    Slot s;
    s.get = [get] { return Of(get()); };
    return s;
}

// name -> slot for the fixed runtime paths.
using Table = std::map<std::string, std::function<Slot(Runtime&)>, std::less<>>;

// The table is built once, on the first call, and holds functions that make slots, not slots
// themselves, so it keeps no reference to a runtime and serves whichever one ResolveEnginePath
// passes in. A slot's getter runs at the time of the read, so a slot made early still reports
// current values. The map's sorted order is also the order in which RuntimePathNames lists the
// names.
const Table& FixedPaths() {
    static const Table table = {
        {"scene.index",
         [](Runtime&) { return ReadOnly([] { return Value(SceneManager::ActiveSceneIndex()); }); }},
        {"scene.name",
         [](Runtime&) { return ReadOnly([] { return Value(SceneManager::ActiveSceneName()); }); }},
        {"scene.loaded",
         [](Runtime& rt) {
             Slot s;
             s.get = [&rt] {
                 std::vector<std::string> names;
                 // Persistent scenes are left out, and a scene without a name is listed by its
                 // index, so an unnamed scene 3 is matched by the text "3".
                 for (auto* sc : rt.loadedScenes())
                     if (!sc->persistent)
                         names.push_back(sc->name.empty() ? std::to_string(sc->index) : sc->name);
                 return Items(names, true);
             };
             return s;
         }},
        {"time.scale",
         [](Runtime& rt) {
             // The read comes from this runtime's own state, while the write goes through a static
             // setter that takes no runtime. The other Setting entries below are split the same
             // way.
             return Setting<float>([&rt] { return rt.time().timeScale; },
                                   [](float v) { Time::SetTimeScale(v); });
         }},
        {"time.frame",
         [](Runtime& rt) {
             // Value has a single integer type, int, hence the cast; the times below become float
             // for the same reason. A float is coarse at long times: near 100000 seconds
             // neighbouring values are 1/128 s apart.
             return ReadOnly([&rt] { return Value(static_cast<int>(rt.time().frameCount)); });
         }},
        {"time.time",
         [](Runtime& rt) { return ReadOnly([&rt] { return Value(static_cast<float>(rt.time().time)); }); }},
        {"time.unscaledTime",
         [](Runtime& rt) {
             return ReadOnly([&rt] { return Value(static_cast<float>(rt.time().unscaledTime)); });
         }},
        {"time.deltaTime",
         [](Runtime& rt) {
             return ReadOnly([&rt] { return Value(static_cast<float>(rt.time().deltaTime)); });
         }},
        {"app.targetFrameRate",
         [](Runtime& rt) {
             return Setting<int>([&rt] { return rt.settings().targetFrameRate; },
                                 [](int v) { Application::SetTargetFrameRate(v); });
         }},
        {"app.neverSleep",
         [](Runtime& rt) {
             return Setting<bool>([&rt] { return rt.settings().neverSleep; },
                                  [](bool v) { Application::SetNeverSleep(v); });
         }},
        {"app.quit", [](Runtime& rt) { return ReadOnly([&rt] { return Value(rt.quitRequested()); }); }},
        {"app.identifier",
         [](Runtime& rt) { return ReadOnly([&rt] { return Value(rt.device().packageId); }); }},
        {"quality.level",
         [](Runtime& rt) {
             return Setting<int>(
                 [&rt] { return rt.settings().qualityPreset; },
                 [](int p) {
                     // Refused here, before the setter sees it, so the script gets the valid range
                     // in its error: with 6 presets, 6 is reported as not a preset (0 to 5).
                     if (p < 0 || p >= QualitySettings::presetCount())
                         throw ScriptError("quality preset " + std::to_string(p) + " is not a preset (0 to " +
                                           std::to_string(QualitySettings::presetCount() - 1) + ")");
                     QualitySettings::SetQualityPreset(p);
                 });
         }},
        {"quality.textureLimit",
         [](Runtime& rt) {
             return Setting<int>([&rt] { return rt.settings().textureLimit; },
                                 [](int v) { QualitySettings::SetTextureLimit(v); });
         }},
        {"audio.listenerVolume",
         [](Runtime& rt) {
             return Setting<float>([&rt] { return rt.audio().listenerVolume; },
                                   [](float v) { AudioListener::SetVolume(v); });
         }},
        {"audio.paused",
         [](Runtime& rt) {
             return Setting<bool>([&rt] { return rt.audio().listenerPaused; },
                                  [](bool v) { AudioListener::SetPause(v); });
         }},
        {"audio.played",
         [](Runtime& rt) {
             Slot s;
             s.get = [&rt] { return Items(rt.audio().playedClips, true); };
             return s;
         }},
        {"log",
         [](Runtime& rt) {
             Slot s;
             s.get = [&rt] {
                 std::vector<std::string> lines;
                 // Only the text of each line is kept, and contains matches inside it, so a script
                 // can look for part of a message.
                 for (auto& l : rt.logLines()) lines.push_back(l.text);
                 return Items(lines, false);
             };
             return s;
         }},
        {"eventlog", [](Runtime& rt) { return ReadOnly([&rt] { return Value(EventLogText(rt)); }); }},
        {"eventlog.lines",
         [](Runtime& rt) { return ReadOnly([&rt] { return Value(LineCount(EventLogText(rt))); }); }},
        {"url.last",
         [](Runtime& rt) {
             // Gives empty text while no URL has been opened, since back() on an empty list is
             // undefined behaviour.
             return ReadOnly([&rt] {
                 return Value(rt.device().openedUrls.empty() ? std::string() : rt.device().openedUrls.back());
             });
         }},
        {"url.count",
         [](Runtime& rt) {
             return ReadOnly([&rt] { return Value(static_cast<int>(rt.device().openedUrls.size())); });
         }},
        {"memory.system", [](Runtime& rt) { return Number(rt.device().systemMemoryMB); }},
        {"memory.graphics", [](Runtime& rt) { return Number(rt.device().graphicsMemoryMB); }},
        {"platform",
         [](Runtime& rt) {
             // The getter reports any platform other than Android as desktop. The setter takes
             // exactly the two lower-case words and throws on others, leaving the device as it
             // was.
             Slot s;
             s.get = [&rt] {
                 return Of(
                     std::string(rt.device().platform == PlatformKind::Android ? "android" : "desktop"));
             };
             s.set = [&rt](const Value& v) {
                 const std::string& p = std::get<std::string>(v);
                 if (p == "android")
                     rt.device().platform = PlatformKind::Android;
                 else if (p == "desktop")
                     rt.device().platform = PlatformKind::Desktop;
                 else
                     throw ScriptError("platform must be android or desktop, got '" + p + "'");
             };
             return s;
         }},
        {"clock",
         [](Runtime& rt) {
             // Written through setText, not set: a move such as +24h has no typed value of its own
             // and means something only against the present clock.
             Slot s;
             s.get = [&rt] { return Of(DateTime::FromSeconds(rt.device().clockSeconds).ToText()); };
             s.setText = [&rt](const std::string& text) {
                 // A move is tried first and adds to the present clock, so +24h given twice moves
                 // it 48 hours. A full date replaces the clock instead.
                 if (auto move = ClockMove(text)) {
                     rt.device().clockSeconds += *move;
                 } else if (auto d = DateTime::Parse(text)) {
                     rt.device().clockSeconds = d->ToSeconds();
                 } else {
                     throw ScriptError(
                         "clock needs \"YYYY-MM-DD HH:MM:SS\" or a move such as +24h, -90m, +30s, +2d; got "
                         "'" +
                         text + "'");
                 }
             };
             return s;
         }},
        {"input.tilt", [](Runtime& rt) { return Number(rt.input().tilt); }},
    };
    return table;
}

// Other spellings of two of the paths above that scripts may use.
const std::map<std::string, std::string, std::less<>>& Aliases() {
    // ResolveEnginePath applies this map once, so a right-hand side must be a name in FixedPaths
    // and not another alias. RuntimePathNames does not list these spellings.
    static const std::map<std::string, std::string, std::less<>> a = {{"time.timeScale", "time.scale"},
                                                                      {"time.frameCount", "time.frame"}};
    return a;
}

// The type word picks the store's getter and setter. Any word but has, int and float is taken as
// string, so the caller must check it first, as ResolveEnginePath does. The key is captured by
// copy because the slot can outlive the reference passed in.
Slot PrefSlot(Runtime& rt, const std::string& type, const std::string& key) {
    Slot s;
    // Asks the runtime for its store at each use instead of holding on to one, so a slot does not
    // work on a store the runtime has since replaced.
    auto store = [&rt] { return rt.prefs(); };
    if (type == "has") {
        // Returns before a set is given, so whether a key exists can be read but not written.
        s.get = [store, key] { return Of(store()->HasKey(key)); };
        return s;
    }
    if (type == "int") {
        s.get = [store, key] { return Of(store()->GetInt(key)); };
        s.set = [store, key](const Value& v) { store()->SetInt(key, std::get<int>(v)); };
    } else if (type == "float") {
        s.get = [store, key] { return Of(store()->GetFloat(key)); };
        s.set = [store, key](const Value& v) { store()->SetFloat(key, std::get<float>(v)); };
    } else {
        s.get = [store, key] { return Of(store()->GetString(key)); };
        s.set = [store, key](const Value& v) { store()->SetString(key, std::get<std::string>(v)); };
    }
    return s;
}

}  // namespace

// pref has to be named by hand because its keys are open-ended and it has no entry in FixedPaths.
bool IsEngineRoot(std::string_view root) {
    if (root == "pref" || root == "input" || root == "log" || root == "platform" || root == "clock")
        return true;
    for (auto& [name, make] : FixedPaths()) {
        std::string_view n = name;
        // Without a dot, find gives npos and substr keeps the whole name, so log yields "log"
        // while time.scale yields "time".
        if (n.substr(0, n.find('.')) == root) return true;
    }
    return false;
}

// Tries the open-ended families first, pref.TYPE.KEY and input.AXIS, then the fixed table. What it
// does not know comes back as nullopt, which leaves the error to the caller. The path must have at
// least one segment.
std::optional<Slot> ResolveEnginePath(Runtime& rt, const Path& path) {
    const std::string& root = path.segments[0].name;
    if (root == "pref" && path.segments.size() == 3) {
        const std::string& type = path.segments[1].name;
        // An unknown type, as in pref.bool.KEY, falls through to the table, finds nothing there
        // and ends as nullopt.
        if (type == "int" || type == "float" || type == "string" || type == "has")
            return PrefSlot(rt, type, path.segments[2].name);
    }
    // tilt is kept out so that input.tilt reaches its own entry in the table and is not taken for
    // an axis of that name.
    if (root == "input" && path.segments.size() == 2 && path.segments[1].name != "tilt") {
        std::string axis = path.segments[1].name;
        Slot s;
        s.get = [axis] { return Of(Input::GetAxis(axis)); };
        // The value must already be a float, since std::get does not convert an int; CoerceTo does
        // that.
        s.set = [&rt, axis](const Value& v) { rt.input().axes[axis] = std::get<float>(v); };
        return s;
    }
    // The fixed paths take no index, so a path such as time[0].scale is not one of them.
    for (auto& seg : path.segments)
        if (!seg.indexes.empty()) return std::nullopt;
    // The whole path text is the key, after an alias is swapped for its main spelling:
    // time.timeScale becomes time.scale.
    std::string name = path.text;
    if (auto a = Aliases().find(name); a != Aliases().end()) name = a->second;
    auto it = FixedPaths().find(name);
    if (it == FixedPaths().end()) return std::nullopt;
    return it->second(rt);
}

std::string RuntimePathNames() {
    // These families are written out because KEY and AXIS stand for open sets that no table lists.
    // A new family has to be added here as well as in IsEngineRoot and ResolveEnginePath.
    std::string s = "pref.int.KEY, pref.float.KEY, pref.string.KEY, pref.has.KEY, input.AXIS";
    for (auto& [name, make] : FixedPaths()) s += ", " + name;
    return s;
}

}  // namespace hm::scenario
