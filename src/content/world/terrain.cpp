/*
 * Turns a world's hills, roads and sites into ground heights. BuildHeightMap samples GroundHeight
 * over a regular grid, and GroundHeight starts from the summed hills, then pulls the result
 * towards the level of a nearby road or site. Both only read the world, and every edge and site
 * must name existing nodes, since the lookups are dereferenced unchecked.
 */
#include "content/world/terrain.h"

#include <algorithm>
#include <cmath>

#include "content/world/world_geometry.h"

namespace world {
namespace {

// Each hill is a bell curve that never quite reaches zero: 10 m high at its centre, it still adds
// about 3.7 m one radius away.
float Hills(const Terrain& t, float x, float z) {
    float h = 0;
    for (const Hill& hill : t.hills) {
        const float dx = (x - hill.x) / hill.radius, dz = (z - hill.z) / hill.radius;
        h += hill.height * std::exp(-(dx * dx + dz * dz));
    }
    return h;
}

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Bumps of a rough path: height and how close together they come.
void Roughness(Surface s, float& amplitude, float& wavesPerMetre) {
    switch (s) {
        case Surface::Asphalt: amplitude = 0; wavesPerMetre = 0; return;
        case Surface::Dirt: amplitude = 0.03f; wavesPerMetre = 0.5f; return;
        case Surface::Muddy: amplitude = 0.06f; wavesPerMetre = 0.4f; return;
        case Surface::Rocky: amplitude = 0.1f; wavesPerMetre = 0.9f; return;
        case Surface::Bumpy: amplitude = 0.16f; wavesPerMetre = 0.3f; return;
    }
}

constexpr float kShoulder = 3;  // level ground beside the road
constexpr float kBank = 20;     // then the slope back to the hills
}  // namespace

float GroundHeight(const World& w, float x, float z) {
    if (!w.terrain) return 0;
    const Terrain& t = *w.terrain;
    const float natural = Hills(t, x, z);
    const hm::Vec3 p{x, 0, z};
    // The nearest road decides, or a site nearer still: its level surface, banked back into the hills.
    float bestBlend = 0, bestHeight = natural, nearest = 1e9f;
    for (const RoadEdge& e : w.edges) {
        const hm::Vec3 a = NodePosition(*w.FindNode(e.from)), b = NodePosition(*w.FindNode(e.to));
        const float d = DistanceToSegment(p, a, b);
        const float half = e.width / 2 + kShoulder;
        // A 14 m road is level to 10 m from its centre line and fades out at 30 m. On a tie the
        // earlier edge keeps its place.
        if (d > half + kBank || d >= nearest) continue;
        nearest = d;
        const hm::Vec3 ab = b - a;
        const float along = std::clamp(Dot(p - a, ab) / ab.SqrLength(), 0.0f, 1.0f);
        // The road runs straight between the hill heights at its two ends, so roads that share a
        // node meet there at one height.
        float road = Hills(t, a.x, a.z) + (Hills(t, b.x, b.z) - Hills(t, a.x, a.z)) * along;
        float amplitude = 0, waves = 0;
        Roughness(e.surface, amplitude, waves);
        if (d < e.width / 2) road += amplitude * std::sin(x * waves) * std::sin(z * waves * 1.3f);
        bestBlend = 1 - Smooth((d - half) / kBank);
        bestHeight = road;
    }
    for (const Site& s : w.sites) {
        const RoadNode& n = *w.FindNode(s.node);
        const float d = Distance(p, NodePosition(n)) - s.length / 2 - kShoulder;
        const float blend = 1 - Smooth(d / kBank);
        // Strictly greater, so on a road's own level strip, where the blend is already 1, no site
        // can replace the road's height.
        if (blend > bestBlend) {
            bestBlend = blend;
            bestHeight = Hills(t, n.x, n.z);
        }
    }
    return natural + (bestHeight - natural) * bestBlend;
}

std::shared_ptr<hm::HeightMap> BuildHeightMap(const World& w) {
    if (!w.terrain) return nullptr;
    const Terrain& t = *w.terrain;
    auto map = std::make_shared<hm::HeightMap>();
    map->spacing = t.spacing;
    // The extra sample closes the far side: 100 m at 2 m spacing needs 51 samples.
    map->width = static_cast<int>(t.sizeX / t.spacing) + 1;
    map->depth = static_cast<int>(t.sizeZ / t.spacing) + 1;
    map->heights.resize(static_cast<size_t>(map->width) * map->depth);
    for (int z = 0; z < map->depth; ++z)
        for (int x = 0; x < map->width; ++x)
            map->heights[static_cast<size_t>(z) * map->width + x] =
                GroundHeight(w, t.minX + x * t.spacing, t.minZ + z * t.spacing);
    return map;
}

}  // namespace world
