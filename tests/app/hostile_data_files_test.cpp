// Things other than the game's own files under the names it writes in its data folder: a link
// planted to make the game append to a file elsewhere, a dangling link that would create one, a hard
// link, a named pipe that would hold the start for good, a device, a folder. For each file the game
// writes, each is set aside with one line, a fresh file is written in its place, and nothing
// outside the folder is touched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_run.h"
#include "runtime/core/log_file.h"
#include "runtime/prefs/data_folder_lock.h"
#include "runtime/service_backends/analytics_service.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Content(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Planted {
    const char* what;
    // Plants the thing at `at`; `outside` is a file elsewhere that must stay as it is.
    bool (*plant)(const fs::path& at, const fs::path& outside);
    const char* said;  // in the one line about it
};

const Planted kPlanted[] = {
    {"a link to a file elsewhere",
     [](const fs::path& at, const fs::path& outside) {
         fs::create_symlink(outside, at);
         return true;
     },
     "a symbolic link"},
    {"a dangling link",
     [](const fs::path& at, const fs::path& outside) {
         fs::create_symlink(outside.string() + ".new", at);
         return true;
     },
     "a symbolic link"},
    {"a hard link to a file elsewhere",
     [](const fs::path& at, const fs::path& outside) {
         fs::create_hard_link(outside, at);
         return true;
     },
     "a hard link"},
    {"a named pipe", [](const fs::path& at, const fs::path&) { return ::mkfifo(at.c_str(), 0644) == 0; },
     "a named pipe"},
    // The null device's numbers; a machine that refuses to make one skips this row.
    {"a device",
     [](const fs::path& at, const fs::path&) {
         return ::mknod(at.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
     },
     "a device"},
    {"a folder",
     [](const fs::path& at, const fs::path&) {
         fs::create_directory(at);
         std::ofstream(at / "inside") << "x";
         return true;
     },
     "a folder"},
};

// Every file the game writes into its folder as it runs.
const char* const kWritten[] = {"EventLog.txt", hm::runtime::AnalyticsService::kSentFileName,
                                hm::runtime::kLogFileName, hm::runtime::DataFolderLock::kFileName};

TEST(HostileDataFiles, AreSetAsideAndNothingOutsideIsTouched) {
    for (const char* name : kWritten) {
        for (const Planted& p : kPlanted) {
            SCOPED_TRACE(std::string(name) + " is " + p.what);
            hm::testing::TempFolder root;
            const fs::path data = root / "data", outside = root / "outside.txt";
            fs::create_directory(data);
            std::ofstream(outside) << "not the game's";
            if (!p.plant(data / name, outside)) {
                std::cout << "skipped: cannot make " << p.what << " here\n";
                continue;
            }
            {
                GameRun game(data.string(), /*logToFile=*/true);
                ASSERT_TRUE(game.LaunchToMenu());
                std::vector<std::string> said;
                for (const auto& line : game.rt().logLines())
                    if (line.error && line.text.find(p.said) != std::string::npos) said.push_back(line.text);
                ASSERT_EQ(said.size(), 1u) << "one line says what was set aside";
                EXPECT_NE(said[0].find((data / name).string()), std::string::npos) << said[0];
                EXPECT_NE(said[0].find(".corrupt-"), std::string::npos) << said[0];
            }
            struct stat st;
            ASSERT_EQ(::lstat((data / name).c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode) && st.st_nlink == 1) << "a file of the game's own";
            if (std::string(name) != hm::runtime::DataFolderLock::kFileName) {
                EXPECT_GT(st.st_size, 0) << "and the game wrote to it";
            }
            EXPECT_EQ(Content(outside), "not the game's");
            EXPECT_FALSE(fs::exists(outside.string() + ".new")) << "a dangling link made a file";
        }
    }
}

}  // namespace
