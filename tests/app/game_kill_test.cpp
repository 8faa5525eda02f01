// Kills the game at random moments while it plays level after level, then launches it again: the
// progress it finds is always one whole flushed state (completion keys, "LeveL" and "CASH" agree),
// and the event log holds only whole lines.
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

#include "engine/core/runtime.h"
#include "engine/prefs/store.h"
#include "engine/scenario/runner.h"
#include "platform/preference_store.h"
#include "state/saved_progress.h"

namespace {

// Runs scenario commands against the live game; a child that cannot do them stops with `status`.
void DoOrExit(hm::engine::Runtime& rt, const std::string& commands, int status) {
    std::ostringstream out, err;
    if (hm::scenario::RunScriptText(rt, commands, "kill-test", out, err) != hm::scenario::kPassed)
        ::_exit(status);
}

// The child: a fresh install that wins every level in turn, over and over, until it is killed.
// It reports each level it played through `reportFd`.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& folder, int reportFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    hm::engine::Runtime rt({folder.string(), false, true});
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
        const char won = 1;
        if (::write(reportFd, &won, 1) != 1) ::_exit(6);
    }
    ::_exit(5);
}

// What a relaunched game finds: the levels below "LeveL" are done and the cash is what the wins paid.
// Returns the level found.
int ExpectWholeProgress(const std::filesystem::path& folder, int round) {
    hm::engine::PrefStore store(
        folder, [&](std::string_view line) { ADD_FAILURE() << "round " << round << ": " << line; });
    store.Load();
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

void ExpectWholeLines(const std::filesystem::path& file, int round) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

TEST(GameKill, ARelaunchedGameFindsWholeProgress) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hm-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    std::mt19937 random(20261223);
    // The first scene build takes a while: the kill comes after a random number of levels played
    // and a random time into the next one.
    std::uniform_int_distribution<int> levelsBeforeKill(0, 3);
    std::uniform_int_distribution<int> killAfterMs(0, 300);
    constexpr int kRounds = 8;
    int furthest = 0;
    for (int round = 0; round < kRounds; ++round) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            PlayUntilKilled(folder, report[1]);
        }
        ::close(report[1]);
        char won = 0;
        for (int n = levelsBeforeKill(random); n > 0 && ::read(report[0], &won, 1) == 1; --n) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(report[0]);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "round " << round << ": the game stopped by itself, status " << status;
        furthest = std::max(furthest, ExpectWholeProgress(folder, round));
        ExpectWholeLines(folder / "EventLog.txt", round);
    }
    // The kills must have landed in the middle of real progress, or the test proved nothing.
    EXPECT_GT(furthest, 3);
    std::filesystem::remove_all(folder);
}

}  // namespace
