// The JSON form of the world and level files. Unknown keys are faults, so a misspelt key is
// reported rather than silently ignored.
#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <set>

#include "content/world/content_limits.h"
#include "content/world/world_load.h"

namespace world {
namespace {
using nlohmann::json;

// The largest number (either way) a world or level file may hold; what the game can run is bounded
// far lower by the content check.
constexpr long long kLargest = 1000000;

// A JSON value and the path that leads to it, for messages.
class Entry {
  public:
    // Keeps references to the JSON value and the file name and copies only the path, so both must
    // outlive the entry. The parse functions hold the document in a local for as long as they read
    // it.
    Entry(const json& j, std::string path, const std::string& file)
        : j_(j), path_(std::move(path)), file_(file) {}

    // The root has an empty path, so its faults name only the file. Deeper ones read like "file:
    // levels[0].start.node: expected a non-empty string".
    [[noreturn]] void Fail(const std::string& what) const {
        throw LoadError(file_ + ": " + (path_.empty() ? "" : path_ + ": ") + what);
    }
    const std::string& path() const { return path_; }
    [[noreturn]] void TooLarge() const {
        Fail(j_.dump() + " is too large: numbers go up to " + std::to_string(kLargest) + " either way");
    }

    // Only these keys may appear.
    void Keys(std::initializer_list<const char*> allowed) const {
        // Tested before the loop, so a number or a list where an object belongs gets this message
        // and not one about its contents.
        if (!j_.is_object()) Fail("expected an object");
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            bool known = false;
            for (const char* k : allowed) known = known || it.key() == k;
            if (!known) Fail("unknown key \"" + it.key() + "\"");
        }
    }
    bool Has(const char* key) const { return j_.contains(key); }
    // Steps down to one member and extends the path by its key. An absent key is a fault here, so
    // the overloads with a fallback ask Has first.
    Entry At(const char* key) const {
        if (!j_.contains(key)) Fail("missing \"" + std::string(key) + "\"");
        return Entry(j_.at(key), Join(key), file_);
    }
    // A list of at most `limit` entries, each one a `what` (a fault names them `where`).
    std::vector<Entry> Items(const char* key, std::size_t limit, const char* what, const char* where) const {
        std::vector<Entry> out;
        // An absent list counts as empty. A level without goals therefore gets through the reader
        // and is refused by CheckGoals.
        if (!Has(key)) return out;
        Entry list = At(key);
        if (!list.j_.is_array()) list.Fail("expected a list");
        // Comes before the loop, so an oversized list is refused before an entry is built for each
        // element.
        list.NoMoreThan(limit, what, where);
        for (size_t i = 0; i < list.j_.size(); ++i)
            out.emplace_back(list.j_[i], list.path_ + "[" + std::to_string(i) + "]", file_);
        return out;
    }
    std::string Str(const char* key) const {
        Entry e = At(key);
        // Since an empty string is refused, an empty result from the overload with a fallback can
        // only mean that the key was absent. CheckSites and CheckGoals rely on this for trailers.
        if (!e.j_.is_string() || e.j_.get<std::string>().empty()) e.Fail("expected a non-empty string");
        return e.j_.get<std::string>();
    }
    // The fallback stands in for an absent key only; a present key with a wrong value still fails.
    // The other overloads with a fallback work the same way.
    std::string Str(const char* key, std::string fallback) const { return Has(key) ? Str(key) : fallback; }
    float Num(const char* key) const {
        Entry e = At(key);
        if (!e.j_.is_number()) e.Fail("expected a number");
        // Metres and speeds: anything beyond a million is a typo, and would not fit a float anyway.
        if (!std::isfinite(e.j_.get<double>()) || std::fabs(e.j_.get<double>()) > kLargest) e.TooLarge();
        return static_cast<float>(e.j_.get<double>());
    }
    float Num(const char* key, float fallback) const { return Has(key) ? Num(key) : fallback; }
    float Positive(const char* key) const {
        const float v = Num(key);
        if (v <= 0) At(key).Fail("must be above 0");
        return v;
    }
    // The fallback is not tested, so a caller can use 0 to mark an absent key, as traffic does for
    // density.
    float Positive(const char* key, float fallback) const { return Has(key) ? Positive(key) : fallback; }
    int Int(const char* key) const {
        Entry e = At(key);
        // A number written with a decimal point, even 3.0, is held as floating point and refused
        // here.
        if (!e.j_.is_number_integer()) e.Fail("expected a whole number");
        // Non-negative whole numbers are stored unsigned and must be compared that way:
        // 18446744073709551615 read as a signed number would become -1 and pass the range test.
        const bool tooLarge = e.j_.is_number_unsigned()
                                  ? e.j_.get<unsigned long long>() > static_cast<unsigned long long>(kLargest)
                                  : e.j_.get<long long>() < -kLargest || e.j_.get<long long>() > kLargest;
        if (tooLarge) e.TooLarge();
        return static_cast<int>(e.j_.get<long long>());
    }
    int Int(const char* key, int fallback) const { return Has(key) ? Int(key) : fallback; }
    bool Bool(const char* key, bool fallback) const {
        if (!Has(key)) return fallback;
        Entry e = At(key);
        if (!e.j_.is_boolean()) e.Fail("expected true or false");
        return e.j_.get<bool>();
    }
    template <class E>
    E Choice(const char* key, std::initializer_list<std::pair<const char*, E>> names) const {
        // Compares exactly, so case matters. The names already passed over are collected on the
        // way, and by the time the search fails the message can list them all.
        const std::string s = Str(key);
        std::string all;
        for (auto& [n, v] : names) {
            if (s == n) return v;
            all += (all.empty() ? "" : ", ") + std::string(n);
        }
        // Needs no return after it, because Fail never comes back.
        At(key).Fail("\"" + s + "\" is not one of " + all);
    }
    template <class E>
    E Choice(const char* key, E fallback, std::initializer_list<std::pair<const char*, E>> names) const {
        return Has(key) ? Choice(key, names) : fallback;
    }
    // Unlike Items this requires the key, so a caller with an optional list has to ask Has first.
    std::vector<std::string> Strings(const char* key, std::size_t limit, const char* what,
                                     const char* where) const {
        std::vector<std::string> out;
        Entry list = At(key);
        if (!list.j_.is_array()) list.Fail("expected a list");
        list.NoMoreThan(limit, what, where);
        for (size_t i = 0; i < list.j_.size(); ++i) {
            if (!list.j_[i].is_string())
                Entry(list.j_[i], list.path_ + "[" + std::to_string(i) + "]", file_)
                    .Fail("expected a string");
            out.push_back(list.j_[i].get<std::string>());
        }
        return out;
    }

