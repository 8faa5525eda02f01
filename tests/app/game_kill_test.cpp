// Kills the game at random moments while it plays level after level on a slow disk, then launches
// it again: the progress it finds is always one whole flushed state (completion keys, "LeveL" and
// "CASH" agree), never older than the last save that completed before the kill, and the event log
// holds every line written before it, each whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "platform/preference_store.h"
#include "runtime/core/runtime.h"
#include "runtime/prefs/store.h"
#include "runtime/scenario/runner.h"
#include "slow_disk.h"
#include "state/saved_progress.h"

namespace {

// Runs scenario commands against the live game; a child that cannot do them stops with `status`.
void DoOrExit(hm::runtime::Runtime& rt, const std::string& commands, int status) {
    std::ostringstream out, err;
    if (hm::scenario::RunScriptText(rt, commands, "kill-test", out, err) != hm::scenario::kPassed)
        ::_exit(status);
}

// What the child had saved for certain when it last reported: the store's cash after a completed
// flush, and how long the event log was.
struct Saved {
    int cash = 0;
    long long logBytes = 0;
};

// The child: a fresh install that wins every level in turn, over and over, until it is killed, on
// a slow disk when `slowMicros` is above 0. After each level it flushes the store and reports what
// it saved through `reportFd`.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& folder, int reportFd, int slowMicros,
                                  unsigned seed) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (slowMicros > 0) hm::runtime::testing::SlowDiskOn(slowMicros, nullptr, seed);
    hm::runtime::Runtime rt({folder.string(), false, true});
    rt.Launch();
    DoOrExit(rt, "pref int Consent 1\npref int Tutorial 1", 3);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
        int level = hm::PreferenceStore::GetInt("LeveL");
        if (level < 1 || level >= kLevelCount) level = 1;
        DoOrExit(
            rt,
            "pref int LeveL " + std::to_string(level) + "\nset ModeSelection.ModeSelected " +
                (level <= kLastCityLevel ? "1" : "2") +
                "\nload 2\nframes 1\ncall General.ContinueButton\nframes 10\nset General._GameComplete true",
            3);
        for (int i = 0; i < 20 && hm::PreferenceStore::GetInt("LeveL") == level; ++i) rt.RunFrame();
        if (!rt.prefs()->Flush()) ::_exit(7);
        std::error_code ec;
        const auto logBytes = std::filesystem::file_size(folder / "EventLog.txt", ec);
        const Saved saved{rt.prefs()->GetInt("CASH"), ec ? 0 : static_cast<long long>(logBytes)};
        if (::write(reportFd, &saved, sizeof saved) != sizeof saved) ::_exit(6);
    }
    ::_exit(5);
}

// What a relaunched game finds: the levels below "LeveL" are done, the cash is what the wins paid
// and no less than the last completed save held. Returns the level found.
int ExpectWholeProgress(const std::filesystem::path& folder, int round, const Saved& saved) {
    hm::runtime::PrefStore store(
        folder, [&](std::string_view line) { ADD_FAILURE() << "round " << round << ": " << line; });
    store.Load();
    EXPECT_GE(store.GetInt("CASH"), saved.cash) << "round " << round << ": a completed save was lost";
    const int level = store.GetInt("LeveL");
    if (level == 0) return 0;  // killed before the first flush
    EXPECT_GE(level, 1) << "round " << round;
    EXPECT_LE(level, kLevelCount) << "round " << round;
    if (level < 1 || level > kLevelCount) return level;
    for (int n = 1; n < level; ++n)
        EXPECT_EQ(store.GetInt(LevelCompletionKey(n)), 1) << "round " << round << ": level " << n;
    // The player wins levels 1-33 over and over, so the cash is whole rounds plus this round's wins.
    int cashOfThisRound = 0;
    for (int n = 1; n < level; ++n) cashOfThisRound += LevelWinCash(n);
    int cashOfARound = 0;
    for (int n = 1; n < kLevelCount; ++n) cashOfARound += LevelWinCash(n);
    const int beyond = store.GetInt("CASH") - cashOfThisRound;
    EXPECT_TRUE(beyond >= 0 && beyond % cashOfARound == 0)
        << "round " << round << ": CASH " << store.GetInt("CASH") << " does not match wins up to level "
        << level;
    return level;
}

// Every line the game had written is still there, whole.
void ExpectWholeLines(const std::filesystem::path& file, int round, const Saved& saved) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GE(static_cast<long long>(text.size()), saved.logBytes)
        << "round " << round << ": event-log lines are missing";
    // Only the line being written when the process died may be cut short.
    const size_t lastNewline = text.rfind('\n');
    const std::string whole = lastNewline == std::string::npos ? "" : text.substr(0, lastNewline + 1);
    size_t start = 0;
    while (start < whole.size()) {
        const size_t end = whole.find('\n', start);
        const std::string line = whole.substr(start, end - start);
        // "[MM/DD/YYYY hh:mm:ss]FbAnalytics - message": a line that starts inside another was torn.
        constexpr size_t kStampEnd = 20;
        EXPECT_TRUE(line.rfind('[', 0) == 0 && line.find("]FbAnalytics - ") == kStampEnd)
            << "round " << round << ": not one whole line in the event log: '" << line << "'";
        start = end + 1;
    }
}

// How many times the game is killed: a short run by default, more for the long one.
int Kills() {
    const char* given = std::getenv("HM_GAME_KILLS");
    return given && std::atoi(given) > 0 ? std::atoi(given) : 50;
}

// The game on a slow disk (every rename, link, removal and fsync of its files waits up to 10 ms
// first), killed after a random number of levels and a random time into the next one.
TEST(GameKill, ARelaunchedGameFindsWholeProgress) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hm-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> levelsBeforeKill(0, 3);
    std::uniform_int_distribution<int> killAfterMs(0, 300);
    const int rounds = Kills();
    int furthest = 0;
    Saved saved;  // grows only: cash is never spent here, the event log only appended to
    for (int round = 0; round < rounds; ++round) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            PlayUntilKilled(folder, report[1], 10000, seed + static_cast<unsigned>(round));
        }
        ::close(report[1]);
        Saved reported;
        for (int n = levelsBeforeKill(random);
             n > 0 && ::read(report[0], &reported, sizeof reported) == sizeof reported; --n)
            saved = reported;
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        while (::read(report[0], &reported, sizeof reported) == sizeof reported) saved = reported;
        ::close(report[0]);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "round " << round << ": the game stopped by itself, status " << status;
        furthest = std::max(furthest, ExpectWholeProgress(folder, round, saved));
        ExpectWholeLines(folder / "EventLog.txt", round, saved);
        if (HasFailure()) break;
    }
    // The kills must have landed in the middle of real progress, or the test proved nothing.
    EXPECT_GT(furthest, 3);
    std::filesystem::remove_all(folder);
}

}  // namespace
