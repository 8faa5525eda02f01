#pragma once
// The two worlds and the 34 levels as the game reads them from content/: road graphs, sites with
// their goal zones, buildings, crossings, traffic, pedestrians, gates, camera volumes, the off-road
// terrain, and each level's start and goal chain.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "builders/tankers/tanker_catalogue.h"
#include "platform/math.h"

namespace world {

struct RoadNode {
    std::string id;
    float x = 0, z = 0;
};

// Surfaces the off-road paths are made of; the city is all asphalt.
enum class Surface { Asphalt, Dirt, Rocky, Muddy, Bumpy };

struct RoadEdge {
    std::string from, to;
    float width = 14;
    bool oneWay = false;
    bool tunnel = false;
    Surface surface = Surface::Asphalt;
    // Metres of each kerb-side strip, inside the width, kept for a row of parked cars: the lanes and
    // their markings keep inside the strips.
    float parking = 0;
};

// What a site is for: which goal zones may stand there.
enum class SiteKind { Parking, TestingArea, Station, Construction, TrailerYard, Tunnel, OilBase };

// A goal zone's place: a rectangle centred on a road node, its length along the road through it.
struct Site {
    std::string id;
    SiteKind kind = SiteKind::Station;
    std::string node;
    std::string toward;  // the node the zone's length points at
    float width = 0, length = 0;
    std::string trailer;  // trailer yards: the trailer parked there
};

struct Box {
    float x = 0, z = 0, width = 0, depth = 0, height = 0, yaw = 0;
};

// A zebra crossing where the edge's road is crossed at `at` metres from its first node.
struct Crossing {
    std::string from, to;
    float at = 0;
    int pedestrians = 1;
};

// Cars driving a closed loop of nodes, keeping to the right of the centre line: `cars` of them
// spread over the loop, or, with a density, as many as that asks for on the loop's lane around
// the tanker, kept there by the traffic pool.
struct TrafficRoute {
    std::vector<std::string> nodes;
    int cars = 1;
    float speed = 10;      // m/s
    float laneOffset = 5;  // metres right of the centre line
    float density = 0;     // cars per kilometre of lane; 0: `cars` on the loop
};

// A sliding gate across a road edge, and the trigger inside it after which the tanker's sensors
// open it for the way back out.
struct Gate {
    std::string id;
    std::string from, to;  // the edge it stands on; `from` is outside
    float at = 0;          // metres from `from`
    float swapAfter = 45;  // metres past the gate
};

// A camera-switch volume across a road: "HOOD" puts the driving camera in the cab, "TPS" behind.
struct CameraVolume {
    std::string from, to;
    float at = 0;
    std::string tag;
};

struct Hill {
    float x = 0, z = 0, radius = 0, height = 0;
};

// The off-road ground: hills over a flat base, with the roads and sites cut level into it.
struct Terrain {
    float minX = 0, minZ = 0, sizeX = 0, sizeZ = 0, spacing = 4;
    std::vector<Hill> hills;
};

struct World {
    std::string name;
    std::vector<RoadNode> nodes;
    std::vector<RoadEdge> edges;
    std::vector<Site> sites;
    std::vector<Box> buildings;
    std::vector<Crossing> crossings;
    std::vector<TrafficRoute> traffic;
    std::vector<Gate> gates;
    std::vector<CameraVolume> cameraVolumes;
    std::vector<std::string> signals;  // junction nodes with traffic lights
    float pavementWalkers = 0;         // people strolling the city's pavements, a kilometre of kerb
    std::optional<Terrain> terrain;

    // The first node, site or edge with this id or these ends. Looked up by hash: the checks, the
    // terrain and the dressing ask hundreds of thousands of times. The indexes follow edits of the
    // lists made after a look-up.
    const RoadNode* FindNode(const std::string& id) const;
    const Site* FindSite(const std::string& id) const;
    const RoadEdge* FindEdge(const std::string& a, const std::string& b) const;  // either direction

  private:
    mutable std::unordered_map<std::string, size_t> nodeIndex_, siteIndex_;
    // Edges by their two ends, the smaller id first.
    mutable std::unordered_map<std::string, size_t> edgeIndex_;
};

// The goal zone classes a level's chain is made of.
enum class ZoneClass { TutScript, LevelFiveScript, FinalColliderScript, LevelNineScript, LastLevelScript };

struct Goal {
    std::string zone;  // a site of the level's world
    ZoneClass zoneClass = ZoneClass::FinalColliderScript;
};

// A start on the road from `node` toward `toward`, `along` metres out, facing `toward`. With
// `reverse` the first goal lies behind, at `node`, and the level starts by backing into it.
struct Start {
    std::string node, toward;
    float along = 20;
    bool reverse = false;
};

struct Level {
    int number = 0;
    int mode = 1;
    Start start;
    std::string trailer;   // the trailer of the level ("" none)
    bool hitched = false;  // the trailer is hitched at the start
    std::vector<Goal> goals;
    int reward = 0;
};

struct Content {
    World city, offroad;
    std::vector<Level> levels;
    tankers::Catalogue tankers;
    const World& WorldOf(const Level& l) const { return l.mode == 1 ? city : offroad; }
};

const char* SiteKindName(SiteKind k);
const char* ZoneClassName(ZoneClass c);
const char* SurfaceName(Surface s);

}  // namespace world
