// The frame: time, the starts, the fixed steps with physics, the update phases, and the end of the frame.
#include "runtime/core/runtime.h"

#include <algorithm>

#include "runtime/prefs/store.h"

namespace hm::runtime {

namespace {
struct PhaseCall {
    void (Component::*fn)();
    const char* name;
    uint8_t bit;
};
constexpr PhaseCall kPhaseCalls[] = {
    {&Component::FixedUpdate, "FixedUpdate", Component::LifeState::kFixedUpdate},
    {&Component::Update, "Update", Component::LifeState::kUpdate},
    {&Component::LateUpdate, "LateUpdate", Component::LifeState::kLateUpdate},
};
}  // namespace

void Runtime::RunPhase(Phase phase) {
    const PhaseCall& call = kPhaseCalls[phase];
    std::vector<Component*>& list = phaseLists_[phase];
    // Components added by the callbacks wait for the next phase, as they always have.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->IsAlive() || (c->life.phasesLeftToBase & call.bit) || !c->life.started ||
            !c->isActiveAndEnabled())
            continue;
        Guarded(c, call.name, [c, fn = call.fn] { (c->*fn)(); });
        if (c->IsAlive() && (c->life.phasesLeftToBase & call.bit)) phaseListsStale_ = true;
    }
}

// One frame, phase by phase: starts, fixed steps (fixed updates, then physics with its triggers and
// collisions), starts of what they activated, updates, timed sequences, late updates, end of frame.
void Runtime::RunFrame(double unscaledDt) {
    if (unscaledDt < 0) unscaledDt = 1.0 / std::max(1, settings_.targetFrameRate);
    AdvanceClocks(unscaledDt);
    RunStarts();
    RunFixedSteps();
    RunStarts();
    RunPhase(kUpdatePhase);
    ResumeCoroutines();
    RunPhase(kLateUpdatePhase);
    EndOfFrame();
}

void Runtime::AdvanceClocks(double unscaledDt) {
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledDt;
    time_.deltaTime = unscaledDt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaledDt;
    time_.realTime += unscaledDt;
    if (device_.clockFollowsTime) {
        clockFraction_ += unscaledDt;
        auto whole = static_cast<int64_t>(clockFraction_);
        device_.clockSeconds += whole;
        clockFraction_ -= static_cast<double>(whole);
    }
}

void Runtime::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    // Inside a fixed step (fixed updates, triggers, collisions) the frame time is the step's.
    const double frameDelta = time_.deltaTime;
    while (fixedAccumulator_ + kTimeEpsilon >= kFixedStep && steps < kMaxCatchUpSteps) {
        fixedAccumulator_ -= kFixedStep;
        ++steps;
        ++time_.fixedStepCount;
        time_.deltaTime = kFixedStep;
        RunPhase(kFixedUpdatePhase);
        if (physics_) GuardedCall("physics step", [this] { physics_->FixedStep(kFixedStep); });
    }
    time_.deltaTime = frameDelta;
    if (steps == kMaxCatchUpSteps) fixedAccumulator_ = 0;  // a long stall is not caught up
}

void Runtime::EndOfFrame() {
    for (auto& hook : frameHooks_) GuardedCall("frame hook", hook);
    // Delayed destroys that are due.
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (time_.time + kTimeEpsilon >= delayedDestroys_[i].due) {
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
    FreeSomeOfGraveyard();
    if (prefs_) prefs_->Tick(time_.realTime);
}

void Runtime::FreeSomeOfGraveyard() {
    // Freeing a gameplay scene's 4,000 objects took a millisecond or more of its loading frame.
    // An eighth of what waits goes each frame, never fewer than 512, so a frame's own destroys
    // cannot pile up.
    constexpr size_t kAtLeast = 512;
    const size_t count = std::min(graveyard_.size(), std::max(kAtLeast, graveyard_.size() / 8));
    graveyard_.erase(graveyard_.begin(), graveyard_.begin() + static_cast<long>(count));
}

void Runtime::CompactComponents() {
    DropStartedOrGone();
    // Nothing died since the last pass (the usual frame): the lists and scenes hold no dead entries.
    const bool someDied = componentsGeneration_ != compactedGeneration_;
    compactedGeneration_ = componentsGeneration_;
    if (someDied) {
        const size_t before = components_.size();
        components_.erase(std::remove_if(components_.begin(), components_.end(),
                                         [](Component* c) { return !c || !c->IsAlive(); }),
                          components_.end());
        if (components_.size() != before) ++componentsCompactions_;
        phaseListsStale_ = true;
    }
    for (int p = 0; p < kPhases && phaseListsStale_; ++p) {
        auto& list = phaseLists_[p];
        const uint8_t bit = kPhaseCalls[p].bit;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [bit](Component* c) {
                                      return !c || !c->IsAlive() || (c->life.phasesLeftToBase & bit);
                                  }),
                   list.end());
    }
    phaseListsStale_ = false;
    // Objects destroyed this frame are freed now that no callback can still hold them.
    for (auto& s : scenes_) {
        if (!someDied) break;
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

}  // namespace hm::runtime
