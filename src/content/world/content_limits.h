#pragma once
// How much a world may hold and still run. Every car and pedestrian is a physics body with its own
// steering: a few thousand cars take hundreds of megabytes and run far slower than real time, so the
// content check refuses a world beyond these, naming the entry and the limit.
#include <cstddef>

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
inline constexpr std::size_t kNodes = 1000;
// Metres from the world's origin along either axis; physics in single floats stays exact enough
// for the wheels well inside this.
inline constexpr float kReach = 5000;

}  // namespace world::limits
