#pragma once
// Where the game's shipped content lives: share/haulmark beside the folder that holds the
// executable, as an install lays it out (/usr/bin/haulmark reads /usr/share/haulmark).
#include <filesystem>

namespace hm::runtime {

// The environment variable that points a developer's build at another content folder.
inline constexpr const char* kContentDirVariable = "HAULMARK_CONTENT_DIR";

// The override when one is given (non-empty); else the first share/haulmark folder found beside
// the executable's folder or further up (the build tree stages one at its top, above the deeper
// folders its executables sit in); else the installed place, so that the error on reading it
// names where the content was expected.
std::filesystem::path FindContentDir(const std::filesystem::path& executable, const char* override);

// The running executable's own path (empty when the system does not say).
std::filesystem::path ExecutablePath();

}  // namespace hm::runtime
