#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include <unistd.h>

#include "engine/prefs/data_folder_lock.h"
#include "engine/prefs/store.h"
#include "platform/reflect.h"

namespace hm::engine {
namespace {

Runtime* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-6;

std::vector<SceneDefinition>& SceneTable() {
    static std::vector<SceneDefinition> table;
    return table;
}
std::vector<void (*)()>& RunResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

int64_t LocalNowSeconds() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    DateTime d{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    return d.ToSeconds();
}

}  // namespace

void RegisterScene(int index, std::string name, std::function<void()> build) {
    auto& t = SceneTable();
    t.erase(std::remove_if(t.begin(), t.end(), [&](const SceneDefinition& d) { return d.index == index; }),
            t.end());
    t.push_back({index, std::move(name), std::move(build)});
    std::sort(t.begin(), t.end(), [](auto& a, auto& b) { return a.index < b.index; });
}
const std::vector<SceneDefinition>& RegisteredScenes() { return SceneTable(); }
void RegisterRunReset(void (*reset)()) { RunResets().push_back(reset); }

std::string DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/haulmark";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/haulmark";
    return ".haulmark";
}

Runtime::Runtime(RuntimeOptions options)
    : clockSeconds(LocalNowSeconds()),
      dataDir(options.dataDir.empty() ? DefaultDataDir() : options.dataDir),
      echoLog(options.echoLog) {
    folderLock_ = DataFolderLock::Acquire(dataDir);
    previous_ = g_current;
    g_current = this;
    packageId = HAULMARK_PACKAGE_ID;
    // A player's machine reports its memory; headless runs leave it unknown until a script sets it.
    if (!options.headless) {
        long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
        if (pages > 0 && pageSize > 0)
            systemMemoryMB = static_cast<int>(std::min<long long>(static_cast<long long>(pages) * pageSize >> 20, 1 << 30));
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
Runtime* Runtime::CurrentOrNull() { return g_current; }

void Runtime::Log(bool error, std::string_view text) {
    std::lock_guard<std::mutex> lock(logMutex_);
    log_.push_back({error, std::string(text)});
    if (echoLog) std::cerr << (error ? "[error] " : "[info] ") << text << '\n';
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

// ---- App lifecycle -------------------------------------------------------------------------------

void Runtime::Launch() {
    // Everything of the previous run goes, persistent objects included.
    UnloadScenes(/*keepPersistent=*/false);
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [](auto& s) { return !s->persistent; }),
                  scenes_.end());
    active_ = nullptr;
    pendingLoads_.clear();
    invokes_.clear();
    delayedDestroys_.clear();
    CompactComponents();
    graveyard_.clear();
    for (auto reset : RunResets()) reset();
    // A fresh process: its clocks start at zero and its settings at the platform's defaults. The
    // device (memory, platform kind, local clock, input) stays as it is.
    timeScale = 1;
    deltaTime = unscaledDeltaTime = time = unscaledTime = realTime = 0;
    frameCount = 0;
    fixedAccumulator_ = 0;
    targetFrameRate = 30;
    neverSleep = false;
    qualityLevel = kDefaultQualityLevel;
    textureLimit = 0;
    quitRequested_ = false;
    listenerVolume = 1;
    listenerPaused = false;
    ReloadPrefs();
    LoadNow(0);
}

void Runtime::QuitApp() {
    UnloadScenes(/*keepPersistent=*/false);
    CompactComponents();
    graveyard_.clear();
    FlushPrefs();
    quitRequested_ = true;
}

// ---- Scenes -------------------------------------------------------------------------------------

void Runtime::RequestLoad(int index, LoadSceneMode mode) {
    const auto& t = SceneTable();
    if (std::none_of(t.begin(), t.end(), [&](auto& d) { return d.index == index; })) {
        Log(true, "Scene with build index " + std::to_string(index) + " is not in the build");
        return;
    }
    // A replacing load supersedes what was asked before it in the same frame; additive loads queue.
    if (mode == LoadSceneMode::Single) pendingLoads_.clear();
    pendingLoads_.push_back({index, mode});
}

void Runtime::RequestLoad(std::string_view name, LoadSceneMode mode) {
    for (auto& d : SceneTable())
        if (d.name == name) return RequestLoad(d.index, mode);
    Log(true, "Scene '" + std::string(name) + "' is not in the build");
}

void Runtime::LoadNow(int index, LoadSceneMode mode) {
    const SceneDefinition* def = nullptr;
    for (auto& d : SceneTable())
        if (d.index == index) def = &d;
    if (!def) {
        Log(true, "Scene with build index " + std::to_string(index) + " is not in the build");
        return;
    }
    FlushPrefs();
    if (mode == LoadSceneMode::Single) {
        if (physics_) physics_->BeforeSceneUnload();
        UnloadScenes(/*keepPersistent=*/true);
        scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [](auto& s) { return !s->persistent; }),
                      scenes_.end());
        active_ = nullptr;
        // Sequences and timed calls of the unloaded objects are gone with them.
        CompactComponents();
    }
    BuildScene(*def, mode);
}

