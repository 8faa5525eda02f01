#pragma once
// The state the runtime keeps for the game and hands out by concept: its time, the app's settings,
// the device, the input and the audio layer. Each part says who writes it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app.h"
#include "platform/input.h"

namespace hm::runtime {

// Written only by the frame loop and the app launch; the time scale through Runtime::SetTimeScale.
struct TimeState {
    float timeScale = 1;
    double deltaTime = 0, unscaledDeltaTime = 0, time = 0, unscaledTime = 0, realTime = 0;
    long long frameCount = 0;
    long long fixedStepCount = 0;  // fixed steps run since the runtime began, across launches
};

// What the game chooses for the app, through the Runtime setters that keep each value in range;
// every launch starts from these defaults.
struct AppSettings {
    static constexpr int kDefaultFrameRate = 30;
    static constexpr int kQualityPresets = 6;
    static constexpr int kDefaultQualityPreset = 5;
    int targetFrameRate = kDefaultFrameRate;
    bool neverSleep = false;
    int qualityPreset = kDefaultQualityPreset;
    int textureLimit = 0;           // 0 full resolution, 1 half, 2 quarter
    bool fullScreen = false;        // asked of the window when it changes
    float steeringSensitivity = 1;  // how fast the steering keys turn the wheel, 0.5..1.5
    // The player's own keys: an action's key by name ("Horn" -> "G"); actions not listed keep theirs.
    std::map<std::string, std::string, std::less<>> keys;
    std::string keyWanted;  // the action the next key pressed is bound to, while the settings wait
};

// The machine the game runs on, which the front end and scripts describe and which keeps its values
// across launches.
struct DeviceState {
    PlatformKind platform = PlatformKind::Desktop;
    std::string packageId;
    int systemMemoryMB = -1, graphicsMemoryMB = -1;  // negative when unknown
    int64_t clockSeconds = 0;             // local date-time now, in DateTime seconds; scripts may move it
    bool clockFollowsTime = true;         // the clock advances with unscaled frame time
    std::vector<std::string> openedUrls;  // every link the game asked to open
    std::function<void(std::string_view)> urlOpener;  // desktop: the system opener
    // The system's share sheet, where there is one (the browser's); true when it took the link.
    std::function<bool(std::string_view title, std::string_view url)> linkSharer;
};

// The one place input arrives: the front end, the scenario runner and the autopilot write it, the
// game reads it through Input.
struct InputState {
    std::map<std::string, float, std::less<>> axes;
    bool mouseButtons[3] = {false, false, false};
    Vec2 mousePosition{};
    std::vector<Touch> touches;
    float tilt = 0;
};

// The audio layer: written by the runtime's audio components through the Runtime setters, read by
// the front end's sound and by scripts.
struct AudioState {
    float listenerVolume = 1;
    bool listenerPaused = false;
    std::vector<std::string> playedClips;  // every clip started, in order
};

}  // namespace hm::runtime
