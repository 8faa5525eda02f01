/*
 * Joins the executable's path, read from the /proc link, with the environment override to find the
 * content folder. Failures do not throw; they lead to a fallback path that may not exist.
 */
#include "runtime/core/content_path.h"

#include <cstdlib>
#include <system_error>

#include "platform/app.h"

namespace hm::runtime {

std::filesystem::path FindContentDir(const std::filesystem::path& executable, const char* override) {
    if (override && *override) return override;
    // Drops the file name and its folder: /usr/bin/haulmark gives /usr.
    const std::filesystem::path prefix = executable.parent_path().parent_path();
    std::error_code ec;
    for (std::filesystem::path dir = prefix; !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / "share/haulmark", ec)) return dir / "share/haulmark";
        // The root is its own parent, so without this the loop would never end.
        if (dir == dir.root_path()) break;
    }
    // With an unknown executable the prefix is empty and this is a relative path.
    return prefix / "share/haulmark";
}

std::filesystem::path ExecutablePath() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

}  // namespace hm::runtime

namespace hm {

std::string Application::contentPath() {
    return runtime::FindContentDir(runtime::ExecutablePath(), std::getenv(runtime::kContentDirVariable))
        .string();
}

}  // namespace hm
