// The store's file in its folder: write-behind timing, crash leftovers and unreadable files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/prefs/store.h"
#include "runtime/prefs/store_format.h"
#include "runtime/prefs/store_writer.h"
#include "store_folder_fixture.h"

namespace hm::runtime {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

using StoreOnDisk = testing::StoreFolder;

TEST_F(StoreOnDisk, ValuesSurviveAReopen) {
    {
        auto store = Open();
        store->SetInt("LeveL", 12);
        store->SetFloat("VOLUME", 0.1f);
        store->SetString("Player name", "O'Neil \"the\"\nhauler");
        ASSERT_TRUE(store->Flush());
        EXPECT_FALSE(store->IsDirty());
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("LeveL"), 12);
    EXPECT_EQ(reopened->GetFloat("VOLUME"), 0.1f);
    EXPECT_EQ(reopened->GetString("Player name"), "O'Neil \"the\"\nhauler");
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StoreOnDisk, DeletionsAreSavedToo) {
    {
        auto store = Open();
        store->SetInt("LeveL", 3);
        store->SetInt("CASH", 50);
        ASSERT_TRUE(store->Flush());
        store->DeleteKey("LeveL");
        ASSERT_TRUE(store->IsDirty());
        ASSERT_TRUE(store->Flush());
    }
    auto reopened = Open();
    EXPECT_FALSE(reopened->HasKey("LeveL"));
    EXPECT_EQ(reopened->GetInt("CASH"), 50);
    reopened->DeleteAll();
    ASSERT_TRUE(reopened->Flush());
    EXPECT_TRUE(Open()->Values().empty());
}

TEST_F(StoreOnDisk, UnwrittenChangesAreSavedWhenTheStoreGoesAway) {
    Open()->SetInt("Tutorial", 1);
    EXPECT_EQ(Open()->GetInt("Tutorial"), 1);
}

TEST_F(StoreOnDisk, RewritingTheHeldValueCausesNoWrite) {
    SaveCash(500);
    auto store = Open();
    store->SetInt("CASH", 500);
    store->SetFloat("VOLUME", 0.5f);
    ASSERT_TRUE(store->Flush());
    store->SetFloat("VOLUME", 0.5f);  // every gameplay frame writes the slider's value again
    EXPECT_FALSE(store->IsDirty());
    store->SetFloat("VOLUME", 0.6f);
    EXPECT_TRUE(store->IsDirty());
}

TEST_F(StoreOnDisk, WritesBehindAtMostOnceASecond) {
    auto store = Open();
    auto onDisk = [this](const char* key) { return Open()->HasKey(key); };

    store->SetInt("first", 1);
    store->Tick(100.0);  // nothing written yet, so the first change goes out at once
    EXPECT_FALSE(store->IsDirty());
    ASSERT_TRUE(store->Flush());  // only waits for the background write here
    EXPECT_TRUE(onDisk("first"));

    store->SetInt("second", 2);
    store->Tick(100.5);
    store->Tick(100.99);
    EXPECT_TRUE(store->IsDirty());
    EXPECT_FALSE(onDisk("second"));

    store->Tick(101.0);
    EXPECT_FALSE(store->IsDirty());
    store->Tick(101.2);  // nothing changed: no write
    ASSERT_TRUE(store->Flush());
    EXPECT_TRUE(onDisk("second"));
}

TEST_F(StoreOnDisk, AnExplicitFlushAlsoRestartsTheSecond) {
    auto store = Open();
    store->Tick(10.0);
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Flush());
    store->SetInt("b", 2);
    store->Tick(10.5);
    EXPECT_TRUE(store->IsDirty());
    store->Tick(11.0);
    EXPECT_FALSE(store->IsDirty());
}

// A scene load saves this way: at once, whatever the write-behind's second, without waiting for
// the disk; the second starts again from it.
TEST_F(StoreOnDisk, ASaveInTheBackgroundGoesOutAtOnce) {
    auto store = Open();
    store->SetInt("first", 1);
    store->Tick(20.0);
    store->SetInt("second", 2);
    store->Tick(20.2);
    ASSERT_TRUE(store->IsDirty()) << "held back by the write-behind's second";
    store->SaveInBackground();
    EXPECT_FALSE(store->IsDirty());
    store->SetInt("third", 3);
    store->Tick(21.1);
    EXPECT_TRUE(store->IsDirty()) << "the second counts from the background save";
    store->SaveInBackground();
    store->SaveInBackground();    // nothing new: no write
    ASSERT_TRUE(store->Flush());  // waits for the writer
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("second"), 2);
    EXPECT_EQ(reopened->GetInt("third"), 3);
    EXPECT_TRUE(errors_.empty());
}

