// The runtime itself: construction and teardown, the current runtime, the log, the fault guards and
// the hand-off to the preference store. The rest of it lives by concept beside this file: scenes.cpp
// (the scene table, loading and unloading), lifecycle.cpp (the app and component lifecycles),
// ownership.cpp (creating, moving and destroying objects), frame_loop.cpp (the frame and its phases)
// and sequences.cpp (timed sequences and timed calls).
#include "engine/core/runtime.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include <unistd.h>

#include "engine/prefs/data_folder_lock.h"
#include "engine/prefs/store.h"

namespace hm::engine {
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
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/haulmark";
    return ".haulmark";
}

Runtime::Runtime(RuntimeOptions options)
    : clockSeconds(LocalNowSeconds()),
      dataDir(options.dataDir.empty() ? DefaultDataDir() : options.dataDir),
      echoLog(options.echoLog) {
    folderLock_ = DataFolderLock::Acquire(dataDir);
    if (options.logToFile) {
        std::string why;
        logFile_ = LogFile::Open(dataDir, &why);
        if (!logFile_) std::cerr << "haulmark: " << why << '\n';
    }
    previous_ = g_current;
    g_current = this;
    packageId = HAULMARK_PACKAGE_ID;
    // A player's machine reports its memory; headless runs leave it unknown until a script sets it.
    if (!options.headless) {
        long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
        if (pages > 0 && pageSize > 0)
            systemMemoryMB = static_cast<int>(
                std::min<long long>(static_cast<long long>(pages) * pageSize >> 20, 1 << 30));
    }
    // Headless runs only record the links; a player's window opens them.
    if (!options.headless)
        urlOpener = [this](std::string_view url) {
            std::string error;
            if (!OpenWithSystemOpener(url, &error)) Log(true, error);
        };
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
    if (!g_current) throw std::logic_error("no engine runtime is running");
    return *g_current;
}
Runtime* Runtime::CurrentOrNull() {
    return g_current;
}

void Runtime::Log(bool error, std::string_view text) {
    std::lock_guard<std::mutex> lock(logMutex_);
    log_.push_back({error, std::string(text)});
    if (logFile_) logFile_->Write(error, text);
    if (echoLog) std::cerr << (error ? "[error] " : "[info] ") << StripRichText(text) << '\n';
}

std::vector<LogLine> Runtime::logLines() const {
    std::lock_guard<std::mutex> lock(logMutex_);
    return log_;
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
    prefs_ = std::make_unique<PrefStore>(dataDir, [this](std::string_view e) {
        Log(true, e);
        if (!echoLog) std::cerr << "[error] " << e << '\n';
    });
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

}  // namespace hm::engine
