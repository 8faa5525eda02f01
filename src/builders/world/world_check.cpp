// The checks that keep a world file drivable: every reference resolves, roads have room, zones
// keep apart, buildings stand clear of roads and zones, and traffic keeps to the roads.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "builders/world/check_faults.h"
#include "builders/world/content_limits.h"

namespace world {
namespace {
using namespace checks;

using limits::AtMost;

// The bound is a square around the origin, not a circle: each axis is tested by itself, and a
// point exactly kReach out still passes.
bool OutOfReach(float x, float z) {
    return std::fabs(x) > limits::kReach || std::fabs(z) > limits::kReach;
}

std::string OutOfReachText() {
    return "lies beyond " + std::to_string(static_cast<int>(limits::kReach)) +
           " m from the centre, farther than the game runs";
}

// First, so that a world too large to run is refused before the costlier checks go through it.
void CheckLimits(const World& w, const Faults& f) {
    for (size_t i = 0; i < w.nodes.size(); ++i)
        if (OutOfReach(w.nodes[i].x, w.nodes[i].z)) f.Fail(Indexed("nodes", i), OutOfReachText());
    for (size_t i = 0; i < w.buildings.size(); ++i)
        if (OutOfReach(w.buildings[i].x, w.buildings[i].z)) f.Fail(Indexed("buildings", i), OutOfReachText());
    // Totals are kept as long long and compared only after the loop, so many loops that each pass
    // their own cap can still be refused together.
    long long cars = 0;
    for (size_t i = 0; i < w.traffic.size(); ++i) {
        // The cap on one loop holds whether or not the loop has a density; only the world's total
        // below leaves loops with a density out.
        if (w.traffic[i].cars > limits::kCarsPerLoop)
            f.Fail(Indexed("traffic", i),
                   AtMost(w.traffic[i].cars, "cars", limits::kCarsPerLoop, "on one loop"));
        if (w.traffic[i].density == 0) cars += w.traffic[i].cars;  // the pool's cars are bounded by itself
    }
    if (cars > limits::kCarsPerWorld)
        f.Fail("traffic", AtMost(cars, "cars", limits::kCarsPerWorld, "in the world"));
    long long pedestrians = 0;
    for (size_t i = 0; i < w.crossings.size(); ++i) {
        if (w.crossings[i].pedestrians > limits::kPedestriansPerCrossing)
            f.Fail(Indexed("crossings", i), AtMost(w.crossings[i].pedestrians, "pedestrians",
                                                   limits::kPedestriansPerCrossing, "on one crossing"));
        pedestrians += w.crossings[i].pedestrians;
    }
    if (pedestrians > limits::kPedestriansPerWorld)
        f.Fail("crossings", AtMost(pedestrians, "pedestrians", limits::kPedestriansPerWorld, "in the world"));
    if (w.terrain) {
        const Terrain& t = *w.terrain;
        // Two opposite corners are enough, since the terrain's sides run along the axes: with both
        // inside the square of reach, the other two corners and all the ground between are inside
        // too.
        if (OutOfReach(t.minX, t.minZ) || OutOfReach(t.minX + t.sizeX, t.minZ + t.sizeZ))
            f.Fail("terrain", OutOfReachText());
    }
}

void CheckRoads(const World& w, const Faults& f) {
    // A set's insert reports false in second when the value is already there, so the later of two
    // equal ids is the one named.
    std::set<std::string> ids;
    for (size_t i = 0; i < w.nodes.size(); ++i)
        if (!ids.insert(w.nodes[i].id).second)
            f.Fail(Indexed("nodes", i), "id " + Quote(w.nodes[i].id) + " is used twice");
    std::set<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < w.edges.size(); ++i) {
        const RoadEdge& e = w.edges[i];
        const std::string entry = Indexed("edges", i);
        // Both ends are resolved before EdgeLength and the later checks measure between them.
        NeedNode(w, f, entry, e.from);
        NeedNode(w, f, entry, e.to);
        if (e.from == e.to) f.Fail(entry, "a road from " + Quote(e.from) + " to itself");
        // minmax puts the two ids in order, so a road from b to a gives the same key (a, b) as one
        // from a to b. Two one-way roads in opposite directions between the same nodes are
        // therefore refused as well: a pair of nodes has one road at most.
        if (!pairs.insert(std::minmax(e.from, e.to)).second)
            f.Fail(entry, "a second road between " + Quote(e.from) + " and " + Quote(e.to));
        if (EdgeLength(w, e) < 5) f.Fail(entry, "shorter than 5 m");
        // The 2 m are one on each side of the tanker; a road of exactly that width passes.
        if (e.width < kTankerWithTrailer.width + 2) f.Fail(entry, "narrower than the tanker needs");
        // Parking takes its width from each side of the road, so what counts is the half road less
        // one strip. A 12 m road with 2 m strips leaves 4 m from the middle to the parked cars,
        // and half the tanker plus 1 m must fit in that.
        if (e.parking > 0 && (e.tunnel || e.surface != Surface::Asphalt))
            f.Fail(entry, "parking only on a city street in the open");
        else if (e.parking > 0 && e.width / 2 - e.parking < kTankerWithTrailer.width / 2 + 1)
            f.Fail(entry, "its parking leaves the tanker no lane beside the parked cars");
    }
}

void CheckSites(const World& w, const Faults& f) {
    std::set<std::string> ids;
    for (size_t i = 0; i < w.sites.size(); ++i) {
        const Site& s = w.sites[i];
        const std::string entry = Indexed("sites", i);
        if (!ids.insert(s.id).second) f.Fail(entry, "id " + Quote(s.id) + " is used twice");
        // Comes before the overlap test, which places the zone from its node and the road it
        // faces; the earlier sites in that test were resolved on their own turns.
        NeedEdge(w, f, entry, s.node, s.toward);
        // This and the next test together make the rule exact: a site has a trailer if and only if
        // it is a trailer yard.
        if (s.kind == SiteKind::TrailerYard && s.trailer.empty())
            f.Fail(entry, "a trailer yard names no trailer");
        if (s.kind != SiteKind::TrailerYard && !s.trailer.empty())
            f.Fail(entry, "only trailer yards hold a trailer");
        // Comparing only with earlier sites tests each pair once and never a site with itself; the
        // fault falls on the later of the two.
        for (size_t j = 0; j < i; ++j)
            if (Overlap(SiteRect(w, s), SiteRect(w, w.sites[j])))
                f.Fail(entry, "zone overlaps the zone of " + Quote(w.sites[j].id));
    }
}

void CheckBuildings(const World& w, const Faults& f) {
    constexpr float kPavement = 2;
    // What a building must keep off, roads first, then junctions, then zones (the order faults are
    // named in), in one grid: each building meets only what stands near it.
    std::vector<Rect> keepOff;
    for (const RoadEdge& e : w.edges) keepOff.push_back(EdgeRect(w, e));
    for (const RoadNode& n : w.nodes) keepOff.push_back(Rect{NodePosition(n), 0, 7, 7});
    for (const Site& s : w.sites) keepOff.push_back(SiteRect(w, s));
    // Marks where each kind starts in the grid's numbering. With 10 roads, 6 nodes and 2 sites, 0
    // to 9 are roads, 10 to 15 junctions and 16 to 17 zones, so hit 12 is nodes[2].
    const size_t junctions = w.edges.size(), zones = junctions + w.nodes.size();
    const RectGrid grid(std::move(keepOff));
    for (size_t i = 0; i < w.buildings.size(); ++i) {
        Rect b = BuildingRect(w.buildings[i]);
        // These are half sizes, so the pavement is added all round: a 10 by 8 m building is tested
        // as 14 by 12 m.
        b.halfWidth += kPavement;
        b.halfLength += kPavement;
        const std::vector<size_t> hit = grid.Overlapping(b);
        if (hit.empty()) continue;
        const size_t k = hit.front();
        // These tests have no else and count on Fail not returning: for a road hit, k - junctions
        // below would wrap round, both being unsigned.
        if (k < junctions)
            f.Fail(Indexed("buildings", i),
                   "stands on the road from " + Quote(w.edges[k].from) + " to " + Quote(w.edges[k].to));
        if (k < zones)
            f.Fail(Indexed("buildings", i), "stands on the junction " + Quote(w.nodes[k - junctions].id));
        f.Fail(Indexed("buildings", i), "stands on the zone of " + Quote(w.sites[k - zones].id));
    }
}

// With no road between the two the answer is false. A one-way road from a to b connects a to b but
// not b to a.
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
        if (t.nodes.size() < 3) f.Fail(entry, "a loop needs at least three nodes");
        // A loop gets its cars either by count or by density; the count must be at least 1 only
        // when density is 0.
        if (t.density == 0 && t.cars < 1) f.Fail(entry, "no cars");
        if (t.density > limits::kCarsPerKilometre)
            f.Fail(entry, "a density above " + std::to_string(static_cast<int>(limits::kCarsPerKilometre)) +
                              " cars a kilometre leaves no room to drive");
        for (size_t k = 0; k < t.nodes.size(); ++k) {
            const std::string& a = t.nodes[k];
            // The remainder closes the loop: with four nodes, k = 3 pairs the last node with
            // nodes[0]. Each node is a exactly once, so testing a alone against the zones covers
            // the whole loop.
            const std::string& b = t.nodes[(k + 1) % t.nodes.size()];
            NeedNode(w, f, entry, a);
            if (!Connected(w, a, b)) f.Fail(entry, "no road to drive from " + Quote(a) + " to " + Quote(b));
            // A car is 1.8 m wide: its lane keeps it clear of the parked cars.
            if (const RoadEdge* e = w.FindEdge(a, b);
                e && e->parking > 0 && t.laneOffset + 1.2f > e->width / 2 - e->parking)
                f.Fail(entry, "drives into the parked cars from " + Quote(a) + " to " + Quote(b));
            if (zoneNodes.count(a)) f.Fail(entry, "drives through the zone at " + Quote(a));
        }
    }
}

