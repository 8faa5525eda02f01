/*
 * Stores each object's pose relative to its parent and works out world values on demand by walking
 * up the parents; the world setters go the other way and write only local values. The object tree
 * keeps a cached active flag per object, refreshed from the changed object downwards before the
 * runtime is told, so callbacks see the finished state. Component calls and the free functions
 * mostly pass on to the current Runtime, which owns scenes, coroutines and destruction.
 */
#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/reflect.h"
#include "runtime/core/runtime.h"

namespace hm {
namespace {
runtime::Runtime& RT() {
    return runtime::Runtime::Current();
}
// Ids only grow and 0 is never given out. CreateObject relies on this when it notes the id of the
// first object of a build.
uint64_t g_nextObjectId = 1;
}  // namespace

// ---- Transform ----------------------------------------------------------------------------------

namespace {

// Scale is kept as one factor per axis, not as a matrix, so the skew of a turned child under an
// unevenly scaled parent is not represented.
struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// Most parents in a scene are folders that neither turn nor scale (a world's root, the traffic's,
// a level's): their children's world pose is the folder's offset plus their own. Rotating by the
// identity and scaling by one give the same numbers (up to the sign of an exact zero), so those
// steps are skipped; a city's cars and walkers ask for their positions thousands of times a frame.
bool Turns(const Quat& q) {
    // The comparison is exact: a rotation that is off by rounding counts as turning and just takes
    // the longer path.
    return q.x != 0 || q.y != 0 || q.z != 0 || q.w != 1;
}
bool Scales(const Vec3& s) {
    return s.x != 1 || s.y != 1 || s.z != 1;
}

// Root first, one step per level: asking the parent for its position, rotation and scale one by one
// walked the chain above it again for each, which grew with the square of the depth.
WorldPose PoseOf(const Transform& t) {
    const GameObject* p = t.gameObject().parent();
    if (!p) return {t.localPosition, t.localRotation, t.localScale};
    const WorldPose up = PoseOf(p->transform());
    if (!Turns(up.rotation)) {
        if (!Scales(up.scale)) return {up.position + t.localPosition, t.localRotation, t.localScale};
        return {up.position + Vec3::Scale(up.scale, t.localPosition), t.localRotation,
                Vec3::Scale(up.scale, t.localScale)};
    }
    // Scale comes first, then rotation, then offset. With a parent at (10,0,0), scale 2, turned
    // 180 degrees about y, a local (1,0,0) becomes (2,0,0), then (-2,0,0), and ends at (8,0,0).
    return {up.position + up.rotation * Vec3::Scale(up.scale, t.localPosition), up.rotation * t.localRotation,
            Vec3::Scale(up.scale, t.localScale)};
}

}  // namespace

// Under plain folders only (none turns or scales), a position is the sum of the offsets, added
// root first as PoseOf adds them; anything else takes the general path.
Vec3 Transform::position() const {
    constexpr int kDeepest = 8;
    const Transform* chain[kDeepest];
    int n = 0;
    for (const GameObject* p = owner_->parent(); p; p = p->parent()) {
        const Transform& t = p->transform();
        // The limit is tested before the write, so a ninth ancestor falls back to PoseOf instead
        // of overrunning the array. The object's own rotation and scale are not tested, as they do
        // not affect its own position.
        if (n == kDeepest || Turns(t.localRotation) || Scales(t.localScale)) return PoseOf(*this).position;
        chain[n++] = &t;
    }
    if (n == 0) return localPosition;
    // The nearest parent is at index 0 and the root at n - 1. Float sums depend on their order, so
    // going from the root down keeps the result equal to PoseOf's.
    Vec3 sum = chain[n - 1]->localPosition;
    for (int i = n - 2; i >= 0; --i) sum = sum + chain[i]->localPosition;
    return sum + localPosition;
}
Quat Transform::rotation() const {
    GameObject* p = owner_->parent();
    if (!p) return localRotation;
    const Quat up = p->transform().rotation();
    return Turns(up) ? up * localRotation : localRotation;
}
// Multiplies the factors axis by axis up to the root and ignores rotation: 2 on a parent's x and 3
// on the child's give 6.
Vec3 Transform::lossyScale() const {
    GameObject* p = owner_->parent();
    return p ? Vec3::Scale(p->transform().lossyScale(), localScale) : localScale;
}
Vec3 Transform::TransformPoint(Vec3 local) const {
    const WorldPose pose = PoseOf(*this);
    if (!Turns(pose.rotation) && !Scales(pose.scale)) return pose.position + local;
    return pose.position + pose.rotation * Vec3::Scale(pose.scale, local);
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const WorldPose pose = PoseOf(*this);
    // Undoes PoseOf's steps in reverse: offset, rotation, scale. For a pose at (10,0,0) with scale
    // 2, world (14,0,0) gives 4, then local 2.
    Vec3 d = world - pose.position;
    if (Turns(pose.rotation)) d = pose.rotation.Inverse() * d;
    if (!Scales(pose.scale)) return d;
    Vec3 s = pose.scale;
    // A zero scale has no inverse; that axis yields 0 rather than an infinity or NaN that would
    // end up in localPosition through SetPosition.
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}
void Transform::SetPosition(Vec3 world) {
    GameObject* p = owner_->parent();
    localPosition = p ? p->transform().InverseTransformPoint(world) : world;
}
void Transform::SetRotation(Quat world) {
    GameObject* p = owner_->parent();
    if (!p) {
        localRotation = world.Normalized();
        return;
    }
    const Quat up = p->transform().rotation();
    // World rotation is up * local, so local is the inverse of up times world. Normalizing keeps
    // rounding from building up over repeated Rotate calls.
    localRotation = Turns(up) ? (up.Inverse() * world).Normalized() : world.Normalized();
}
void Transform::Rotate(Vec3 axis, float degrees) {
    // The new turn is multiplied on the left, so the axis is read in world space, not in the
    // object's own.
    SetRotation(Quat::AngleAxis(degrees, axis) * rotation());
}
void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::AngleAxis(degrees, axis);
    // Swings the offset from the point, then turns the object by the same amount. Half a turn
    // about y around the origin takes (2,0,0) to (-2,0,0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}
void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    Vec3 d = worldTarget - position();
    // The length is squared, so a target within about 0.000001 units leaves the rotation alone:
    // there is no direction to look along.
    if (d.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(d, up));
}

