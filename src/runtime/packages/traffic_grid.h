#pragma once
// Where the driving traffic cars are, in square cells, so that a car's give-way and look-ahead
// checks and the pool's search for a free spot ask only the cars near a point instead of every car.
// Built at the first question of each physics step, and again after a car starts or stops driving.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/traffic.h"

namespace hm::traffic {

class NeighbourGrid {
  public:
    static constexpr float kCell = 16.0f;

    // Calls f(car) for every driving car that may lie within `radius` of p (flat), and others,
    // some of them more than once: the caller measures, and keeps the nearest or the least.
    // Positions are read live, so a car moved since the grid was built still counts in its old
    // cell; a metre of margin covers one step's travel.
    template <class F>
    void ForEachNear(Vec3 p, float radius, F&& f) {
        Refresh();
        const float r = radius + 1.0f;
        const int x0 = CellOf(p.x - r), x1 = CellOf(p.x + r), z0 = CellOf(p.z - r), z1 = CellOf(p.z + r);
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z)
                for (TrafficCar* car : buckets_[Bucket(x, z)]) f(*car);
    }
    void Invalidate() { builtAt_ = -1; }

  private:
    // Cells share a fixed table of buckets: no map to search, and distant cells that land in one
    // bucket only add cars the caller rules out.
    static constexpr std::size_t kBuckets = 4096;
    static int CellOf(float v) { return static_cast<int>(std::floor(v / kCell)); }
    static std::size_t Bucket(int x, int z) {
        return (static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u) %
               kBuckets;
    }
    void Refresh();

    long long builtAt_ = -1;
    std::array<std::vector<TrafficCar*>, kBuckets> buckets_;
    std::vector<std::size_t> used_;  // buckets holding cars, to empty them quickly
};

// The one grid of the running game's traffic.
NeighbourGrid& Neighbours();

}  // namespace hm::traffic
