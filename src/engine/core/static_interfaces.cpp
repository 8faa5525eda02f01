// The static engine interfaces the game calls, forwarding to the running runtime.
#include <cstdio>
#include <ctime>

#include "engine/core/runtime.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace hm {
namespace {
// Throws when no runtime is running, so whatever goes through it needs a live one.
engine::Runtime& RT() { return engine::Runtime::Current(); }
}  // namespace

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { RT().RequestLoad(buildIndex, mode); }
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { RT().RequestLoad(name, mode); }
// With no active scene the index is -1, and the name below is empty.
int SceneManager::ActiveSceneIndex() { return RT().activeScene() ? RT().activeScene()->index : -1; }
std::string SceneManager::ActiveSceneName() { return RT().activeScene() ? RT().activeScene()->name : ""; }

float Time::deltaTime() { return static_cast<float>(RT().deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(RT().unscaledDeltaTime); }
float Time::fixedDeltaTime() { return engine::Runtime::kFixedStep; }
float Time::timeScale() { return RT().timeScale; }
void Time::SetTimeScale(float scale) { RT().timeScale = scale > 0 ? scale : 0; }  // NaN stops time too
// Running clocks stay double while the per-frame deltas are narrowed to float. Around 100000 s a
// float can only step by about 0.008 s, half a frame at 60 fps.
double Time::time() { return RT().time; }
double Time::unscaledTime() { return RT().unscaledTime; }
double Time::realtimeSinceStartup() { return RT().realTime; }
long long Time::frameCount() { return RT().frameCount; }
long long Time::fixedStepCount() { return RT().fixedStepCount; }

// Zero or a negative rate falls back to 30.
void Application::SetTargetFrameRate(int fps) { RT().targetFrameRate = fps > 0 ? fps : 30; }
int Application::targetFrameRate() { return RT().targetFrameRate; }
void Application::SetNeverSleep(bool n) { RT().neverSleep = n; }
bool Application::neverSleep() { return RT().neverSleep; }
std::string Application::persistentDataPath() { return RT().dataDir; }
void Application::OpenURL(std::string_view url) {
    auto& rt = RT();
    // The link is recorded before any opener runs, so the list also holds links asked for in
    // headless runs, where the runtime sets no opener.
    rt.openedUrls.emplace_back(url);
    if (rt.urlOpener) rt.urlOpener(url);
}
void Application::Quit() { RT().RequestQuit(); }
PlatformKind Application::platform() { return RT().platform; }
std::string Application::identifier() { return RT().packageId; }

int QualitySettings::presetCount() { return engine::Runtime::kQualityPresets; }
int QualitySettings::level() { return RT().qualityLevel; }
void QualitySettings::SetQualityLevel(int preset) {
    // A preset outside 0 to kQualityPresets - 1 is ignored and the current level stays, whereas
    // the texture limit below is raised to 0 when negative.
    if (preset >= 0 && preset < engine::Runtime::kQualityPresets) RT().qualityLevel = preset;
}
int QualitySettings::textureLimit() { return RT().textureLimit; }
void QualitySettings::SetTextureLimit(int limit) { RT().textureLimit = limit < 0 ? 0 : limit; }

int SystemInfo::systemMemoryMB() { return RT().systemMemoryMB; }
int SystemInfo::graphicsMemoryMB() { return RT().graphicsMemoryMB; }

void Debug::Log(std::string_view message) {
    // Asks for the runtime without throwing, so a message logged before one starts or after it
    // ends still reaches stderr. The explicit length in the format is needed because a string_view
    // need not end in a null.
    if (auto* rt = engine::Runtime::CurrentOrNull()) rt->Log(false, message);
    else std::fprintf(stderr, "[info] %.*s\n", static_cast<int>(message.size()), message.data());
}
void Debug::LogError(std::string_view message) {
    if (auto* rt = engine::Runtime::CurrentOrNull()) rt->Log(true, message);
    else std::fprintf(stderr, "[error] %.*s\n", static_cast<int>(message.size()), message.data());
}

// Reads the runtime's own clock, which it sets from local time when constructed, not the system
// clock.
DateTime Clock::Now() { return DateTime::FromSeconds(RT().clockSeconds); }

float Input::GetAxis(std::string_view name) {
    auto& axes = RT().axes;
    auto it = axes.find(name);
    // An axis nobody has set reads as 0, and looking it up with find keeps the query from adding
    // an entry.
    return it == axes.end() ? 0.0f : it->second;
}
// The range test must come first: it stops an index outside 0 to 2 from reaching the array.
bool Input::GetMouseButton(int button) { return button >= 0 && button < 3 && RT().mouseButtons[button]; }
Vec2 Input::mousePosition() { return RT().mousePosition; }
int Input::touchCount() { return static_cast<int>(RT().touches.size()); }
Touch Input::GetTouch(int index) { return At(RT().touches, index); }
float Input::tilt() { return RT().tilt; }

}  // namespace hm
