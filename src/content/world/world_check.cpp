// The checks that keep a world file and the level file playable: every reference resolves, roads
// have room, buildings stand clear of roads and zones, and every level can be driven from its start
// through each goal in order with zones the rig fits into.
#include <algorithm>
#include <set>

#include "content/world/world_geometry.h"
#include "content/world/world_load.h"
#include "state/saved_progress.h"

namespace world {
namespace {

// Carries the file name into each message. Fail always throws, so the first fault ends the whole
// check, and callers may use a pointer right after testing it for null.
class Faults {
public:
    explicit Faults(const std::string& file) : file_(file) {}
    [[noreturn]] void Fail(const std::string& entry, const std::string& what) const {
        throw LoadError(file_ + ": " + entry + ": " + what);
    }

private:
    // A reference, so the name must outlive this object; CheckWorld and CheckLevels build it on
    // the stack from their own parameter.
    const std::string& file_;
};

std::string Quote(const std::string& s) { return "\"" + s + "\""; }
std::string Indexed(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

void NeedNode(const World& w, const Faults& f, const std::string& entry, const std::string& id) {
    if (!w.FindNode(id)) f.Fail(entry, "node " + Quote(id) + " is not a node of the " + w.name + " world");
}

// Both nodes are looked up before the road, so a misspelt id is reported as an unknown node and
// not as a missing road.
const RoadEdge& NeedEdge(const World& w, const Faults& f, const std::string& entry, const std::string& a,
                         const std::string& b) {
    NeedNode(w, f, entry, a);
    NeedNode(w, f, entry, b);
    const RoadEdge* e = w.FindEdge(a, b);
    if (!e) f.Fail(entry, "no road between " + Quote(a) + " and " + Quote(b));
    return *e;
}

// Dereferences both node lookups without a test, so the edge's ends must have passed NeedNode
// first.
float EdgeLength(const World& w, const RoadEdge& e) {
    return Distance(NodePosition(*w.FindNode(e.from)), NodePosition(*w.FindNode(e.to)));
}

// A point `at` metres along an edge must lie on it, `before` and `after` metres of road around it.
void NeedRoom(const World& w, const Faults& f, const std::string& entry, const RoadEdge& e, float at, float before,
              float after) {
    const float len = EdgeLength(w, e);
    // A point exactly at the limit passes. With 4 m needed on either side, a point at 3 m fails
    // because 3 - 4 is below 0.
    if (at - before < 0 || at + after > len)
        f.Fail(entry, "needs " + std::to_string(static_cast<int>(before + after)) + " m of the " +
                          std::to_string(static_cast<int>(len)) + " m road around " +
                          std::to_string(static_cast<int>(at)) + " m");
}

// Has to run before the other world checks: they measure edges through their end nodes, which are
// known to exist only after this.
void CheckRoads(const World& w, const Faults& f) {
    std::set<std::string> ids;
    for (size_t i = 0; i < w.nodes.size(); ++i)
        if (!ids.insert(w.nodes[i].id).second) f.Fail(Indexed("nodes", i), "id " + Quote(w.nodes[i].id) + " is used twice");
    std::set<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < w.edges.size(); ++i) {
        const RoadEdge& e = w.edges[i];
        const std::string entry = Indexed("edges", i);
        NeedNode(w, f, entry, e.from);
        NeedNode(w, f, entry, e.to);
        if (e.from == e.to) f.Fail(entry, "a road from " + Quote(e.from) + " to itself");
        // minmax puts the two ids in alphabetical order, so A to B and B to A give the same pair.
        // Two opposite one-way roads between the same nodes are therefore refused as well.
        if (!pairs.insert(std::minmax(e.from, e.to)).second)
            f.Fail(entry, "a second road between " + Quote(e.from) + " and " + Quote(e.to));
        // Measured only after both ends are known to exist. The minimum also keeps GroundHeight
        // from dividing by a zero length when it projects a point onto the road.
        if (EdgeLength(w, e) < 5) f.Fail(entry, "shorter than 5 m");
        if (e.width < kTankerWithTrailer.width + 2) f.Fail(entry, "narrower than the tanker needs");
    }
}

void CheckSites(const World& w, const Faults& f) {
    std::set<std::string> ids;
    for (size_t i = 0; i < w.sites.size(); ++i) {
        const Site& s = w.sites[i];
        const std::string entry = Indexed("sites", i);
        if (!ids.insert(s.id).second) f.Fail(entry, "id " + Quote(s.id) + " is used twice");
        // Called for its faults alone; the road it returns is not used. It also proves that both
        // nodes exist before SiteRect is asked for the zone.
        NeedEdge(w, f, entry, s.node, s.toward);
        // An empty trailer means that none was given. CheckGoals later compares a yard's trailer
        // with the one its level asks for, so a yard has to name one.
        if (s.kind == SiteKind::TrailerYard && s.trailer.empty()) f.Fail(entry, "a trailer yard names no trailer");
        if (s.kind != SiteKind::TrailerYard && !s.trailer.empty())
            f.Fail(entry, "only trailer yards hold a trailer");
        // Comparing only with earlier sites tests each pair once, and by then those sites have
        // passed their own road check.
        for (size_t j = 0; j < i; ++j)
            if (Overlap(SiteRect(w, s), SiteRect(w, w.sites[j])))
                f.Fail(entry, "zone overlaps the zone of " + Quote(w.sites[j].id));
    }
}

void CheckBuildings(const World& w, const Faults& f) {
    constexpr float kPavement = 2;
    for (size_t i = 0; i < w.buildings.size(); ++i) {
        Rect b = BuildingRect(w.buildings[i]);
        // The building grows by the pavement on all four sides, so one 10 m wide is tested as 14 m
        // wide. All the overlap tests below use this larger outline.
        b.halfWidth += kPavement;
        b.halfLength += kPavement;
        for (const RoadEdge& e : w.edges)
            if (Overlap(b, EdgeRect(w, e)))
                f.Fail(Indexed("buildings", i), "stands on the road from " + Quote(e.from) + " to " + Quote(e.to));
        // Edges are tested as rectangles of their own, so the junction gets a separate square
        // around its node. A building centred within 1 m of the node is refused before the overlap
        // is even computed.
        for (const RoadNode& n : w.nodes)
            if (Distance(NodePosition(n), b.centre) < 1 || Overlap(b, Rect{NodePosition(n), 0, 7, 7}))
                f.Fail(Indexed("buildings", i), "stands on the junction " + Quote(n.id));
        for (const Site& s : w.sites)
            if (Overlap(b, SiteRect(w, s))) f.Fail(Indexed("buildings", i), "stands on the zone of " + Quote(s.id));
    }
}

// Says whether a car may drive from a to b, so the order of the arguments matters: a one-way road
// counts only from its own starting node.
bool Connected(const World& w, const std::string& a, const std::string& b) {
    const RoadEdge* e = w.FindEdge(a, b);
    return e && (!e->oneWay || e->from == a);
}

void CheckTraffic(const World& w, const Faults& f) {
    std::set<std::string> zoneNodes;
    for (const Site& s : w.sites) zoneNodes.insert(s.node);
    for (size_t i = 0; i < w.traffic.size(); ++i) {
        const TrafficRoute& t = w.traffic[i];
        const std::string entry = Indexed("traffic", i);
        // With two nodes the loop would run out and straight back along the same road.
        if (t.nodes.size() < 3) f.Fail(entry, "a loop needs at least three nodes");
        // The reader fills in one car when the key is absent, so a route given by density passes
        // here.
        if (t.cars < 1) f.Fail(entry, "no cars");
        for (size_t k = 0; k < t.nodes.size(); ++k) {
            const std::string& a = t.nodes[k];
            // The modulo closes the loop: nodes A, B, C are checked as A to B, B to C and C to A.
            const std::string& b = t.nodes[(k + 1) % t.nodes.size()];
            NeedNode(w, f, entry, a);
            if (!Connected(w, a, b)) f.Fail(entry, "no road to drive from " + Quote(a) + " to " + Quote(b));
            if (zoneNodes.count(a)) f.Fail(entry, "drives through the zone at " + Quote(a));
        }
    }
}

// The tanker needs a straight run at a gate to meet it square.
constexpr float kGateApproach = 15;

// Crossings, gates and camera volumes are each tied to a road by two node ids and a distance.
// NeedEdge has to succeed first, because NeedRoom measures the road it returns.
void CheckPlacedOnRoads(const World& w, const Faults& f) {
    for (size_t i = 0; i < w.crossings.size(); ++i) {
        const Crossing& c = w.crossings[i];
        NeedRoom(w, f, Indexed("crossings", i), NeedEdge(w, f, Indexed("crossings", i), c.from, c.to), c.at, 4, 4);
        if (c.pedestrians < 1) f.Fail(Indexed("crossings", i), "no pedestrians");
    }
    for (size_t i = 0; i < w.gates.size(); ++i) {
        const Gate& g = w.gates[i];
        const RoadEdge& e = NeedEdge(w, f, Indexed("gates", i), g.from, g.to);
        // The road must hold the straight approach before the gate, then swapAfter and 5 m more
        // behind it. A gate at 20 m with swapAfter 45 needs a road of at least 70 m.
        NeedRoom(w, f, Indexed("gates", i), e, g.at, kGateApproach, g.swapAfter + 5);
    }
    for (size_t i = 0; i < w.cameraVolumes.size(); ++i) {
        const CameraVolume& v = w.cameraVolumes[i];
        const RoadEdge& e = NeedEdge(w, f, Indexed("cameraVolumes", i), v.from, v.to);
        NeedRoom(w, f, Indexed("cameraVolumes", i), e, v.at, 1, 1);
    }
}

void CheckTerrain(const World& w, const Faults& f) {
    if (!w.terrain) return;
    const Terrain& t = *w.terrain;
    for (size_t i = 0; i < w.nodes.size(); ++i) {
        const RoadNode& n = w.nodes[i];
        // Nodes keep 20 m from every side of the terrain: with minX -100 and sizeX 200, x may run
        // from -80 to 80. A world without terrain skips this.
        if (n.x < t.minX + 20 || n.z < t.minZ + 20 || n.x > t.minX + t.sizeX - 20 || n.z > t.minZ + t.sizeZ - 20)
            f.Fail(Indexed("nodes", i), "lies outside the terrain");
    }
}

// --- levels ---

bool IsOneOf(int level, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), level) != list.end(); }

