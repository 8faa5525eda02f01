/*
 * Reads, replaces and sets aside the store's files through POSIX calls, so that errors are
 * reported and finished writes survive a power cut. WriteStoreDurably makes the folder if needed,
 * fills the temp file, then swaps it in with two renames; SetAsideCorrupt renames as well, and
 * both end by syncing the folder. Failures come back as a result plus a message in error, built
 * from errno before a later call can change it.
 */
#include "engine/prefs/store_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace hm::engine {
namespace {

std::string Describe(std::string_view what, const std::filesystem::path& file, int err) {
    return std::string(what) + " " + file.string() + " failed: " + std::strerror(err);
}

// Makes renames inside the folder survive a power cut; the file's own fsync does not cover them.
bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Describe("opening folder", folder, errno);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = Describe("syncing folder", folder, errno);
    ::close(fd);
    return ok;
}

// write may take fewer bytes than asked, so the rest is sent again until nothing is left. On
// false, errno still tells the caller why.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// lstat does not follow links, so a dangling symlink also counts as a taken name.
bool Exists(const std::filesystem::path& file) {
    struct stat st;
    return ::lstat(file.c_str(), &st) == 0;
}

// A fresh install has no data folder yet; the first write makes it (and makes it durable).
bool EnsureFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    if (!std::filesystem::create_directories(folder, ec) && ec) {
        error = "creating folder " + folder.string() + " failed: " + ec.message();
        return false;
    }
    return SyncFolder(folder / "..", error);  // the new folder's entry lives in its parent
}

}  // namespace

StorePaths StorePaths::In(const std::filesystem::path& given) {
    // An empty path cannot be opened, and SyncFolder has to open the folder, so it becomes the
    // current directory.
    const std::filesystem::path folder = given.empty() ? std::filesystem::path(".") : given;
    return StorePaths{folder, folder / "prefs.store", folder / "prefs.store.bak", folder / "prefs.store.tmp"};
}

ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& out, std::string& error) {
    // After a read error, out keeps the bytes read so far; use it only on kRead.
    out.clear();
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::kMissing;  // no folder, no file
        error = Describe("opening", file, errno);
        return ReadResult::kFailed;
    }
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Describe("reading", file, errno);
            ::close(fd);
            return ReadResult::kFailed;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadResult::kRead;
}

bool WriteStoreDurably(const StorePaths& paths, std::string_view bytes, std::string& error) {
    if (!EnsureFolder(paths.folder, error)) return false;
    // O_TRUNC discards what an interrupted earlier write left in the temp file.
    int fd = ::open(paths.temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Describe("creating", paths.temp, errno);
        return false;
    }
    if (!WriteAll(fd, bytes)) {
        error = Describe("writing", paths.temp, errno);
        ::close(fd);
        return false;
    }
    // The data must be on disk before the renames; otherwise a power cut could leave the live name
    // on an empty or partial file.
    if (::fsync(fd) != 0) {
        error = Describe("syncing", paths.temp, errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = Describe("closing", paths.temp, errno);
        return false;
    }
    // ENOENT is the first write, with no live file to keep. From here until the next rename
    // succeeds, the old content exists only as the backup.
    if (::rename(paths.store.c_str(), paths.backup.c_str()) != 0 && errno != ENOENT) {
        error = Describe("keeping the previous copy of", paths.store, errno);
        return false;
    }
    if (::rename(paths.temp.c_str(), paths.store.c_str()) != 0) {
        error = Describe("replacing", paths.store, errno);
        return false;
    }
    // If this fails, the result is false although the new content is already under the live name.
    return SyncFolder(paths.folder, error);
}

bool SetAsideCorrupt(const std::filesystem::path& file, std::filesystem::path& movedTo, std::string& error) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file.string() + ".corrupt-" + stamp;

    movedTo = base;
    // rename would silently replace an existing file, so a second corrupt copy within the same
    // second gets "-2", the next "-3".
    for (int n = 2; Exists(movedTo); ++n) movedTo = base + "-" + std::to_string(n);
    if (::rename(file.c_str(), movedTo.c_str()) != 0) {
        error = Describe("moving aside", file, errno);
        return false;
    }
    return SyncFolder(file.parent_path(), error);
}

}  // namespace hm::engine
