// Kills a writing process at random moments, on a fast disk and on a slow one whose every rename,
// link, removal and fsync waits a while first (so kills land between any two steps of a save): the
// store it leaves must always load without a word, as one whole generation of values, never older
// than the last generation whose Flush returned.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "runtime/prefs/store.h"
#include "slow_disk.h"
#include "store_test_files.h"

namespace hm::runtime {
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

struct Disk {
    int kills;             // at most this many rounds...
    double seconds;        // ...within this time...
    int leastKills;        // ...but never fewer than this many, however slow a loaded machine is
    int killWindowMicros;  // the kill comes this long after the first flush at most
    int slowMicros;        // 0: a fast disk; else the longest wait before each disk call
};

// How many rounds the kill test runs on the slow disk: a short run by default, more for the long one.
int SlowDiskKills() {
    const char* given = std::getenv("HM_STORE_KILLS");
    return given && std::atoi(given) > 0 ? std::atoi(given) : 50;
}

class StoreKill : public ::testing::Test {
  protected:
    StoreKill() {
        void* shared = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (shared == MAP_FAILED) throw std::runtime_error("mmap failed");
        step_ = new (shared) std::atomic<int>(0);
    }
    ~StoreKill() override { ::munmap(step_, sizeof(std::atomic<int>)); }

    // Kills a writer over and over on `disk`; returns how many kills landed in each disk call.
    std::array<int, static_cast<int>(testing::DiskStep::kCount)> KillOver(const Disk& disk);

    testing::TempFolder folder_;
    std::atomic<int>* step_ = nullptr;  // the disk call the writer is in, shared with it
    int rounds_ = 0;
    int newerThanFlushed_ = 0;  // relaunches that found a write-behind or an unfinished save
};

std::array<int, static_cast<int>(testing::DiskStep::kCount)> StoreKill::KillOver(const Disk& disk) {
    std::array<int, static_cast<int>(testing::DiskStep::kCount)> landedIn{};
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicros(0, disk.killWindowMicros);

    int flushedAtLeast = 0;
    int loadedBefore = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(disk.seconds);
    for (rounds_ = 0;
         rounds_ < disk.kills && (rounds_ < disk.leastKills || std::chrono::steady_clock::now() < deadline);
         ++rounds_) {
        SCOPED_TRACE("round " + std::to_string(rounds_));
        int pipeFds[2];
        EXPECT_EQ(::pipe(pipeFds), 0);
        step_->store(0);
        const pid_t child = ::fork();
        EXPECT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            if (disk.slowMicros > 0) testing::SlowDiskOn(disk.slowMicros, step_, seed + rounds_);
            WriteUntilKilled(folder_.path(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Wait for the writer's first flush, so every round makes progress, then kill it somewhere
        // in the writes that follow.
        int firstFlushed = 0;
        const bool started = ::read(pipeFds[0], &firstFlushed, sizeof firstFlushed) == sizeof firstFlushed;
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        ++landedIn[static_cast<std::size_t>(step_->load())];
        if (!started || !WIFSIGNALED(status)) {
            ADD_FAILURE() << "the writer stopped by itself with code " << WEXITSTATUS(status);
            return landedIn;
        }
        const int flushed = std::max(firstFlushed, LastReported(pipeFds[0]));
        ::close(pipeFds[0]);
        if (flushed <= flushedAtLeast) {
            ADD_FAILURE() << "the writer made no progress";
            return landedIn;
        }
        flushedAtLeast = flushed;

        std::vector<std::string> errors;
        PrefStore check(folder_.path(), [&](std::string_view line) { errors.emplace_back(line); });
        check.Load();
        const std::optional<int> generation = WholeGeneration(check);
        if (!errors.empty() || !generation || *generation < flushedAtLeast || *generation < loadedBefore) {
            ADD_FAILURE() << (!errors.empty() ? "a relaunch said: " + errors[0]
                              : !generation   ? std::string("a mix of generations")
                              : *generation < flushedAtLeast
                                  ? "a flushed generation was lost: found " + std::to_string(*generation) +
                                        ", flushed " + std::to_string(flushedAtLeast)
                                  : std::string("the store went back in time"))
                          << " (killed in "
                          << testing::DiskStepName(static_cast<testing::DiskStep>(step_->load())) << ")";
            return landedIn;
        }
        newerThanFlushed_ += *generation > flushedAtLeast;
        loadedBefore = *generation;
    }
    return landedIn;
}

TEST_F(StoreKill, AKilledWriterAlwaysLeavesAWholeFlushedGeneration) {
    KillOver(Disk{200, 3.0, 20, 2000, 0});
    EXPECT_GE(rounds_, 20) << "too few kills to mean anything";
}

// The windows between a save's steps are wide here: a kill lands inside a disk call nearly every
// time, between the backup and the rename that commits the new file too.
TEST_F(StoreKill, OnASlowDiskNoKillLosesASave) {
    const int kills = SlowDiskKills();
    const auto landedIn = KillOver(Disk{kills, kills * 1.0, kills, 150000, 20000});
    EXPECT_EQ(rounds_, kills);
    int inDiskCalls = 0;
    std::string where;
    for (int s = 1; s < static_cast<int>(testing::DiskStep::kCount); ++s) {
        inDiskCalls += landedIn[static_cast<std::size_t>(s)];
        where += std::string(where.empty() ? "" : ", ") +
                 testing::DiskStepName(static_cast<testing::DiskStep>(s)) + " " +
                 std::to_string(landedIn[static_cast<std::size_t>(s)]);
    }
    std::cout << rounds_ << " kills on a slow disk: " << where << ", elsewhere " << landedIn[0] << "; "
              << newerThanFlushed_ << " relaunches found more than the last flush\n";
    EXPECT_GE(inDiskCalls * 2, rounds_) << "most kills should land inside a slow disk call: " << where;
}

}  // namespace
}  // namespace hm::runtime
