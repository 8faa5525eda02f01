// The JSON form of the world and level files. Unknown keys are faults, so a misspelt key is
// reported rather than silently ignored.
#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <set>

#include "builders/world/content_limits.h"
#include "builders/world/json_entry.h"
#include "builders/world/world_load.h"

namespace world {
namespace {

// These tables serve both directions: Choice reads a file's word through them and NameOf turns the
// value back into the same word. A new enum value needs its row here, or its name comes out as
// "?".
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
    // Caps the height grid: 1600 m at a spacing of 2 is 800 steps and passes, at a spacing of 1 it
    // is 1600 and fails. One side over the cap is enough.
    if (t.sizeX / t.spacing > 1024 || t.sizeZ / t.spacing > 1024) e.Fail("more than 1024 samples a side");
    for (const Entry& h : e.Items("hills", limits::kHills, "hills", "on the terrain")) {
        h.Keys({"x", "z", "radius", "height"});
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

// Reads the sections one after another and keeps node ids as plain strings. Nothing is looked up
// here, so an edge may still name a node that does not exist until CheckWorld goes over the
// references.
World ParseWorld(std::string_view text, const std::string& file) {
    const json j = Parse(text, file);
    const Entry root(j, "", file);
    // The list has to grow along with the reads below: a key that is read but not listed is a
    // fault in a file that uses it.
    root.Keys({"name", "nodes", "edges", "sites", "buildings", "crossings", "traffic", "gates",
               "cameraVolumes", "signals", "pavementWalkers", "terrain"});
    World w;
    w.name = root.Str("name");
    for (const Entry& e : root.Items("nodes", limits::kNodes, "nodes", "in the world")) {
        e.Keys({"id", "x", "z"});
        w.nodes.push_back({e.Str("id"), e.Num("x"), e.Num("z")});
    }
    for (const Entry& e : root.Items("edges", limits::kEdges, "roads", "in the world")) {
        e.Keys({"from", "to", "width", "oneWay", "tunnel", "surface", "parking"});
        // The values are matched to RoadEdge by position, so their order counts: oneWay and tunnel
        // are both bools, and swapping them would still compile. A road that gives no width is 14
        // wide, 7 to either side of its centre line in EdgeRect.
        w.edges.push_back({e.Str("from"), e.Str("to"), e.Positive("width", 14), e.Bool("oneWay", false),
                           e.Bool("tunnel", false), e.Choice("surface", Surface::Asphalt, kSurfaces),
                           e.Positive("parking", 0)});
    }
    for (const Entry& e : root.Items("sites", limits::kSites, "sites", "in the world")) {
        e.Keys({"id", "kind", "node", "toward", "width", "length", "trailer"});
        w.sites.push_back({e.Str("id"), e.Choice("kind", kSiteKinds), e.Str("node"), e.Str("toward"),
                           e.Positive("width"), e.Positive("length"), e.Str("trailer", "")});
    }
    for (const Entry& e : root.Items("buildings", limits::kBuildings, "buildings", "in the world")) {
        e.Keys({"x", "z", "width", "depth", "height", "yaw"});
        // x and z are the middle of the building, as BuildingRect takes them; at the default yaw
        // its width runs along x and its depth along z.
        w.buildings.push_back({e.Num("x"), e.Num("z"), e.Positive("width"), e.Positive("depth"),
                               e.Positive("height"), e.Num("yaw", 0)});
    }
    for (const Entry& e : root.Items("crossings", limits::kCrossings, "crossings", "in the world")) {
        e.Keys({"from", "to", "at", "pedestrians"});
        w.crossings.push_back({e.Str("from"), e.Str("to"), e.Positive("at"), e.Int("pedestrians", 1)});
    }
    for (const Entry& e : root.Items("traffic", limits::kTrafficLoops, "traffic loops", "in the world")) {
        e.Keys({"nodes", "cars", "speed", "laneOffset", "density"});
        // Asked of the file, not of the values read: cars falls back to 1, after which a written 1
        // and a missing one look alike.
        if (e.Has("cars") && e.Has("density")) e.Fail("gives both cars and a density: one or the other");
        // A density above 0 makes BuildTraffic serve the loop from the pool and ignore cars; left
        // out, it is 0 and the loop gets its own fixed number of cars.
        w.traffic.push_back({e.Strings("nodes", limits::kNodesPerLoop, "nodes", "on one loop"),
                             e.Int("cars", 1), e.Positive("speed", 10), e.Num("laneOffset", 5),
                             e.Positive("density", 0)});
    }
    for (const Entry& e : root.Items("gates", limits::kGates, "gates", "in the world")) {
        e.Keys({"id", "from", "to", "at", "swapAfter"});
        // swapAfter is measured onward from the gate: with the gate at 100 and the default 45, the
        // swap trigger stands 145 m from `from`.
        w.gates.push_back(
            {e.Str("id"), e.Str("from"), e.Str("to"), e.Positive("at"), e.Positive("swapAfter", 45)});
    }
    for (const Entry& e :
         root.Items("cameraVolumes", limits::kCameraVolumes, "camera volumes", "in the world")) {
        e.Keys({"from", "to", "at", "tag"});
        CameraVolume v{e.Str("from"), e.Str("to"), e.Positive("at"), e.Str("tag")};
        // BuildCameraVolumes takes whatever is not HOOD for the third-person view, so a misspelt
        // tag has to be caught here or it would pass for TPS.
        if (v.tag != "HOOD" && v.tag != "TPS") e.At("tag").Fail("\"" + v.tag + "\" is not one of HOOD, TPS");
        w.cameraVolumes.push_back(v);
    }
    if (root.Has("signals"))
        w.signals = root.Strings("signals", limits::kSignals, "signalled junctions", "in the world");
    if (root.Has("pavementWalkers")) w.pavementWalkers = root.Num("pavementWalkers");
    // Without this section BuildGround finds no terrain and lays the flat ground with its paved
    // patches instead of a height field.
    if (root.Has("terrain")) w.terrain = ReadTerrain(root.At("terrain"));
    return w;
}

// Levels and their goals keep the order of the file, which BuildLevels follows when it fills the
// level list and passes on the goals' spots. Zone ids stay plain strings, to be held against the
// worlds by CheckLevels.
std::vector<Level> ParseLevels(std::string_view text, const std::string& file) {
    const json j = Parse(text, file);
    const Entry root(j, "", file);
    root.Keys({"levels"});
    std::vector<Level> levels;
    for (const Entry& e : root.Items("levels", limits::kLevelEntries, "levels", "in the file")) {
        e.Keys({"level", "mode", "start", "trailer", "hitched", "goals", "reward"});
        Level l;
        l.number = e.Int("level");
        // WorldsFor takes a level of mode 1 for the city and one of another mode for off-road.
        l.mode = e.Int("mode");
        const Entry s = e.At("start");
        s.Keys({"node", "toward", "along", "reverse"});
        // With along left out, StartPose puts the rig 20 m from the node, facing `toward`.
        l.start = {s.Str("node"), s.Str("toward"), s.Positive("along", 20), s.Bool("reverse", false)};
        l.trailer = e.Str("trailer", "");
        l.hitched = e.Bool("hitched", false);
        for (const Entry& g : e.Items("goals", limits::kGoalsPerLevel, "goals", "in one level")) {
            g.Keys({"zone", "class"});
            l.goals.push_back({g.Str("zone"), g.Choice("class", kZoneClasses)});
        }
        l.reward = e.Int("reward");
        levels.push_back(std::move(l));
    }
    return levels;
}

}  // namespace world
