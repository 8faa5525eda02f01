// One game per data folder: a second game on a folder another process plays on is refused before
// it touches anything, while the runtimes of one process (a relaunch, a test's second game) share
// the folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "runtime/core/runtime.h"
#include "runtime/prefs/data_folder_lock.h"
#include "runtime/prefs/store.h"

namespace {

namespace fs = std::filesystem;
using hm::runtime::DataFolderInUse;
using hm::runtime::Runtime;
using hm::runtime::RuntimeOptions;

class TwoGames : public ::testing::Test {
  protected:
    TwoGames() {
        std::string pattern = (fs::temp_directory_path() / "hm-two-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
    }
    ~TwoGames() override {
        if (other_ > 0) {
            ::kill(other_, SIGKILL);
            ::waitpid(other_, nullptr, 0);
        }
        fs::remove_all(root_);
    }

    // Another process runs a game on `folder` until the test ends it.
    void OtherGameOn(const fs::path& folder) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        other_ = ::fork();
        ASSERT_GE(other_, 0);
        if (other_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            Runtime rt(RuntimeOptions{folder.string(), false, true});
            rt.prefs()->SetInt("CASH", 7);
            rt.FlushPrefs();
            if (::write(ready[1], "x", 1) != 1) ::_exit(3);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char x = 0;
        ASSERT_EQ(::read(ready[0], &x, 1), 1);
        ::close(ready[0]);
    }

    void EndOtherGame() {
        ::kill(other_, SIGKILL);
        ::waitpid(other_, nullptr, 0);
        other_ = 0;
    }

    fs::path root_;
    pid_t other_ = 0;
};

TEST_F(TwoGames, ASecondGameOnAFolderInUseIsRefusedBeforeTouchingIt) {
    const fs::path data = root_ / "data";
    OtherGameOn(data);
    const auto before = fs::last_write_time(data / "prefs.store");
    try {
        Runtime second(RuntimeOptions{data.string(), false, true});
        FAIL() << "a second game started on a folder in use";
    } catch (const DataFolderInUse& e) {
        EXPECT_NE(std::string(e.what()).find(data.string() + " is in use by another running game"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(fs::last_write_time(data / "prefs.store"), before);

    EndOtherGame();  // the lock goes with the process that held it, however it ended
    Runtime after(RuntimeOptions{data.string(), false, true});
    EXPECT_EQ(after.prefs()->GetInt("CASH"), 7);
}

// Whatever stands at the lock's name, the first game sets it aside and locks a file of its own, so
// a second game is still refused; and a folder deleted under a running game stays claimed by it.
TEST_F(TwoGames, ASecondGameIsRefusedWhateverStandsAtTheLocksName) {
    struct Planted {
        const char* what;
        void (*plant)(const fs::path& at, const fs::path& outside);
    } planted[] = {
        {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
        {"a link", [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside, at); }},
        {"a dangling link",
         [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside / "none", at); }},
        {"a named pipe",
         [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
        {"a link to a device",
         [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/null", at); }},
    };
    for (const Planted& p : planted) {
        SCOPED_TRACE(p.what);
        const fs::path data = root_ / p.what, outside = root_ / (std::string(p.what) + "-outside");
        fs::create_directories(data);
        fs::create_directories(outside);
        p.plant(data / hm::runtime::DataFolderLock::kFileName, outside);
        OtherGameOn(data);
        EXPECT_THROW(Runtime(RuntimeOptions{data.string(), false, true}), DataFolderInUse);
        EndOtherGame();
        EXPECT_TRUE(fs::is_empty(outside));
    }
}

TEST_F(TwoGames, AFolderDeletedUnderARunningGameStaysItsOwn) {
    const fs::path data = root_ / "data";
    OtherGameOn(data);
    fs::remove_all(data);
    try {
        Runtime second(RuntimeOptions{data.string(), false, true});
        FAIL() << "a second game started on the folder made again";
    } catch (const DataFolderInUse& e) {
        EXPECT_NE(std::string(e.what()).find("in use by another running game"), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(fs::exists(data / "prefs.store"));
    EndOtherGame();
    Runtime after(RuntimeOptions{data.string(), false, true});  // the claim went with the game
}

TEST_F(TwoGames, RuntimesOfOneProcessShareTheFolder) {
    const fs::path data = root_ / "data";
    {
        Runtime first(RuntimeOptions{data.string(), false, true});
        first.Launch();
        Runtime second(RuntimeOptions{data.string(), false, true});
        first.Launch();  // a relaunch keeps the lock
        second.prefs()->SetInt("CASH", 1);
    }
    // Once they are gone, another process may have it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            Runtime rt(RuntimeOptions{data.string(), false, true});
            ::_exit(rt.prefs()->GetInt("CASH") == 1 ? 0 : 1);
        } catch (const DataFolderInUse&) {
            ::_exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
