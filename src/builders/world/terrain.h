#pragma once
// The off-road ground: hills over a flat base, roads and sites cut level into it, and the rough
// paths given their bumps. The city is flat at 0.
#include <memory>

#include "builders/world/world_data.h"
#include "platform/render.h"

namespace world {

float GroundHeight(const World& w, float x, float z);

// While one lives, GroundHeight answers for its world from roads and sites looked up once: building
// a world asks for the ground under thousands of things. The world must not change meanwhile.
class GroundScope {
  public:
    explicit GroundScope(const World& w);
    ~GroundScope();
    GroundScope(const GroundScope&) = delete;
    GroundScope& operator=(const GroundScope&) = delete;

  private:
    std::shared_ptr<const void> sampler_;
    const void* previous_;
};
// The sampled grid of the terrain (nullptr for a world without one); its first sample lies at
// (terrain.minX, terrain.minZ).
std::shared_ptr<hm::HeightMap> BuildHeightMap(const World& w);

// Sampling the grid takes about 10 ms: the launch starts it on a thread of its own, on a copy of
// the world, so that the first gameplay frame only picks it up.
void PrepareHeightMap(const World& w);
// The grid of `w`, made once a run (the scene is rebuilt for every attempt): the prepared one,
// else sampled now.
std::shared_ptr<hm::HeightMap> HeightMapOf(const World& w);

}  // namespace world
