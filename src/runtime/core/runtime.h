#pragma once
// The runtime: scenes, objects, the frame loop, time, timed sequences, and the device state
// that headless runs and scenario scripts control.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/app.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/task.h"
#include "runtime/core/log_file.h"
#include "runtime/core/runtime_context.h"

namespace hm {
// A loaded scene: it owns its objects.
class Scene {
  public:
    int index = -1;
    std::string name;
    bool persistent = false;  // the scene that holds objects kept across loads
    std::vector<std::unique_ptr<GameObject>> objects;
};
}  // namespace hm

namespace hm::runtime {

class PrefStore;
class DataFolderLock;
using SceneData = hm::Scene;

struct SceneDefinition {
    int index;
    std::string name;
    std::function<void()> build;  // creates the scene's objects with GameObject::Create
};

// Registers a scene builder for a build index (content registers its scenes at start-up).
void RegisterScene(int index, std::string name, std::function<void()> build);
const std::vector<SceneDefinition>& RegisteredScenes();

// Back end hooks for physics (filled by the physics bridge).
class PhysicsBackend {
  public:
    virtual ~PhysicsBackend() = default;
    virtual void BeforeSceneUnload() {}
    virtual void AfterSceneLoad() {}
    // One fixed step of `dt` seconds, including trigger and collision callbacks.
    virtual void FixedStep(float dt) = 0;
};

struct RuntimeOptions {
    std::string dataDir;  // persistent data folder; empty = the default folder
    bool echoLog = true;  // also print log lines to standard error
    bool headless = true;
    bool logToFile = false;  // keep the log in the data folder (the desktop game)
};

struct LogLine {
    bool error;
    std::string text;
};

class Runtime {
  public:
    // Throws DataFolderInUse when another running game holds the data folder.
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // App lifecycle.
    void Launch();   // statics reset, store reloaded, scene 0 loaded
    void QuitApp();  // as a player closing the app: the store flushes
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    // One frame; unscaledDt < 0 uses 1 / target frame rate.
    void RunFrame(double unscaledDt = -1);

    // Scenes.
    void RequestLoad(int index, LoadSceneMode mode);
    void RequestLoad(std::string_view name, LoadSceneMode mode);
    void LoadNow(int index, LoadSceneMode mode = LoadSceneMode::Single);
    const SceneData* activeScene() const { return active_; }
    std::vector<SceneData*> loadedScenes();  // the active scene first, the persistent one last
    SceneData* buildingScene() const { return building_; }

    // Objects (used by GameObject and Component).
    GameObject* CreateObject(std::string name, GameObject* parent);
    void OnComponentAdded(Component* c);
    void SetObjectActive(GameObject* obj, bool active);
    void SetComponentEnabled(Component* c, bool enabled);
    // After a new parent: moving under a hidden parent hides the object, and the other way round.
    void ParentChanged(GameObject* obj, bool wasActiveInHierarchy);
    void DestroyAtEndOfFrame(GameObject* obj, float delay);
    void DestroyImmediately(GameObject* obj);
    void MakePersistent(GameObject* obj);
    // Every component a type test matches, shown or hidden, in creation order; it may still hold
    // components destroyed this frame (test IsAlive). Kept from one call to the next and extended
    // by the components added since: scenes ask for the same types every frame, and a search of
    // the whole scene costs more than the frame's own work.
    const std::vector<Component*>& ComponentsMatching(bool (*match)(Component*));
    // Moves on whenever a component is added or destroyed: what was found by type still holds
    // while it stays the same.
    std::uint64_t componentsGeneration() const { return componentsGeneration_; }
    template <class F>
    void ForEachComponent(F&& f, bool includeInactive) {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (!c || !c->IsAlive()) continue;
            if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
            if (!f(c)) return;
        }
    }

    // Timed sequences and timed calls.
    CoroutineId StartCoroutine(Component* owner, Task task);
    void StopCoroutine(CoroutineId id);
    void StopCoroutinesOf(Component* owner);
    void InvokeLater(Component* owner, std::string op, float delay);
    size_t runningCoroutineCount() const;
    void RecordWait(Task::promise_type& p, WaitKind kind, float seconds);

