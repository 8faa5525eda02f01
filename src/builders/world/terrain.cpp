#include "builders/world/terrain.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <map>
#include <vector>

#include "builders/world/world_geometry.h"

namespace world {
namespace {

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
        case Surface::Asphalt:
            amplitude = 0;
            wavesPerMetre = 0;
            return;
        case Surface::Dirt:
            amplitude = 0.03f;
            wavesPerMetre = 0.5f;
            return;
        case Surface::Muddy:
            amplitude = 0.06f;
            wavesPerMetre = 0.4f;
            return;
        case Surface::Rocky:
            amplitude = 0.1f;
            wavesPerMetre = 0.9f;
            return;
        case Surface::Bumpy:
            amplitude = 0.16f;
            wavesPerMetre = 0.3f;
            return;
    }
}

constexpr float kShoulder = 3;  // level ground beside the road
constexpr float kBank = 20;     // then the slope back to the hills

struct Road {
    hm::Vec3 a, b;
    mutable float hillA = std::numeric_limits<float>::quiet_NaN(), hillB = 0;
    float width = 0, amplitude = 0, waves = 0;
};
struct Pad {
    hm::Vec3 centre;
    float halfLength = 0, hill = 0;
};

// The ground's shape with the world's roads and sites looked up once: the height map asks for
// a hundred thousand points.
class GroundSampler {
  public:
    explicit GroundSampler(const World& w) : terrain_(*w.terrain) {
        for (const RoadEdge& e : w.edges) {
            Road r;
            r.a = NodePosition(*w.FindNode(e.from));
            r.b = NodePosition(*w.FindNode(e.to));
            r.width = e.width;
            Roughness(e.surface, r.amplitude, r.waves);
            roads_.push_back(r);
        }
        for (const Site& s : w.sites) {
            const RoadNode& n = *w.FindNode(s.node);
            pads_.push_back({NodePosition(n), s.length / 2, Hills(terrain_, n.x, n.z)});
        }
    }

    // The roads and sites that can shape some point of a square, in the world's order.
    struct Near {
        std::vector<const Road*> roads;
        std::vector<const Pad*> pads;
    };
    Near Around(hm::Vec3 centre, float halfSide) const {
        const float corner = halfSide * std::sqrt(2.0f);
        Near near;
        for (const Road& r : roads_)
            if (DistanceToSegment(centre, r.a, r.b) - corner <= r.width / 2 + kShoulder + kBank)
                near.roads.push_back(&r);
        for (const Pad& pad : pads_)
            if (Distance(centre, pad.centre) - corner - pad.halfLength - kShoulder < kBank)
                near.pads.push_back(&pad);
        return near;
    }
    Near Everything() const {
        Near near;
        for (const Road& r : roads_) near.roads.push_back(&r);
        for (const Pad& pad : pads_) near.pads.push_back(&pad);
        return near;
    }

    float At(float x, float z, const Near& near) const {
        const float natural = Hills(terrain_, x, z);
        const hm::Vec3 p{x, 0, z};
        // The nearest road decides, or a site nearer still: its level surface, banked back into the hills.
        float bestBlend = 0, bestHeight = natural, nearest = 1e9f;
        for (const Road* nearRoad : near.roads) {
            const Road& r = *nearRoad;
            const float d = DistanceToSegment(p, r.a, r.b);
            const float half = r.width / 2 + kShoulder;
            if (d > half + kBank || d >= nearest) continue;
            nearest = d;
            // The hills under a road's ends, worked out when a point first needs them: a single
            // height asks only the roads near it.
            if (std::isnan(r.hillA)) {
                r.hillA = Hills(terrain_, r.a.x, r.a.z);
                r.hillB = Hills(terrain_, r.b.x, r.b.z);
            }
            const hm::Vec3 ab = r.b - r.a;
            const float along = std::clamp(Dot(p - r.a, ab) / ab.SqrLength(), 0.0f, 1.0f);
            float road = r.hillA + (r.hillB - r.hillA) * along;
            if (d < r.width / 2) road += r.amplitude * std::sin(x * r.waves) * std::sin(z * r.waves * 1.3f);
            bestBlend = 1 - Smooth((d - half) / kBank);
            bestHeight = road;
        }
        for (const Pad* nearPad : near.pads) {
            const Pad& pad = *nearPad;
            const float d = Distance(p, pad.centre) - pad.halfLength - kShoulder;
            const float blend = 1 - Smooth(d / kBank);
            if (blend > bestBlend) {
                bestBlend = blend;
                bestHeight = pad.hill;
            }
        }
        return natural + (bestHeight - natural) * bestBlend;
    }

