#pragma once
// Where the driving traffic cars are, in square cells, so that a car's give-way and look-ahead
// checks and the pool's search for a free spot ask only the cars near a point instead of every car.
// Built at the first question of each physics step, and again after a car starts or stops driving.
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/traffic.h"

namespace hm::traffic {

class NeighbourGrid {
public:
    static constexpr float kCell = 16.0f;

    // Calls f(car) for every driving car that may lie within `radius` of p (flat), and more: the
    // caller measures. Positions are read live, so a car moved since the grid was built still
    // counts in its old cell; a metre of margin covers one step's travel.
    template <class F>
    void ForEachNear(Vec3 p, float radius, F&& f) {
        Refresh();
        const float r = radius + 1.0f;
        const int x0 = CellOf(p.x - r), x1 = CellOf(p.x + r), z0 = CellOf(p.z - r), z1 = CellOf(p.z + r);
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) {
                auto it = cells_.find(Key(x, z));
                if (it == cells_.end()) continue;
                for (TrafficCar* car : it->second) f(*car);
            }
    }
    void Invalidate() { builtAt_ = -1; }

private:
    static int CellOf(float v) { return static_cast<int>(std::floor(v / kCell)); }
    static std::int64_t Key(int x, int z) {
        return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
    }
    void Refresh();

    long long builtAt_ = -1;
    std::unordered_map<std::int64_t, std::vector<TrafficCar*>> cells_;
};

// The one grid of the running game's traffic.
NeighbourGrid& Neighbours();

}  // namespace hm::traffic
