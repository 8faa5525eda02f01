#pragma once
// How much a world may hold and still run. Every car and pedestrian is a physics body with its own
// steering: a few thousand cars take hundreds of megabytes and run far slower than real time, so the
// content check refuses a world beyond these, naming the entry and the limit.
#include <cstddef>
#include <string>

namespace world::limits {

inline constexpr int kCarsPerLoop = 20;
inline constexpr int kCarsPerWorld = 40;
// Traffic by density: a car and the gap it keeps take about 17 m of lane; the pool that keeps the
// cars around the tanker holds at most kPoolCars, most of them driving without a body.
inline constexpr float kCarsPerKilometre = 60;
inline constexpr int kPoolCars = 300;
inline constexpr int kPedestriansPerCrossing = 8;
inline constexpr int kPedestriansPerWorld = 40;
// People on the pavements walk without bodies; the world keeps at most kPavementWalkers of them.
inline constexpr float kPavementWalkersPerKilometre = 40;
inline constexpr int kPavementWalkers = 200;
// Cars parked along the quiet streets: static bodies, at most this many in a world.
inline constexpr int kParkedCars = 60;
inline constexpr std::size_t kNodes = 1000;

// Every list a file may hold has its bound, so that no file can make the start take minutes: the
// shipped worlds hold a fraction of each (the city 290 buildings, 108 roads; the off-road 6 hills).
inline constexpr std::size_t kEdges = 2000;
inline constexpr std::size_t kSites = 100;
inline constexpr std::size_t kBuildings = 2000;
inline constexpr std::size_t kCrossings = 50;
inline constexpr std::size_t kTrafficLoops = 64;
inline constexpr std::size_t kSignals = 100;  // signalled junctions
inline constexpr std::size_t kNodesPerLoop = 200;
inline constexpr std::size_t kGates = 20;
inline constexpr std::size_t kCameraVolumes = 50;
// Each hill is summed into every sample of the height map (up to 1024 x 1024).
inline constexpr std::size_t kHills = 64;
inline constexpr std::size_t kLevelEntries = 64;  // the check then wants exactly the game's 34
inline constexpr std::size_t kGoalsPerLevel = 8;
inline constexpr std::size_t kNumbersInList = 16;
inline constexpr std::size_t kCatalogueEntries =
    64;  // paints or tankers (the garage wants exactly its own)  // a tanker's axles and the like
// A world or level file is read whole: the city file is 41 KB.
inline constexpr std::size_t kFileBytes = 1u << 20;
// Metres from the world's origin along either axis; physics in single floats stays exact enough
// for the wheels well inside this.
inline constexpr float kReach = 5000;

// "60 cars in the world; the game runs at most 40".
inline std::string AtMost(long long n, const char* what, long long limit, const char* where) {
    return std::to_string(n) + " " + what + " " + where + "; the game runs at most " + std::to_string(limit);
}

}  // namespace world::limits