void Runtime::BuildScene(const SceneDefinition& def, LoadSceneMode mode) {
    auto scene = std::make_unique<SceneData>();
    scene->index = def.index;
    scene->name = def.name;
    SceneData* s = scene.get();
    scenes_.insert(scenes_.end() - 1, std::move(scene));  // keep the persistent scene last
    if (mode == LoadSceneMode::Single || !active_) active_ = s;
    building_ = s;
    GuardedCall("building scene " + std::to_string(def.index), def.build);
    building_ = nullptr;
    ActivateBuilt();
    if (physics_) physics_->AfterSceneLoad();
}

bool Runtime::IsBeingBuilt(const GameObject* obj) const {
    return building_ && builtSet_.count(obj) != 0;
}

void Runtime::ActivateBuilt() {
    // Awake and enable every active object the builder made, in creation order, wherever it is now
    // (a builder may already have kept one across loads); objects that the callbacks create are
    // handled by the normal run-time path.
    std::vector<Ref<GameObject>> objs;
    objs.swap(builtObjects_);
    builtSet_.clear();
    for (auto& ref : objs) {
        GameObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            if (!c->IsAlive() || !o->activeInHierarchy()) continue;
            if (!c->life.awoken) Awaken(c);
            if (c->enabled() && !c->life.enabledCalled && o->activeInHierarchy()) {
                c->life.enabledCalled = true;
                Guarded(c, "OnEnable", [c] { c->OnEnable(); });
            }
        }
    }
}

void Runtime::UnloadScenes(bool keepPersistent) {
    auto unloading = [&](const SceneData& s) { return !(keepPersistent && s.persistent); };
    // Disable and destroy callbacks may make objects (an accessor creating its missing instance):
    // they go too, in further rounds, so that nothing is freed while it still runs.
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<GameObject*> tops;
        for (auto& s : scenes_)
            if (unloading(*s))
                for (auto& o : s->objects)
                    if (o->IsAlive() && (!o->parent() || !o->parent()->IsAlive())) tops.push_back(o.get());
        if (tops.empty()) break;
        for (GameObject* o : tops) DestroyTree(o);
    }
    for (auto& s : scenes_) {
        if (!unloading(*s)) continue;
        for (auto& o : s->objects) {
            if (o->IsAlive()) {  // still made after every round: gone without callbacks
                for (auto& c : o->components()) c->MarkDestroyed();
                o->MarkDestroyed();
            }
            graveyard_.push_back(std::move(o));
        }
        s->objects.clear();
    }
}

std::vector<SceneData*> Runtime::loadedScenes() {
    std::vector<SceneData*> out;
    if (active_) out.push_back(active_);
    for (auto& s : scenes_)
        if (s.get() != active_) out.push_back(s.get());
    return out;
}