// The levels in which the class's Fill Now button works (its own level lists).
bool FillWorks(ZoneClass c, int level) {
    if (c == ZoneClass::FinalColliderScript)
        return IsOneOf(level, {2, 3, 5, 6, 8, 12, 13, 15, 16, 17, 18, 22, 23, 26, 27, 28, 30, 31, 32, 33});
    if (c == ZoneClass::LevelNineScript) return IsOneOf(level, {9, 17});
    // Classes without a list of their own pass in every level.
    return true;
}

// An oil base takes both the filling classes and LastLevelScript, and a trailer yard takes only
// the two classes that hitch a trailer. A class added to the enum fits nowhere until it gets a
// case here.
bool ClassFitsSite(ZoneClass c, SiteKind k) {
    switch (c) {
        case ZoneClass::TutScript:
        case ZoneClass::LevelFiveScript:
            return k == SiteKind::TrailerYard;
        case ZoneClass::FinalColliderScript:
        case ZoneClass::LevelNineScript:
            return k == SiteKind::Station || k == SiteKind::Construction || k == SiteKind::Tunnel ||
                   k == SiteKind::OilBase;
        case ZoneClass::LastLevelScript:
            return k == SiteKind::Parking || k == SiteKind::TestingArea || k == SiteKind::OilBase;
    }
    return false;
}

