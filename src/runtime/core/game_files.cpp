// The files the game reads and writes itself: its logs in the data folder, kept by the store's
// rules, and its shipped content.
#include <stdexcept>
#include <string>

#include "platform/files.h"
#include "runtime/core/runtime.h"
#include "runtime/prefs/data_files.h"

namespace hm {

void DataFolder::Append(std::string_view name, std::string_view text) {
    runtime::Runtime& rt = runtime::Runtime::Current();
    const runtime::DataFile file =
        runtime::DataFile::Open(std::filesystem::path(rt.dataDir()) / name, runtime::Opening::kAppend);
    if (!file.setAside().empty()) rt.ReportFileLine(file.setAside());
    if (!file.IsOpen()) throw std::runtime_error(file.error());
    std::string error;
    if (!text.empty() && !file.AppendWhole(text, error)) throw std::runtime_error(error);
}

std::string ShippedFile::Read(const std::string& path, std::size_t maxBytes) {
    runtime::FileRead read = runtime::ReadRegularFile(path, maxBytes, runtime::Links::kFollowed);
    if (read.result == runtime::ReadResult::kRead) return std::move(read.bytes);
    if (read.result == runtime::ReadResult::kMissing) throw std::runtime_error("cannot be read");
    throw std::runtime_error(read.couldNotRead ? "cannot be read: " + read.error : "is " + read.error);
}

}  // namespace hm
