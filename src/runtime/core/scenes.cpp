// The scene table, scene loads (asked for and immediate), building a scene and unloading scenes.
#include "runtime/core/runtime.h"

#include <algorithm>
#include <string>

#include "runtime/prefs/store.h"

namespace hm::runtime {

namespace {

std::vector<SceneDefinition>& SceneTable() {
    static std::vector<SceneDefinition> table;
    return table;
}

}  // namespace

void RegisterScene(int index, std::string name, std::function<void()> build) {
    auto& t = SceneTable();
    t.erase(std::remove_if(t.begin(), t.end(), [&](const SceneDefinition& d) { return d.index == index; }),
            t.end());
    t.push_back({index, std::move(name), std::move(build)});
    std::sort(t.begin(), t.end(), [](auto& a, auto& b) { return a.index < b.index; });
}
const std::vector<SceneDefinition>& RegisteredScenes() {
    return SceneTable();
}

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
    // The save goes to the store's writer thread: the frame that loads never waits on the disk.
    if (prefs_) prefs_->SaveInBackground();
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
    return building_ && !builtObjects_.empty() && obj->id() >= firstBuiltId_;
}

void Runtime::ActivateBuilt() {
    // Awake and enable every active object the builder made, in creation order, wherever it is now
    // (a builder may already have kept one across loads); objects that the callbacks create are
    // handled by the normal run-time path.
    std::vector<Ref<GameObject>> objs;
    objs.swap(builtObjects_);
    for (auto& ref : objs) {
        GameObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            if (c->IsAlive() && o->activeInHierarchy()) WakeAndEnable(c);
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
                ++componentsGeneration_;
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

}  // namespace hm::runtime