// ---- GameObject ---------------------------------------------------------------------------------

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name)), scene_(scene), id_(g_nextObjectId++) {
    // The transform reaches its parents through this back pointer, so a GameObject must stay at
    // one address; moving it between scenes moves only the owning pointer.
    transform_.owner_ = this;
}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return RT().CreateObject(std::move(name), parent);
}

// Scans the loaded scenes in order and returns the first live, active match, so with duplicate
// names the earliest in the lists wins. Null when there is none.
GameObject* GameObject::Find(std::string_view name) {
    for (Scene* s : RT().loadedScenes())
        for (auto& o : s->objects)
            if (o && o->IsAlive() && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (Scene* s : RT().loadedScenes())
        for (auto& o : s->objects)
            if (o && o->IsAlive() && o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

// One static ancestor makes everything below it static.
bool GameObject::isStaticInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->static_) return true;
    return false;
}

bool GameObject::activeInHierarchy() const {
    // The cached flag may still be set on a destroyed object, so liveness is checked as well.
    return activeInHierarchy_ && IsAlive();
}

void GameObject::RefreshActiveInHierarchy() {
    // Reads the parent's cached flag, which must already be up to date; that is why the refresh
    // runs from parent to children.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (GameObject* c : children_) c->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (!IsAlive() || active == activeSelf_) return;
    activeSelf_ = active;
    // The whole subtree is refreshed before the runtime runs OnEnable or OnDisable, since those
    // callbacks and the runtime itself read the cached flags.
    RefreshActiveInHierarchy();
    RT().SetObjectActive(this, active);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so putting an object under itself is refused too. A loop
    // would make every walk up the parents endless.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this)
            throw std::invalid_argument("'" + name_ + "' cannot be put under its own child '" +
                                        parent->name_ + "'");
    // Pose and active state must be read before the links change; afterwards they would describe
    // the new place.
    Vec3 wp = transform_.position();
    Quat wr = transform_.rotation();
    bool wasActive = activeInHierarchy();
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    RefreshActiveInHierarchy();
    // Only position and rotation are kept. localScale is untouched, so the world size can change
    // under a scaled parent.
    if (keepWorldPosition) transform_.SetPositionAndRotation(wp, wr);
    if (IsAlive()) RT().ParentChanged(this, wasActive);
}

void GameObject::RemoveChild(GameObject* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    if (child->parent_ == this) {
        child->parent_ = nullptr;
        // The child is now a root, so one hidden only by its old parent becomes active in the
        // cache. No callbacks run here; SetParent reports the change afterwards.
        child->RefreshActiveInHierarchy();
    }
}

GameObject* GameObject::FindChild(std::string_view name) const {
    // All direct children are tried before going deeper, so a near match beats a deeper one.
    // Inactive children are found too.
    for (auto* c : children_)
        if (c->name() == name) return c;
    for (auto* c : children_)
        if (auto* f = c->FindChild(name)) return f;
    return nullptr;
}

bool GameObject::isPersistent() const {
    return scene_ && scene_->persistent;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner must be bound and the component listed before the runtime hears of it, because
    // OnComponentAdded may run Awake and OnEnable at once.
    raw->BindTo(this);
    components_.push_back(std::move(c));
    RT().OnComponentAdded(raw);
}

// ---- Component ----------------------------------------------------------------------------------

Component::~Component() = default;

void Component::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    // The flag is already stored, so when the runtime ignores the change (object inactive or not
    // yet awoken), WakeAndEnable picks it up later.
    if (IsAlive()) RT().SetComponentEnabled(this, e);
}

