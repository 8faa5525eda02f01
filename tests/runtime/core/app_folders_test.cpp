// The game finds its content beside its own executable, wherever it is installed, and keeps the
// player's data in the XDG data home.
#include "runtime/core/content_path.h"
#include "runtime/core/runtime.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ContentPath : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("hm-content-path-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path Make(const fs::path& rel) {
        fs::create_directories(root_ / rel);
        return root_ / rel;
    }
    fs::path root_;
};

TEST_F(ContentPath, AnInstallReadsShareBesideItsBinFolder) {
    // Another prefix further up is never reached while the nearer one is there.
    Make("share/haulmark");
    const fs::path share = Make("opt/hm/share/haulmark");
    EXPECT_EQ(hm::runtime::FindContentDir(root_ / "opt/hm/bin/haulmark", nullptr), share);
}

TEST_F(ContentPath, TheBuildTreeStagesItsContentAboveItsExecutables) {
    const fs::path share = Make("build/share/haulmark");
    Make("build/src/app");
    Make("build/tests/engine");
    EXPECT_EQ(hm::runtime::FindContentDir(root_ / "build/src/app/haulmark", nullptr), share);
    EXPECT_EQ(hm::runtime::FindContentDir(root_ / "build/tests/runtime/test_engine", nullptr), share);
}

TEST_F(ContentPath, WithoutContentTheInstalledPlaceIsNamed) {
    // The loader's error then says where the files were expected.
    EXPECT_EQ(hm::runtime::FindContentDir(root_ / "usr/bin/haulmark", nullptr), root_ / "usr/share/haulmark");
}

TEST_F(ContentPath, TheDevelopersOverrideWinsWhenSet) {
    Make("share/haulmark");
    EXPECT_EQ(hm::runtime::FindContentDir(root_ / "bin/haulmark", "/src/content"), fs::path("/src/content"));
    EXPECT_EQ(hm::runtime::FindContentDir(root_ / "bin/haulmark", ""), root_ / "share/haulmark");
}

class DataFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        unsetenv("HOME");
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(DataFolder, IsTheXdgDataHomeOrElseTheOneUnderHome) {
    struct Case {
        const char* xdg;  // nullptr: unset
        std::string want;
    } cases[] = {
        {"/x/data", "/x/data/haulmark"},
        {nullptr, "/home/p/.local/share/haulmark"},
        {"", "/home/p/.local/share/haulmark"},
        // A relative data home is no data home: the progress must not move with the working folder.
        {"rel/data", "/home/p/.local/share/haulmark"},
    };
    setenv("HOME", "/home/p", 1);
    for (const Case& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(hm::runtime::DefaultDataDir(), c.want) << (c.xdg ? c.xdg : "(unset)");
    }
}

// Without a home the progress has nowhere of its own: the start is refused rather than saving into
// whatever folder the game was started from.
TEST_F(DataFolder, WithoutAHomeThereIsNone) {
    unsetenv("XDG_DATA_HOME");
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        if (home)
            setenv("HOME", home, 1);
        else
            unsetenv("HOME");
        try {
            hm::runtime::DefaultDataDir();
            ADD_FAILURE() << "a data folder without a home: " << (home ? home : "(unset)");
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("--data-dir"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
