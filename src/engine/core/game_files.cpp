// The files the game reads and writes itself: its logs in the data folder, kept by the store's
// rules, and its shipped content.
#include <stdexcept>
#include <string>

#include "engine/core/runtime.h"
#include "engine/prefs/data_files.h"
#include "platform/files.h"

namespace hm {

void DataFolder::Append(std::string_view name, std::string_view text) {
    engine::Runtime& rt = engine::Runtime::Current();
    const engine::DataFile file =
        engine::DataFile::Open(std::filesystem::path(rt.dataDir()) / name, engine::Opening::kAppend);
    if (!file.setAside().empty()) rt.ReportFileLine(file.setAside());
    if (!file.IsOpen()) throw std::runtime_error(file.error());
    std::string error;
    if (!text.empty() && !file.AppendWhole(text, error)) throw std::runtime_error(error);
}

std::string ShippedFile::Read(const std::string& path, std::size_t maxBytes) {
    engine::FileRead read = engine::ReadRegularFile(path, maxBytes, engine::Links::kFollowed);
    if (read.result == engine::ReadResult::kRead) return std::move(read.bytes);
    if (read.result == engine::ReadResult::kMissing) throw std::runtime_error("cannot be read");
    throw std::runtime_error(read.couldNotRead ? "cannot be read: " + read.error : "is " + read.error);
}

}  // namespace hm
