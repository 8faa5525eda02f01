#pragma once
// Game objects, their transforms and components, and handles that go empty when an object is destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math.h"
#include "platform/task.h"

namespace hm {

class GameObject;
class Component;
class Collider;
struct Collision;
class Scene;
template <class T>
class ClassBuilder;
template <class T>
std::uint8_t PhasesLeftToBase();

// Base of everything a handle can point at. Destroying it expires every handle at once.
class Object {
  public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;
    std::weak_ptr<const void> LifeToken() const { return life_; }
    bool IsAlive() const { return life_ != nullptr; }

  protected:
    void ExpireHandles() { life_.reset(); }

  private:
    std::shared_ptr<char> life_;
};

// A handle to an object or component: tests as empty once its target has been destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

class Transform {
  public:
    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetPositionAndRotation(Vec3 p, Quat r) {
        SetPosition(p);
        SetRotation(r);
    }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Rotate by `degrees` about `axis` in world space.
    void Rotate(Vec3 axis, float degrees);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 worldTarget, Vec3 up = {0, 1, 0});
    GameObject& gameObject() const { return *owner_; }

  private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

class GameObject final : public Object {
  public:
    // Creates an object in the scene that is being built or, at run time, in the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Finds an object by name in the loaded scenes (active ones first), or nullptr.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Shows or hides the object; enable/disable callbacks of affected components run inside this call.
    void SetActive(bool active);

    // Scenery that stays where it was built (roads, buildings, props), with everything under it:
    // physics places its colliders when their bodies are made and never looks at them again, so
    // a city of any size costs nothing per step. Hide and show it to move it.
    bool isStatic() const { return static_; }
    void SetStatic(bool scenery) { static_ = scenery; }
    // Whether this object or one above it is static scenery.
    bool isStaticInHierarchy() const;

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void SetParent(GameObject* parent, bool keepWorldPosition = false);
    GameObject* FindChild(std::string_view name) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    bool isPersistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->life.phasesLeftToBase = PhasesLeftToBase<T>();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Internal: used by the runtime.
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;
    void AttachComponent(std::unique_ptr<Component> c);
    void RemoveChild(GameObject* child);
    void MarkDestroyed() { ExpireHandles(); }
    Scene* scenePtr() const { return scene_; }
    void MoveToScene(Scene* s) { scene_ = s; }
    uint64_t id() const { return id_; }

  private:
    friend class Transform;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool static_ = false;
    bool activeInHierarchy_ = true;  // own flag and every ancestor's, kept up to date by SetActive/SetParent
    void RefreshActiveInHierarchy();
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_;
    uint64_t id_;
};

// A behaviour attached to a game object. The runtime calls the virtual hooks in this order:
// Awake (object first active), OnEnable, Start (once, before the first update), then every frame
// FixedUpdate (per physics step), Update, LateUpdate; OnDisable when hidden or disabled; OnDestroy.
class Component : public Object {
  public:
    ~Component() override;
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return gameObject_->transform(); }
    template <class T>
    T* GetComponent() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }
    // The registered class name ("General"), or the C++ type name when unregistered.
    std::string className() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // Left to these, a class is dropped from that phase's list after its first call.
    virtual void FixedUpdate() { life.phasesLeftToBase |= LifeState::kFixedUpdate; }
    virtual void Update() { life.phasesLeftToBase |= LifeState::kUpdate; }
    virtual void LateUpdate() { life.phasesLeftToBase |= LifeState::kLateUpdate; }
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // Timed sequences owned by this component. They stop when the object is hidden or destroyed.
    CoroutineId StartCoroutine(Task task);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();
    // Runs the registered operation `op` of this component after `delaySeconds` of scaled time
    // (0 runs it at the next frame).
    void Invoke(std::string_view op, float delaySeconds);

    // Internal lifecycle state, used by the runtime.
    struct LifeState {
        bool awoken = false;
        bool started = false;
        bool enabledCalled = false;  // OnEnable ran without a matching OnDisable
        uint64_t order = 0;          // creation order: update order across the scene
        static constexpr uint8_t kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4;
        uint8_t phasesLeftToBase = 0;  // the frame phases the class does not define
    } life;
    void BindTo(GameObject* go) { gameObject_ = go; }
    void MarkDestroyed() { ExpireHandles(); }

  private:
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
};

// The frame phases a component class leaves to Component: no class from Component down to it
// declares that callback. The frame loop never lists such a component for that phase.
template <class T>
std::uint8_t PhasesLeftToBase() {
    using Base = void (Component::*)();
    std::uint8_t bits = 0;
    if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Base>) bits |= Component::LifeState::kFixedUpdate;
    if constexpr (std::is_same_v<decltype(&T::Update), Base>) bits |= Component::LifeState::kUpdate;
    if constexpr (std::is_same_v<decltype(&T::LateUpdate), Base>) bits |= Component::LifeState::kLateUpdate;
    return bits;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
}
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy())
        if (T* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
        if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    return out;
}

// Destroy at the end of the frame, after a delay in scaled seconds, or at once.
void Destroy(GameObject* obj, float delaySeconds = 0.0f);
void DestroyNow(GameObject* obj);
// Keeps an object (a root object) alive across scene loads.
void DontDestroyOnLoad(GameObject* obj);

// Finds the first live component of type T in the loaded scenes: one whose object is active in
// hierarchy, else (includeInactive) the first found.
template <class T>
T* FindObjectOfType(bool includeInactive = false);

// Internal: type-erased search used by FindObjectOfType.
Component* FindComponentWhere(bool (*match)(Component*), bool includeInactive);
std::vector<Component*> AllComponentsWhere(bool (*match)(Component*), bool includeInactive);

template <class T>
T* FindObjectOfType(bool includeInactive) {
    return static_cast<T*>(
        FindComponentWhere([](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive));
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c :
         AllComponentsWhere([](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive))
        out.push_back(static_cast<T*>(c));
    return out;
}

// Checked list access: an index out of range throws with the index and size named, so the engine's
// callback guard logs it and the frame goes on.
[[noreturn]] void ThrowIndexOutOfRange(long long index, size_t size);
template <class V>
auto& At(V& list, long long index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) ThrowIndexOutOfRange(index, list.size());
    return list[static_cast<size_t>(index)];
}

}  // namespace hm
