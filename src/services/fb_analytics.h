#pragma once
// The analytics wrapper: it starts the analytics service, queues event names and sends them, and
// copies every message to the event log. One instance lives for the whole run; reading Instance
// creates it when there is none.
#include <deque>
#include <string>
#include <string_view>

#include "platform/analytics.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/task.h"

class FbAnalytics : public hm::Component {
  public:
    static FbAnalytics* Instance();

    hm::analytics::DependencyStatus dependencyStatus = hm::analytics::DependencyStatus::UnavailableOther;
    bool firebaseInitialized = false;
    std::deque<std::string> logEvents;
    bool IsLogEnabled = true;
    bool InitSuccessful = false;

    static constexpr float kDrainInterval = 0.1f;  // seconds of real time between queued sends

    void Awake() override;

    void LogEvent(const std::string& info);
    void DequeueLog();
    void DebugLog(std::string_view s);
    void InitializeFirebase();
    void AnalyticsLogin();

    static void Reflect(hm::ClassBuilder<FbAnalytics>& c);

  private:
    static hm::Ref<FbAnalytics> instance_;
    void OnDependencyCheck(hm::analytics::DependencyStatus status);
    hm::Task DrainQueue();
    void SendOldest();
};

// Appends one time-stamped line per message to the event log in the persistent data folder.
class Logger {
  public:
    static bool IsActivated;
    static constexpr const char* kFileName = "/EventLog.txt";
    // The event log's path: the persistent data folder followed by "/EventLog.txt".
    static std::string Path();
    // "[date time]Sender - message". A failure to open or write the file throws std::runtime_error
    // naming the file, after the file has been closed.
    static void Log(const hm::Component& sender, std::string_view message);
    // The date and time as the log writes them: "12/23/2026 18:05:09".
    static std::string TimeStamp();
};

// An optional scene object that switches the event log on or off and makes sure the file exists.
class LogSettings : public hm::Component {
  public:
    bool isActive = true;
    void Awake() override;
    static void Reflect(hm::ClassBuilder<LogSettings>& c);
};