// ---- Objects ------------------------------------------------------------------------------------

GameObject* Runtime::CreateObject(std::string name, GameObject* parent) {
    SceneData* s = parent ? SceneOf(parent) : (building_ ? building_ : active_);
    if (!s) s = persistent_;
    auto obj = std::make_unique<GameObject>(std::move(name), s);
    GameObject* raw = obj.get();
    s->objects.push_back(std::move(obj));
    if (building_) {
        builtObjects_.push_back(Ref<GameObject>(raw));
        builtSet_.insert(raw);
    }
    if (parent) raw->SetParent(parent);
    return raw;
}

SceneData* Runtime::SceneOf(GameObject* obj) {
    return obj->scenePtr();
}

void Runtime::OnComponentAdded(Component* c) {
    c->life.order = nextOrder_++;
    components_.push_back(c);
    if (IsBeingBuilt(&c->gameObject())) return;  // the activation pass follows
    GameObject& o = c->gameObject();
    if (!o.activeInHierarchy()) return;
    Awaken(c);
    if (c->IsAlive() && c->enabled() && o.activeInHierarchy() && !c->life.enabledCalled) {
        c->life.enabledCalled = true;
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    }
}

void Runtime::SetObjectActive(GameObject* obj, bool) {
    // Called after the flag changed; the hierarchy state changes only where the parents are active.
    bool parentActive = !obj->parent() || obj->parent()->activeInHierarchy();
    if (!parentActive) return;
    if (IsBeingBuilt(obj)) return;
    ActivationChanged(obj, obj->activeSelf());
}

