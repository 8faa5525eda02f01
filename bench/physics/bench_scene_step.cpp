// One frame of 0.02 s (exactly one fixed step) of a city scene on the runtime: the tanker driving with
// its trailer hitched, 30 traffic cars on a ring road with look-ahead and give-way, 20 pedestrians
// with trigger volumes, two goal zones; reported as a share of the 33.3 ms frame budget.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "builders/tankers/tanker_catalogue.h"
#include "platform/physics.h"
#include "platform/traffic.h"
#include "platform/vehicle.h"
#include "runtime/core/runtime.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 30.0;
constexpr int kSceneIndex = 240;

hm::GameObject* Solid(const std::string& name, hm::Vec3 at, hm::Vec3 size, bool trigger = false) {
    auto* o = hm::GameObject::Create(name);
    o->transform().localPosition = at;
    auto* c = o->AddComponent<hm::BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return o;
}

void BuildCity() {
    Solid("Ground", {0, -0.5f, 0}, {1000, 1, 1000});
    auto* tanker = Solid("Tanker", {0, 0, -150}, {2.5f, 3, 7});
    tanker->SetTag("Player");
    tanker->AddComponent<hm::Rigidbody>()->mass = 8000;
    tanker->AddComponent<hm::CarController>()->rig = tankers::GameCatalogue().tankers[0].rig;
    hm::GameObject::Create("Trailer")->AddComponent<hm::TruckTrailer>()->rig =
        tankers::GameCatalogue().trailer.rig;
    std::vector<hm::Vec3> ring;
    for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) * 6.2832f / 24.0f;
        ring.push_back({100 * std::cos(a), 0, 100 * std::sin(a)});
    }
    for (int i = 0; i < 30; ++i) {
        const float a = static_cast<float>(i) * 6.2832f / 30.0f;
        auto* car = Solid("Traffic" + std::to_string(i), {100 * std::cos(a), 0.8f, 100 * std::sin(a)},
                          {1.8f, 1.4f, 4.4f});
        car->SetTag("Car");
        car->transform().localRotation = hm::Quat::Euler(0, -a * hm::kRadToDeg, 0);
        car->AddComponent<hm::Rigidbody>()->mass = 1200;
        auto* traffic = car->AddComponent<hm::TrafficCar>();
        traffic->lane = ring;
        traffic->nextPoint = static_cast<size_t>(i * 24 / 30 + 1) % ring.size();
    }
    for (int i = 0; i < 20; ++i) {
        auto* walker = hm::GameObject::Create("Walker" + std::to_string(i));
        const hm::Vec3 at{-40.0f + 4.0f * static_cast<float>(i), 0, 20};
        walker->transform().localPosition = at;
        auto* capsule = walker->AddComponent<hm::CapsuleCollider>();
        capsule->isTrigger = true;
        capsule->center = {0, 0.9f, 0};
        walker->AddComponent<hm::Pedestrian>()->path = {at, at + hm::Vec3{0, 0, 8}};
    }
    Solid("FuelZone", {0, 2, 60}, {10, 4, 16}, true);
    Solid("ParkingZone", {60, 2, -60}, {10, 4, 16}, true);
}

