// Plays all 34 levels round after round, as a player going through the level chain again and again,
// and checks that nothing is left behind from one round to the next: the runtime's objects, its
// running timed sequences, the actions wired to buttons and show/hide relays, the analytics queue
// and the process's resident memory. Each level is won through the game's own request (a goal
// zone's), the panel's Next button goes on to the following level, and the menu ends a round.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "game_run.h"
#include "gameplay/triggers/show_hide_relay.h"
#include "platform/ui.h"
#include "platform/widgets.h"
#include "services/fb_analytics.h"

#if defined(__SANITIZE_ADDRESS__)
#define HM_SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HM_SOAK_UNDER_ASAN 1
#endif
#endif

namespace {

namespace fs = std::filesystem;

// Two rounds show growth; the long run sets HM_SOAK_ROUNDS.
int Rounds() {
    const char* rounds = std::getenv("HM_SOAK_ROUNDS");
    return rounds && std::atoi(rounds) > 1 ? std::atoi(rounds) : 2;
}

// What one round may leave behind.
struct Census {
    size_t objects = 0;
    size_t sequences = 0;
    size_t actions = 0;
    size_t queuedEvents = 0;
    double residentMB = 0;
    double heapInUseMB = 0;
};

double ResidentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

Census Take(hm::runtime::Runtime& rt) {
    Census c;
    c.objects = rt.objectCount();
    c.sequences = rt.runningCoroutineCount();
    rt.ForEachComponent(
        [&](hm::Component* comp) {
            if (auto* b = dynamic_cast<hm::Button*>(comp)) c.actions += b->onClick.size();
            if (auto* w = dynamic_cast<hm::SpriteWidget*>(comp)) c.actions += w->onPress.size();
            if (auto* r = dynamic_cast<ShowHideRelay*>(comp))
                c.actions += r->call_OnShow.size() + r->call_OnHide.size();
            return true;
        },
        true);
    c.queuedEvents = FbAnalytics::Instance()->logEvents.size();
    c.residentMB = ResidentMB();
    c.heapInUseMB = static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
    return c;
}

// Levels 1 to 34 from the menu, back to the menu.
void PlayRound(GameRun& game, int round) {
    ASSERT_TRUE(game.StartLevel(1)) << "round " << round;
    for (int level = 1; level <= kLevelCount; ++level) {
        ASSERT_TRUE(game.WinLevel(level)) << "round " << round << ", level " << level;
        if (level == kLevelCount) break;
        ASSERT_TRUE(game.Do("call General.NextButton\nframes 2\nexpect pref.int.LeveL == " +
                            std::to_string(level + 1) + "\ncall General.ContinueButton\nframes 10"))
            << "round " << round << ", level " << level;
    }
    ASSERT_TRUE(game.Do("call General.MainMenuButton\nuntil scene.index == 1 max 10\nseconds 1"));
}

TEST(Soak, EveryRoundThroughAllLevelsLeavesNothingBehind) {
    std::string pattern = (fs::temp_directory_path() / "hm-soak-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    {
        GameRun game(pattern);
        ASSERT_TRUE(game.LaunchToMenu());
        std::vector<Census> rounds;
        for (int round = 1; round <= Rounds(); ++round) {
            PlayRound(game, round);
            if (HasFatalFailure()) break;
            rounds.push_back(Take(game.rt()));
            const Census& c = rounds.back();
            std::printf(
                "round %d: %zu objects, %zu sequences, %zu actions, %zu queued events, %.1f MB resident, "
                "%.3f MB heap in use, %zu log lines, %zu clips played\n",
                round, c.objects, c.sequences, c.actions, c.queuedEvents, c.residentMB, c.heapInUseMB,
                game.rt().logLines().size(), game.rt().audio().playedClips.size());
        }
        ASSERT_EQ(rounds.size(), static_cast<size_t>(Rounds()));
        // The first round grows the caches and pools a run keeps; after it nothing may grow.
        const Census& first = rounds.front();
        for (size_t i = 1; i < rounds.size(); ++i) {
            SCOPED_TRACE("round " + std::to_string(i + 1));
            EXPECT_EQ(rounds[i].objects, first.objects);
            EXPECT_EQ(rounds[i].sequences, first.sequences);
            EXPECT_EQ(rounds[i].actions, first.actions);
            EXPECT_EQ(rounds[i].queuedEvents, 0u);
#ifndef HM_SOAK_UNDER_ASAN
            // The address sanitizer holds freed memory back on purpose; there its leak check counts.
            // The run's own records (log lines, clips played, events sent) take about 60 KB a round;
            // a scene or a level left behind would take far more.
            constexpr double kRecordsPerRoundMB = 0.125;
            EXPECT_LE(rounds[i].heapInUseMB, first.heapInUseMB + kRecordsPerRoundMB * static_cast<double>(i));
            constexpr double kResidentSlackMB = 8.0;  // the allocator keeps freed pages as it likes
            EXPECT_LE(rounds[i].residentMB, first.residentMB + kResidentSlackMB);
#endif
        }
    }
    fs::remove_all(pattern);
}

}  // namespace