  private:
    // Called on the list's own entry, so the message carries the path of the list.
    void NoMoreThan(std::size_t limit, const char* what, const char* where) const {
        if (j_.size() > limit)
            Fail(limits::AtMost(static_cast<long long>(j_.size()), what, static_cast<long long>(limit),
                                where));
    }
    // At the root there is no path yet, so the key stands alone, without a leading dot.
    std::string Join(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
    const json& j_;
    std::string path_;
    const std::string& file_;
};

// JSON itself lets an object give a key twice and keeps the last; a file that does so is refused,
// since one of the two was surely meant and the reader cannot know which.
json Parse(std::string_view text, const std::string& file) {
    // One of these exists for each object still open: the keys seen so far, and the latest key,
    // whose value is now being read.
    struct Open {
        std::set<std::string> keys;
        std::string last;
    };
    std::vector<Open> objects;
    // Runs as the parser meets each piece, because once the document is built the earlier of two
    // equal keys is already gone. The innermost open object is at the back of the stack, so equal
    // keys in different objects do not clash.
    auto refuseDuplicates = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) objects.emplace_back();
        if (event == json::parse_event_t::object_end) objects.pop_back();
        if (event == json::parse_event_t::key) {
            std::string key = parsed.get<std::string>();
            if (objects.back().keys.count(key)) {
                std::string in;
                // Joins the latest key of each enclosing object but not of the innermost. Lists
                // add nothing, so a repeat inside the start of any level is reported under
                // "levels.start".
                for (size_t i = 0; i + 1 < objects.size(); ++i)
                    in += (in.empty() ? "" : ".") + objects[i].last;
                throw LoadError(file + ": " + (in.empty() ? "" : in + ": ") + "key \"" + key +
                                "\" given twice");
            }
            // Copied before the next line moves the string away.
            objects.back().last = key;
            objects.back().keys.insert(std::move(key));
        }
        // The parser drops a value when this returns false, so it returns true for everything.
        return true;
    };
    try {
        return json::parse(text.begin(), text.end(), refuseDuplicates);
    } catch (const json::exception& e) {
        // Turns the library's exceptions into the same error type as every other fault, so callers
        // have one kind to catch.
        throw LoadError(file + ": not valid JSON (" + e.what() + ")");
    }
}

