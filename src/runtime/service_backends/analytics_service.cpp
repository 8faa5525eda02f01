/*
 * Answers the game's analytics calls on this machine. Check stores one callback and a frame hook,
 * and OnFrame later hands it to Complete, unless manual mode leaves that to a test or script. Send
 * keeps each event name in memory and, while a runtime exists, appends a JSON line to the events
 * file. The functions in hm::analytics forward to the single AnalyticsService.
 */
#include "runtime/service_backends/analytics_service.h"

#include <cstdio>
#include <stdexcept>

#include "platform/files.h"
#include "runtime/core/runtime.h"

namespace hm::runtime {
namespace {
void ResetAnalytics() {
    AnalyticsService::Get().ResetRun();
}
HM_RUN_RESET(ResetAnalytics)

std::string JsonEscaped(const std::string& s) {
    std::string out;
    // Bytes are read as unsigned so that UTF-8 bytes from 0x80 up pass through unchanged; as
    // negative chars they would match the control test below.
    for (unsigned char ch : s) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (ch < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                    out += buf;
                } else {
                    out += static_cast<char>(ch);
                }
        }
    }
    return out;
}
}  // namespace

AnalyticsService& AnalyticsService::Get() {
    static AnalyticsService service;
    return service;
}

// A waiting check is dropped without an answer. The public status and manual settings stay, as
// they describe the device rather than the run.
void AnalyticsService::ResetRun() {
    waiting_ = nullptr;
    sent_.clear();
    collectionEnabled_ = false;
}

// There is room for one waiting callback: a second call before the answer replaces the first.
// Without a runtime no hook is added, and the answer has to come from Complete.
void AnalyticsService::Check(std::function<void(analytics::DependencyStatus)> done) {
    hook_.Ensure([] { AnalyticsService::Get().OnFrame(); });
    waiting_ = std::move(done);
    Runtime* rt = Runtime::CurrentOrNull();
    waitingSince_ = rt ? rt->time().frameCount : 0;
}

void AnalyticsService::OnFrame() {
    Runtime* rt = Runtime::CurrentOrNull();
    // The count must have moved on since the check: one made at frame 10 is answered once
    // frameCount reads 11, so the callback does not run inside the frame that asked.
    if (manual || !waiting_ || !rt || rt->time().frameCount <= waitingSince_) return;
    Complete();
}

void AnalyticsService::Complete() {
    if (!waiting_) throw std::runtime_error("no analytics dependency check is waiting");
    // The slot is emptied before the callback runs, so the callback can start a new check without
    // having it wiped afterwards.
    auto done = std::move(waiting_);
    waiting_ = nullptr;
    auto answer = status;
    // With no runtime the callback is called directly, and its exceptions reach the caller of
    // Complete.
    if (Runtime* rt = Runtime::CurrentOrNull())
        rt->GuardedCall("analytics dependency check", [&] { done(answer); });
    else
        done(answer);
}

std::string AnalyticsService::JsonLine(const std::string& name, const std::string& time) {
    return "{\"event\":\"" + JsonEscaped(name) + "\",\"time\":\"" + JsonEscaped(time) + "\"}";
}

void AnalyticsService::Send(const std::string& name) {
    // Recorded first, so sent() lists the event even when there is no runtime or the file cannot
    // be written.
    sent_.push_back(name);
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return;
    try {
        // The time comes from the runtime's device clock. A std::runtime_error from the append is
        // logged below instead of reaching the game code that sent the event.
        DataFolder::Append(kSentFileName,
                           JsonLine(name, DateTime::FromSeconds(rt->device().clockSeconds).ToText()) + "\n");
    } catch (const std::runtime_error& e) {
        rt->Log(true, std::string("analytics: could not append the event: ") + e.what());
    }
}

}  // namespace hm::runtime

namespace hm::analytics {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Covers values outside the enumerators.
    return "UnavailableOther";
}

void Analytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    runtime::AnalyticsService::Get().Check(std::move(done));
}
void Analytics::SetCollectionEnabled(bool enabled) {
    runtime::AnalyticsService::Get().SetCollectionEnabled(enabled);
}
void Analytics::LogEvent(std::string_view name) {
    runtime::AnalyticsService::Get().Send(std::string(name));
}
void Analytics::LogLoginEvent() {
    runtime::AnalyticsService::Get().Send(kLoginEventName);
}

}  // namespace hm::analytics