// The writer's two paths, the frame loop's at once and the worker's later, may finish in either
// order; whichever comes second with an older snapshot leaves the newer one on disk.
TEST_F(StoreOnDisk, AnOlderSnapshotIsNeverWrittenOverANewerOne) {
    StoreWriter writer(StorePaths::In(folder_.path()));
    std::string error, notice;
    ASSERT_TRUE(writer.WriteNow(2, "second", error, notice)) << error;
    writer.WriteLater(1, "first");
    writer.WaitIdle();
    EXPECT_EQ(ReadBytes(StoreFile()), "second");
    EXPECT_TRUE(writer.WriteNow(1, "first", error, notice));
    EXPECT_EQ(ReadBytes(StoreFile()), "second");
    ASSERT_TRUE(writer.WriteNow(3, "third", error, notice)) << error;
    EXPECT_EQ(ReadBytes(StoreFile()), "third");
}

TEST_F(StoreOnDisk, AClockThatStartsOverDoesNotHoldWritesBack) {
    auto store = Open();
    store->SetInt("a", 1);
    store->Tick(5000.0);
    store->SetInt("b", 2);
    store->Tick(0.0);
    EXPECT_FALSE(store->IsDirty());
}

// A save killed after its temp file was whole but before the rename that commits it: the newer
// whole file wins over the store and over the backup; a torn or older one is ignored.
TEST_F(StoreOnDisk, AWholeUnfinishedSaveThatIsNewerIsTakenOver) {
    const auto later = [](const std::filesystem::path& file, int seconds) {
        std::filesystem::last_write_time(
            file, std::filesystem::last_write_time(file) + std::chrono::seconds(seconds));
    };
    const std::string unfinished = SerializeStore(PrefValues{{"CASH", 999}});
    struct Case {
        const char* what;
        std::string temp;
        int tempAge;  // seconds after the store was written; negative: before
        bool storeGone;
        int cash;
    };
    const Case cases[] = {
        {"newer than the store", unfinished, 2, false, 999},
        {"newer, the store gone between the renames", unfinished, 2, true, 999},
        {"older than the store", unfinished, -2, false, 200},
        {"torn", unfinished.substr(0, unfinished.size() - 3), 2, false, 200},
        {"torn, the store gone", unfinished.substr(0, unfinished.size() - 3), 2, true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        SaveCash(100);
        SaveCash(200);
        WriteBytes(File("prefs.store.tmp"), c.temp);
        std::filesystem::last_write_time(File("prefs.store.tmp"),
                                         std::filesystem::last_write_time(StoreFile()));
        later(File("prefs.store.tmp"), c.tempAge);
        if (c.storeGone) std::filesystem::rename(StoreFile(), File("prefs.store.bak"));

        auto store = Open();
        EXPECT_EQ(store->GetInt("CASH"), c.cash);
        EXPECT_TRUE(errors_.empty()) << errors_[0];
        store->SetInt("LeveL", 2);
        ASSERT_TRUE(store->Flush());  // what was taken over is committed with the next change
        EXPECT_EQ(Open()->GetInt("CASH"), c.cash);
        EXPECT_FALSE(std::filesystem::exists(File("prefs.store.tmp")));
    }
}

TEST_F(StoreOnDisk, ACrashBetweenTheRenamesFallsBackToThePreviousCopy) {
    SaveCash(100);
    SaveCash(200);
    std::filesystem::rename(StoreFile(), File("prefs.store.bak"));  // what the crash leaves

    auto store = Open();
    EXPECT_EQ(store->GetInt("CASH"), 200);
    EXPECT_TRUE(errors_.empty());
}

struct Corruption {
    const char* what;
    std::string (*damage)(const std::string& good);
};

const Corruption kCorruptions[] = {
    {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"emptied", [](const std::string&) { return std::string(); }},
    {"garbage", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); }},
    {"wrong checksum",
     [](const std::string& good) {
         std::string bad = good;
         bad[bad.size() - 2] ^= 0x04;
         return bad;
     }},
    {"bad value type", [](const std::string&) { return StoreFileAround("q 4 CASH 1\n"); }},
};

TEST_F(StoreOnDisk, AnUnreadableFileIsKeptAsideAndThePreviousCopyUsed) {
    for (const Corruption& c : kCorruptions) {
        SCOPED_TRACE(c.what);
        StartOver();
        SaveCash(100);
        SaveCash(200);
        const std::string damaged = c.damage(ReadBytes(StoreFile()));
        WriteBytes(StoreFile(), damaged);

        auto store = Open();
        EXPECT_EQ(store->GetInt("CASH"), 100);
        ASSERT_EQ(errors_.size(), 1u);
        const auto copies = CorruptCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadBytes(copies[0]), damaged);
        EXPECT_NE(errors_[0].find(copies[0].string()), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find("prefs.store.bak"), std::string::npos) << errors_[0];

        store->SetInt("CASH", 300);  // the next write makes a readable store again
        ASSERT_TRUE(store->Flush());
        EXPECT_EQ(Open()->GetInt("CASH"), 300);
        EXPECT_EQ(errors_.size(), 1u);
    }
}