    // Runs a callback of a component with the fault guard: an exception is logged with the class and
    // callback named, and the frame goes on.
    // (A template: the frame loop calls it for every component, so no std::function is built.)
    template <class F>
    void Guarded(Component* c, const char* callback, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogFault(c, callback, e.what());
        } catch (...) {
            LogFault(c, callback, nullptr);
        }
    }
    void GuardedCall(const std::string& what, const std::function<void()>& f);
    // Logs "Class.callback failed: why" at error level.
    void LogFault(Component* c, const char* callback, const char* why);

    // The runtime's state by concept (runtime_context.h says who writes each part). The time and the
    // settings are read-only here: the frame loop advances the one, the setters below keep the
    // other in range.
    const TimeState& time() const { return time_; }
    void SetTimeScale(float scale);  // negative or NaN stops time
    static constexpr float kFixedStep = 0.02f;

    const AppSettings& settings() const { return settings_; }
    void SetTargetFrameRate(int fps);  // none or fewer: the default
    void SetNeverSleep(bool neverSleep) { settings_.neverSleep = neverSleep; }
    void SetFullScreen(bool on) { settings_.fullScreen = on; }
    void SetSteeringSensitivity(float s);  // clamped to 0.5..1.5; NaN: 1
    void SetKey(std::string_view action, std::string_view key) { settings_.keys[std::string(action)] = key; }
    void SetKeyWanted(std::string_view action) { settings_.keyWanted = action; }
    static constexpr int kQualityPresets = AppSettings::kQualityPresets;
    static constexpr int kDefaultQualityPreset = AppSettings::kDefaultQualityPreset;
    void SetQualityPreset(int preset);  // a preset outside the range is ignored
    void SetTextureLimit(int limit);    // negative: full resolution

    DeviceState& device() { return device_; }
    const DeviceState& device() const { return device_; }
    InputState& input() { return input_; }
    const InputState& input() const { return input_; }

    const AudioState& audio() const { return audio_; }
    void SetListenerVolume(float volume);  // clamped to 0..1
    void SetListenerPaused(bool paused) { audio_.listenerPaused = paused; }
    void RecordPlayedClip(std::string name) { audio_.playedClips.push_back(std::move(name)); }

    const std::string& dataDir() const { return dataDir_; }  // the persistent data folder

    // Log.
    void Log(bool error, std::string_view text);
    // An error line about a file of the data folder (a store or a log set aside, a save that
    // failed): logged, and shown on standard error even when the log is not echoed.
    void ReportFileLine(std::string_view text);
    // A copy: ad and analytics callbacks may log from other threads.
    std::vector<LogLine> logLines() const;

    // Preference store (owned).
    PrefStore* prefs() { return prefs_.get(); }
    void FlushPrefs();
    void ReloadPrefs();

    // Physics back end (optional).
    void SetPhysics(std::unique_ptr<PhysicsBackend> p) { physics_ = std::move(p); }
    PhysicsBackend* physics() { return physics_.get(); }
    // Hooks for other runtime modules run at the end of every frame (ads back ends poll here).
    void AddFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

    size_t objectCount() const;

  private:
    struct CoroutineEntry {
        CoroutineId id;
        Component* owner;
        std::weak_ptr<const void> ownerLife;
        Task::Handle handle;
        bool running = false;
        bool stopRequested = false;
    };
    struct InvokeEntry {
        Component* owner;
        std::weak_ptr<const void> ownerLife;
        std::string op;
        double due;
        long long frame;
    };
    struct DelayedDestroy {
        Ref<GameObject> obj;
        double due;
    };
    struct PendingLoad {
        int index;
        LoadSceneMode mode;
    };

    void UnloadScenes(bool keepPersistent);
    void BuildScene(const SceneDefinition& def, LoadSceneMode mode);
    void ActivateBuilt();
    void ActivationChanged(GameObject* obj, bool nowActive);
    void DestroyTree(GameObject* obj);
    void MoveTreeToScene(GameObject* obj, SceneData* to);
    void Awaken(Component* c);
    void WakeAndEnable(Component* c);
    void NotifyEnabled(Component* c, bool enabled);
    void RunStarts();
    void DropStartedOrGone();
    void AdvanceClocks(double unscaledDt);
    void RunFixedSteps();
    // The frame phases, each with the components whose class defines its callback (found out by
    // calling each once), in creation order: a phase walks only those.
    enum Phase { kFixedUpdatePhase, kUpdatePhase, kLateUpdatePhase, kPhases };
    void RunPhase(Phase phase);
    void ResumeCoroutines();
    void ResumeEntry(size_t i);
    void EndOfFrame();
    void CompactComponents();
    std::unique_ptr<GameObject> TakeOwnership(GameObject* obj);
    std::unique_ptr<GameObject> TakeOwnershipFrom(SceneData* s, GameObject* obj);
    SceneData* SceneOf(GameObject* obj);

    std::vector<std::unique_ptr<SceneData>> scenes_;
    SceneData* active_ = nullptr;
    SceneData* persistent_ = nullptr;
    SceneData* building_ = nullptr;
    std::vector<Component*> components_;
    std::uint64_t componentsGeneration_ = 0;  // moves on when a component is added or destroyed
    std::uint64_t compactedGeneration_ = 0;
    std::uint64_t componentsCompactions_ = 0;  // moves on when dead entries leave `components_`
    struct Matching {
        std::uint64_t compaction = 0;
        std::size_t scanned = 0;  // entries of `components_` looked at
        std::vector<Component*> found;
    };
    std::unordered_map<bool (*)(Component*), Matching> matching_;
    std::vector<Component*> phaseLists_[kPhases];
    bool phaseListsStale_ = false;           // a component died or turned out to leave a phase to the base
    std::vector<Component*> awaitingStart_;  // awoken, not started; compacted before objects are freed
    // Destroyed objects waiting to be freed: a few thousand at a time after a scene load, so they
    // go over the next frames rather than all in the frame that loads.
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    void FreeSomeOfGraveyard();
    std::vector<CoroutineEntry> coroutines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<PendingLoad> pendingLoads_;  // in the order they were asked for
    // Objects made by the scene builder that is running; they awake together once it is done.
    std::vector<Ref<GameObject>> builtObjects_;
    std::uint64_t firstBuiltId_ = 0;  // ids only grow: every later object is the builder's too
    bool IsBeingBuilt(const GameObject* obj) const;
    static constexpr double kTimeEpsilon = 1e-6;
    // Fixed steps one frame may catch up; after a longer stall the rest of the lag is dropped.
    static constexpr int kMaxCatchUpSteps = 8;
    double fixedAccumulator_ = 0;
    CoroutineId nextCoroutineId_ = 1;
    uint64_t nextOrder_ = 1;
    bool quitRequested_ = false;
    std::vector<LogLine> log_;
    mutable std::mutex logMutex_;
    std::unique_ptr<LogFile> logFile_;
    std::shared_ptr<const DataFolderLock> folderLock_;  // taken before any file of the folder is read
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<PhysicsBackend> physics_;
    std::vector<std::function<void()>> frameHooks_;
    Runtime* previous_ = nullptr;
    TimeState time_;
    AppSettings settings_;
    DeviceState device_;
    InputState input_;
    AudioState audio_;
    std::string dataDir_;
    bool echoLog_ = true;
    double clockFraction_ = 0;  // the part of a second the local clock has yet to move on
};

// The player's data folder, from XDG_DATA_HOME or HOME; throws std::runtime_error saying so when
// neither names an absolute folder.
std::string DefaultDataDir();

// Desktop links: an address with a scheme and no control characters, handed to xdg-open as one
// argument (never through a shell). A refused or failed open says why in `error`.
bool IsOpenableAddress(std::string_view url);
bool OpenWithSystemOpener(std::string_view url, std::string* error);

}  // namespace hm::runtime