bool HitchesTrailer(ZoneClass c) { return c == ZoneClass::TutScript || c == ZoneClass::LevelFiveScript; }
// LevelFiveScript is in both groups: it hitches the trailer and passes on to a further goal, while
// TutScript hitches and ends the level.
bool HandsOver(ZoneClass c) { return c == ZoneClass::LevelFiveScript || c == ZoneClass::LevelNineScript; }

// The longest route a level may ask for: about three and a half minutes at city speeds, well
// inside the timer's five and a half.
constexpr float kLongestRouteMetres = 2400;

// Walks the goals in driving order and keeps track of whether the trailer is on. CheckRoute relies
// on it having refused an empty list and unknown zones, because it dereferences both without a
// test.
void CheckGoals(const Content& c, const Level& l, const std::string& entry, const Faults& f) {
    const World& w = c.WorldOf(l);
    if (l.goals.empty()) f.Fail(entry, "no goals");
    bool withTrailer = l.hitched;
    for (size_t i = 0; i < l.goals.size(); ++i) {
        const Goal& g = l.goals[i];
        const std::string ge = entry + "." + Indexed("goals", i);
        const Site* s = w.FindSite(g.zone);
        if (!s) f.Fail(ge, "zone " + Quote(g.zone) + " is not a site of the " + w.name + " world");
        const char* cls = ZoneClassName(g.zoneClass);
        if (!ClassFitsSite(g.zoneClass, s->kind))
            f.Fail(ge, std::string(cls) + " cannot stand at " + Quote(g.zone) + ", a " + SiteKindName(s->kind));
        const bool last = i + 1 == l.goals.size();
        // Together with the next test this fixes the shape of a level: every goal but the last
        // hands over, and the last one does not.
        if (HandsOver(g.zoneClass) && last) f.Fail(ge, std::string(cls) + " hands over, but no goal follows it");
        if (!HandsOver(g.zoneClass) && !last) f.Fail(ge, std::string(cls) + " ends the level, but goals follow it");
        // Reading the next goal is within bounds, since a class that hands over has already been
        // refused in last place.
        if (g.zoneClass == ZoneClass::LevelNineScript && l.goals[i + 1].zoneClass != ZoneClass::LastLevelScript)
            f.Fail(ge, "LevelNineScript hands over to a parking zone (LastLevelScript)");
        if (!FillWorks(g.zoneClass, l.number))
            f.Fail(ge, std::string(cls) + " does not wire its Fill Now button in level " + std::to_string(l.number));
        if (HitchesTrailer(g.zoneClass)) {
            // A level that starts hitched, or that has already passed a yard, may not visit a
            // second one.
            if (withTrailer) f.Fail(ge, "the tanker already has its trailer");
            if (s->trailer != l.trailer)
                f.Fail(ge, "the yard holds the " + s->trailer + " trailer, the level needs the " +
                               (l.trailer.empty() ? std::string("(none)") : l.trailer) + " trailer");
        }
        // Uses the state on arrival: a yard has to fit the tanker alone, and the zones after it
        // the tanker with its trailer.
        const RigSize rig = withTrailer ? kTankerWithTrailer : kTankerOnly;
        if (s->width < rig.width + 1 || s->length < rig.length + 2)
            f.Fail(ge, "zone " + Quote(g.zone) + " is too small for the tanker" + (withTrailer ? " with its trailer" : ""));
        // Set only after the size test, or the yard itself would be measured against the longer
        // rig.
        if (HitchesTrailer(g.zoneClass)) withTrailer = true;
    }
}

