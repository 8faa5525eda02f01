#pragma once
// A folder of the test's own: made fresh under the system's temporary folder and removed with
// everything in it at the end, never a fixed path that two tests running at once would share.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace hm::testing {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hm-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Removes what the folder holds and keeps the folder, for a fresh start in the same test.
    void Empty() const {
        std::error_code ignored;
        for (auto& entry : std::filesystem::directory_iterator(path_, ignored))
            std::filesystem::remove_all(entry, ignored);
    }

  private:
    std::filesystem::path path_;
};

}  // namespace hm::testing
