// Things other than the store's own files under its names: links planted to make a save overwrite
// another file, a pipe, a device, a folder or a huge file where the store should be, a folder where
// the backup goes. None may block the game, lose progress or damage a file outside the store.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/prefs/store.h"
#include "runtime/prefs/store_files.h"
#include "runtime/prefs/store_format.h"
#include "store_folder_fixture.h"

namespace hm::runtime {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::WriteBytes;

class HostileStoreFiles : public testing::StoreFolder {
  protected:
    testing::TempFolder outside_;  // files a planted link points at
};

struct Planted {
    const char* what;
    void (*plant)(const fs::path& at, const fs::path& outside);
    const char* said;  // in the one error line
};

const Planted kInPlaceOfTheStore[] = {
    {"a named pipe", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
     "a named pipe, not a regular file"},
    {"a link to /dev/zero", [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/zero", at); },
     "a symbolic link"},
    {"a link to a good store elsewhere",
     [](const fs::path& at, const fs::path& outside) {
         WriteBytes(outside / "other.store", SerializeStore(PrefValues{{"CASH", 5}}));
         fs::create_symlink(outside / "other.store", at);
     },
     "a symbolic link"},
    {"a folder",
     [](const fs::path& at, const fs::path&) {
         fs::create_directory(at);
         WriteBytes(at / "inside", "x");
     },
     "a folder, not a regular file"},
    {"a huge file",
     [](const fs::path& at, const fs::path&) {
         WriteBytes(at, SerializeStore(PrefValues{{"pad", std::string(kMaxStoreFileBytes, 'x')}}));
     },
     "larger than"},
};

TEST_F(HostileStoreFiles, AnythingButARegularFileIsSetAsideAndTheBackupUsed) {
    for (const Planted& p : kInPlaceOfTheStore) {
        SCOPED_TRACE(p.what);
        StartOver();
        SaveCash(100);
        SaveCash(200);
        fs::remove(File("prefs.store"));
        p.plant(File("prefs.store"), outside_.path());

        auto store = Open();
        EXPECT_EQ(store->GetInt("CASH"), 100) << "the backup is used";
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(p.said), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find("prefs.store.bak"), std::string::npos) << errors_[0];
        EXPECT_EQ(Named(".corrupt-").size(), 1u);

        store->SetInt("CASH", 300);
        ASSERT_TRUE(store->Flush());
        EXPECT_EQ(Open()->GetInt("CASH"), 300);
        EXPECT_EQ(errors_.size(), 1u);
    }
    EXPECT_EQ(ReadBytes(outside_ / "other.store"), SerializeStore(PrefValues{{"CASH", 5}}));
}

// A link planted under the temp or backup name must not make a save write through it.
TEST_F(HostileStoreFiles, ASaveNeverWritesThroughAPlantedLink) {
    for (const char* name : {"prefs.store.tmp", "prefs.store.bak"}) {
        SCOPED_TRACE(name);
        const fs::path victim = outside_ / "victim";
        WriteBytes(victim, "someone else's file");
        SaveCash(100);
        fs::remove(File(name));
        fs::create_symlink(victim, File(name));

        SaveCash(200);
        EXPECT_EQ(ReadBytes(victim), "someone else's file");
        EXPECT_EQ(Open()->GetInt("CASH"), 200);
        EXPECT_TRUE(errors_.empty()) << errors_[0];
    }
}

// A folder under the temp or backup name: the save goes through, the folder is kept aside with one
// line, and the saves after it keep a backup again without another word.
TEST_F(HostileStoreFiles, AFolderInTheWayNeverStopsASave) {
    for (const char* name : {"prefs.store.bak", "prefs.store.tmp"}) {
        SCOPED_TRACE(name);
        StartOver();
        SaveCash(100);
        fs::create_directory(File(name));
        WriteBytes(File(name) / "inside", "kept");

        SaveCash(200);
        EXPECT_EQ(Open()->GetInt("CASH"), 200);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(std::string(name) + " was in the way"), std::string::npos) << errors_[0];
        const auto kept = Named(std::string(name) + ".corrupt-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(kept[0] / "inside"), "kept");

        SaveCash(300);
        EXPECT_EQ(errors_.size(), 1u);
        fs::remove(File("prefs.store"));  // the backup of the last save is the one before it
        EXPECT_EQ(Open()->GetInt("CASH"), 200);
    }
}

}  // namespace
}  // namespace hm::runtime