    // How worn the ground is here by the nearest road: bare beside it, back to the wild a few
    // metres beyond its shoulder.
    float Wear(float x, float z, const Near& near) const {
        const hm::Vec3 p{x, 0, z};
        float beyond = 1e9f;
        for (const Road* r : near.roads)
            beyond = std::min(beyond, DistanceToSegment(p, r->a, r->b) - r->width / 2);
        return 1 - Smooth((beyond - 0.5f) / (kShoulder + 2));
    }

  private:
    const Terrain& terrain_;
    std::vector<Road> roads_;
    std::vector<Pad> pads_;
};

struct ScopedSampler {
    const World* world;
    GroundSampler sampler;
    GroundSampler::Near everything;
};
const ScopedSampler* scoped = nullptr;

}  // namespace

GroundScope::GroundScope(const World& w) : previous_(scoped) {
    if (!w.terrain) return;
    auto s = std::make_shared<ScopedSampler>(ScopedSampler{&w, GroundSampler(w), {}});
    s->everything = s->sampler.Everything();
    scoped = s.get();
    sampler_ = s;
}

GroundScope::~GroundScope() {
    if (sampler_) scoped = static_cast<const ScopedSampler*>(previous_);
}

float GroundHeight(const World& w, float x, float z) {
    if (!w.terrain) return 0;
    if (scoped && scoped->world == &w) return scoped->sampler.At(x, z, scoped->everything);
    const GroundSampler ground(w);
    return ground.At(x, z, ground.Everything());
}

namespace {

using PreparedMap = std::shared_future<std::shared_ptr<hm::HeightMap>>;

std::map<const World*, PreparedMap>& PreparedMaps() {
    static std::map<const World*, PreparedMap> maps;
    return maps;
}

}  // namespace

void PrepareHeightMap(const World& w) {
    PreparedMap& map = PreparedMaps()[&w];
    // The copy's node index is its own: the game's look-ups may index the original meanwhile.
#ifdef HAULMARK_NO_THREADS
    (void)map;  // without threads the map is sampled when it is first asked for
#else
    if (!map.valid() && w.terrain)
        map = std::async(std::launch::async, [copy = w] { return BuildHeightMap(copy); }).share();
#endif
}

std::shared_ptr<hm::HeightMap> HeightMapOf(const World& w) {
    PreparedMap& map = PreparedMaps()[&w];
    if (!map.valid()) map = std::async(std::launch::deferred, [&w] { return BuildHeightMap(w); }).share();
    return map.get();
}

std::shared_ptr<hm::HeightMap> BuildHeightMap(const World& w) {
    if (!w.terrain) return nullptr;
    const Terrain& t = *w.terrain;
    auto map = std::make_shared<hm::HeightMap>();
    map->spacing = t.spacing;
    map->width = static_cast<int>(t.sizeX / t.spacing) + 1;
    map->depth = static_cast<int>(t.sizeZ / t.spacing) + 1;
    map->heights.resize(static_cast<size_t>(map->width) * map->depth);
    map->wear.resize(map->heights.size());
    const GroundSampler ground(w);
    // In squares of samples, each asking only the roads and sites that reach it.
    constexpr int kBlock = 16;
    for (int z0 = 0; z0 < map->depth; z0 += kBlock)
        for (int x0 = 0; x0 < map->width; x0 += kBlock) {
            const float half = 0.5f * kBlock * t.spacing;
            const auto near =
                ground.Around({t.minX + x0 * t.spacing + half, 0, t.minZ + z0 * t.spacing + half}, half);
            for (int z = z0; z < std::min(z0 + kBlock, map->depth); ++z)
                for (int x = x0; x < std::min(x0 + kBlock, map->width); ++x) {
                    const size_t i = static_cast<size_t>(z) * map->width + x;
                    const float wx = t.minX + x * t.spacing, wz = t.minZ + z * t.spacing;
                    map->heights[i] = ground.At(wx, wz, near);
                    map->wear[i] = ground.Wear(wx, wz, near);
                }
        }
    return map;
}

}  // namespace world