void BM_SceneFixedStep(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("hm-bench-scene-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        hm::runtime::Runtime rt({dir.string(), false, true});
        hm::runtime::RegisterScene(kSceneIndex, "bench-city", BuildCity);
        rt.LoadNow(kSceneIndex);
        rt.input().axes["Vertical"] = 0.6f;
        rt.input().axes["Horizontal"] = 0.15f;
        for (int i = 0; i < 50; ++i) rt.RunFrame(0.02);
        double seconds = 0;
        for (auto _ : state) {
            const auto begin = std::chrono::steady_clock::now();
            rt.RunFrame(0.02);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        }
        const double perStep = seconds / static_cast<double>(state.iterations());
        state.counters["step_us"] = perStep * 1e6;
        state.counters["frame_budget_pct"] = perStep / kFrameBudgetSeconds * 100.0;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SceneFixedStep)->Unit(benchmark::kMicrosecond);

// A busy town: six ring roads 100 to 250 m across with traffic by density (the pool puts `cars` of
// them on the rings, about 20 m apart at 300), `walkers` pedestrians crossing back and forth, the
// tanker driving among them.
// The town without its traffic: ground, the tanker, `walkers` pedestrians crossing back and forth.
void BuildTownStreets(int walkers) {
    Solid("Ground", {0, -0.5f, 0}, {1000, 1, 1000});
    auto* tanker = Solid("Tanker", {0, 0, -175}, {2.5f, 3, 7});
    tanker->SetTag("Player");
    tanker->AddComponent<hm::Rigidbody>()->mass = 8000;
    tanker->AddComponent<hm::CarController>()->rig = tankers::GameCatalogue().tankers[0].rig;
    hm::GameObject::Create("Trailer")->AddComponent<hm::TruckTrailer>()->rig =
        tankers::GameCatalogue().trailer.rig;
    for (int i = 0; i < walkers; ++i) {
        auto* walker = hm::GameObject::Create("Walker" + std::to_string(i));
        const float a = static_cast<float>(i) * 6.2832f / static_cast<float>(walkers);
        const hm::Vec3 at{112 * std::cos(a), 0, 112 * std::sin(a)};
        walker->transform().localPosition = at;
        auto* capsule = walker->AddComponent<hm::CapsuleCollider>();
        capsule->isTrigger = true;
        capsule->center = {0, 0.9f, 0};
        walker->AddComponent<hm::Pedestrian>()->path = {at, at * 1.1f};
    }
}

void BuildTown(int cars, int walkers) {
    BuildTownStreets(walkers);
    auto* pool = hm::GameObject::Create("TrafficPool")->AddComponent<hm::TrafficPool>();
    pool->radius = 2000;  // every ring is in the surroundings: the pool keeps all the cars driving
    float total = 0;
    for (int r = 0; r < 6; ++r) {
        const float radius = 100.0f + 30.0f * static_cast<float>(r);
        hm::TrafficPool::Lane lane;
        for (int i = 0; i < 48; ++i) {
            const float a = static_cast<float>(i) * 6.2832f / 48.0f;
            lane.points.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
        }
        pool->lanes.push_back(lane);
        total += 6.2832f * radius;
    }
    for (auto& lane : pool->lanes) lane.density = static_cast<float>(cars) * 1000.0f / total;
    for (int i = 0; i < cars; ++i) {
        auto* car = Solid("Traffic" + std::to_string(i), {}, {1.8f, 1.4f, 4.4f});
        car->SetTag("Car");
        car->AddComponent<hm::Rigidbody>()->mass = 1200;
        pool->cars.push_back(car->AddComponent<hm::TrafficCar>());
        car->SetActive(false);
    }
}

// The same town with its cars placed straight on the rings and every one a rigid body all the time:
// the traffic of a world file that gives cars per loop. This one also runs on code that has no pool.
void BuildTownAllBodies(int cars, int walkers) {
    BuildTownStreets(walkers);
    float total = 0;
    for (int r = 0; r < 6; ++r) total += 100.0f + 30.0f * static_cast<float>(r);
    int placed = 0;
    for (int r = 0; r < 6; ++r) {
        const float radius = 100.0f + 30.0f * static_cast<float>(r);
        std::vector<hm::Vec3> ring;
        for (int i = 0; i < 48; ++i) {
            const float a = static_cast<float>(i) * 6.2832f / 48.0f;
            ring.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
        }
        const int here = r == 5 ? cars - placed : static_cast<int>(static_cast<float>(cars) * radius / total);
        for (int i = 0; i < here; ++i, ++placed) {
            const float a = static_cast<float>(i) * 6.2832f / static_cast<float>(here);
            auto* car = Solid("Traffic" + std::to_string(placed),
                              {radius * std::cos(a), 0.8f, radius * std::sin(a)}, {1.8f, 1.4f, 4.4f});
            car->SetTag("Car");
            car->transform().localRotation = hm::Quat::Euler(0, -a * hm::kRadToDeg, 0);
            car->AddComponent<hm::Rigidbody>()->mass = 1200;
            auto* traffic = car->AddComponent<hm::TrafficCar>();
            traffic->lane = ring;
            traffic->nextPoint = static_cast<size_t>(i * 48 / here + 1) % 48;
        }
    }
}

// The frames every town case measures: a fixed count, so that fast and slow cases time the same
// stretch of driving, short enough that the tanker is still on the ground at its end.
constexpr int kTownFrames = 300;

void MeasureTown(benchmark::State& state, int cars, std::function<void()> build) {
    const auto dir = std::filesystem::temp_directory_path() / ("hm-bench-town-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        hm::runtime::Runtime rt({dir.string(), false, true});
        static int index = kSceneIndex;
        hm::runtime::RegisterScene(++index, "bench-town", std::move(build));
        rt.LoadNow(index);
        rt.input().axes["Vertical"] = 0.6f;
        for (int i = 0; i < 150; ++i) rt.RunFrame();
        const hm::Transform& rig = hm::CarController::FindInScene()->gameObject().transform();
        float lowest = rig.position().y;
        double seconds = 0;
        for (auto _ : state) {
            const auto begin = std::chrono::steady_clock::now();
            rt.RunFrame();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            lowest = std::min(lowest, rig.position().y);
        }
        // A rig that drove off the ground falls alone, and its frames would time nothing but that.
        if (lowest < -5) state.SkipWithError("the tanker left the ground");  // the ground's top is y = 0
        state.counters["frames"] = static_cast<double>(state.iterations());
        state.counters["rig_lowest_y"] = lowest;
        const double perFrame = seconds / static_cast<double>(state.iterations());
        state.counters["frame_us"] = perFrame * 1e6;
        state.counters["frame_budget_pct"] = perFrame / kFrameBudgetSeconds * 100.0;
        state.counters["us_per_car"] = perFrame * 1e6 / cars;
        state.counters["driving"] = static_cast<double>(hm::TrafficCar::Driving().size());
    }
    std::filesystem::remove_all(dir);
}

// The traffic table's sizes: 30, 100 and 300 cars with 20 pedestrians, and 300 cars with 200; each
// case times the same 300 frames after 150 of warm-up, the tanker on the ground all along.
void TownSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"cars", "walkers"})
        ->Iterations(kTownFrames)
        ->Args({30, 20})
        ->Args({100, 20})
        ->Args({300, 20})
        ->Args({300, 200})
        ->Unit(benchmark::kMicrosecond);
}

void BM_TrafficScalingAllBodies(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0)), walkers = static_cast<int>(state.range(1));
    MeasureTown(state, cars, [cars, walkers] { BuildTownAllBodies(cars, walkers); });
}
BENCHMARK(BM_TrafficScalingAllBodies)->Apply(TownSizes);

// What traffic costs a 30 fps frame (one or two physics steps) as it grows, in the town above;
// "us_per_car" divides the whole frame by the cars.
void BM_TrafficScaling(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0)), walkers = static_cast<int>(state.range(1));
    MeasureTown(state, cars, [cars, walkers] { BuildTown(cars, walkers); });
}
BENCHMARK(BM_TrafficScaling)->Apply(TownSizes);

}  // namespace

BENCHMARK_MAIN();