std::string Component::className() const {
    if (const ClassInfo* info = ClassRegistry::Get().Of(*this)) return info->name;
    // An unregistered class falls back to the compiler's own type name, whose form differs between
    // compilers.
    return typeid(*this).name();
}

CoroutineId Component::StartCoroutine(Task task) {
    return RT().StartCoroutine(this, std::move(task));
}
void Component::StopCoroutine(CoroutineId id) {
    RT().StopCoroutine(id);
}
void Component::StopAllCoroutines() {
    RT().StopCoroutinesOf(this);
}
void Component::Invoke(std::string_view op, float delaySeconds) {
    RT().InvokeLater(this, std::string(op), delaySeconds);
}

// ---- Free functions -----------------------------------------------------------------------------

void Destroy(GameObject* obj, float delaySeconds) {
    RT().DestroyAtEndOfFrame(obj, delaySeconds);
}
void DestroyNow(GameObject* obj) {
    RT().DestroyImmediately(obj);
}
void DontDestroyOnLoad(GameObject* obj) {
    if (obj && obj->IsAlive()) RT().MakePersistent(obj);
}

Component* FindComponentWhere(bool (*match)(Component*), bool includeInactive) {
    Component* firstInactive = nullptr;
    for (Component* c : RT().ComponentsMatching(match)) {
        // The runtime's list may still hold destroyed components, so each caller has to skip them.
        if (!c->IsAlive()) continue;
        if (c->gameObject().activeInHierarchy()) return c;
        if (!firstInactive) firstInactive = c;
    }
    return includeInactive ? firstInactive : nullptr;
}

std::vector<Component*> AllComponentsWhere(bool (*match)(Component*), bool includeInactive) {
    // Returns a separate list, so a caller may add or destroy components while looping over it.
    std::vector<Component*> out;
    for (Component* c : RT().ComponentsMatching(match))
        if (c->IsAlive() && (includeInactive || c->gameObject().activeInHierarchy())) out.push_back(c);
    return out;
}

void ThrowIndexOutOfRange(long long index, size_t size) {
    throw std::out_of_range("index " + std::to_string(index) + " is out of range for a list of " +
                            std::to_string(size));
}

}  // namespace hm