void Runtime::ActivationChanged(GameObject* obj, bool nowActive) {
    if (!obj->IsAlive()) return;
    if (nowActive) {
        for (size_t i = 0; i < obj->components().size(); ++i) {
            Component* c = obj->components()[i].get();
            if (!c->IsAlive() || !obj->activeInHierarchy()) continue;
            if (!c->life.awoken) Awaken(c);
            if (c->IsAlive() && c->enabled() && !c->life.enabledCalled && obj->activeInHierarchy()) {
                c->life.enabledCalled = true;
                Guarded(c, "OnEnable", [c] { c->OnEnable(); });
            }
        }
    } else {
        for (size_t i = 0; i < obj->components().size(); ++i) {
            Component* c = obj->components()[i].get();
            if (!c->IsAlive()) continue;
            StopCoroutinesOf(c);
            if (c->life.enabledCalled) {
                c->life.enabledCalled = false;
                Guarded(c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
    }
    std::vector<GameObject*> kids = obj->children();
    for (GameObject* ch : kids)
        if (ch->IsAlive() && ch->activeSelf() && ch->parent() == obj) {
            if (nowActive != obj->activeInHierarchy()) break;  // a callback changed it back
            ActivationChanged(ch, nowActive);
        }
}

void Runtime::ParentChanged(GameObject* obj, bool wasActiveInHierarchy) {
    // A child lives in its parent's scene, so that it is unloaded (or kept) with it.
    if (GameObject* p = obj->parent(); p && p->scenePtr() != obj->scenePtr()) MoveTreeToScene(obj, p->scenePtr());
    if (IsBeingBuilt(obj)) return;
    bool now = obj->activeInHierarchy();
    if (now != wasActiveInHierarchy) ActivationChanged(obj, now);
}

void Runtime::SetComponentEnabled(Component* c, bool enabled) {
    if (IsBeingBuilt(&c->gameObject())) return;
    if (!c->gameObject().activeInHierarchy() || !c->life.awoken) return;
    if (enabled && !c->life.enabledCalled) {
        c->life.enabledCalled = true;
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    } else if (!enabled && c->life.enabledCalled) {
        c->life.enabledCalled = false;
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

void Runtime::DestroyAtEndOfFrame(GameObject* obj, float delay) {
    if (!obj || !obj->IsAlive()) return;
    delayedDestroys_.push_back({Ref<GameObject>(obj), time + std::max(0.0f, delay)});
}

void Runtime::DestroyImmediately(GameObject* obj) {
    if (!obj || !obj->IsAlive()) return;
    DestroyTree(obj);
    if (GameObject* p = obj->parent()) p->RemoveChild(obj);
}

void Runtime::DestroyTree(GameObject* obj) {
    if (!obj->IsAlive()) return;
    bool wasActive = obj->activeInHierarchy();
    std::vector<GameObject*> kids = obj->children();
    for (GameObject* ch : kids) DestroyTree(ch);
    for (size_t i = 0; i < obj->components().size(); ++i) {
        Component* c = obj->components()[i].get();
        if (!c->IsAlive()) continue;
        StopCoroutinesOf(c);
        if (c->life.enabledCalled && wasActive) {
            c->life.enabledCalled = false;
            Guarded(c, "OnDisable", [c] { c->OnDisable(); });
        }
        if (c->life.awoken) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
        c->MarkDestroyed();
    }
    obj->MarkDestroyed();
}

void Runtime::MakePersistent(GameObject* obj) {
    while (obj->parent()) obj = obj->parent();
    MoveTreeToScene(obj, persistent_);
}

void Runtime::MoveTreeToScene(GameObject* obj, SceneData* to) {
    if (obj->scenePtr() != to) {
        if (auto owned = TakeOwnership(obj)) {
            obj->MoveToScene(to);
            to->objects.push_back(std::move(owned));
        }
    }
    std::vector<GameObject*> kids = obj->children();
    for (GameObject* ch : kids) MoveTreeToScene(ch, to);
}

std::unique_ptr<GameObject> Runtime::TakeOwnership(GameObject* obj) { return TakeOwnershipFrom(obj->scenePtr(), obj); }

std::unique_ptr<GameObject> Runtime::TakeOwnershipFrom(SceneData* s, GameObject* obj) {
    if (!s) return nullptr;
    for (auto it = s->objects.begin(); it != s->objects.end(); ++it)
        if (it->get() == obj) {
            auto owned = std::move(*it);
            s->objects.erase(it);
            return owned;
        }
    return nullptr;
}

size_t Runtime::objectCount() const {
    size_t n = 0;
    for (auto& s : scenes_)
        for (auto& o : s->objects)
            if (o->IsAlive()) ++n;
    return n;
}

// ---- Guards -------------------------------------------------------------------------------------

void Runtime::LogFault(Component* c, const char* callback, const char* why) {
    if (why) Log(true, c->className() + "." + callback + " failed: " + why);
    else Log(true, c->className() + "." + callback + " failed with an unknown error");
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

// ---- Frame loop ---------------------------------------------------------------------------------

void Runtime::Awaken(Component* c) {
    c->life.awoken = true;
    awaitingStart_.push_back(c);
    Guarded(c, "Awake", [c] { c->Awake(); });
}

void Runtime::RunStarts() {
    // Newly active components start before any update, in creation order; starts may activate
    // more, which start too. Only the awoken components that have not started are looked at.
    while (!awaitingStart_.empty()) {
        std::vector<Component*> due;
        for (Component* c : awaitingStart_)
            if (c->IsAlive() && !c->life.started && c->isActiveAndEnabled()) due.push_back(c);
        if (due.empty()) break;
        std::sort(due.begin(), due.end(), [](Component* a, Component* b) { return a->life.order < b->life.order; });
        for (Component* c : due) {
            if (!c->IsAlive() || c->life.started || !c->isActiveAndEnabled()) continue;
            c->life.started = true;
            Guarded(c, "Start", [c] { c->Start(); });
        }
        DropStartedOrGone();
    }
}

void Runtime::DropStartedOrGone() {
    awaitingStart_.erase(std::remove_if(awaitingStart_.begin(), awaitingStart_.end(),
                                        [](Component* c) { return !c->IsAlive() || c->life.started; }),
                         awaitingStart_.end());
}

void Runtime::RunPhase(void (Component::*fn)(), const char* name) {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->IsAlive() || !c->life.started || !c->isActiveAndEnabled()) continue;
        Guarded(c, name, [c, fn] { (c->*fn)(); });
    }
}

void Runtime::RunFrame(double unscaledDt) {
    if (unscaledDt < 0) unscaledDt = 1.0 / std::max(1, targetFrameRate);
    ++frameCount;
    unscaledDeltaTime = unscaledDt;
    deltaTime = unscaledDt * timeScale;
    time += deltaTime;
    unscaledTime += unscaledDt;
    realTime += unscaledDt;
    if (clockFollowsTime) {
        clockFraction_ += unscaledDt;
        auto whole = static_cast<int64_t>(clockFraction_);
        clockSeconds += whole;
        clockFraction_ -= static_cast<double>(whole);
    }

    RunStarts();
    fixedAccumulator_ += deltaTime;
    int steps = 0;
    // Inside a fixed step (fixed updates, triggers, collisions) the frame time is the step's.
    const double frameDelta = deltaTime;
    while (fixedAccumulator_ + kTimeEpsilon >= kFixedStep && steps < 8) {
        fixedAccumulator_ -= kFixedStep;
        ++steps;
        deltaTime = kFixedStep;
        RunPhase(&Component::FixedUpdate, "FixedUpdate");
        if (physics_) GuardedCall("physics step", [this] { physics_->FixedStep(kFixedStep); });
    }
    deltaTime = frameDelta;
    if (steps == 8) fixedAccumulator_ = 0;
    RunStarts();
    RunPhase(&Component::Update, "Update");
    ResumeCoroutines();
    RunPhase(&Component::LateUpdate, "LateUpdate");
    EndOfFrame();
}

void Runtime::EndOfFrame() {
    for (auto& hook : frameHooks_) GuardedCall("frame hook", hook);
    // Delayed destroys that are due.
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (time + kTimeEpsilon >= delayedDestroys_[i].due) {
            GameObject* o = delayedDestroys_[i].obj.get();
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            if (o) DestroyImmediately(o);
        } else {
            ++i;
        }
    }
    std::vector<PendingLoad> loads;
    loads.swap(pendingLoads_);
    for (const PendingLoad& p : loads) LoadNow(p.index, p.mode);
    CompactComponents();
    graveyard_.clear();
    if (prefs_) prefs_->Tick(realTime);
}

void Runtime::CompactComponents() {
    DropStartedOrGone();
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](Component* c) { return !c || !c->IsAlive(); }),
                      components_.end());
    // Objects destroyed this frame are freed now that no callback can still hold them.
    for (auto& s : scenes_) {
        auto& v = s->objects;
        for (auto& o : v)
            if (!o->IsAlive()) graveyard_.push_back(std::move(o));
        v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    }
    coroutines_.erase(std::remove_if(coroutines_.begin(), coroutines_.end(),
                                     [](const CoroutineEntry& e) { return !e.handle && !e.running; }),
                      coroutines_.end());
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const InvokeEntry& e) { return e.ownerLife.expired(); }),
                   invokes_.end());
}

