// The game on a disk it cannot write: a full one (no file may grow past a size), a data folder
// below a plain file, and a read-only folder (played without root's power over permissions when the
// tests run as root).
// The player plays on; the event log's failures are reported with the file and the reason; the
// preference store says once that it could not save, keeps what it had stored, and saves the new
// progress as soon as there is room again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "builders/world/world_load.h"
#include "game_run.h"
#include "runtime/prefs/store.h"
#include "runtime/service_backends/analytics_service.h"
#include "services/fb_analytics.h"
#include "support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;
using hm::testing::FileSizeLimit;

std::vector<std::string> ErrorsContaining(hm::runtime::Runtime& rt, const std::string& text) {
    std::vector<std::string> found;
    for (auto& line : rt.logLines())
        if (line.error && line.text.find(text) != std::string::npos) found.push_back(line.text);
    return found;
}

const std::vector<std::string>& Sent() {
    return hm::runtime::AnalyticsService::Get().sent();
}

bool WasSent(const std::string& name) {
    return std::find(Sent().begin(), Sent().end(), name) != Sent().end();
}

// The whole progress of a win of level 1 after a fresh start.
void ExpectLevel1Won(const hm::runtime::PrefStore& store) {
    EXPECT_EQ(store.GetInt("LeveL"), 2);
    EXPECT_EQ(store.GetInt("LEVEL01"), 1);
    EXPECT_EQ(store.GetInt("CASH"), LevelWinCash(1));
}

class DiskFault : public ::testing::Test {
  protected:
    DiskFault() {
        std::string pattern = (fs::temp_directory_path() / "hm-disk-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        hm::runtime::AnalyticsService::Get().status = hm::analytics::DependencyStatus::Available;
        hm::runtime::AnalyticsService::Get().manual = false;
    }
    ~DiskFault() override {
        std::error_code ec;
        fs::permissions(root_ / "data", fs::perms::owner_all, ec);
        fs::remove_all(root_, ec);
    }

    fs::path Root() const { return root_; }

  private:
    fs::path root_;
};

struct UnwritableFolder {
    const char* name;
    bool meaningfulAsRoot;                               // false: root writes through folder permissions
    std::function<fs::path(const fs::path& root)> make;  // returns the data folder
    const char* reason;
    rlim_t fileSizeLimit = RLIM_INFINITY;  // how far a file may grow while the game plays
    friend void PrintTo(const UnwritableFolder& c, std::ostream* os) { *os << c.name; }
};

// Takes from this thread, and the threads it starts, the capabilities with which root reads, writes
// and enters files whatever their permissions say; from then on it meets them as their owner does.
bool GiveUpPermissionOverrides() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, caps) != 0) return false;
    for (unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        const unsigned bit = 1u << (cap % 32);
        caps[cap / 32].effective &= ~bit;
        caps[cap / 32].permitted &= ~bit;
        caps[cap / 32].inheritable &= ~bit;
    }
    return ::syscall(SYS_capset, &header, caps) == 0;
}

class EventLogFault : public DiskFault, public ::testing::WithParamInterface<UnwritableFolder> {};

// Level 1 won on `data`, with the checks of the test below.
void PlayOnUnwritableFolder(const fs::path& data, const char* reason) {
    const std::string eventLog = (data / "EventLog.txt").string();

    GameRun game(data.string());
    ASSERT_TRUE(game.LaunchToMenu());
    ASSERT_TRUE(game.StartLevel(1));
    ASSERT_TRUE(game.WinLevel(1));
    EXPECT_EQ(game.rt().prefs()->GetInt("LeveL"), 2);

    // The analytics service starts although its lines never reach the file, and the game's moments
    // wait in the queue, in order, for a line that can be written.
    FbAnalytics* analytics = FbAnalytics::Instance();
    EXPECT_TRUE(analytics->InitSuccessful);
    EXPECT_TRUE(WasSent("login"));
    const std::vector<std::string> held(analytics->logEvents.begin(), analytics->logEvents.end());
    EXPECT_THAT(held, ::testing::IsSupersetOf({"Mode_1_Level_No_1_Started", "Mode_1_Level_No_1_Complete"}));
    const auto failures = ErrorsContaining(game.rt(), eventLog + " failed: " + reason);
    EXPECT_GE(failures.size(), 4u) << "start-up, menu, level start and level complete each report it";
    std::error_code ec;
    EXPECT_FALSE(fs::is_regular_file(eventLog, ec) && fs::file_size(eventLog, ec) > 0)
        << "a line got through";
}

