#pragma once
// The files of one store in its folder, and the durable file operations behind it.
#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/prefs/data_files.h"

namespace hm::runtime {

struct StorePaths {
    std::filesystem::path folder;
    std::filesystem::path store;   // the live file
    std::filesystem::path backup;  // the copy the live file replaced, for when the live one is unreadable
    std::filesystem::path temp;    // a write in progress; read only when it is whole and newer

    static StorePaths In(const std::filesystem::path& folder);
};

// A store holds a few hundred keys; anything this large is damaged, not progress.
inline constexpr std::size_t kMaxStoreFileBytes = 4u << 20;

// Reads a regular file of at most kMaxStoreFileBytes. A link, a named pipe, a device or a folder
// under the name is refused without being followed, opened for reading or waited on.
FileRead ReadStoreFile(const std::filesystem::path& file);

// Replaces the live file so that a crash at any moment leaves either the old or the new content
// under the live name: write a fresh temp file, fsync, close, keep the live file's content as the
// backup (a hard link, else a copy), rename temp -> live (the one commit point), fsync the folder.
// A backup that cannot be kept never stops the save: `notice` then says why (and what in the way
// was set aside).
bool WriteStoreDurably(const StorePaths& paths, std::string_view bytes, std::string& error,
                       std::string* notice = nullptr);

}  // namespace hm::runtime