// Follows the whole level along the shortest roads, goal by goal. Two nodes carry over between
// goals: from, where the next leg starts, and behind, the node the tanker came from and may not
// head back to.
void CheckRoute(const Content& c, const Level& l, const std::string& entry, const Faults& f) {
    const World& w = c.WorldOf(l);
    const std::string se = entry + ".start";
    const RoadEdge& e = NeedEdge(w, f, se, l.start.node, l.start.toward);
    // No room is asked for on either side, so the start may lie anywhere from 0 to the full length
    // of the road.
    NeedRoom(w, f, se, e, l.start.along, 0, 0);
    if (l.start.reverse && w.FindSite(l.goals.front().zone)->node != l.start.node)
        f.Fail(se, "a reversing start backs into its first zone, which stands at " + Quote(l.start.node));
    // A forward start joins the road at the node ahead and must not turn back; nor may the tanker
    // turn back on leaving a zone that hands over: a rig with a trailer cannot turn on the spot.
    std::string from = l.start.reverse ? l.start.node : l.start.toward;
    // The reader refuses empty ids, so the empty string matches no node and a reversing start may
    // leave in any direction.
    std::string behind = l.start.reverse ? "" : l.start.node;
    // A forward start also counts the stretch from where the tanker stands to the node ahead; a
    // reversing one begins at its node and adds nothing.
    float length = l.start.reverse ? 0 : Distance(StartPose(w, l.start).position, NodePosition(*w.FindNode(from)));
    for (size_t i = 0; i < l.goals.size(); ++i) {
        const std::string ge = entry + "." + Indexed("goals", i);
        const Site& s = *w.FindSite(l.goals[i].zone);
        auto route = ShortestRoute(w, from, s.node);
        if (!route) f.Fail(ge, "no road leads from " + Quote(from) + " to zone " + Quote(l.goals[i].zone));
        // The second node of a route is the first one driven to. Coming from A to B, a route B, A,
        // D would need a turn on the spot and is refused.
        if (route->size() > 1 && (*route)[1] == behind)
            f.Fail(ge, "the shortest road to zone " + Quote(l.goals[i].zone) + " turns back at " + Quote(from));
        length += RouteLength(w, *route);
        // After a route B, C, D the tanker stands at D with C behind it. If the goal is at the
        // node where it already stands, the route has one node and behind keeps its value.
        behind = route->size() > 1 ? (*route)[route->size() - 2] : behind;
        from = s.node;
    }
    if (length > kLongestRouteMetres)
        f.Fail(entry, "the route is " + std::to_string(static_cast<int>(length)) + " m, longer than the timer allows");
}

}  // namespace

