/*
 * Hands over the lines finished since the last look at a file that may still be growing. Each call
 * opens the path, reads on from the offset the earlier calls reached and splits what it got at
 * line feeds. The offset, the unfinished line and the dropping state carry over between calls, so
 * a line can arrive in pieces.
 */
#include "frontend/growing_file.h"

#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hm::frontend {

std::vector<std::string> GrowingFile::NewLines(std::string* problem) {
    std::vector<std::string> lines;
    // Opened afresh each time, without waiting: a pipe or device in its place is refused, not read.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *problem = "cannot open '" + path_ + "': " + std::strerror(errno);
        return lines;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *problem = "'" + path_ + "' is not a regular file";
    } else if (static_cast<std::uint64_t>(st.st_size) < read_) {
        *problem = "'" + path_ + "' is shorter than the " + std::to_string(read_) +
                   " bytes already played; waiting for it to grow past them";
    } else if (static_cast<std::uint64_t>(st.st_size) > read_) {
        // One call takes at most 65536 bytes; read_ moves on only by what was got, so the rest
        // waits for later calls.
        std::array<char, 1 << 16> buffer;
        const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(read_));
        if (got < 0) *problem = "cannot read '" + path_ + "': " + std::strerror(errno);
        for (ssize_t i = 0; i < got; ++i) {
            const char c = buffer[static_cast<size_t>(i)];
            if (c == '\n') {
                if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
                // A line being dropped was already handed over when it was cut, so its end only
                // resets the state.
                if (!dropping_) lines.push_back(std::move(partial_));
                partial_.clear();
                dropping_ = false;
                continue;
            }
            if (dropping_) continue;
            if (partial_.size() < kLongestLine) {
                partial_ += c;
                continue;
            }
            // Reached at a line's 4097th character; one of exactly 4096 comes out whole.
            lines.push_back(std::move(partial_));
            partial_.clear();
            dropping_ = true;
        }
        if (got > 0) read_ += static_cast<std::uint64_t>(got);
    }
    ::close(fd);
    return lines;
}

}  // namespace hm::frontend
