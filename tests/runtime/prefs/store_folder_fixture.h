#pragma once
// A store on a fresh folder per test, its error lines collected, for the tests of the store's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/prefs/store.h"
#include "store_test_files.h"

namespace hm::runtime::testing {

class StoreFolder : public ::testing::Test {
  protected:
    std::filesystem::path File(const std::string& name) const { return folder_ / name; }
    std::filesystem::path StoreFile() const { return File("prefs.store"); }

    // A store on the folder whose error lines are collected in errors_.
    std::unique_ptr<PrefStore> Open() { return Open(folder_.path()); }
    std::unique_ptr<PrefStore> Open(const std::filesystem::path& folder) {
        auto store = std::make_unique<PrefStore>(
            folder, [this](std::string_view line) { errors_.emplace_back(line); });
        store->Load();
        return store;
    }

    void SaveCash(int cash) {
        auto store = Open();
        store->SetInt("CASH", cash);
        ASSERT_TRUE(store->Flush());
    }

    // An empty folder again, for the next case of a table.
    void StartOver() {
        std::filesystem::remove_all(folder_.path());
        std::filesystem::create_directory(folder_.path());
        errors_.clear();
    }

    // The names in the folder that hold `part`.
    std::vector<std::filesystem::path> Named(const std::string& part) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            if (entry.path().filename().string().find(part) != std::string::npos)
                found.push_back(entry.path());
        return found;
    }
    std::vector<std::filesystem::path> CorruptCopies() const { return Named(".corrupt-"); }

    TempFolder folder_;
    std::vector<std::string> errors_;
};

}  // namespace hm::runtime::testing
