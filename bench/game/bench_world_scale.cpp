// How level starts and frames grow with the world: the city's roads, sites and buildings laid out
// once (tiles:1) and three by three (tiles:9), the rest of the city (traffic, crossings, the gate,
// the tunnel's camera volumes) once. A start should cost at most nine times the one-tile start,
// and a frame of the nine-tile city about what the one-tile city's costs: static scenery is placed
// once and never looked at again.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "builders/gameplay_scene/gameplay_scene.h"
#include "builders/world/world_load.h"
#include "builders/world/world_scene.h"
#include "menus/mode_selection.h"
#include "platform/preference_store.h"
#include "platform/vehicle.h"
#include "runtime/core/runtime.h"

namespace {

constexpr int kBenchScene = 250;
constexpr float kTileSpan = 900;  // the city is 800 m across

// The city with its roads, sites and buildings repeated on a square of `tiles` (1, 4, 9, ...) tiles;
// the copies' ids end in "#n".
world::World TiledCity(const world::World& city, int tiles) {
    world::World w = city;
    int side = 1;
    while (side * side < tiles) ++side;
    for (int t = 1; t < tiles; ++t) {
        const int column = t % side, row = t / side;
        const float dx = kTileSpan * static_cast<float>(column), dz = kTileSpan * static_cast<float>(row);
        const std::string tag = "#" + std::to_string(t);
        for (world::RoadNode n : city.nodes) {
            n.id += tag;
            n.x += dx;
            n.z += dz;
            w.nodes.push_back(n);
        }
        for (world::RoadEdge e : city.edges) {
            e.from += tag;
            e.to += tag;
            w.edges.push_back(e);
        }
        for (world::Site s : city.sites) {
            s.id += tag;
            s.node += tag;
            s.toward += tag;
            w.sites.push_back(s);
        }
        for (world::Box b : city.buildings) {
            b.x += dx;
            b.z += dz;
            w.buildings.push_back(b);
        }
    }
    return w;
}

// `walkers`: whether people stroll the pavements. Their number grows with the kerb (up to a cap),
// so a frame of the tiled city with them measures more people, not more scenery.
world::Content TiledContent(int tiles, bool walkers = true) {
    world::Content c = world::GameContent();
    c.city = TiledCity(c.city, tiles);
    if (!walkers) c.city.pavementWalkers = 0;
    return c;
}

// A runtime on a throw-away data folder whose scene `kBenchScene` is the gameplay scene's tankers,
// HUD and worlds on `content`, playing level 2.
class TiledSession {
  public:
    explicit TiledSession(const world::Content& content)
        : dir_(std::filesystem::temp_directory_path() / ("hm-bench-scale-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(dir_);
        rt_ = std::make_unique<hm::runtime::Runtime>(hm::runtime::RuntimeOptions{dir_.string(), false, true});
        rt_->Launch();
        hm::PreferenceStore::SetInt("LeveL", 2);
        ModeSelection::ModeSelected = 1;
        hm::runtime::RegisterScene(kBenchScene, "bench-tiled-city", [&content] {
            GameplayScene scene;
            BuildGameplayController(scene);
            BuildEnvironments(scene);
            BuildMinimapRoutes(scene);
            BuildTankers(scene);
            BuildGameplayHud(scene);
            world::BuildWorlds(scene, content, world::WorldsFor(content, 1, 2));
        });
    }
    ~TiledSession() {
        rt_.reset();  // the store writes its last changes as the runtime goes
        std::filesystem::remove_all(dir_);
    }
    hm::runtime::Runtime& rt() { return *rt_; }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<hm::runtime::Runtime> rt_;
};

void TileCounts(benchmark::internal::Benchmark* b) {
    b->ArgName("tiles")->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond);
}

// The launch's check of the city file.
void BM_CityCheck(benchmark::State& state) {
    const world::World city = TiledCity(world::GameContent().city, static_cast<int>(state.range(0)));
    for (auto _ : state) world::CheckWorld(city, "city");
}
BENCHMARK(BM_CityCheck)->Apply(TileCounts);

// A level start: the scene built with its city and levels, and its first frame.
void BM_CityLevelStart(benchmark::State& state) {
    const world::Content content = TiledContent(static_cast<int>(state.range(0)));
    TiledSession s(content);
    for (auto _ : state) {
        s.rt().LoadNow(kBenchScene);
        s.rt().RunFrame();
    }
}
BENCHMARK(BM_CityLevelStart)->Apply(TileCounts);

// A frame of play in the built city, the tanker standing at its start: a fixed 300 frames. The
// pavements' walkers are left out (see TiledContent); the traffic, the crossings' people and
// everything else run as in the game.
void BM_CityFrame(benchmark::State& state) {
    const world::Content content = TiledContent(static_cast<int>(state.range(0)), false);
    TiledSession s(content);
    s.rt().LoadNow(kBenchScene);
    for (int i = 0; i < 30; ++i) s.rt().RunFrame();
    double seconds = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        s.rt().RunFrame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["frame_us"] = seconds / static_cast<double>(state.iterations()) * 1e6;
}
BENCHMARK(BM_CityFrame)->ArgName("tiles")->Arg(1)->Arg(9)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
