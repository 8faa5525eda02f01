#pragma once
// A text file read as it grows, for a script written while the game plays it: each look hands over
// the lines finished since the last one, and a line still being written waits for its end.
#include <cstdint>
#include <string>
#include <vector>

namespace hm::frontend {

class GrowingFile {
  public:
    explicit GrowingFile(std::string path) : path_(std::move(path)) {}

    // The lines ended since the last call (without their line ends). Sets *problem when the file
    // cannot be read now (missing, not a regular file, shorter than what was read), and is tried
    // again at the next call.
    std::vector<std::string> NewLines(std::string* problem);

    // A line longer than this is cut there; what follows it up to its end is dropped.
    static constexpr size_t kLongestLine = 4096;

  private:
    std::string path_;
    std::uint64_t read_ = 0;  // bytes taken so far
    std::string partial_;     // the start of a line whose end is not written yet
    bool dropping_ = false;   // skipping the rest of a line that was too long
};

}  // namespace hm::frontend
