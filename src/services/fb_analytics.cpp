/*
 * Queues analytics event names until the service has started, then sends them oldest first, and
 * copies messages to a text log. Awake starts a dependency check whose callback runs
 * InitializeFirebase; that switches collection on, sets the flag LogEvent tests, sends the login
 * event and empties the queue. Logger throws when a line cannot be written, so start-up holds that
 * exception until its steps are done. LogSettings sets the static switch that Logger tests before
 * each write.
 */
#include "services/fb_analytics.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>

#include "platform/app.h"
#include "platform/files.h"

using hm::analytics::Analytics;
using hm::analytics::DependencyStatus;

hm::Ref<FbAnalytics> FbAnalytics::instance_;
bool Logger::IsActivated = true;

namespace {
void ResetLogger() {
    Logger::IsActivated = true;
}
HM_RUN_RESET(ResetLogger)
}  // namespace

// ---- The wrapper ----------------------------------------------------------------------------------

FbAnalytics* FbAnalytics::Instance() {
    // A component found by the search is stored here because its Awake may not have run yet; a
    // newly created one stores itself in Awake.
    if (instance_) return instance_.get();
    if (auto* found = hm::FindObjectOfType<FbAnalytics>(true)) {
        instance_ = found;
        return found;
    }
    auto* obj = hm::GameObject::Create("FbAnalytics");
    return obj->AddComponent<FbAnalytics>();
}

void FbAnalytics::Awake() {
    // A second instance leaves before it clears the queue or starts another dependency check.
    if (instance_ && instance_.get() != this) {
        hm::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    hm::DontDestroyOnLoad(&gameObject());
    logEvents.clear();
    hm::Ref<FbAnalytics> self(this);
    // The result may come after this component is gone, so the callback holds a Ref and tests it
    // instead of capturing `this`.
    Analytics::CheckAndFixDependencies([self](DependencyStatus status) {
        if (auto* a = self.get()) a->OnDependencyCheck(status);
    });
}

void FbAnalytics::OnDependencyCheck(DependencyStatus status) {
    dependencyStatus = status;
    if (status == DependencyStatus::Available) {
        InitializeFirebase();
    } else {
        hm::Debug::LogError(std::string("Could not resolve all Firebase dependencies: ") +
                            hm::analytics::DependencyStatusName(status));
    }
}

namespace {
// The event log is only a copy: a line that cannot be written must not leave the service half
// started for the rest of the run. The steps go on and the first failure is passed on at the end.
void KeepFirstFailure(std::exception_ptr& first, const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        if (!first) first = std::current_exception();
    }
}
}  // namespace

void FbAnalytics::InitializeFirebase() {
    std::exception_ptr logFailure;
    KeepFirstFailure(logFailure, [&] { DebugLog("Enabling data collection."); });
    Analytics::SetCollectionEnabled(true);
    InitSuccessful = true;
    KeepFirstFailure(logFailure, [&] { DebugLog("Set user properties."); });
    // Set before the login and the drain below: from here LogEvent sends by itself, while names
    // queued earlier wait for the DequeueLog call that ends start-up.
    firebaseInitialized = true;
    KeepFirstFailure(logFailure, [&] { AnalyticsLogin(); });
    DequeueLog();
    if (logFailure) std::rethrow_exception(logFailure);
}

void FbAnalytics::AnalyticsLogin() {
    std::exception_ptr logFailure;
    KeepFirstFailure(logFailure, [&] { DebugLog("Logging a login event."); });
    Analytics::LogLoginEvent();
    if (logFailure) std::rethrow_exception(logFailure);
}

void FbAnalytics::LogEvent(const std::string& info) {
    // Queued before the log write, which can throw: the name then stays in the queue and goes out
    // with a later send.
    logEvents.push_back(info);
    DebugLog(info);
    // Events also go to the platform log at error level, where a device's default log filter
    // still shows them.
    hm::Debug::LogError(info);
    if (firebaseInitialized) DequeueLog();
}

void FbAnalytics::DequeueLog() {
    // One waiting name is sent at once; two or more go through the coroutine. With a single drain
    // running, three names leave after about 0.1, 0.2 and 0.3 seconds of real time.
    if (logEvents.size() >= 2)
        StartCoroutine(DrainQueue());
    else if (logEvents.size() == 1)
        SendOldest();
}

hm::Task FbAnalytics::DrainQueue() {
    while (!logEvents.empty()) {
        co_await hm::WaitForSecondsRealtime(kDrainInterval);
        SendOldest();
    }
}

void FbAnalytics::SendOldest() {
    // Drains can overlap, since each DequeueLog call that finds two or more names starts one, so
    // the queue may be emptied during another drain's wait.
    if (logEvents.empty()) return;
    std::string name = std::move(logEvents.front());
    logEvents.pop_front();
    Analytics::LogEvent(name);
}

void FbAnalytics::DebugLog(std::string_view s) {
    if (IsLogEnabled) Logger::Log(*this, s);
}

void FbAnalytics::Reflect(hm::ClassBuilder<FbAnalytics>& c) {
    c.field(HM_NAME(FbAnalytics, dependencyStatus))
        .field(HM_NAME(FbAnalytics, firebaseInitialized))
        .property("logEvents", [](FbAnalytics& a) { return static_cast<int>(a.logEvents.size()); })
        .field(HM_NAME(FbAnalytics, IsLogEnabled))
        .field(HM_NAME(FbAnalytics, InitSuccessful))
        .op(HM_NAME(FbAnalytics, DequeueLog))
        .op(HM_NAME(FbAnalytics, InitializeFirebase))
        .op(HM_NAME(FbAnalytics, AnalyticsLogin));
}

HM_REGISTER_CLASS(FbAnalytics)

// ---- The event log --------------------------------------------------------------------------------

std::string Logger::Path() {
    return hm::Application::persistentDataPath() + kFileName;
}

std::string Logger::TimeStamp() {
    hm::DateTime t = hm::Clock::Now();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute,
                  t.second);
    return buf;
}

void Logger::Log(const hm::Component& sender, std::string_view message) {
    if (!IsActivated) return;
    std::string line = "[" + TimeStamp() + "]" + sender.className() + " - " + std::string(message) + "\n";
    try {
        hm::DataFolder::Append(kFileName + 1, line);  // the name without the path's leading '/'
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("cannot write the event log: ") + e.what());
    }
}

void LogSettings::Awake() {
    // The file is made even when the switch is off. A failure is only reported here, whereas
    // Logger::Log passes it to its caller.
    Logger::IsActivated = isActive;
    try {
        hm::DataFolder::Append(Logger::kFileName + 1, "");  // makes the file when it is missing
    } catch (const std::runtime_error& e) {
        hm::Debug::LogError(std::string("cannot create the event log: ") + e.what());
    }
}

void LogSettings::Reflect(hm::ClassBuilder<LogSettings>& c) {
    c.field(HM_NAME(LogSettings, isActive));
}

HM_REGISTER_CLASS(LogSettings)
