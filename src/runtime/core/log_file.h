#pragma once
// The debug log as the desktop game keeps it: a file in the data folder, written line by line as it
// grows (so a crash leaves everything up to it), with the previous run's file kept beside it. Lines
// are stored as written, rich-text markup and all; a terminal gets them without the markup.
#include <memory>
#include <string>
#include <string_view>

#include "runtime/prefs/data_files.h"

namespace hm::runtime {

inline constexpr const char* kLogFileName = "haulmark.log";
inline constexpr const char* kPreviousLogFileName = "haulmark-previous.log";

class LogFile {
  public:
    // Moves last run's log aside and starts a new one in `folder`; null, with the reason, when the
    // file cannot be made (the game then runs without one). The log follows the store's rules: a
    // link, a pipe, a device or a folder at its name is moved aside, said in `setAside`.
    static std::unique_ptr<LogFile> Open(const std::string& folder, std::string* error,
                                         std::string* setAside = nullptr);
    void Write(bool error, std::string_view text);
    const std::string& path() const { return path_; }

  private:
    DataFile file_;
    std::string path_;
};

// The text without its rich-text tags (<color=red>, </color>, <b>, <i>, <size=20>...): what a
// terminal shows of a line. Anything else in angle brackets stays.
std::string StripRichText(std::string_view text);

}  // namespace hm::runtime
