#pragma once
// The analytics service: its dependency check, collection switch, named events and the predefined
// login event. Everything is called and answered on the frame loop.
#include <functional>
#include <string>
#include <string_view>

namespace hm::analytics {

// Result of the dependency check; the integer values are the service's codes.
enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
// "Available", "UnavailableDisabled", ...; "UnavailableOther" for a code outside the list.
const char* DependencyStatusName(DependencyStatus status);

class Analytics {
  public:
    // Checks (and where it can, fixes) what the service needs; `done` runs on the frame loop later.
    static void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
    static void SetCollectionEnabled(bool enabled);
    // Sends an event without parameters.
    static void LogEvent(std::string_view name);
    // Sends the predefined login event without parameters.
    static void LogLoginEvent();
    static constexpr const char* kLoginEventName = "login";
};

}  // namespace hm::analytics