// ---- Timed sequences ----------------------------------------------------------------------------

CoroutineId Runtime::StartCoroutine(Component* owner, Task task) {
    Task::Handle h = task.Release();
    if (!h) return 0;
    CoroutineId id = nextCoroutineId_++;
    if (!owner->gameObject().activeInHierarchy()) {
        // As engines do: a hidden object cannot run sequences.
        Log(true, "Coroutine couldn't be started because the game object '" + owner->gameObject().name() +
                      "' is inactive");
        h.destroy();
        return 0;
    }
    coroutines_.push_back({id, owner, owner->LifeToken(), h});
    ResumeEntry(coroutines_.size() - 1);
    return id;
}

void Runtime::ResumeEntry(size_t i) {
    coroutines_[i].running = true;
    Task::Handle h = coroutines_[i].handle;
    Component* owner = coroutines_[i].owner;
    h.resume();
    // The vector may have grown while the sequence ran; find the entry again by index (entries are
    // only appended during a frame).
    CoroutineEntry& e = coroutines_[i];
    e.running = false;
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Log(true, owner->className() + ".TimedSequence failed: " + ex.what());
        } catch (...) {
            Log(true, owner->className() + ".TimedSequence failed with an unknown error");
        }
        h.promise().error = nullptr;
        e.stopRequested = true;
    }
    if (h.done() || e.stopRequested) {
        h.destroy();
        e.handle = {};
    }
}