// Traffic lights stand where three or more roads meet, one set to a junction.
void CheckSignals(const World& w, const Faults& f) {
    std::set<std::string> seen;
    for (size_t i = 0; i < w.signals.size(); ++i) {
        const std::string& node = w.signals[i];
        const std::string entry = Indexed("signals", i);
        NeedNode(w, f, entry, node);
        int roads = 0;
        // Counts road ends at the node, whichever way the road was written. CheckRoads has refused
        // roads from a node to itself, so no road counts twice.
        for (const RoadEdge& e : w.edges) roads += (e.from == node) + (e.to == node);
        if (roads < 3)
            f.Fail(entry, Quote(node) + " is no junction: " + std::to_string(roads) + " roads meet there");
        if (!seen.insert(node).second) f.Fail(entry, Quote(node) + " has its lights already");
    }
    // Both bounds are allowed; 0 means no walkers.
    if (w.pavementWalkers < 0 || w.pavementWalkers > limits::kPavementWalkersPerKilometre)
        f.Fail("pavementWalkers", "walkers a kilometre must lie between 0 and " +
                                      std::to_string(static_cast<int>(limits::kPavementWalkersPerKilometre)));
}

// The tanker needs a straight run at a gate to meet it square.
constexpr float kGateApproach = 15;

void CheckPlacedOnRoads(const World& w, const Faults& f) {
    for (size_t i = 0; i < w.crossings.size(); ++i) {
        const Crossing& c = w.crossings[i];
        // NeedEdge is an argument here, so the road is resolved before the room along it is
        // measured.
        NeedRoom(w, f, Indexed("crossings", i), NeedEdge(w, f, Indexed("crossings", i), c.from, c.to), c.at,
                 4, 4);
        if (c.pedestrians < 1) f.Fail(Indexed("crossings", i), "no pedestrians");
    }
    for (size_t i = 0; i < w.gates.size(); ++i) {
        const Gate& g = w.gates[i];
        const RoadEdge& e = NeedEdge(w, f, Indexed("gates", i), g.from, g.to);
        // The room asked for beyond the gate grows with swapAfter: a value of 20 asks for 25 m.
        NeedRoom(w, f, Indexed("gates", i), e, g.at, kGateApproach, g.swapAfter + 5);
    }
    for (size_t i = 0; i < w.cameraVolumes.size(); ++i) {
        const CameraVolume& v = w.cameraVolumes[i];
        const RoadEdge& e = NeedEdge(w, f, Indexed("cameraVolumes", i), v.from, v.to);
        NeedRoom(w, f, Indexed("cameraVolumes", i), e, v.at, 1, 1);
    }
}

void CheckTerrain(const World& w, const Faults& f) {
    // A world without terrain has flat ground at 0 everywhere, so it has no edge for a node to
    // fall off.
    if (!w.terrain) return;
    const Terrain& t = *w.terrain;
    for (size_t i = 0; i < w.nodes.size(); ++i) {
        const RoadNode& n = w.nodes[i];
        // Nodes keep 20 m inside every side: a terrain from -100 with a size of 200 takes x from
        // -80 to 80, both included.
        if (n.x < t.minX + 20 || n.z < t.minZ + 20 || n.x > t.minX + t.sizeX - 20 ||
            n.z > t.minZ + t.sizeZ - 20)
            f.Fail(Indexed("nodes", i), "lies outside the terrain");
    }
}

}  // namespace

void CheckWorld(const World& w, const std::string& file) {
    const Faults f(file);
    CheckLimits(w, f);
    CheckRoads(w, f);
    CheckSites(w, f);
    CheckBuildings(w, f);
    CheckTraffic(w, f);
    CheckSignals(w, f);
    CheckPlacedOnRoads(w, f);
    CheckTerrain(w, f);
}

}  // namespace world
