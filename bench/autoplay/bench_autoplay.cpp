// The autopilot plays a fresh install through all 34 levels headless.
//
// BM_AutoplayAllLevels: how many times faster than real time the whole playthrough runs in this
// process (counter "x_real_time").
// BM_AutoplayFrameTimes: the same playthrough with every frame timed on its own (the launch with
// its content check counts as frame 0): median, 99th percentile and the heaviest frame, with the
// frame number, scene and level where it happened. The autopilot's own looking and pressing are
// left out; the frame is what a player waits for.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "tools/autopilot/autopilot.h"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path FreshDataDir(const char* what) {
    const auto dir = std::filesystem::temp_directory_path() /
                     (std::string("hm-bench-") + what + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

void BM_AutoplayAllLevels(benchmark::State& state) {
    const auto dir = FreshDataDir("autoplay");
    double played = 0, wall = 0;
    int won = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        hm::runtime::Runtime rt({dir.string(), false, true});
        std::ostringstream lines;
        const auto start = Clock::now();
        won = hm::autopilot::PlayThrough(rt, lines);
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        played += rt.time().unscaledTime;
    }
    std::filesystem::remove_all(dir);
    state.counters["levels_won"] = won;
    state.counters["played_s"] = played;
    state.counters["x_real_time"] = wall > 0 ? played / wall : 0;
}
BENCHMARK(BM_AutoplayAllLevels)->Iterations(1)->Unit(benchmark::kSecond);

struct FrameTime {
    double ms;
    long long frame;
    int scene;
    int level;
};

void BM_AutoplayFrameTimes(benchmark::State& state) {
    const auto dir = FreshDataDir("frames");
    std::vector<FrameTime> frames;
    int won = 0;
    for (auto _ : state) {
        frames.clear();
        hm::runtime::Runtime rt({dir.string(), false, true});
        hm::autopilot::Autopilot pilot(rt);
        pilot.onResult = [&](const hm::autopilot::LevelResult& r) { won += r.won ? 1 : 0; };
        auto timed = [&](auto&& body) {
            const auto start = Clock::now();
            body();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            frames.push_back(
                {ms, rt.time().frameCount, rt.activeScene() ? rt.activeScene()->index : -1, pilot.level});
        };
        timed([&] { rt.Launch(); });
        for (long long f = 0; f < 34LL * 12000 && !pilot.finished(); ++f) {
            pilot.Step();
            timed([&] { rt.RunFrame(); });
        }
        rt.QuitApp();
    }
    std::filesystem::remove_all(dir);
    std::vector<double> ms;
    for (const FrameTime& f : frames) ms.push_back(f.ms);
    std::sort(ms.begin(), ms.end());
    auto quantile = [&](double q) {
        return ms.empty() ? 0 : ms[static_cast<size_t>(q * static_cast<double>(ms.size() - 1))];
    };
    const auto worst = std::max_element(frames.begin(), frames.end(),
                                        [](const FrameTime& a, const FrameTime& b) { return a.ms < b.ms; });
    state.counters["levels_won"] = won;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = quantile(0.5);
    state.counters["p99_ms"] = quantile(0.99);
    state.counters["p999_ms"] = quantile(0.999);
    if (worst != frames.end()) {
        state.counters["max_ms"] = worst->ms;
        state.counters["max_frame"] = static_cast<double>(worst->frame);
        state.counters["max_scene"] = worst->scene;
        state.counters["max_level"] = worst->level;
    }
    // The heaviest frames, for finding what made them so.
    std::vector<FrameTime> heavy = frames;
    std::partial_sort(heavy.begin(), heavy.begin() + std::min<std::ptrdiff_t>(5, std::ssize(heavy)),
                      heavy.end(), [](const FrameTime& a, const FrameTime& b) { return a.ms > b.ms; });
    for (size_t i = 0; i < std::min<size_t>(5, heavy.size()); ++i)
        std::fprintf(stderr, "heavy frame %lld: %.2f ms (scene %d, level %d)\n", heavy[i].frame, heavy[i].ms,
                     heavy[i].scene, heavy[i].level);
}
BENCHMARK(BM_AutoplayFrameTimes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
