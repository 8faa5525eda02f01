#include "runtime/core/log_file.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace hm::runtime {
namespace {

// The markup a log line may carry, as the usual engines' consoles know it.
constexpr std::array<std::string_view, 5> kTags = {"color", "b", "i", "size", "material"};

// The length of a rich-text tag at the start of `s`, or 0 when there is none.
size_t TagLength(std::string_view s) {
    if (s.size() < 3 || s[0] != '<') return 0;
    size_t close = s.find('>');
    if (close == std::string_view::npos) return 0;
    std::string_view inside = s.substr(1, close - 1);
    if (!inside.empty() && inside[0] == '/') inside.remove_prefix(1);
    std::string_view name = inside.substr(0, inside.find('='));
    for (std::string_view tag : kTags)
        if (name == tag && (inside.size() == name.size() || inside[name.size()] == '=')) return close + 1;
    return 0;
}

}  // namespace

std::unique_ptr<LogFile> LogFile::Open(const std::string& folder, std::string* error, std::string* setAside) {
    namespace fs = std::filesystem;
    const fs::path path = fs::path(folder) / kLogFileName;
    // Only the game's own log is kept as the previous one; anything else at the name is set aside
    // as it is opened.
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (fs::is_regular_file(status) && fs::hard_link_count(path, ec) == 1)
        fs::rename(path, fs::path(folder) / kPreviousLogFileName, ec);
    auto log = std::unique_ptr<LogFile>(new LogFile());
    log->path_ = path.string();
    log->file_ = DataFile::Open(path, Opening::kFresh);
    if (setAside) *setAside = log->file_.setAside();
    if (!log->file_.IsOpen()) {
        if (error) *error = "cannot write the log file '" + path.string() + "': " + log->file_.error();
        return nullptr;
    }
    return log;
}

void LogFile::Write(bool error, std::string_view text) {
    std::string line = error ? "[error] " : "[info] ";
    line.append(text).push_back('\n');
    std::string ignored;  // a log line that cannot be written has nowhere else to go
    file_.AppendWhole(line, ignored);
}

std::string StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (size_t n = TagLength(text.substr(i))) {
            i += n;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

}  // namespace hm::runtime