void Runtime::ResumeCoroutines() {
    size_t n = coroutines_.size();
    for (size_t i = 0; i < n; ++i) {
        CoroutineEntry& e = coroutines_[i];
        if (!e.handle || e.running) continue;
        if (e.ownerLife.expired()) {
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        auto& p = e.handle.promise();
        if (frameCount <= p.waitFrame) continue;
        bool due = false;
        switch (p.waitKind) {
            case WaitKind::None:
            case WaitKind::NextFrame: due = true; break;
            case WaitKind::Scaled: due = time + kTimeEpsilon >= p.waitUntil; break;
            case WaitKind::Realtime: due = realTime + kTimeEpsilon >= p.waitUntil; break;
        }
        if (due) ResumeEntry(i);
    }
    // Timed calls by operation name.
    size_t m = invokes_.size();
    for (size_t i = 0; i < m && i < invokes_.size(); ++i) {
        InvokeEntry e = invokes_[i];
        if (e.ownerLife.expired() || frameCount <= e.frame || time + kTimeEpsilon < e.due) continue;
        invokes_[i].ownerLife.reset();  // run once
        Guarded(e.owner, e.op.c_str(), [&] { CallOperation(*e.owner, e.op); });
    }
}

void Runtime::StopCoroutine(CoroutineId id) {
    for (auto& e : coroutines_)
        if (e.id == id && e.handle) {
            if (e.running) {
                e.stopRequested = true;
            } else {
                e.handle.destroy();
                e.handle = {};
            }
        }
}

void Runtime::StopCoroutinesOf(Component* owner) {
    for (auto& e : coroutines_)
        if (e.owner == owner && e.handle) {
            if (e.running) {
                e.stopRequested = true;
            } else {
                e.handle.destroy();
                e.handle = {};
            }
        }
}

size_t Runtime::runningCoroutineCount() const {
    size_t n = 0;
    for (auto& e : coroutines_)
        if (e.handle && !e.ownerLife.expired()) ++n;
    return n;
}

void Runtime::InvokeLater(Component* owner, std::string op, float delay) {
    invokes_.push_back({owner, owner->LifeToken(), std::move(op), time + std::max(0.0f, delay), frameCount});
}

void Runtime::RecordWait(Task::promise_type& p, WaitKind kind, float seconds) {
    p.waitKind = kind;
    p.waitFrame = frameCount;
    if (kind == WaitKind::Scaled) p.waitUntil = time + seconds;
    if (kind == WaitKind::Realtime) p.waitUntil = realTime + seconds;
}

}  // namespace hm::engine

namespace hm {

std::suspend_always Task::promise_type::await_transform(NextFrame) {
    engine::Runtime::Current().RecordWait(*this, WaitKind::NextFrame, 0);
    return {};
}
std::suspend_always Task::promise_type::await_transform(WaitForSeconds w) {
    engine::Runtime::Current().RecordWait(*this, WaitKind::Scaled, w.seconds);
    return {};
}
std::suspend_always Task::promise_type::await_transform(WaitForSecondsRealtime w) {
    engine::Runtime::Current().RecordWait(*this, WaitKind::Realtime, w.seconds);
    return {};
}

}  // namespace hm