// These tables serve both directions: Choice turns a name into a value, and NameOf a value into
// its name. A new enum value needs an entry here before a file can use it.
constexpr std::initializer_list<std::pair<const char*, Surface>> kSurfaces = {{"asphalt", Surface::Asphalt},
                                                                              {"dirt", Surface::Dirt},
                                                                              {"rocky", Surface::Rocky},
                                                                              {"muddy", Surface::Muddy},
                                                                              {"bumpy", Surface::Bumpy}};
constexpr std::initializer_list<std::pair<const char*, SiteKind>> kSiteKinds = {
    {"parking", SiteKind::Parking},          {"testing_area", SiteKind::TestingArea},
    {"station", SiteKind::Station},          {"construction", SiteKind::Construction},
    {"trailer_yard", SiteKind::TrailerYard}, {"tunnel", SiteKind::Tunnel},
    {"oil_base", SiteKind::OilBase}};
constexpr std::initializer_list<std::pair<const char*, ZoneClass>> kZoneClasses = {
    {"TutScript", ZoneClass::TutScript},
    {"LevelFiveScript", ZoneClass::LevelFiveScript},
    {"FinalColliderScript", ZoneClass::FinalColliderScript},
    {"LevelNineScript", ZoneClass::LevelNineScript},
    {"LastLevelScript", ZoneClass::LastLevelScript}};

// Searches the table from the front and gives "?" for a value that has no entry.
template <class E>
const char* NameOf(std::initializer_list<std::pair<const char*, E>> names, E v) {
    for (auto& [n, e] : names)
        if (e == v) return n;
    return "?";
}

Terrain ReadTerrain(const Entry& e) {
    e.Keys({"minX", "minZ", "sizeX", "sizeZ", "spacing", "hills"});
    Terrain t;
    t.minX = e.Num("minX");
    t.minZ = e.Num("minZ");
    t.sizeX = e.Positive("sizeX");
    t.sizeZ = e.Positive("sizeZ");
    t.spacing = e.Positive("spacing");
    // Positive has ruled out a zero spacing, so the division holds. This bounds the grid that
    // BuildHeightMap allocates: 2000 m at 1 m spacing is refused, at 2 m it passes.
    if (t.sizeX / t.spacing > 1024 || t.sizeZ / t.spacing > 1024) e.Fail("more than 1024 samples a side");
    for (const Entry& h : e.Items("hills", limits::kHills, "hills", "on the terrain")) {
        h.Keys({"x", "z", "radius", "height"});
        // The radius must be above 0 because Hills divides by it. The height may be negative,
        // which makes a hollow.
        t.hills.push_back({h.Num("x"), h.Num("z"), h.Positive("radius"), h.Num("height")});
    }
    return t;
}

}  // namespace

const char* SiteKindName(SiteKind k) {
    return NameOf(kSiteKinds, k);
}
const char* ZoneClassName(ZoneClass c) {
    return NameOf(kZoneClasses, c);
}
const char* SurfaceName(Surface s) {
    return NameOf(kSurfaces, s);
}

