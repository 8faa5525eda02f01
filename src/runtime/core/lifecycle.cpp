// The app lifecycle (launch, quit) and the component lifecycle: Awake, OnEnable and OnDisable, Start.
#include "runtime/core/runtime.h"

#include <algorithm>

namespace hm::runtime {

namespace {

std::vector<void (*)()>& RunResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

void RegisterRunReset(void (*reset)()) {
    RunResets().push_back(reset);
}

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
    const long long fixedSteps = time_.fixedStepCount;  // counted over the runtime's whole life
    time_ = {};
    time_.fixedStepCount = fixedSteps;
    fixedAccumulator_ = 0;
    settings_ = {};
    quitRequested_ = false;
    audio_.listenerVolume = 1;
    audio_.listenerPaused = false;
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

// The one place OnEnable and OnDisable are called: only when the state the component's callbacks
// last saw changes.
void Runtime::NotifyEnabled(Component* c, bool enabled) {
    if (c->life.enabledCalled == enabled) return;
    c->life.enabledCalled = enabled;
    if (enabled)
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    else
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

// A component in an active hierarchy awakes once, then is enabled if its own switch is on (its Awake
// may have destroyed it or hidden its object).
void Runtime::WakeAndEnable(Component* c) {
    if (!c->life.awoken) Awaken(c);
    if (c->IsAlive() && c->enabled() && c->gameObject().activeInHierarchy()) NotifyEnabled(c, true);
}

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
        std::sort(due.begin(), due.end(),
                  [](Component* a, Component* b) { return a->life.order < b->life.order; });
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

const std::vector<Component*>& Runtime::ComponentsMatching(bool (*match)(Component*)) {
    // New components are appended to the list, so only they need a look; a list that lost entries
    // is searched again whole. Components destroyed since stay in `found` until then (they are not
    // freed before the list is compacted): callers skip what is no longer alive.
    Matching& m = matching_[match];
    if (m.compaction != componentsCompactions_) {
        m.compaction = componentsCompactions_;
        m.scanned = 0;
        m.found.clear();
    }
    for (; m.scanned < components_.size(); ++m.scanned) {
        Component* c = components_[m.scanned];
        if (c && c->IsAlive() && match(c)) m.found.push_back(c);
    }
    return m.found;
}

void Runtime::OnComponentAdded(Component* c) {
    c->life.order = nextOrder_++;
    components_.push_back(c);
    ++componentsGeneration_;
    static constexpr uint8_t kBits[kPhases] = {
        Component::LifeState::kFixedUpdate, Component::LifeState::kUpdate, Component::LifeState::kLateUpdate};
    for (int p = 0; p < kPhases; ++p)
        if (!(c->life.phasesLeftToBase & kBits[p])) phaseLists_[p].push_back(c);
    if (IsBeingBuilt(&c->gameObject())) return;  // the activation pass follows
    GameObject& o = c->gameObject();
    if (!o.activeInHierarchy()) return;
    WakeAndEnable(c);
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
            if (c->IsAlive() && obj->activeInHierarchy()) WakeAndEnable(c);
        }
    } else {
        for (size_t i = 0; i < obj->components().size(); ++i) {
            Component* c = obj->components()[i].get();
            if (!c->IsAlive()) continue;
            StopCoroutinesOf(c);
            NotifyEnabled(c, false);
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
    if (GameObject* p = obj->parent(); p && p->scenePtr() != obj->scenePtr())
        MoveTreeToScene(obj, p->scenePtr());
    if (IsBeingBuilt(obj)) return;
    bool now = obj->activeInHierarchy();
    if (now != wasActiveInHierarchy) ActivationChanged(obj, now);
}

void Runtime::SetComponentEnabled(Component* c, bool enabled) {
    if (IsBeingBuilt(&c->gameObject())) return;
    if (!c->gameObject().activeInHierarchy() || !c->life.awoken) return;
    NotifyEnabled(c, enabled);
}

}  // namespace hm::runtime
