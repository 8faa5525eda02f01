#pragma once
// The files of one store in its folder, and the durable file operations behind it.
#include <filesystem>
#include <string>
#include <string_view>

namespace hm::engine {

struct StorePaths {
    std::filesystem::path folder;
    std::filesystem::path store;  // the live file
    std::filesystem::path
        backup;                  // the copy the live file replaced, kept for when the live one is unreadable
    std::filesystem::path temp;  // a write in progress; never read

    static StorePaths In(const std::filesystem::path& folder);
};

enum class ReadResult { kRead, kMissing, kFailed };

ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& out, std::string& error);

// Replaces the live file so that a crash at any moment leaves either the old or the new content
// under the live name (or, between the two renames, no live file and the old content as backup):
// write the temp file, fsync, close, move live -> backup, move temp -> live, fsync the folder.
bool WriteStoreDurably(const StorePaths& paths, std::string_view bytes, std::string& error);

// Moves an unreadable file to "<name>.corrupt-<UTC time>[-n]" beside it so nobody loses it.
bool SetAsideCorrupt(const std::filesystem::path& file, std::filesystem::path& movedTo, std::string& error);

}  // namespace hm::engine
