#pragma once
// The app and its device: frame rate, screen sleep, data and content folders, links, quitting,
// platform kind, quality presets, memory sizes, the debug log and the local clock.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hm {

enum class PlatformKind { Desktop, Android };

class Application {
  public:
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
    // Desktops: the window fills the screen (the window follows a change on its next frame).
    static void SetFullScreen(bool on);
    static bool fullScreen();
    // How fast the steering keys turn the wheel, 0.5..1.5 (1 the standard).
    static void SetSteeringSensitivity(float sensitivity);
    static float steeringSensitivity();
    // Desktops: the player's keys by action ("Horn" -> "G"); empty for an action that keeps its own.
    static void SetKeyBinding(std::string_view action, std::string_view key);
    static std::string keyBinding(std::string_view action);
    // The next key the player presses is bound to `action` (Esc gives up); empty when none is waited for.
    static void WaitForKey(std::string_view action);
    static std::string keyWanted();
    static void SetNeverSleep(bool neverSleep);
    static bool neverSleep();
    static std::string persistentDataPath();
    // The folder the game's shipped content (worlds, levels) is read from.
    static std::string contentPath();
    // Hands an address to the system opener (never through a shell).
    static void OpenURL(std::string_view url);
    // Hands a link to the system's share sheet where there is one (a browser's); false otherwise.
    static bool ShareLink(std::string_view title, std::string_view url);
    static void Quit();
    static PlatformKind platform();
    static std::string identifier();  // the package identifier
};

class QualitySettings {
  public:
    static int presetCount();
    static int preset();
    static void SetQualityPreset(int preset);
    static int textureLimit();  // 0 full resolution, 1 half, 2 quarter
    static void SetTextureLimit(int limit);
};

class SystemInfo {
  public:
    static int systemMemoryMB();    // negative when unknown
    static int graphicsMemoryMB();  // negative when unknown
};

class Debug {
  public:
    static void Log(std::string_view message);
    static void LogError(std::string_view message);
};

// A local date and time, to the second.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    // Seconds since 1970-01-01 00:00:00 of the same (local) calendar.
    int64_t ToSeconds() const;
    static DateTime FromSeconds(int64_t s);
    // The one text form the game stores: "YYYY-MM-DD HH:MM:SS".
    std::string ToText() const;
    static std::optional<DateTime> Parse(std::string_view text);
    bool operator==(const DateTime&) const = default;
};

class Clock {
  public:
    static DateTime Now();
};

}  // namespace hm

// Run-wide statics: a game file registers a function that puts its statics back to their start
// values, and every app launch runs them all (the runtime keeps the list).
namespace hm::runtime {
void RegisterRunReset(void (*reset)());
}
#define HM_RUN_RESET(fn) \
    [[maybe_unused]] static const bool hm_run_reset_##fn = (::hm::runtime::RegisterRunReset(&(fn)), true);
