// How many times faster than real time the headless game plays itself through all 34 levels with
// the autopilot (counter "x_real_time"; the aim is 200 or more in an optimised build).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "tools/autopilot/autopilot.h"

namespace {

void BM_AutoplayAllLevels(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("hm-bench-autoplay-" + std::to_string(getpid()));
    double played = 0, wall = 0;
    int won = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        hm::engine::Runtime rt({dir.string(), false, true});
        std::ostringstream lines;
        const auto start = std::chrono::steady_clock::now();
        won = hm::autopilot::PlayThrough(rt, lines);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        played += rt.unscaledTime;
    }
    std::filesystem::remove_all(dir);
    state.counters["levels_won"] = won;
    state.counters["played_s"] = played;
    state.counters["x_real_time"] = wall > 0 ? played / wall : 0;
}
BENCHMARK(BM_AutoplayAllLevels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
