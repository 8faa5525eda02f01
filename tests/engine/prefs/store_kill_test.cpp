// Kills a writing process at random moments: the store it leaves must always load as one whole
// generation of values, never older than the last generation whose Flush returned.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/store.h"
#include "store_test_files.h"

namespace hm::engine {
namespace {

constexpr int kIntKeys = 16;

std::string IntKey(int k) {
    return "key " + std::to_string(k) + (k % 4 == 0 ? "\nwith a newline" : "");
}

// The file grows and shrinks between generations, so kills land at many different offsets.
std::string Filler(int generation) {
    return std::string(static_cast<std::size_t>(generation * 37 % 900), 'x');
}

void WriteGeneration(PrefStore& store, int generation) {
    for (int k = 0; k < kIntKeys; ++k) store.SetInt(IntKey(k), generation * 100 + k);
    store.SetFloat("VOLUME", static_cast<float>(generation) * 0.25f);
    store.SetString("filler", Filler(generation));
    store.SetString("note", "generation " + std::to_string(generation));
    store.SetInt("generation", generation);
}

// The generation every key agrees on, or nothing when the keys mix generations or are missing.
std::optional<int> WholeGeneration(const PrefStore& store) {
    if (store.Values().empty()) return 0;
    const int generation = store.GetInt("generation");
    if (store.Values().size() != kIntKeys + 4) return std::nullopt;
    for (int k = 0; k < kIntKeys; ++k) {
        if (store.GetInt(IntKey(k)) != generation * 100 + k) return std::nullopt;
    }
    if (store.GetFloat("VOLUME") != static_cast<float>(generation) * 0.25f) return std::nullopt;
    if (store.GetString("filler") != Filler(generation)) return std::nullopt;
    if (store.GetString("note") != "generation " + std::to_string(generation)) return std::nullopt;
    return generation;
}

// Runs in the child until killed. Every third generation goes out through the background writer
// (not reported, so a kill may lose it); the others through Flush, reported once it returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& folder, int reportFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    PrefStore store(folder, [](std::string_view) { ::_exit(2); });
    store.Load();
    int generation = store.GetInt("generation");
    double now = 0.0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < giveUp) {
        WriteGeneration(store, ++generation);
        if (generation % 3 == 0) {
            store.Tick(now += 1.0);
            continue;
        }
        if (!store.Flush()) ::_exit(3);
        if (::write(reportFd, &generation, sizeof generation) != sizeof generation) ::_exit(4);
    }
    ::_exit(5);
}

// The last generation the child reported in `readFd`, or 0 when it reported none before closing.
int LastReported(int readFd) {
    int last = 0;
    int value = 0;
    while (::read(readFd, &value, sizeof value) == sizeof value) last = value;
    return last;
}

TEST(StoreKill, AKilledWriterAlwaysLeavesAWholeFlushedGeneration) {
    testing::TempFolder folder;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicros(0, 2000);

    int flushedAtLeast = 0;
    int loadedBefore = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int iteration = 0;
    for (; iteration < 200 && std::chrono::steady_clock::now() < deadline; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            WriteUntilKilled(folder.path(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Wait for the writer's first flush, so every round makes progress, then kill it somewhere
        // in the writes that follow.
        int firstFlushed = 0;
        const bool started = ::read(pipeFds[0], &firstFlushed, sizeof firstFlushed) == sizeof firstFlushed;
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started && WIFSIGNALED(status))
            << "the writer stopped by itself with code " << WEXITSTATUS(status);
        const int flushed = std::max(firstFlushed, LastReported(pipeFds[0]));
        ::close(pipeFds[0]);
        ASSERT_GT(flushed, flushedAtLeast) << "the writer made no progress";
        flushedAtLeast = flushed;

        std::vector<std::string> errors;
        PrefStore check(folder.path(), [&](std::string_view line) { errors.emplace_back(line); });
        check.Load();
        ASSERT_TRUE(errors.empty()) << errors[0];
        const std::optional<int> generation = WholeGeneration(check);
        ASSERT_TRUE(generation.has_value()) << "a mix of generations";
        ASSERT_GE(*generation, flushedAtLeast) << "a flushed generation was lost";
        ASSERT_GE(*generation, loadedBefore) << "the store went back in time";
        loadedBefore = *generation;
    }
    EXPECT_GE(iteration, 20) << "too few kills to mean anything";
}

}  // namespace
}  // namespace hm::engine
