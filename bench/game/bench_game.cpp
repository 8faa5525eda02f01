// Frame and load costs of the real scenes, headless, each reported against the 33.3 ms a frame
// has at 30 fps. The frame benchmarks measure only RunFrame; set-up is outside the timed loop.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/vehicle.h"
#include "runtime/core/runtime.h"
#include "runtime/scenario/runner.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 30.0;
constexpr int kMenuScene = 1;

// A runtime on a throw-away data folder, launched as a returning player: consent given and the
// tutorial seen, so scenes open straight onto play.
class Session {
  public:
    Session() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hm-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary data folder");
        dir_ = pattern;
        rt_ = std::make_unique<hm::runtime::Runtime>(hm::runtime::RuntimeOptions{dir_, false, true});
        rt_->Launch();
        Do("pref int Consent 1\npref int Tutorial 1");
    }
    ~Session() {
        rt_.reset();
        std::filesystem::remove_all(dir_);
    }
    hm::runtime::Runtime& rt() { return *rt_; }

    // Runs scenario commands against the live game, as a QA script would.
    void Do(const std::string& commands) {
        std::ostringstream out, err;
        if (hm::scenario::RunScriptText(*rt_, commands, "bench", out, err) != hm::scenario::kPassed)
            throw std::runtime_error("bench set-up failed: " + err.str());
    }
    void StartLevel(int level) {
        Do("pref int LeveL " + std::to_string(level) + "\nset ModeSelection.ModeSelected " +
           (level <= 24 ? "1" : "2") + "\nload 2\nframes 1\ncall General.ContinueButton\n");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt_->RunFrame();
    }

  private:
    std::string dir_;
    std::unique_ptr<hm::runtime::Runtime> rt_;
};

// Times `body` per iteration and reports its mean as a share of the 30 fps frame budget; `after`
// runs untimed after each.
template <class Body, class After = void (*)()>
void MeasureAgainstBudget(
    benchmark::State& state, Body&& body, After after = [] {}) {
    double total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        after();
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["ms"] = mean * 1e3;
    state.counters["budget_share"] = mean / kFrameBudgetSeconds;
}

void PeakMemoryCounter(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The frames a driving case measures: a fixed count (ten seconds of play after two of warm-up), so
// that every level times the same stretch of driving and the tanker is still on the ground at its
// end; a harness-chosen count let fast cases drive off the world and time a falling rig.
constexpr int kDrivingFrames = 300;
constexpr float kBelowTheGround = -5;

// One gameplay frame while driving a level: every controller, physics, traffic and the HUD.
void BM_GameplayFrame(benchmark::State& state) {
    Session s;
    s.StartLevel(static_cast<int>(state.range(0)));
    s.rt().input().axes["Vertical"] = 1;
    s.Frames(60);
    const hm::Transform& rig = hm::CarController::FindInScene()->gameObject().transform();
    float lowest = rig.position().y;
    MeasureAgainstBudget(
        state, [&] { s.rt().RunFrame(); }, [&] { lowest = std::min(lowest, rig.position().y); });
    // Both worlds' ground lies at or above y = 0 (the off-road hills rise from it).
    if (lowest < kBelowTheGround) state.SkipWithError("the tanker left the ground");
    state.counters["frames"] = static_cast<double>(state.iterations());
    state.counters["rig_lowest_y"] = lowest;
    PeakMemoryCounter(state);
}
BENCHMARK(BM_GameplayFrame)
    ->Arg(2)
    ->Arg(8)
    ->Arg(25)
    ->Arg(34)
    ->Iterations(kDrivingFrames)
    ->Unit(benchmark::kMicrosecond);

// A gameplay frame with the win sequence running (panel, counting labels, sounds).
void BM_GameplayFrameDuringOutcome(benchmark::State& state) {
    Session s;
    s.StartLevel(3);
    s.Frames(5);
    s.Do("set General._GameComplete true");
    s.Frames(2);
    MeasureAgainstBudget(state, [&] { s.rt().RunFrame(); });
}
BENCHMARK(BM_GameplayFrameDuringOutcome)->Unit(benchmark::kMicrosecond);

// A menu frame: the main panel with its five cash labels refreshed every frame.
void BM_MenuFrame(benchmark::State& state) {
    Session s;
    s.rt().LoadNow(kMenuScene);
    s.Frames(30);
    MeasureAgainstBudget(state, [&] { s.rt().RunFrame(); });
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// Building a scene and running its first frame (scene start of every controller).
void BM_SceneLoad(benchmark::State& state) {
    Session s;
    const int scene = static_cast<int>(state.range(0));
    s.Do("pref int LeveL 1");
    MeasureAgainstBudget(state, [&] {
        s.rt().LoadNow(scene);
        s.rt().RunFrame();
    });
}
BENCHMARK(BM_SceneLoad)->Arg(kMenuScene)->Arg(2)->Unit(benchmark::kMillisecond);

// Cold start: a new runtime launched from scene 0 until the menu shows its first frame (the
// splash's five seconds run as fast as the machine allows).
void BM_ColdStartToMenu(benchmark::State& state) {
    MeasureAgainstBudget(state, [&] {
        Session s;
        for (int i = 0; i < 2000 && s.rt().activeScene()->index != kMenuScene; ++i) s.rt().RunFrame();
        if (s.rt().activeScene()->index != kMenuScene) state.SkipWithError("the menu never opened");
        s.rt().RunFrame();
    });
}
BENCHMARK(BM_ColdStartToMenu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