TEST_F(StoreOnDisk, WithoutAPreviousCopyTheStoreStartsEmpty) {
    SaveCash(100);
    WriteBytes(StoreFile(), "HMPREFS 1 9 00000000\ni 1 x 1");

    auto store = Open();
    EXPECT_TRUE(store->Values().empty());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("starting empty"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find("length mismatch"), std::string::npos) << errors_[0];
    EXPECT_EQ(CorruptCopies().size(), 1u);
}

TEST_F(StoreOnDisk, EachUnreadableFileGetsItsOwnLineAndName) {
    WriteBytes(StoreFile(), "junk");
    WriteBytes(File("prefs.store.bak"), "older junk");

    auto store = Open();
    EXPECT_TRUE(store->Values().empty());
    EXPECT_EQ(errors_.size(), 2u);
    EXPECT_EQ(CorruptCopies().size(), 2u);

    WriteBytes(StoreFile(), "junk again, same second");
    Open();
    EXPECT_EQ(CorruptCopies().size(), 3u);  // an earlier copy is never overwritten
}

TEST_F(StoreOnDisk, AMissingFolderIsCreatedOnTheFirstWrite) {
    const std::filesystem::path folder = folder_ / "not" / "yet";
    auto store = Open(folder);
    store->SetInt("Consent", 1);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(Open(folder)->GetInt("Consent"), 1);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StoreOnDisk, AFailedWriteIsReportedOnceAndKeptPending) {
    const std::filesystem::path folder = folder_ / "data";
    auto blockFolder = [&] { WriteBytes(folder, "a file where the folder should be"); };
    blockFolder();
    auto store = Open(folder);
    store->SetInt("CASH", 1);
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(store->IsDirty());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(folder.string()), std::string::npos) << errors_[0];

    store->Tick(5.0);  // the background write fails the same way: no second line for it
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(errors_.size(), 1u);

    std::filesystem::remove(folder);
    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->IsDirty());
    EXPECT_EQ(Open(folder)->GetInt("CASH"), 1);

    std::filesystem::remove_all(folder);
    blockFolder();
    store->SetInt("CASH", 2);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(errors_.size(), 2u);  // failing again after a success is news
}

// What the store saves it can always load: a value that would take the file past the loader's
// bound is refused at the set with one line, and everything else goes on saving.
TEST_F(StoreOnDisk, AStoreFilledToTheBoundLoadsAgainAndAValueBeyondItIsRefused) {
    auto store = Open();
    store->SetInt("CASH", 500);
    store->SetFloat("VOLUME", 0.5f);
    // The largest string that still fits, found against the file's real size.
    std::string pad(kMaxStoreFileBytes - 100, 'x');
    store->SetString("pad", pad);
    ASSERT_TRUE(store->Flush());
    const std::size_t room = kMaxStoreFileBytes - std::filesystem::file_size(StoreFile());
    pad.append(room, 'y');
    store->SetString("pad", pad);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(std::filesystem::file_size(StoreFile()), kMaxStoreFileBytes);
    EXPECT_TRUE(errors_.empty()) << errors_[0];

    store->SetString("pad", pad + "z");  // one byte beyond: refused
    store->SetString("more", "z");
    store->SetInt("CASH", 600);  // a value of the same size still goes in
    ASSERT_TRUE(store->Flush());
    ASSERT_EQ(errors_.size(), 2u) << "one line for each value refused: " << ::testing::PrintToString(errors_);
    EXPECT_NE(errors_[0].find("\"pad\" not stored"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[1].find("\"more\" not stored"), std::string::npos) << errors_[1];
    EXPECT_LE(std::filesystem::file_size(StoreFile()), kMaxStoreFileBytes);

    auto reopened = Open();
    EXPECT_EQ(reopened->GetString("pad"), pad);
    EXPECT_EQ(reopened->GetInt("CASH"), 600);
    EXPECT_FALSE(reopened->HasKey("more"));
    EXPECT_EQ(errors_.size(), 2u) << "and it loads without a word";

    reopened->DeleteKey("pad");  // room again once something goes
    reopened->SetString("more", "z");
    EXPECT_EQ(reopened->GetString("more"), "z");
}

}  // namespace
}  // namespace hm::runtime
