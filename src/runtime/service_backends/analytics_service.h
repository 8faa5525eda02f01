#pragma once
// The analytics service of this machine: the dependency check answers on the frame loop (on the next
// frame by default, or when a test or script completes it), and every sent event is kept in memory
// and appended as one JSON line to "AnalyticsEvents.jsonl" in the persistent data folder, so a player
// or tester can read what was sent.
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics.h"
#include "runtime/service_backends/ad_backend.h"

namespace hm::runtime {

class AnalyticsService {
  public:
    static AnalyticsService& Get();
    static constexpr const char* kSentFileName = "AnalyticsEvents.jsonl";

    // Properties of the device: kept across app launches.
    analytics::DependencyStatus status = analytics::DependencyStatus::Available;
    bool manual = false;  // hold the dependency check until Complete

    void ResetRun();
    // Answers the waiting dependency check; throws std::runtime_error when none waits.
    void Complete();
    bool checkWaiting() const { return static_cast<bool>(waiting_); }

    const std::vector<std::string>& sent() const { return sent_; }
    bool collectionEnabled() const { return collectionEnabled_; }

    // The service calls.
    void Check(std::function<void(analytics::DependencyStatus)> done);
    void SetCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
    void Send(const std::string& name);

    // One line of the sent-events file: {"event":"<name>","time":"<YYYY-MM-DD HH:MM:SS>"}.
    static std::string JsonLine(const std::string& name, const std::string& time);

  private:
    void OnFrame();
    FrameHookSlot hook_;
    std::function<void(analytics::DependencyStatus)> waiting_;
    long long waitingSince_ = 0;
    std::vector<std::string> sent_;
    bool collectionEnabled_ = false;
};

}  // namespace hm::runtime
