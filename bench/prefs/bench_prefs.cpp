// What the store costs the frame loop, and what it saves against a store that writes its file on
// every set. The game's hot pattern: during gameplay "VOLUME" and "MUSIC" are written every frame,
// and the menu reads "CASH" for each of its five cash labels every frame.
//
// The files go to a fresh folder under $TMPDIR (else /tmp): point TMPDIR at the disk to measure.
// The closing line gives the naive store's cost per frame over ours, both measured in this run.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "runtime/prefs/store.h"
#include "runtime/prefs/store_files.h"
#include "runtime/prefs/store_format.h"

namespace hm::runtime {
namespace {

const std::filesystem::path& BenchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "hm-prefs-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        return std::filesystem::path(pattern);
    }();
    return folder;
}

std::filesystem::path FreshFolder(const char* name) {
    const std::filesystem::path folder = BenchFolder() / name;
    std::filesystem::remove_all(folder);
    return folder;
}

// Roughly what a player's store holds after a few weeks: every level key, the tankers, settings.
template <typename Store>
void FillLikeAPlayer(Store& store) {
    for (int level = 1; level <= 34; ++level) {
        store.SetInt((level < 10 ? "LEVEL0" : "LEVEL") + std::to_string(level), 1);
    }
    for (int tanker = 0; tanker < 5; ++tanker) {
        store.SetInt("TANKER" + std::to_string(tanker) + "PAINT", tanker);
        store.SetInt("Tanker " + std::to_string(tanker), 1);
    }
    store.SetInt("LeveL", 34);
    store.SetInt("CASH", 125000);
    store.SetInt("Control", 1);
    store.SetInt("Consent", 1);
    store.SetInt("BONUSDAY", 12);
    store.SetString("PlayDate", "12/23/2026 18:00:00");
    store.SetString("npa", "");
}

// Stores at once in the same durable way, so every set costs a whole file write.
class NaiveStore {
  public:
    explicit NaiveStore(const std::filesystem::path& folder) : paths_(StorePaths::In(folder)) {}

    int GetInt(std::string_view key) const {
        auto it = values_.find(key);
        const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
        return value ? *value : 0;
    }
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

  private:
    void Set(std::string_view key, PrefValue value) {
        values_.insert_or_assign(std::string(key), std::move(value));
        std::string error;
        if (!WriteStoreDurably(paths_, SerializeStore(values_), error)) throw std::runtime_error(error);
    }

    StorePaths paths_;
    PrefValues values_;
};

// One frame of the hot pattern. The sliders move every frame, so each set is a real change.
template <typename Store>
void GameFrame(Store& store, int frame) {
    const float slider = static_cast<float>(frame % 101) / 100.0f;
    store.SetFloat("VOLUME", slider);
    store.SetFloat("MUSIC", 1.0f - slider);
    int cash = 0;
    for (int label = 0; label < 5; ++label) cash += store.GetInt("CASH");
    benchmark::DoNotOptimize(cash);
}

void BM_StoreGetInt(benchmark::State& state) {
    PrefStore store;
    FillLikeAPlayer(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("CASH"));
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreSetFloatChanged(benchmark::State& state) {
    PrefStore store;
    FillLikeAPlayer(store);
    float value = 0.0f;
    for (auto _ : state) store.SetFloat("VOLUME", value += 1.0f);
}
BENCHMARK(BM_StoreSetFloatChanged);

void BM_StoreSetFloatUnchanged(benchmark::State& state) {
    PrefStore store;
    FillLikeAPlayer(store);
    for (auto _ : state) store.SetFloat("VOLUME", 0.5f);
}
BENCHMARK(BM_StoreSetFloatUnchanged);

// The whole frame on the store the game uses, with its once-a-second write-behind at 30 frames a
// second of game clock: the frame pays for the snapshot, the worker thread for the disk.
void BM_FrameWriteBehindStore(benchmark::State& state) {
    std::string failure;
    PrefStore store(FreshFolder("write-behind"), [&](std::string_view line) { failure = line; });
    FillLikeAPlayer(store);
    store.Flush();
    int frame = 0;
    double now = 0.0;
    for (auto _ : state) {
        GameFrame(store, ++frame);
        store.Tick(now += 1.0 / 30.0);
    }
    if (!store.Flush() || !failure.empty()) state.SkipWithError(failure.c_str());
}
BENCHMARK(BM_FrameWriteBehindStore);

void BM_FrameNaiveStore(benchmark::State& state) {
    NaiveStore store(FreshFolder("naive"));
    FillLikeAPlayer(store);
    int frame = 0;
    for (auto _ : state) GameFrame(store, ++frame);
}
BENCHMARK(BM_FrameNaiveStore)->Unit(benchmark::kMicrosecond);

// Shows the usual table and keeps each benchmark's time per iteration for the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
                secondsPerIteration_[run.run_name.function_name] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio() const {
        auto ours = secondsPerIteration_.find("BM_FrameWriteBehindStore");
        auto naive = secondsPerIteration_.find("BM_FrameNaiveStore");
        if (ours == secondsPerIteration_.end() || naive == secondsPerIteration_.end()) return;
        std::printf(
            "frame cost: write-behind store %.1f ns, naive store %.1f us: the naive store is %.0fx slower\n",
            ours->second * 1e9, naive->second * 1e6, naive->second / ours->second);
    }

  private:
    std::map<std::string, double> secondsPerIteration_;
};

}  // namespace
}  // namespace hm::runtime

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("store folder", hm::runtime::BenchFolder().string());
    hm::runtime::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(hm::runtime::BenchFolder(), ignored);
    return 0;
}
