// Frame times of the 3D view and HUD of the real game, drawn through the desktop front end as a
// player sees them: the autopilot drives the busiest city level and an off-road level while each
// graphics preset draws. A frame is collecting the scene, drawing it and waiting for the GPU (Mesa's
// llvmpipe under Xvfb in CI); the game's own update runs between frames, outside the timing. The
// warm-up frames before the timed ones are drawn as well, after the scene is prepared as a load
// prepares it; `prepare_ms` says what that cost (the loading picture is up meanwhile),
// `first_second_worst_ms` the slowest of the first 30 frames after it, `warm_up_worst_ms` the
// slowest warm-up frame and `after_load_worst_ms` the slowest of all 450 frames drawn after the
// load (the aim: none above 33 ms at Medium); the `_cpu_ms` figures are the drawing thread's own
// CPU time in the same frames.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/default/bench/render/bench_render
// HM_RENDER_SHOTS=DIR also saves the last frame of each run there as PNG; HM_RENDER_UNPREPARED=1
// leaves the preparing to the first frame, as it was before loads prepared.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "frontend/desktop/scene_draw.h"
#include "frontend/desktop/scene_frame.h"
#include "frontend/desktop/vehicle_effects.h"
#include "frontend/gl/renderer3d.h"
#include "frontend/gl/screenshot.h"
#include "frontend/gl/ui_renderer.h"
#include "frontend/sdl/window.h"
#include "runtime/core/runtime.h"
#include "runtime/scenario/runner.h"

namespace {

namespace fe = hm::frontend;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kCityLevel = 8, kOffRoadLevel = 26;
constexpr int kWarmUpFrames = 150;
constexpr int kFirstSecondFrames = 30;        // the frames right after a load, where first uses would show
constexpr int kStartupPresets[] = {0, 2, 5};  // what the start-up's Low, Medium and High buttons set

// One window and its renderers for the whole run.
struct Display {
    std::unique_ptr<fe::Window> window;
    std::unique_ptr<fe::Renderer3D> renderer;
    std::unique_ptr<fe::UiRenderer> ui;
    std::string error;

    static Display& Get() {
        static Display d = Open();
        return d;
    }
    static Display Open() {
        Display d;
        if (!fe::DisplayAvailable()) {
            d.error = "no display (run under xvfb-run)";
            return d;
        }
        fe::WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.hidden = true;
        o.vsync = false;
        d.window = fe::Window::Create(o, &d.error);
        if (!d.window) return d;
        d.renderer = std::make_unique<fe::Renderer3D>();
        d.ui = std::make_unique<fe::UiRenderer>();
        if (!d.renderer->Init(&d.error) || !d.ui->Init(&d.error)) d.window.reset();
        return d;
    }
};

// The game on a throw-away data folder, as a returning player, driving `level` by autopilot.
class Game {
  public:
    explicit Game(int level, int qualityPreset) {
        std::string pattern = (std::filesystem::temp_directory_path() / "hm-render-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary data folder");
        dir_ = pattern;
        rt_ = std::make_unique<hm::runtime::Runtime>(hm::runtime::RuntimeOptions{dir_, false, true});
        rt_->Launch();
        // The autopilot accepts the objective and starts the engine itself (a level starts with the
        // engine off). The frames are drawn once the rig is on its way again after the first 16
        // seconds, in which level 8's rig waits at a gate: the view then moves down the streets.
        Do("pref int Consent 1\npref int Tutorial 1\npref int LeveL " + std::to_string(level) +
           "\nset ModeSelection.ModeSelected " + (level <= 24 ? "1" : "2") +
           "\nload 2\nframes 1\nautopilot on " + std::to_string(level) +
           "\nseconds 16\nuntil CarController.speedKmh > 15 max 1800\nset quality.level " +
           std::to_string(qualityPreset) + "\n");
    }
    ~Game() {
        rt_.reset();
        std::filesystem::remove_all(dir_);
    }
    hm::runtime::Runtime& rt() { return *rt_; }

