// Objects: created into a scene, moved between scenes, kept across loads and destroyed.
#include "runtime/core/runtime.h"

#include <algorithm>
#include <string>

namespace hm::runtime {

GameObject* Runtime::CreateObject(std::string name, GameObject* parent) {
    // A parent's scene comes first, then the scene being built, then the active one; the
    // persistent scene is the last resort.
    SceneData* s = parent ? SceneOf(parent) : (building_ ? building_ : active_);
    if (!s) s = persistent_;
    auto obj = std::make_unique<GameObject>(std::move(name), s);
    GameObject* raw = obj.get();
    s->objects.push_back(std::move(obj));
    if (building_) {
        if (builtObjects_.empty()) firstBuiltId_ = raw->id();
        builtObjects_.push_back(Ref<GameObject>(raw));
    }
    // The object must already be in its scene's list, since SetParent can run callbacks.
    if (parent) raw->SetParent(parent);
    return raw;
}

SceneData* Runtime::SceneOf(GameObject* obj) {
    return obj->scenePtr();
}

void Runtime::DestroyAtEndOfFrame(GameObject* obj, float delay) {
    if (!obj || !obj->IsAlive()) return;
    // A negative delay counts as none. At time 10 with a delay of 2, the entry falls due at 12.
    delayedDestroys_.push_back({Ref<GameObject>(obj), time_.time + std::max(0.0f, delay)});
}

void Runtime::DestroyImmediately(GameObject* obj) {
    if (!obj || !obj->IsAlive()) return;
    // Destroyed before it is unlinked, so OnDisable and OnDestroy still see the parent. Only the
    // top object is unlinked; its children stay attached to it.
    DestroyTree(obj);
    if (GameObject* p = obj->parent()) p->RemoveChild(obj);
}

void Runtime::DestroyTree(GameObject* obj) {
    if (!obj->IsAlive()) return;
    ++componentsGeneration_;
    // Read before anything is marked, as a destroyed object reports itself inactive. Children are
    // destroyed before their parent's components.
    bool wasActive = obj->activeInHierarchy();
    std::vector<GameObject*> kids = obj->children();
    for (GameObject* ch : kids) DestroyTree(ch);
    // Goes by index because a callback may add a component and so move the list's storage.
    for (size_t i = 0; i < obj->components().size(); ++i) {
        Component* c = obj->components()[i].get();
        if (!c->IsAlive()) continue;
        StopCoroutinesOf(c);
        if (wasActive) NotifyEnabled(c, false);
        // A component that never had its Awake gets no OnDestroy either.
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
        // Ownership is looked up through the object's current scene, so it must be taken before
        // MoveToScene changes that. The object stays at its address and raw pointers to it hold.
        if (auto owned = TakeOwnership(obj)) {
            obj->MoveToScene(to);
            to->objects.push_back(std::move(owned));
        }
    }
    std::vector<GameObject*> kids = obj->children();
    for (GameObject* ch : kids) MoveTreeToScene(ch, to);
}

std::unique_ptr<GameObject> Runtime::TakeOwnership(GameObject* obj) {
    return TakeOwnershipFrom(obj->scenePtr(), obj);
}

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

}  // namespace hm::runtime