TEST_P(EventLogFault, ThePlayerPlaysOnAndEveryFailedLineIsReported) {
    const UnwritableFolder& c = GetParam();
    const fs::path data = c.make(Root());
    std::optional<FileSizeLimit> full;
    if (c.fileSizeLimit != RLIM_INFINITY) full.emplace(c.fileSizeLimit);
    if (c.meaningfulAsRoot || ::geteuid() != 0) {
        PlayOnUnwritableFolder(data, c.reason);
        return;
    }
    // Root writes through folder permissions, so the game runs in a child that gives up the powers
    // that let it. The child stays the folders' owner: it still reads the content of a checkout that
    // lies under a folder nobody else may enter, here a copy below one such folder.
    const fs::path privateFolder = Root() / "private";
    fs::create_directory(privateFolder);
    fs::permissions(privateFolder, fs::perms::owner_all);
    fs::copy(HAULMARK_CONTENT_DIR, privateFolder / "content", fs::copy_options::recursive);
    EXPECT_EXIT(
        {
            if (!GiveUpPermissionOverrides()) std::_Exit(3);
            world::UseContentDir((privateFolder / "content").string());
            PlayOnUnwritableFolder(data, c.reason);
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, EventLogFault,
    ::testing::Values(UnwritableFolder{"FullDisk", true,
                                       [](const fs::path& root) {
                                           fs::create_directory(root / "data");
                                           return root / "data";
                                       },
                                       "File too large", 0},
                      UnwritableFolder{"FolderBelowAFile", true,
                                       [](const fs::path& root) {
                                           std::ofstream(root / "plain-file") << "not a folder";
                                           return root / "plain-file" / "data";
                                       },
                                       "Not a directory"},
                      UnwritableFolder{"ReadOnlyFolder", false,
                                       [](const fs::path& root) {
                                           fs::create_directory(root / "data");
                                           fs::permissions(root / "data",
                                                           fs::perms::owner_read | fs::perms::owner_exec);
                                           return root / "data";
                                       },
                                       "Permission denied"}),
    [](const ::testing::TestParamInfo<UnwritableFolder>& info) { return std::string(info.param.name); });

// A log line that could not be written leaves its event queued; once the disk has room again the
// next moment writes its line and both events go out, in order.
TEST_F(DiskFault, EventsHeldByAFullDiskGoOutWhenThereIsRoomAgain) {
    const fs::path data = Root() / "data";
    GameRun game(data.string());
    ASSERT_TRUE(game.LaunchToMenu());
    ASSERT_TRUE(game.StartLevel(3));
    auto full = std::make_unique<FileSizeLimit>(fs::file_size(data / "EventLog.txt"));
    ASSERT_TRUE(game.Do("call General.PauseButton\nframes 2"));
    EXPECT_FALSE(WasSent("Mode_1_Level_No_3_Paused")) << "queued behind the failed line";
    EXPECT_EQ(ErrorsContaining(game.rt(), "File too large").size(), 1u);

    full.reset();
    fs::remove(data / "EventLog.txt");
    ASSERT_TRUE(game.Do("call General.ResumeButton\nseconds 0.5"));
    const auto paused = std::find(Sent().begin(), Sent().end(), "Mode_1_Level_No_3_Paused");
    ASSERT_NE(paused, Sent().end());
    ASSERT_NE(paused + 1, Sent().end());
    EXPECT_EQ(*(paused + 1), "Mode_1_Level_No_3_Paused_Closed");
    std::ifstream in(data / "EventLog.txt");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("]FbAnalytics - Mode_1_Level_No_3_Paused_Closed"), std::string::npos) << line;
}

// Every line of the event log is one whole line: a line the disk cut short is taken back, so the
// next one does not run into its remains.
TEST_F(DiskFault, ALineCutShortIsTakenBack) {
    const fs::path data = Root() / "data";
    GameRun game(data.string());
    ASSERT_TRUE(game.LaunchToMenu());
    ASSERT_TRUE(game.StartLevel(3));
    const auto sizeBefore = fs::file_size(data / "EventLog.txt");
    {
        FileSizeLimit limit(sizeBefore + 10);
        ASSERT_TRUE(game.Do("call General.PauseButton"));
    }
    EXPECT_EQ(ErrorsContaining(game.rt(), "cannot write the event log").size(), 1u);
    EXPECT_EQ(fs::file_size(data / "EventLog.txt"), sizeBefore);
    ASSERT_TRUE(game.Do("call General.ResumeButton\nseconds 0.5"));

    std::ifstream in(data / "EventLog.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        EXPECT_EQ(line.rfind('['), 0u) << "a line starts inside another: " << line;
        EXPECT_EQ(line.rfind("]FbAnalytics - "), line.find("]FbAnalytics - ")) << line;
        lines.push_back(line);
    }
    ASSERT_GT(lines.size(), 3u);
    EXPECT_NE(lines.back().find("Mode_1_Level_No_3_Paused_Closed"), std::string::npos) << lines.back();
}

// Every file of the folder on a full disk: the player wins a level, the store says once that it
// could not save, the stored progress stays as it was, and the win is saved once there is room.
// The disk fills by a file size limit: no file may grow past a few bytes.
TEST_F(DiskFault, AFullDiskLosesNoStoredProgressAndSaysSoOnce) {
    const fs::path data = Root() / "data";
    {
        GameRun first(data.string());
        ASSERT_TRUE(first.LaunchToMenu());
        ASSERT_TRUE(first.StartLevel(1));
        ASSERT_TRUE(first.WinLevel(1));
        first.rt().QuitApp();
    }
    auto full = std::make_unique<FileSizeLimit>(16);
    GameRun game(data.string());
    ASSERT_TRUE(game.LaunchToMenu());
    ASSERT_TRUE(game.StartLevel(2));
    ASSERT_TRUE(game.WinLevel(2));
    // Write-behind retries and the scene load's flush all meet the same full disk.
    ASSERT_TRUE(
        game.Do("seconds 3\ncall General.MainMenuButton\nframes 2\nexpect scene.index == 1\nseconds 2"));
    EXPECT_EQ(game.rt().prefs()->GetInt("LeveL"), 3) << "the game goes on with the values in memory";
    const auto notSaved = ErrorsContaining(game.rt(), "preference store not saved");
    ASSERT_EQ(notSaved.size(), 1u);
    EXPECT_NE(notSaved[0].find("prefs.store.tmp failed: File too large"), std::string::npos) << notSaved[0];
    {
        hm::runtime::PrefStore onDisk(data, [](std::string_view line) { ADD_FAILURE() << line; });
        onDisk.Load();
        ExpectLevel1Won(onDisk);
    }

    game.rt().FlushPrefs();  // fails too, once the write-behind in progress is done
    EXPECT_FALSE(fs::exists(data / "prefs.store.tmp")) << "a failed write leaves no half file";
    full.reset();
    ASSERT_TRUE(game.Do("seconds 1.5"));
    EXPECT_FALSE(game.rt().prefs()->IsDirty()) << "the write-behind has not tried again";
    game.rt().FlushPrefs();  // waits for the write-behind to land
    hm::runtime::PrefStore onDisk(data, [](std::string_view line) { ADD_FAILURE() << line; });
    onDisk.Load();
    EXPECT_EQ(onDisk.GetInt("LeveL"), 3);
    EXPECT_EQ(onDisk.GetInt("LEVEL02"), 1);
    EXPECT_EQ(onDisk.GetInt("CASH"), LevelWinCash(1) + LevelWinCash(2));
    EXPECT_EQ(ErrorsContaining(game.rt(), "preference store not saved").size(), 1u);
}

}  // namespace
