#include "runtime/prefs/store_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hm::runtime {
namespace {

std::string Describe(std::string_view what, const std::filesystem::path& file, int err) {
    return std::string(what) + " " + file.string() + " failed: " + std::strerror(err);
}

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

// Removes whatever holds `file`'s name. Something unlink refuses (a folder) is set aside instead,
// which `notice` reports.
bool ClearName(const std::filesystem::path& file, std::string& notice, std::string& error) {
    if (::unlink(file.c_str()) == 0 || errno == ENOENT) return true;
    const int err = errno;
    std::filesystem::path movedTo;
    std::string moveError;
    if (!SetAsideCorrupt(file, movedTo, moveError)) {
        error = Describe("removing", file, err) + ", and " + moveError;
        return false;
    }
    notice = file.string() + " was in the way (" + std::strerror(err) + "); kept as " + movedTo.string();
    return true;
}

// Creates `file` afresh, never through a link or over something already there, and makes its
// content durable. A failed write leaves no half file behind.
bool WriteNewFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Describe("creating", file, errno);
        return false;
    }
    const char* failed = nullptr;
    if (!WriteAll(fd, bytes)) {
        failed = "writing";
    } else if (::fsync(fd) != 0) {
        failed = "syncing";
    }
    const int err = errno;
    if (::close(fd) != 0 && !failed) failed = "closing";
    if (failed) {
        error = Describe(failed, file, err);
        ::unlink(file.c_str());
        return false;
    }
    return true;
}

// The live file's content under the backup name: a hard link where the file system has them,
// else a copy. Whatever goes wrong is only a notice; the save goes on without a backup.
void KeepBackup(const StorePaths& paths, std::string& notice) {
    std::string error;
    if (!ClearName(paths.backup, notice, error)) {
        notice = "the previous copy was not kept: " + error;
        return;
    }
    if (::link(paths.store.c_str(), paths.backup.c_str()) == 0 || errno == ENOENT) return;
    const int linkError = errno;
    const FileRead live = ReadStoreFile(paths.store);
    if (live.result == ReadResult::kMissing) return;
    if (live.result == ReadResult::kRead && WriteNewFile(paths.backup, live.bytes, error)) return;
    notice = "the previous copy was not kept: " + Describe("linking", paths.backup, linkError) + ", and " +
             (live.result == ReadResult::kRead ? error : live.error);
}

}  // namespace

StorePaths StorePaths::In(const std::filesystem::path& given) {
    const std::filesystem::path folder = given.empty() ? std::filesystem::path(".") : given;
    return StorePaths{folder, folder / "prefs.store", folder / "prefs.store.bak", folder / "prefs.store.tmp"};
}

FileRead ReadStoreFile(const std::filesystem::path& file) {
    return ReadRegularFile(file, kMaxStoreFileBytes, Links::kRefused);
}

bool WriteStoreDurably(const StorePaths& paths, std::string_view bytes, std::string& error,
                       std::string* notice) {
    std::string said;
    if (!EnsureFolder(paths.folder, error)) return false;
    // Whatever holds the temp name (a stale write, a planted link) goes before the new file is made.
    if (!ClearName(paths.temp, said, error) || !WriteNewFile(paths.temp, bytes, error)) {
        if (notice) *notice = said;
        return false;
    }
    std::string backupNotice;
    KeepBackup(paths, backupNotice);
    if (!backupNotice.empty()) said += (said.empty() ? "" : "; ") + backupNotice;
    if (notice) *notice = said;
    if (::rename(paths.temp.c_str(), paths.store.c_str()) != 0) {
        error = Describe("replacing", paths.store, errno);
        return false;
    }
    return SyncFolder(paths.folder, error);
}

}  // namespace hm::runtime
