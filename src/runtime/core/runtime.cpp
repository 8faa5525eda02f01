// The runtime itself: construction and teardown, the current runtime, the setters that keep its state
// in range, the log, the fault guards and the hand-off to the preference store. The rest of it lives
// by concept beside this file: scenes.cpp (the scene table, loading and unloading), lifecycle.cpp (the
// app and component lifecycles), ownership.cpp (creating, moving and destroying objects),
// frame_loop.cpp (the frame and its phases) and sequences.cpp (timed sequences and timed calls).
#include "runtime/core/runtime.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "runtime/prefs/data_folder_lock.h"
#include "runtime/prefs/store.h"

namespace hm::runtime {
namespace {

Runtime* g_current = nullptr;

int64_t LocalNowSeconds() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    DateTime d{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
               local.tm_hour,        local.tm_min,     local.tm_sec};
    return d.ToSeconds();
}

}  // namespace

// The XDG base-directory rules: a relative XDG_DATA_HOME is not a data home and is passed over,
// so that the player's progress never depends on the folder the game was started from.
std::string DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return std::string(x) + "/haulmark";
    if (const char* h = std::getenv("HOME"); h && *h == '/') return std::string(h) + "/.local/share/haulmark";
    // Saving into the folder the game was started from would scatter the progress over the disk.
    throw std::runtime_error(
        "no folder for saved progress: neither XDG_DATA_HOME nor HOME names one (an absolute path); "
        "give one with --data-dir");
}

Runtime::Runtime(RuntimeOptions options)
    : dataDir_(options.dataDir.empty() ? DefaultDataDir() : options.dataDir), echoLog_(options.echoLog) {
    device_.clockSeconds = LocalNowSeconds();
    folderLock_ = DataFolderLock::Acquire(dataDir_);
    if (options.logToFile) {
        std::string why, setAside;
        logFile_ = LogFile::Open(dataDir_, &why, &setAside);
        if (!logFile_) std::cerr << "haulmark: " << why << '\n';
        if (!setAside.empty()) ReportFileLine(setAside);
    }
    if (!folderLock_->setAside().empty()) ReportFileLine(folderLock_->setAside());
    previous_ = g_current;
    g_current = this;
    device_.packageId = HAULMARK_PACKAGE_ID;
    // A player's machine reports its memory; headless runs leave it unknown until a script sets it.
    if (!options.headless) {
#ifdef __EMSCRIPTEN__
        // A browser tells its device's memory roughly (navigator.deviceMemory, in GB) or not at all;
        // a phone (a touch screen as its main pointer) counts as 2 GB at most, so that it starts
        // below a desktop. The page works the figure out (0: unknown).
        const int pageMB = EM_ASM_INT({ return Module.deviceMemoryMB | 0; });
        if (pageMB > 0) device_.systemMemoryMB = pageMB;
#else
        long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
        if (pages > 0 && pageSize > 0)
            device_.systemMemoryMB = static_cast<int>(
                std::min<long long>(static_cast<long long>(pages) * pageSize >> 20, 1 << 30));
#endif
    }
    // Headless runs only record the links; a player's window opens them.
    if (!options.headless)
        device_.urlOpener = [this](std::string_view url) {
            std::string error;
            if (!OpenWithSystemOpener(url, &error)) Log(true, error);
        };
#ifdef __EMSCRIPTEN__
    // The browser's share sheet (Web Share) where it has one; the page copies the link otherwise.
    if (!options.headless)
        device_.linkSharer = [](std::string_view title, std::string_view url) {
            const std::string t(title), u(url);
            EM_ASM(
                {
                    if (Module.shareLink) Module.shareLink(UTF8ToString($0), UTF8ToString($1));
                },
                t.c_str(), u.c_str());
            return true;
        };
#endif
    auto persistent = std::make_unique<SceneData>();
    persistent->name = "DontDestroyOnLoad";
    persistent->persistent = true;
    persistent_ = persistent.get();
    scenes_.push_back(std::move(persistent));
    ReloadPrefs();
}

Runtime::~Runtime() {
    // Tear down every scene with its callbacks, then free. Physics lets go first, as on a scene
    // load, so no trigger exits reach objects that are being torn down.
    if (physics_) physics_->BeforeSceneUnload();
    UnloadScenes(/*keepPersistent=*/false);
    for (auto& e : coroutines_)
        if (e.handle) e.handle.destroy();
    coroutines_.clear();
    graveyard_.clear();
    FlushPrefs();
    SetCurrentPrefStore(nullptr);
    prefs_.reset();
    g_current = previous_;
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("no runtime is running");
    return *g_current;
}
Runtime* Runtime::CurrentOrNull() {
    return g_current;
}

void Runtime::Log(bool error, std::string_view text) {
    std::lock_guard<std::mutex> lock(logMutex_);
    log_.push_back({error, std::string(text)});
    if (logFile_) logFile_->Write(error, text);
    if (echoLog_) std::cerr << (error ? "[error] " : "[info] ") << StripRichText(text) << '\n';
}

void Runtime::ReportFileLine(std::string_view text) {
    Log(true, text);
    if (!echoLog_) std::cerr << "[error] " << text << '\n';
}

std::vector<LogLine> Runtime::logLines() const {
    std::lock_guard<std::mutex> lock(logMutex_);
    return log_;
}

void Runtime::SetTimeScale(float scale) {
    time_.timeScale = scale > 0 ? scale : 0;  // NaN fails the comparison: it stops time too
}
void Runtime::SetTargetFrameRate(int fps) {
    settings_.targetFrameRate = fps > 0 ? fps : AppSettings::kDefaultFrameRate;
}
void Runtime::SetSteeringSensitivity(float s) {
    settings_.steeringSensitivity = s == s ? (s < 0.5f ? 0.5f : (s > 1.5f ? 1.5f : s)) : 1.0f;
}
void Runtime::SetQualityPreset(int preset) {
    if (preset >= 0 && preset < kQualityPresets) settings_.qualityPreset = preset;
}
void Runtime::SetTextureLimit(int limit) {
    settings_.textureLimit = limit < 0 ? 0 : limit;
}
void Runtime::SetListenerVolume(float volume) {
    audio_.listenerVolume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
}

void Runtime::FlushPrefs() {
    if (prefs_) prefs_->Flush();
}
void Runtime::ReloadPrefs() {
    if (prefs_) {
        prefs_->Flush();
        SetCurrentPrefStore(nullptr);
    }
    prefs_.reset();
    // A line about the player's progress (a damaged store set aside, a save that failed) is shown
    // even when the log is not echoed.
    prefs_ = std::make_unique<PrefStore>(dataDir_, [this](std::string_view e) { ReportFileLine(e); });
    prefs_->Load();
    SetCurrentPrefStore(prefs_.get());
}

void Runtime::LogFault(Component* c, const char* callback, const char* why) {
    if (why)
        Log(true, c->className() + "." + callback + " failed: " + why);
    else
        Log(true, c->className() + "." + callback + " failed with an unknown error");
}

void Runtime::GuardedCall(const std::string& what, const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log(true, what + " failed: " + e.what());
    } catch (...) {
        Log(true, what + " failed with an unknown error");
    }
}

}  // namespace hm::runtime
