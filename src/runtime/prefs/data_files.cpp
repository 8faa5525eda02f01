/*
 * Opens, reads, appends to and sets aside files while checking what really stands at a name.
 * Reading and writing both open without blocking and then examine the descriptor, so the verdict
 * is about the file actually opened and not about whatever the name points to later.
 * DataFile::Open also looks before opening and moves an intruder away through SetAsideCorrupt,
 * which syncs the folder after its rename. A DataFile owns its descriptor until it is moved from,
 * released or destroyed.
 */
#include "runtime/prefs/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace hm::runtime {
namespace {

std::string Describe(std::string_view what, const std::filesystem::path& file, int err) {
    return std::string(what) + " " + file.string() + " failed: " + std::strerror(err);
}

// lstat looks at the name itself, so a link whose target is gone still counts as taken.
bool Exists(const std::filesystem::path& file) {
    struct stat st;
    return ::lstat(file.c_str(), &st) == 0;
}

std::string TooLarge(std::size_t maxBytes) {
    return "larger than " + std::to_string(maxBytes) + " bytes";
}

// What stands at the name when it is not a regular file of its own; nullptr when it is one.
const char* Intruder(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return "a symbolic link";
    if (!S_ISREG(st.st_mode)) return KindOf(st.st_mode);
    if (st.st_nlink > 1) return "a hard link (a file with another name too)";
    return nullptr;
}

}  // namespace

const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Describe("opening folder", folder, errno);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    // The message is built before close, which may change errno.
    if (!ok) error = Describe("syncing folder", folder, errno);
    ::close(fd);
    return ok;
}

FileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, Links links) {
    FileRead read;
    // Without O_NONBLOCK a named pipe would hold the open until something wrote to it.
    const int noFollow = links == Links::kRefused ? O_NOFOLLOW : 0;
    int fd = ::open(file.c_str(), O_RDONLY | noFollow | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return read;  // no folder, no file
        read.result = ReadResult::kFailed;
        // ELOOP under O_NOFOLLOW is taken as a link at the name, a matter of what is there; when
        // links are followed it means the links could not be resolved, which counts as a failure
        // of the system.
        read.couldNotRead = !(errno == ELOOP && noFollow);
        read.error =
            read.couldNotRead ? Describe("opening", file, errno) : "a symbolic link, not a regular file";
        return read;
    }
    // The result stays failed until the checks below pass, and the read loop runs only once it is
    // kRead.
    read.result = ReadResult::kFailed;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        read.couldNotRead = true;
        read.error = Describe("examining", file, errno);
    } else if (!S_ISREG(st.st_mode)) {
        read.error = std::string(KindOf(st.st_mode)) + ", not a regular file";
    } else if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        read.error = TooLarge(maxBytes);
    } else {
        read.result = ReadResult::kRead;
        read.modified = st.st_mtim;
    }
    char buf[16384];
    while (read.result == ReadResult::kRead) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            read.result = ReadResult::kFailed;
            read.couldNotRead = true;
            read.error = Describe("reading", file, errno);
        } else if (read.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            read.result = ReadResult::kFailed;  // it grew while being read
            read.error = TooLarge(maxBytes);
        } else {
            read.bytes.append(buf, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    // A failure midway leaves part of the content behind; dropping it keeps a caller from taking a
    // fragment for the file.
    if (read.result != ReadResult::kRead) read.bytes.clear();
    return read;
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
DataFile::DataFile(DataFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      openErrno_(other.openErrno_),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)),
      setAside_(std::move(other.setAside_)),
      blocked_(other.blocked_) {}

DataFile& DataFile::operator=(DataFile&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed first, or it would leak when overwritten; the
        // self-assignment test keeps that from closing the one being moved.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        openErrno_ = other.openErrno_;
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
        setAside_ = std::move(other.setAside_);
        blocked_ = other.blocked_;
    }
    return *this;
}

DataFile::~DataFile() {
    if (fd_ >= 0) ::close(fd_);
}

DataFile DataFile::Open(const std::filesystem::path& file, Opening how) {
    DataFile f;
    f.path_ = file.string();
    auto fail = [&](std::string_view what, int err) {
        f.openErrno_ = err;
        f.error_ = Describe(what, file, err);
        // The lambda holds f by reference and DataFile cannot be copied, so the result has to be
        // moved out explicitly.
        return std::move(f);
    };

    // What stands at the name is looked at before anything opens it: opening a pipe, a device or a
    // link's target is already acting on it.
    struct stat at;
    if (::lstat(file.c_str(), &at) == 0) {
        if (const char* intruder = Intruder(at)) {
            std::filesystem::path movedTo;
            std::string error;
            if (!SetAsideCorrupt(file, movedTo, error)) {
                f.openErrno_ = errno;
                f.blocked_ = true;
                f.error_ = f.path_ + " is " + intruder + " and " + error;
                return f;
            }
            f.setAside_ = f.path_ + " was " + intruder + ", not a file of the game's own; kept as " +
                          movedTo.string() + " and a new file made";
        }
    } else if (errno == ENOENT) {
        std::error_code ignored;  // a fresh install has no folder yet
        std::filesystem::create_directories(file.parent_path(), ignored);
    }

    // Whatever appeared at the name since the look above is still never followed or waited on;
    // the checks after the open catch a hard link made in between.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_APPEND;
    const int fd = ::open(file.c_str(), flags, 0644);
    if (fd < 0) return fail("opening", errno);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        // errno is saved before close can overwrite it.
        const int err = errno;
        ::close(fd);
        return fail("examining", err);
    }
    if (Intruder(st) != nullptr) {
        ::close(fd);
        return fail("opening", EEXIST);  // it changed under the name while being opened
    }
    // Blocking mode returns only now that the file is known to be regular. Emptying waits for the
    // same reason: O_TRUNC in the open itself would already have wiped a file hard-linked to the
    // name before the check could refuse it.
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
        (how == Opening::kFresh && ::ftruncate(fd, 0) != 0)) {
        const int err = errno;
        ::close(fd);
        return fail("preparing", err);
    }
    f.fd_ = fd;
    return f;
}

// Needs an open descriptor. The size taken beforehand is where a failed append cuts back to, so
// nobody else may append to the file meanwhile.
bool DataFile::AppendWhole(std::string_view bytes, std::string& error) const {
    struct stat before {};
    const bool known = ::fstat(fd_, &before) == 0;
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno; it is reported as a full disk, and stopping
            // here keeps the loop from spinning.
            const int err = n < 0 ? errno : ENOSPC;
            error = Describe("writing", path_, err);
            // There is something to take back only if part was written: if 12 of 30 bytes reached
            // a file of 100, it is cut from 112 back to 100. When the first write fails the file
            // is left alone.
            if (rest.size() != bytes.size() && known && ::ftruncate(fd_, before.st_size) != 0)
                error += ", and taking back the cut line failed: " + std::string(std::strerror(errno));
            return false;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool SetAsideCorrupt(const std::filesystem::path& file, std::filesystem::path& movedTo, std::string& error) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file.string() + ".corrupt-" + stamp;

    movedTo = base;
    // rename silently replaces an existing file, so a free name is sought first: the plain stamp,
    // then the stamp with -2, -3 and so on for files set aside within the same second.
    for (int n = 2; Exists(movedTo); ++n) movedTo = base + "-" + std::to_string(n);
    if (::rename(file.c_str(), movedTo.c_str()) != 0) {
        error = Describe("moving aside", file, errno);
        return false;
    }
    // Success needs both the rename and the sync of the folder that records it.
    return SyncFolder(file.parent_path(), error);
}

}  // namespace hm::runtime
