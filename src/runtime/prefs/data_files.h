#pragma once
// The rules every file the game keeps in its data folder follows, whoever writes it (the store, the
// lock, the event log, the analytics log, the window's log): no link is followed, only a regular
// file with no other name is written, nothing waits on a pipe or a device, and whatever else stands
// under a file's name is set aside beside it with one line saying what it was. Readers of shipped
// files (worlds, levels, scripts) get the same bounded read, links allowed.
#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace hm::runtime {

enum class ReadResult { kRead, kMissing, kFailed };

struct FileRead {
    ReadResult result = ReadResult::kMissing;
    std::string bytes;
    std::timespec modified{};   // when the content was written (kRead only)
    std::string error;          // what was wrong (kFailed only)
    bool couldNotRead = false;  // kFailed because the system failed, not because of what is there
};

enum class Links { kRefused, kFollowed };

// How much of a log the scripts that check it read back: far beyond any run's.
inline constexpr std::size_t kMaxReadLogBytes = 64u << 20;

// Reads a regular file of at most `maxBytes`. A named pipe, a device or a folder under the name is
// refused without being read or waited on; a symbolic link too with Links::kRefused, else it is
// followed and its target must be a regular file.
FileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, Links links);

enum class Opening {
    kAppend,  // created when missing, written at its end
    kFresh,   // created when missing, emptied when not
};

// A file of the data folder open for writing, closed when it goes.
class DataFile {
  public:
    DataFile() = default;
    DataFile(DataFile&& other) noexcept;
    DataFile& operator=(DataFile&& other) noexcept;
    ~DataFile();

    bool IsOpen() const { return fd_ >= 0; }
    // Hands the descriptor over to the caller, who closes it; -1 when none is open.
    int Release() { return std::exchange(fd_, -1); }
    int fd() const { return fd_; }
    // Why it could not be opened, naming the file (when not IsOpen), and the errno behind it.
    const std::string& error() const { return error_; }
    int openErrno() const { return openErrno_; }
    // One line when something other than the file stood under its name: what it was and where it
    // was moved. Empty when nothing was in the way.
    const std::string& setAside() const { return setAside_; }
    // Something other than the file stands at its name and could not be moved aside.
    bool blocked() const { return blocked_; }

    // Appends all of `bytes`. A write cut short (a full disk) is taken back, so the next line does
    // not run into the start of this one; false with the reason, naming the file, when it failed.
    bool AppendWhole(std::string_view bytes, std::string& error) const;

    // Opens `file` the store's way: a symbolic link, a hard link (a file with another name too), a
    // named pipe, a device or a folder at the name is moved aside (never opened, followed or waited
    // on) and a fresh regular file made in its place. The folder is made when it is missing.
    static DataFile Open(const std::filesystem::path& file, Opening how);

  private:
    int fd_ = -1;
    int openErrno_ = 0;
    std::string path_;
    std::string error_;
    std::string setAside_;
    bool blocked_ = false;
};

// What `mode` is, for messages: "a folder", "a named pipe", "a device", "a socket"...
const char* KindOf(mode_t mode);

// Moves an unreadable file to "<name>.corrupt-<UTC time>[-n]" beside it so nobody loses it.
bool SetAsideCorrupt(const std::filesystem::path& file, std::filesystem::path& movedTo, std::string& error);

// Makes renames inside the folder survive a power cut; the file's own fsync does not cover them.
bool SyncFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace hm::runtime