// Roads come first, because the later checks look up the nodes of edges without testing them.
void CheckWorld(const World& w, const std::string& file) {
    const Faults f(file);
    CheckRoads(w, f);
    CheckSites(w, f);
    CheckBuildings(w, f);
    CheckTraffic(w, f);
    CheckPlacedOnRoads(w, f);
    CheckTerrain(w, f);
}

void CheckLevels(const Content& c, const std::string& file) {
    const Faults f(file);
    if (c.levels.size() != kLevelCount)
        f.Fail("levels", std::to_string(c.levels.size()) + " levels, the game has " + std::to_string(kLevelCount));
    for (size_t i = 0; i < c.levels.size(); ++i) {
        const Level& l = c.levels[i];
        const std::string entry = Indexed("levels", i);
        // The position in the list decides the number: levels[0] must be level 1, so a gap, a
        // repeat or a swapped pair is caught at the first entry out of place.
        const int expected = static_cast<int>(i) + 1;
        if (l.number != expected) f.Fail(entry, "level " + std::to_string(l.number) + " where level " + std::to_string(expected) + " belongs");
        const int mode = l.number <= kLastCityLevel ? 1 : 2;
        if (l.mode != mode) f.Fail(entry, "mode " + std::to_string(l.mode) + ", level " + std::to_string(l.number) + " is mode " + std::to_string(mode));
        // The file's reward must equal what LevelWinCash pays, so the two cannot drift apart
        // unnoticed.
        if (l.reward != LevelWinCash(l.number))
            f.Fail(entry, "reward " + std::to_string(l.reward) + ", a win of this level pays " + std::to_string(LevelWinCash(l.number)));
        if (l.hitched && l.trailer.empty()) f.Fail(entry, "hitched, but names no trailer");
        // Must precede CheckRoute, which takes the first goal and every zone for granted.
        CheckGoals(c, l, entry, f);
        CheckRoute(c, l, entry, f);
    }
}

}  // namespace world