  private:
    void Do(const std::string& commands) {
        std::ostringstream out, err;
        if (hm::scenario::RunScriptText(*rt_, commands, "bench", out, err) != hm::scenario::kPassed)
            throw std::runtime_error("bench set-up failed: " + err.str());
    }
    std::string dir_;
    std::unique_ptr<hm::runtime::Runtime> rt_;
};

// This thread's CPU time in ms: what the drawing thread itself spent (building a draw state's code
// at its first use shows here), which other jobs on the machine move far less than the wall clock.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void BM_Frame(benchmark::State& state, int level, int preset) {
    Display& d = Display::Get();
    if (!d.window) return state.SkipWithError(d.error.c_str());
    int qualityPreset = kStartupPresets[preset];
    fe::VehicleEffects effects;  // the rig's smoke, dust and marks, drawn as the window draws them
    Game game(level, qualityPreset);
    game.rt().AddFrameHook([&] { effects.Update(static_cast<fe::QualityPreset>(preset)); });
    fe::SceneDrawer drawer(*d.renderer, *d.ui);
    // As the window does after a load: the scene's models, terrain and shader variants are built
    // before its first frame is drawn. The warm-up frames are drawn and the worst of them kept: no
    // frame after a load should be slower than the rest by much.
    auto prepareStart = std::chrono::steady_clock::now();
    if (!std::getenv("HM_RENDER_UNPREPARED"))
        drawer.Prepare(fe::CollectScene(game.rt(), fe::UiSpace::ForWindow(kWidth, kHeight)),
                       fe::SceneModels(game.rt()));
    glFinish();
    state.counters["prepare_ms"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - prepareStart).count() * 1e3;
    double worstWarmUp = 0, worstFirstSecond = 0, worstFirstSecondCpu = 0, worstCpu = 0;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        drawer.Draw(fe::CollectScene(game.rt(), fe::UiSpace::ForWindow(kWidth, kHeight)),
                    &effects.particles());
        glFinish();
        const double frameMs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e3;
        worstWarmUp = std::max(worstWarmUp, frameMs);
        const double cpuMs = ThreadCpuMs() - cpuStart;
        worstCpu = std::max(worstCpu, cpuMs);
        if (i < kFirstSecondFrames) {
            worstFirstSecond = std::max(worstFirstSecond, frameMs);
            worstFirstSecondCpu = std::max(worstFirstSecondCpu, cpuMs);
        }
        d.window->SwapBuffers();
        game.rt().RunFrame();
    }
    state.counters["warm_up_worst_ms"] = worstWarmUp;
    state.counters["first_second_worst_ms"] = worstFirstSecond;
    std::vector<double> ms, cpu;
    fe::DrawStats stats;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        fe::SceneFrame frame = fe::CollectScene(game.rt(), fe::UiSpace::ForWindow(kWidth, kHeight));
        drawer.Draw(frame, &effects.particles());
        glFinish();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1e3);
        cpu.push_back(ThreadCpuMs() - cpuStart);
        stats = d.renderer->LastFrameStats();
        d.window->SwapBuffers();
        game.rt().RunFrame();
    }
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["after_load_worst_ms"] = std::max(worstWarmUp, Percentile(ms, 1.0));
    state.counters["median_cpu_ms"] = Percentile(cpu, 0.5);
    state.counters["first_second_worst_cpu_ms"] = worstFirstSecondCpu;
    state.counters["after_load_worst_cpu_ms"] = std::max(worstCpu, Percentile(cpu, 1.0));
    state.counters["draws"] = stats.draws;
    state.counters["culled"] = stats.culled;
    state.counters["batches"] = stats.batches + stats.shadowBatches;
    state.counters["triangles"] = stats.triangles;
    state.counters["particles"] = effects.particles().Living();
    if (const char* dir = std::getenv("HM_RENDER_SHOTS")) {
        fe::SceneFrame frame = fe::CollectScene(game.rt(), fe::UiSpace::ForWindow(kWidth, kHeight));
        drawer.Draw(frame, &effects.particles());
        std::string path = std::string(dir) + "/level" + std::to_string(level) + "_" +
                           std::string(fe::PresetName(static_cast<fe::QualityPreset>(preset))) + ".png";
        std::string error;
        if (!fe::WritePng(path, fe::ReadFramebuffer(kWidth, kHeight), &error))
            state.SkipWithError(error.c_str());
    }
}

void Register() {
    for (int level : {kCityLevel, kOffRoadLevel}) {
        for (int preset = 0; preset < 3; ++preset) {
            std::string name = std::string(level <= 24 ? "City" : "OffRoad") + "/" +
                               std::string(fe::PresetName(static_cast<fe::QualityPreset>(preset)));
            benchmark::RegisterBenchmark(name.c_str(), BM_Frame, level, preset)
                ->UseManualTime()
                ->Iterations(300)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