// Checks only the shape of the file: keys, types, ranges and list lengths. Whether ids match and
// things fit on their roads is left to CheckWorld. The braces below fill the structs by position,
// so reordering a struct's fields means reordering the values here.
World ParseWorld(std::string_view text, const std::string& file) {
    const json j = Parse(text, file);
    const Entry root(j, "", file);
    root.Keys({"name", "nodes", "edges", "sites", "buildings", "crossings", "traffic", "gates",
               "cameraVolumes", "signals", "pavementWalkers", "terrain"});
    World w;
    w.name = root.Str("name");
    for (const Entry& e : root.Items("nodes", limits::kNodes, "nodes", "in the world")) {
        e.Keys({"id", "x", "z"});
        w.nodes.push_back({e.Str("id"), e.Num("x"), e.Num("z")});
    }
    for (const Entry& e : root.Items("edges", limits::kEdges, "roads", "in the world")) {
        e.Keys({"from", "to", "width", "oneWay", "tunnel", "surface"});
        // A road that gives only its ends is 14 m wide, open both ways, not a tunnel and paved
        // with asphalt.
        w.edges.push_back({e.Str("from"), e.Str("to"), e.Positive("width", 14), e.Bool("oneWay", false),
                           e.Bool("tunnel", false), e.Choice("surface", Surface::Asphalt, kSurfaces)});
    }
    for (const Entry& e : root.Items("sites", limits::kSites, "sites", "in the world")) {
        e.Keys({"id", "kind", "node", "toward", "width", "length", "trailer"});
        // The trailer may be absent for any kind of site; CheckSites decides which kinds need one.
        w.sites.push_back({e.Str("id"), e.Choice("kind", kSiteKinds), e.Str("node"), e.Str("toward"),
                           e.Positive("width"), e.Positive("length"), e.Str("trailer", "")});
    }
    for (const Entry& e : root.Items("buildings", limits::kBuildings, "buildings", "in the world")) {
        e.Keys({"x", "z", "width", "depth", "height", "yaw"});
        w.buildings.push_back({e.Num("x"), e.Num("z"), e.Positive("width"), e.Positive("depth"),
                               e.Positive("height"), e.Num("yaw", 0)});
    }
    for (const Entry& e : root.Items("crossings", limits::kCrossings, "crossings", "in the world")) {
        e.Keys({"from", "to", "at", "pedestrians"});
        // Zero or a negative count is still accepted at this point and refused by
        // CheckPlacedOnRoads.
        w.crossings.push_back({e.Str("from"), e.Str("to"), e.Positive("at"), e.Int("pedestrians", 1)});
    }
    for (const Entry& e : root.Items("traffic", limits::kTrafficLoops, "traffic loops", "in the world")) {
        e.Keys({"nodes", "cars", "speed", "laneOffset", "density"});
        // Has to ask for the keys themselves, since after the defaults below an absent cars looks
        // the same as one car.
        if (e.Has("cars") && e.Has("density")) e.Fail("gives both cars and a density: one or the other");
        // A density of 0 can only come from the fallback, so it means that the file gave none.
        w.traffic.push_back({e.Strings("nodes", limits::kNodesPerLoop, "nodes", "on one loop"),
                             e.Int("cars", 1), e.Positive("speed", 10), e.Num("laneOffset", 5),
                             e.Positive("density", 0)});
    }
    for (const Entry& e : root.Items("gates", limits::kGates, "gates", "in the world")) {
        e.Keys({"id", "from", "to", "at", "swapAfter"});
        w.gates.push_back(
            {e.Str("id"), e.Str("from"), e.Str("to"), e.Positive("at"), e.Positive("swapAfter", 45)});
    }
    for (const Entry& e :
         root.Items("cameraVolumes", limits::kCameraVolumes, "camera volumes", "in the world")) {
        e.Keys({"from", "to", "at", "tag"});
        CameraVolume v{e.Str("from"), e.Str("to"), e.Positive("at"), e.Str("tag")};
        // The tag stays a string instead of an enum, so it is compared here and not through
        // Choice.
        if (v.tag != "HOOD" && v.tag != "TPS") e.At("tag").Fail("\"" + v.tag + "\" is not one of HOOD, TPS");
        w.cameraVolumes.push_back(v);
    }
    // Has is needed because Strings treats an absent key as a fault.
    if (root.Has("signals"))
        w.signals = root.Strings("signals", limits::kNodes, "signalled junctions", "in the world");
    // When the key is absent, the value that World starts with stays in place.
    if (root.Has("pavementWalkers")) w.pavementWalkers = root.Num("pavementWalkers");
    if (root.Has("terrain")) w.terrain = ReadTerrain(root.At("terrain"));
    return w;
}

// Reads the levels in file order, which matters: CheckLevels expects each number to match its
// position.
std::vector<Level> ParseLevels(std::string_view text, const std::string& file) {
    const json j = Parse(text, file);
    const Entry root(j, "", file);
    root.Keys({"levels"});
    std::vector<Level> levels;
    for (const Entry& e : root.Items("levels", limits::kLevelEntries, "levels", "in the file")) {
        e.Keys({"level", "mode", "start", "trailer", "hitched", "goals", "reward"});
        Level l;
        l.number = e.Int("level");
        l.mode = e.Int("mode");
        const Entry s = e.At("start");
        s.Keys({"node", "toward", "along", "reverse"});
        // Without "along" the tanker starts 20 m along its road, and without "reverse" it starts
        // forwards.
        l.start = {s.Str("node"), s.Str("toward"), s.Positive("along", 20), s.Bool("reverse", false)};
        l.trailer = e.Str("trailer", "");
        l.hitched = e.Bool("hitched", false);
        for (const Entry& g : e.Items("goals", limits::kGoalsPerLevel, "goals", "in one level")) {
            g.Keys({"zone", "class"});
            // The zone is kept as a plain id, because the level's world is not at hand here;
            // CheckGoals looks it up.
            l.goals.push_back({g.Str("zone"), g.Choice("class", kZoneClasses)});
        }
        l.reward = e.Int("reward");
        levels.push_back(std::move(l));
    }
    return levels;
}

}  // namespace world
