// The static runtime interfaces the game calls, forwarding to the running runtime.
#include <cstdio>
#include <ctime>

#include "platform/app.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "runtime/core/runtime.h"

namespace hm {
namespace {
// Gives game code static calls that act on the runtime currently running, looked up afresh through
// RT(), so no reference to it is kept here between calls. Getters read the runtime's scene, time,
// settings, device or input state, while settings changes, scene loads and the quit request go
// through the runtime's own methods. The Debug calls also work when no runtime exists, writing to
// stderr instead.
runtime::Runtime& RT() {
    return runtime::Runtime::Current();
}
}  // namespace

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    RT().RequestLoad(buildIndex, mode);
}
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    RT().RequestLoad(name, mode);
}
int SceneManager::ActiveSceneIndex() {
    // The scene pointer is null when no scene is active; -1 then stands for "none", so check for
    // it before using the result as an index.
    return RT().activeScene() ? RT().activeScene()->index : -1;
}
std::string SceneManager::ActiveSceneName() {
    return RT().activeScene() ? RT().activeScene()->name : "";
}

float Time::deltaTime() {
    return static_cast<float>(RT().time().deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(RT().time().unscaledDeltaTime);
}
float Time::fixedDeltaTime() {
    // A constant of the Runtime class, not a reading from its time state, so it stays the same
    // whatever timeScale() returns.
    return runtime::Runtime::kFixedStep;
}
float Time::timeScale() {
    return RT().time().timeScale;
}
void Time::SetTimeScale(float scale) {
    RT().SetTimeScale(scale);
}
double Time::time() {
    return RT().time().time;
}
double Time::unscaledTime() {
    return RT().time().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return RT().time().realTime;
}
long long Time::frameCount() {
    return RT().time().frameCount;
}
long long Time::fixedStepCount() {
    return RT().time().fixedStepCount;
}

void Application::SetTargetFrameRate(int fps) {
    RT().SetTargetFrameRate(fps);
}
int Application::targetFrameRate() {
    return RT().settings().targetFrameRate;
}
void Application::SetFullScreen(bool on) {
    RT().SetFullScreen(on);
}
bool Application::fullScreen() {
    return RT().settings().fullScreen;
}
void Application::SetSteeringSensitivity(float s) {
    RT().SetSteeringSensitivity(s);
}
float Application::steeringSensitivity() {
    return RT().settings().steeringSensitivity;
}
void Application::SetKeyBinding(std::string_view action, std::string_view key) {
    RT().SetKey(action, key);
}
std::string Application::keyBinding(std::string_view action) {
    const auto& keys = RT().settings().keys;
    const auto it = keys.find(action);
    // An action without a binding gives an empty string instead of adding an entry to the map.
    return it == keys.end() ? std::string() : it->second;
}
void Application::WaitForKey(std::string_view action) {
    RT().SetKeyWanted(action);
}
std::string Application::keyWanted() {
    return RT().settings().keyWanted;
}
void Application::SetNeverSleep(bool n) {
    RT().SetNeverSleep(n);
}
bool Application::neverSleep() {
    return RT().settings().neverSleep;
}
std::string Application::persistentDataPath() {
    return RT().dataDir();
}
void Application::OpenURL(std::string_view url) {
    auto& device = RT().device();
    // Recorded before the opener is checked, so the list also holds addresses requested while no
    // opener is set.
    device.openedUrls.emplace_back(url);
    if (device.urlOpener) device.urlOpener(url);
}
bool Application::ShareLink(std::string_view title, std::string_view url) {
    auto& device = RT().device();
    // The sharer is called only if one is set; without one the answer is false, the same as when
    // the sharer itself reports false.
    return device.linkSharer && device.linkSharer(title, url);
}
void Application::Quit() {
    RT().RequestQuit();
}
PlatformKind Application::platform() {
    return RT().device().platform;
}
std::string Application::identifier() {
    return RT().device().packageId;
}

int QualitySettings::presetCount() {
    return runtime::Runtime::kQualityPresets;
}
int QualitySettings::preset() {
    return RT().settings().qualityPreset;
}
void QualitySettings::SetQualityPreset(int preset) {
    RT().SetQualityPreset(preset);
}
int QualitySettings::textureLimit() {
    return RT().settings().textureLimit;
}
void QualitySettings::SetTextureLimit(int limit) {
    RT().SetTextureLimit(limit);
}

int SystemInfo::systemMemoryMB() {
    return RT().device().systemMemoryMB;
}
int SystemInfo::graphicsMemoryMB() {
    return RT().device().graphicsMemoryMB;
}

void Debug::Log(std::string_view message) {
    // Takes the nullable lookup rather than RT(), so a message logged while no runtime exists
    // still gets out. A string_view need not end in a zero byte, so the fallback passes its length
    // as the precision, which printf expects as an int.
    if (auto* rt = runtime::Runtime::CurrentOrNull())
        rt->Log(false, message);
    else
        std::fprintf(stderr, "[info] %.*s\n", static_cast<int>(message.size()), message.data());
}
void Debug::LogError(std::string_view message) {
    // Same path as Log(), with the flag set to true to mark an error.
    if (auto* rt = runtime::Runtime::CurrentOrNull())
        rt->Log(true, message);
    else
        std::fprintf(stderr, "[error] %.*s\n", static_cast<int>(message.size()), message.data());
}

DateTime Clock::Now() {
    // The time comes from the device state's clockSeconds, not from the host's clock, so it moves
    // only as that value does.
    return DateTime::FromSeconds(RT().device().clockSeconds);
}

float Input::GetAxis(std::string_view name) {
    const auto& axes = RT().input().axes;
    auto it = axes.find(name);
    // An axis name that is not in the map reads as 0, the same as an axis at rest.
    return it == axes.end() ? 0.0f : it->second;
}
bool Input::GetMouseButton(int button) {
    // The range test must come first, as it guards the array index: buttons 0 to 2 are looked up,
    // while -1 or 3 gives false without touching the input state.
    return button >= 0 && button < 3 && RT().input().mouseButtons[button];
}
Vec2 Input::mousePosition() {
    return RT().input().mousePosition;
}
int Input::touchCount() {
    return static_cast<int>(RT().input().touches.size());
}
Touch Input::GetTouch(int index) {
    return At(RT().input().touches, index);
}
float Input::tilt() {
    return RT().input().tilt;
}

}  // namespace hm
