/*
 * Keeps a physics body for the scene's rigid bodies, colliders, tractors and trailers, and carries
 * motion and contacts between the two sides. The Enabled calls only queue a component; FixedStep
 * builds what is queued, passes on moves made by game code, drives the trucks, steps the world,
 * writes the new poses back and then delivers contact events. An Entry ties a body to its scene
 * object and is owned by entries_; the other maps are indexes into it that AddEntry and
 * RemoveEntry keep in step. Event callbacks run game code that may remove entries, so entries are
 * looked up again by id after them.
 */
#include "runtime/physics/bridge_backend.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>

#include "platform/vehicle.h"

namespace hm::physics {
namespace {

enum Event { kEnter, kStay, kExit, kCollision };

// Metres a kinematic body may be moved in one step and still push what it meets.
constexpr float kLargestKinematicStep = 1.0f;

V3 ToP(Vec3 v) {
    return V3{v.x, v.y, v.z};
}
Vec3 FromP(const V3& v) {
    return Vec3{v.x, v.y, v.z};
}
physics::Quat ToP(hm::Quat q) {
    return physics::Quat{q.x, q.y, q.z, q.w};
}
hm::Quat FromP(const physics::Quat& q) {
    return hm::Quat{q.x, q.y, q.z, q.w};
}

// A mirrored object has a negative scale, which would otherwise give negative extents and radii.
Vec3 AbsScale(Vec3 s) {
    return Vec3{std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}
float MaxOf(Vec3 s) {
    return std::max({s.x, s.y, s.z});
}

// The shape of a box, sphere, capsule or cylinder collider at the object's scale.
std::optional<PrimitiveShape> Primitive(const Collider& c) {
    const Vec3 s = AbsScale(c.transform().lossyScale());
    // Bodies take half extents: a box of size (2, 4, 6) at scale (1, 1, 2) becomes (1, 2, 6).
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c))
        return BoxShape{ToP(Vec3::Scale(box->size, s) * 0.5f)};
    // A sphere cannot be stretched, so the largest axis counts: radius 0.5 at scale (1, 3, 2)
    // gives 1.5.
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c))
        return SphereShape{sphere->radius * MaxOf(s)};
    // The axis runs along y, so y scales the height and the larger of x and z scales the radius.
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c))
        return CapsuleShape{capsule->radius * std::max(s.x, s.z), capsule->height * s.y};
    if (const auto* cyl = dynamic_cast<const CylinderCollider*>(&c))
        return CylinderShape{cyl->radius * std::max(s.x, s.z), cyl->height * s.y};
    // Ground colliders end up here; GroundShape handles them.
    return std::nullopt;
}

// Where a collider's shape sits in the world: its object's pose moved by its centre.
Pose ColliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return Pose{ToP(t.TransformPoint(c.center)), ToP(t.rotation())};
}

// Mesh, box-set and height-field colliders are static ground, placed at their object's pose. The
// test is by type: building the shape copies every box, vertex and height sample.
bool IsGround(const Collider& c) {
    return dynamic_cast<const BoxSetCollider*>(&c) || dynamic_cast<const MeshCollider*>(&c) ||
           dynamic_cast<const TerrainCollider*>(&c);
}

// Builds the shape in the object's own frame with the scale worked in, because a Pose carries only
// position and rotation. Returns nothing for a collider that is not ground and for a terrain
// without a height map.
std::optional<Shape> GroundShape(const Collider& c) {
    const Vec3 s = AbsScale(c.transform().lossyScale());
    if (const auto* set = dynamic_cast<const BoxSetCollider*>(&c)) {
        BoxSetShape out;
        for (const auto& b : set->boxes)
            out.boxes.push_back(
                {BoxShape{ToP(Vec3::Scale(b.size, s) * 0.5f)},
                 Pose{ToP(Vec3::Scale(b.center + c.center, s)), QuatFromYawDegrees(b.yawDegrees)}});
        return out;
    }
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        TriangleMeshShape out;
        for (const auto& v : mesh->vertices) out.vertices.push_back(ToP(Vec3::Scale(v + c.center, s)));
        // A negative index becomes 0; cast straight to unsigned, -1 would turn into 4294967295.
        for (int i : mesh->indices) out.indices.push_back(static_cast<std::uint32_t>(std::max(0, i)));
        return out;
    }
    if (const auto* terrain = dynamic_cast<const TerrainCollider*>(&c)) {
        if (!terrain->heightMap) return std::nullopt;
        const HeightMap& m = *terrain->heightMap;
        return HeightFieldShape{m.width, m.depth, m.spacing * s.x, m.spacing * s.z, m.heights};
    }
    return std::nullopt;
}

// Visits a parent before its children. The callback cannot cut a branch short: returning early
// skips that one object, and its children are still visited.
void ForEachInTree(GameObject& root, const std::function<void(GameObject&)>& f) {
    f(root);
    for (GameObject* child : root.children()) ForEachInTree(*child, f);
}

// Makes the key independent of order: (7, 3) and (3, 7) both give (3, 7).
std::pair<std::uint64_t, std::uint64_t> PairKey(std::uint64_t a, std::uint64_t b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

// Exact comparison, without tolerance, so even the smallest move counts as a new pose.
bool SamePose(const Pose& a, const Pose& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.position.z == b.position.z &&
           a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z &&
           a.rotation.w == b.rotation.w;
}

}  // namespace

BulletBackend::BulletBackend() : world_(std::make_unique<PhysicsWorld>()) {}

BulletBackend::~BulletBackend() {
    // Takes hitches, vehicles and world apart in the order they depend on each other, which
    // destroying the map entry by entry would not keep.
    BeforeSceneUnload();
}

// Installs a new backend when the runtime has no physics or one of another type; the cast at the
// end relies on that installation.
BulletBackend& BulletBackend::Get() {
    auto& rt = runtime::Runtime::Current();
    if (auto* mine = dynamic_cast<BulletBackend*>(rt.physics())) return *mine;
    rt.SetPhysics(std::make_unique<BulletBackend>());
    return static_cast<BulletBackend&>(*rt.physics());
}

// Unlike Get, this creates nothing, so it can be asked before a runtime exists and then gives
// null.
BulletBackend* BulletBackend::GetIfInstalled() {
    auto* rt = runtime::Runtime::CurrentOrNull();
    return rt ? dynamic_cast<BulletBackend*>(rt->physics()) : nullptr;
}

void BulletBackend::BeforeSceneUnload() {
    // Hitches reach into both vehicles, so they go first; a fresh world for the next scene.
    for (auto& [id, e] : entries_) e->hitch.reset();
    // Vehicles were built on the current world, so they must go while it still exists.
    for (auto& [id, e] : entries_) e->vehicle.reset();
    entries_.clear();
    // These are plain pointers into the entries just destroyed, so they must not outlive them.
    followed_.clear();
    byObject_.clear();
    byCollider_.clear();
    pending_.clear();
    collisionsBegun_.clear();
    world_ = std::make_unique<PhysicsWorld>();
}

// Queues only. The body is built at the next FixedStep, so it takes the values the component has
// then, not those at the moment of enabling.
void BulletBackend::Enabled(Rigidbody* rb) {
    pending_.emplace_back(rb);
}
void BulletBackend::Enabled(Collider* c) {
    pending_.emplace_back(c);
}
void BulletBackend::Enabled(CarController* car) {
    pending_.emplace_back(car);
}
void BulletBackend::Enabled(TruckTrailer* trailer) {
    pending_.emplace_back(trailer);
}

// The pointer is good only until the entry is removed, so keep the id, not the pointer, across
// anything that runs game code.
BulletBackend::Entry* BulletBackend::Find(BodyId id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : it->second.get();
}

// Finds the body of a rigid body or truck. Bodies of triggers and standalone colliders are indexed
// by collider and are not found here.
BulletBackend::Entry* BulletBackend::ObjectEntry(const GameObject& owner) const {
    auto it = byObject_.find(&owner);
    return it == byObject_.end() ? nullptr : Find(it->second);
}

// Files the entry under its collider if it has a body of its own, otherwise under its object. The
// plain pointer put into followed_ stays valid when the unique_ptr moves into entries_, since the
// Entry itself does not move.
BulletBackend::Entry& BulletBackend::AddEntry(std::unique_ptr<Entry> e) {
    const BodyId id = e->body;
    if (e->ownCollider)
        byCollider_[e->ownCollider.get()] = id;
    else
        byObject_[e->owner.get()] = id;
    // Scenery stays out of followed_, which spares the loops of every step from visiting it.
    // Erasing covers an id that was in use before.
    if (e->scenery)
        followed_.erase(id);
    else
        followed_[id] = e.get();
    auto& slot = entries_[id];
    slot = std::move(e);
    return *slot;
}

void BulletBackend::CreatePending() {
    if (pending_.empty()) return;
    // Taken out before the loop because building can queue more: CreateTractor queues the
    // trailers. Those wait for the next step instead of growing the list being walked.
    auto queue = std::move(pending_);
    pending_.clear();
    // A rigid body with four solid colliders can be queued five times in one step; the set lets it
    // be built once.
    std::set<const GameObject*> built;
    auto buildObject = [&](GameObject& owner) {
        if (!built.insert(&owner).second) return;
        CreateObjectBody(owner);
    };
    for (auto& ref : queue) {
        Component* c = ref.get();
        // A component destroyed or disabled since it was queued is dropped here, not kept for
        // later.
        if (!c || !c->isActiveAndEnabled()) continue;
        // A collider the scene describes wrongly (a box of size 0, a mesh index past its vertices)
        // gets no body and an error naming it; the others still get theirs.
        try {
            if (auto* collider = dynamic_cast<Collider*>(c)) {
                Rigidbody* rb = collider->attachedRigidbody();
                // Triggers, ground and colliders without a rigid body get a body of their own; any
                // other collider is a part of its rigid body's compound shape.
                if (collider->isTrigger || !rb || IsGround(*collider)) {
                    // A collider queued twice must not get a second body.
                    if (!byCollider_.count(collider)) CreateColliderBody(*collider);
                } else {
                    buildObject(rb->gameObject());
                }
            } else {
                buildObject(c->gameObject());
            }
        } catch (const std::invalid_argument& fault) {
            runtime::Runtime::Current().Log(
                true, "Physics: no body for \"" + c->gameObject().name() + "\": " + fault.what());
        }
    }
}

// A car comes first, then a trailer, then a plain rigid body. An existing truck body is kept,
// because its shape comes from the rig and not from the colliders; a plain body is replaced.
void BulletBackend::CreateObjectBody(GameObject& owner) {
    if (auto* car = owner.GetComponent<CarController>(); car && car->isActiveAndEnabled()) {
        if (!ObjectEntry(owner)) CreateTractor(*car);
        return;
    }
    if (auto* trailer = owner.GetComponent<TruckTrailer>(); trailer && trailer->isActiveAndEnabled()) {
        if (!ObjectEntry(owner)) CreateTrailer(*trailer);
        return;
    }
    auto* rb = owner.GetComponent<Rigidbody>();
    if (!rb || !rb->isActiveAndEnabled()) return;

    // A body already built for this object is rebuilt with the colliders it has now.
    V3 velocity{}, spin{};
    if (Entry* old = ObjectEntry(owner)) {
        // Read before the old body goes, so that a rebuild in mid-flight does not stop the object.
        velocity = world_->GetLinearVelocity(old->body);
        spin = world_->GetAngularVelocity(old->body);
        // No exit events: for the other side the object has not left, it only changes shape.
        RemoveEntry(old->body, false);
    }
    CompoundShape compound;
    Ref<Collider> named;
    const Transform& root = owner.transform();
    const hm::Quat inverseRoot = root.rotation().Inverse();
    ForEachInTree(owner, [&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (auto* c : o.GetComponents<Collider>()) {
            // A collider below a nested rigid body belongs to that one and must not be counted
            // twice.
            if (!c->enabled() || c->isTrigger || c->attachedRigidbody() != rb) continue;
            auto shape = Primitive(*c);
            if (!shape) continue;
            const Pose world = ColliderPose(*c);
            compound.children.push_back({*shape, Pose{ToP(root.InverseTransformPoint(FromP(world.position))),
                                                      ToP(inverseRoot * FromP(world.rotation))}});
            // The first collider found stands for the whole body in contact events and ray hits.
            if (!named) named = c;
        }
    });
    // With no solid collider there is no body, and one that existed before is already gone at this
    // point.
    if (compound.children.empty()) return;

    BodyDesc d;
    d.shape = compound;
    d.pose = Pose{ToP(root.position()), ToP(root.rotation())};
    // Bullet takes a mass of zero to mean a static body, so zero and negative masses become 0.001.
    d.mass = std::max(rb->mass, 0.001f);
    d.kinematic = rb->isKinematic();
    d.uprightOnly = rb->freezeTilt;
    d.gravity = rb->useGravity;
    d.group = group::kDynamic;
    auto e = std::make_unique<Entry>();
    e->kind = Kind::Dynamic;
    e->body = world_->CreateBody(d);
    e->rigidbody = rb;
    e->owner = &owner;
    e->collider = named;
    // Recorded so that the next PushTransforms does not see the starting pose as a move.
    e->lastLocalPosition = root.localPosition;
    e->lastLocalRotation = root.localRotation;
    Entry& added = AddEntry(std::move(e));
    if (!rb->isKinematic()) {
        world_->SetLinearVelocity(added.body, velocity);
        world_->SetAngularVelocity(added.body, spin);
    }
}

// Gives a collider a body of its own. One without a shape, such as a terrain with no height map,
// is left without body or entry.
void BulletBackend::CreateColliderBody(Collider& c) {
    BodyDesc d;
    Rigidbody* rb = c.attachedRigidbody();
    if (auto ground = GroundShape(c)) {
        d.shape = *ground;
        d.pose = Pose{ToP(c.transform().position()), ToP(c.transform().rotation())};
        // A terrain takes the default rotation whatever its object's rotation is; PushTransforms
        // does the same for later moves.
        if (dynamic_cast<TerrainCollider*>(&c)) d.pose.rotation = {};
    } else if (auto shape = Primitive(c)) {
        // The two variants are different types, so the alternative held by one is assigned to the
        // other.
        std::visit([&](const auto& s) { d.shape = s; }, *shape);
        d.pose = ColliderPose(c);
    } else {
        return;
    }
    d.trigger = c.isTrigger;
    if (c.isTrigger) {
        // Triggers follow their transform as kinematic bodies (mesh and terrain ones stay put). Two
        // standalone triggers never meet, and neither meets the static world.
        d.kinematic = !IsGround(c);
        // A trigger on a rigid body counts as dynamic and keeps standalone triggers in its mask,
        // so those two can meet, while two standalone ones cannot.
        d.group = rb ? group::kDynamic : group::kTrigger;
        d.mask = group::kAll & ~group::kStatic & ~(rb ? 0u : group::kTrigger);
    } else {
        d.group = group::kStatic;
    }
    auto e = std::make_unique<Entry>();
    e->kind = c.isTrigger ? Kind::Trigger : Kind::Static;
    e->body = world_->CreateBody(d);
    // A trigger on a rigid body is owned by that body's object. Its events go there, and Dispatch
    // can tell that a trigger and its own body belong together.
    e->owner = rb ? &rb->gameObject() : &c.gameObject();
    e->collider = &c;
    e->ownCollider = &c;
    e->ground = IsGround(c);
    e->terrain = dynamic_cast<TerrainCollider*>(&c) != nullptr;
    // Only a solid collider without a rigid body, under an object marked static, may be scenery:
    // its body is not moved after this.
    e->scenery = !c.isTrigger && !rb && c.gameObject().isStaticInHierarchy();
    // The pose PushTransforms compares with to tell whether the collider has moved.
    e->placed = d.pose;
    AddEntry(std::move(e));
}

namespace {
// The physics' view of a truck the scene shaped; one without axles is a fault of the scene.
TruckShape ShapeOf(const RigShape& rig, const GameObject& owner) {
    // The exception reaches the catch in CreatePending, so this truck is logged and left out while
    // the rest of the queue is still built.
    if (rig.axles.empty())
        throw std::invalid_argument("\"" + owner.name() + "\" is a truck without axles (its rig is not set)");
    return TruckShape{rig.mass, rig.axles, rig.track, rig.wheelRadius, ToP(rig.coupling)};
}
}  // namespace

void BulletBackend::CreateTractor(CarController& car) {
    GameObject& owner = car.gameObject();
    const Transform& t = owner.transform();
    const physics::Quat rotation = ToP(t.rotation());
    // The chassis sits above the object's origin along the truck's own up direction, so on a slope
    // the lift leans with it. WriteTransform takes the same lift off again.
    const V3 lift = Rotate(rotation, V3{0, kTruckRideHeight, 0});
    const V3 p = ToP(t.position());
    const TruckShape shape = ShapeOf(car.rig, owner);
    auto e = std::make_unique<Entry>();
    e->kind = Kind::Tractor;
    e->rideHeight = kTruckRideHeight;
    e->coupling = shape.coupling;
    e->vehicle = std::make_unique<RaycastVehicle>(
        *world_, TractorDesc(Pose{V3{p.x + lift.x, p.y + lift.y, p.z + lift.z}, rotation}, shape));
    DrivetrainTuning tuning;
    tuning.maxSpeedKmh = car.maxSpeedKmh;
    e->drivetrain = std::make_unique<Drivetrain>(tuning);
    // The vehicle created this body itself, which is why RemoveEntry ends it through the vehicle
    // and not through the world.
    e->body = e->vehicle->body();
    e->owner = &owner;
    e->car = &car;
    // May be null; Deliver then sends the other side nothing about this truck, as there is no
    // collider to name.
    e->collider = owner.GetComponentInChildren<Collider>();
    e->lastLocalPosition = t.localPosition;
    e->lastLocalRotation = t.localRotation;
    if (auto* rb = owner.GetComponent<Rigidbody>(); rb && rb->isKinematic())
        world_->SetKinematic(e->body, true);
    // Must come before any trailer is built, since CreateTrailer finds its tractor through this
    // index.
    AddEntry(std::move(e));
    // Trailers waiting for a tractor couple now.
    for (auto* trailer : FindObjectsOfType<TruckTrailer>()) pending_.emplace_back(trailer);
}

void BulletBackend::CreateTrailer(TruckTrailer& trailer) {
    // A trailer that names no tractor takes the car found in the scene.
    CarController* car = trailer.tractor ? trailer.tractor.get() : CarController::FindInScene();
    Entry* tractor = car ? ObjectEntry(car->gameObject()) : nullptr;
    if (!tractor || tractor->kind != Kind::Tractor) return;  // couples when the tractor comes
    GameObject& owner = trailer.gameObject();
    const TruckShape shape = ShapeOf(trailer.rig, owner);
    auto e = std::make_unique<Entry>();
    e->kind = Kind::Trailer;
    e->rideHeight = kTruckRideHeight;
    e->coupling = shape.coupling;
    // Placed from the tractor's pose and the two coupling points, not from the trailer's own
    // transform, so the hitch starts without a gap to pull shut.
    e->vehicle = std::make_unique<RaycastVehicle>(
        *world_,
        TrailerDesc(HitchedTrailerPose(tractor->vehicle->ChassisPose(), tractor->coupling, shape.coupling),
                    shape));
    e->hitch =
        std::make_unique<Hitch>(*world_, *tractor->vehicle, *e->vehicle, tractor->coupling, shape.coupling);
    e->body = e->vehicle->body();
    e->owner = &owner;
    e->trailer = &trailer;
    // The shared car is what links a trailer to its tractor when it is removed, placed or driven.
    e->car = car;
    e->collider = owner.GetComponentInChildren<Collider>();
    Entry& added = AddEntry(std::move(e));
    WriteTransform(added, world_->GetPose(added.body));  // the trailer appears where the hitch puts it
}

// Removes a body and its index entries. With notifyOthers, the objects it shared a trigger contact
// with get an exit event first, while both sides can still be named; the removed object itself
// gets none. An unknown id does nothing.
void BulletBackend::RemoveEntry(BodyId id, bool notifyOthers) {
    Entry* e = Find(id);
    if (!e) return;
    if (notifyOthers) {
        for (const ContactPair& p : world_->PairsOf(id)) {
            if (!p.trigger) continue;
            Entry* other = Find(p.a == id ? p.b : p.a);
            // Looked up anew for each pair, since the previous callback may have removed either
            // side.
            Entry* self = Find(id);
            if (other && self) Deliver(*other, *self, kExit);
        }
    }
    e = Find(id);  // the callbacks may have removed it already
    if (!e) return;
    // Comes after the loop above, which still reads these pairs.
    world_->ForgetPairsOf(id);
    if (e->kind == Kind::Tractor) {
        // Its trailers uncouple and wait for it to come back.
        std::vector<BodyId> trailers;
        for (auto& [tid, t] : entries_)
            if (t->kind == Kind::Trailer && t->car.get() == e->car.get()) trailers.push_back(tid);
        for (BodyId tid : trailers) {
            // Queued before its removal, since the reference to the trailer lives in the entry
            // that goes.
            if (Entry* t = Find(tid); t && t->trailer) pending_.emplace_back(t->trailer.get());
            RemoveEntry(tid, notifyOthers);
        }
        // Removing trailers can run callbacks too, and these may have removed the tractor itself.
        e = Find(id);
        if (!e) return;
    }
    // Moved out first, so the entry outlives its place in the map and its fields can still be read
    // below.
    std::unique_ptr<Entry> owned = std::move(entries_[id]);
    entries_.erase(id);
    followed_.erase(id);
    if (owned->ownCollider) {
        byCollider_.erase(owned->ownCollider.get());
    } else {
        // Searched by id, because the owner reference may already be empty when an object is being
        // destroyed.
        for (auto it = byObject_.begin(); it != byObject_.end(); ++it)
            if (it->second == id) {
                byObject_.erase(it);
                break;
            }
    }
    // The hitch joins two vehicles, so it goes before this one does.
    owned->hitch.reset();
    if (owned->vehicle)
        owned->vehicle.reset();
    else
        world_->RemoveBody(id);
}

void BulletBackend::Disabled(GameObject& owner) {
    if (Entry* e = ObjectEntry(owner)) RemoveEntry(e->body, true);
}

void BulletBackend::Disabled(Collider* c) {
    auto it = byCollider_.find(c);
    if (it != byCollider_.end()) {
        RemoveEntry(it->second, true);
        return;
    }
    // A solid part of a rigid body: the body is rebuilt without it at the next step. When it is the
    // collider the other side knows the body by, the body's pairs end now, while it can still be
    // named (an object being destroyed loses its components one by one).
    Rigidbody* rb = c->attachedRigidbody();
    Entry* e = rb ? ObjectEntry(rb->gameObject()) : nullptr;
    if (!e) return;
    if (e->collider.get() == c) {
        // After this call e points to a removed entry and must not be used.
        RemoveEntry(e->body, true);
        // Enough for a truck as well: CreateObjectBody looks for a car or trailer before it treats
        // the object as a plain rigid body. If the rigid body is disabled by then, CreatePending
        // drops it.
        pending_.emplace_back(rb);
    } else if (e->kind == Kind::Dynamic) {
        pending_.emplace_back(rb);
    }
}

void BulletBackend::SetKinematic(GameObject& owner, bool kinematic) {
    if (Entry* e = ObjectEntry(owner)) {
        world_->SetKinematic(e->body, kinematic);
        // The pose of this moment becomes the known one. Otherwise the next PushTransforms would
        // take moves made while kinematic for a new one and reset or teleport the body.
        if (!kinematic) {
            e->lastLocalPosition = owner.transform().localPosition;
            e->lastLocalRotation = owner.transform().localRotation;
        }
    }
}

// Empty when the object has no body, which is different from a body at rest.
std::optional<Vec3> BulletBackend::Velocity(const GameObject& owner) const {
    if (Entry* e = ObjectEntry(owner)) return FromP(world_->GetLinearVelocity(e->body));
    return std::nullopt;
}
std::optional<Vec3> BulletBackend::AngularVelocity(const GameObject& owner) const {
    if (Entry* e = ObjectEntry(owner)) return FromP(world_->GetAngularVelocity(e->body));
    return std::nullopt;
}
// False when there is no body, as between enabling and the next FixedStep; the value is not kept
// for later.
bool BulletBackend::SetVelocity(GameObject& owner, Vec3 v) {
    Entry* e = ObjectEntry(owner);
    if (!e) return false;
    world_->SetLinearVelocity(e->body, ToP(v));
    return true;
}
bool BulletBackend::SetAngularVelocity(GameObject& owner, Vec3 w) {
    Entry* e = ObjectEntry(owner);
    if (!e) return false;
    world_->SetAngularVelocity(e->body, ToP(w));
    return true;
}
bool BulletBackend::AddForce(GameObject& owner, Vec3 force) {
    Entry* e = ObjectEntry(owner);
    if (!e) return false;
    const Pose p = world_->GetPose(e->body);
    // The force is spread over one fixed step as an impulse: with a step of 0.02 s, 500 N gives 10
    // N s. A lasting push therefore needs a call in every step.
    world_->ApplyImpulse(e->body, ToP(force * PhysicsWorld::kFixedStep), p.position);
    return true;
}

// Zero both for a truck at rest and for a car that has no body yet.
float BulletBackend::SpeedKmh(const CarController& car) const {
    Entry* e = ObjectEntry(car.gameObject());
    return e && e->vehicle ? e->vehicle->SpeedKmh() : 0.0f;
}

Drivetrain* BulletBackend::DrivetrainOf(const CarController& car) {
    Entry* e = ObjectEntry(car.gameObject());
    return e ? e->drivetrain.get() : nullptr;
}

// The hitch belongs to the trailer's entry, so the pointer ends when the trailer or its tractor is
// removed.
Hitch* BulletBackend::HitchOf(const TruckTrailer& trailer) {
    Entry* e = ObjectEntry(trailer.gameObject());
    return e ? e->hitch.get() : nullptr;
}

std::optional<std::pair<Vec3, hm::Quat>> BulletBackend::WheelPose(const GameObject& owner, int index) const {
    Entry* e = ObjectEntry(owner);
    if (!e || !e->vehicle || index < 0 || index >= e->vehicle->wheelCount()) return std::nullopt;
    const Pose p = e->vehicle->WheelPose(index);
    return std::pair{FromP(p.position), FromP(p.rotation)};
}

// Passes moves made by game code on to the bodies. Colliders with their own body are compared by
// world pose, objects by the local pose last recorded, and what has not moved is left alone.
void BulletBackend::PushTransforms() {
    for (auto& [id, e] : followed_) {
        if (e->ownCollider) {
            Collider* c = e->ownCollider.get();
            if (!c) continue;
            // Ground has its centre worked into the shape already, so it takes the bare object
            // pose; adding the centre here would count it twice.
            Pose want = e->ground ? Pose{ToP(c->transform().position()), ToP(c->transform().rotation())}
                                  : ColliderPose(*c);
            if (e->terrain) want.rotation = {};
            // Compared with what was given, not read back: Bullet's matrix turns a rotation back
            // into a slightly different quaternion, and a static body moved every step loses its
            // contacts' history.
            if (SamePose(want, e->placed)) continue;
            if (world_->IsKinematic(id))
                world_->MoveKinematic(id, want);
            else
                world_->SetPose(id, want);
            e->placed = want;
            continue;
        }
        GameObject* owner = e->owner.get();
        if (!owner) continue;
        // Done before the check for movement, so a change of useGravity reaches a body whose
        // transform nobody touched.
        if (e->kind == Kind::Dynamic)
            if (Rigidbody* rb = e->rigidbody.get()) world_->SetGravityEnabled(id, rb->useGravity);
        const Transform& t = owner->transform();
        // WriteTransform records these same values, so a pose that came from the physics is not
        // mistaken for a move by game code.
        if (t.localPosition == e->lastLocalPosition && t.localRotation == e->lastLocalRotation) continue;
        // Game code moved the object (a start marker, a script): the body follows.
        const physics::Quat r = ToP(t.rotation());
        const V3 lift = Rotate(r, V3{0, e->rideHeight, 0});
        const V3 p = ToP(t.position());
        const Pose pose{V3{p.x + lift.x, p.y + lift.y, p.z + lift.z}, r};
        // A kinematic body that game code moves a little each step pushes what it meets; anything
        // else, and any jump, is a teleport.
        const V3 was = world_->GetPose(id).position;
        // A kinematic body moved 0.3 m goes through MoveKinematic and pushes; one moved 1 m or
        // more is set down at the new place. A truck that is not kinematic is reset through its
        // vehicle.
        const float jump =
            std::hypot(pose.position.x - was.x, pose.position.y - was.y, pose.position.z - was.z);
        if (world_->IsKinematic(id) && jump < kLargestKinematicStep)
            world_->MoveKinematic(id, pose);
        else if (e->vehicle && !world_->IsKinematic(id))
            e->vehicle->Reset(pose);
        else
            world_->SetPose(id, pose);
        e->lastLocalPosition = t.localPosition;
        e->lastLocalRotation = t.localRotation;
        // A hitched trailer goes along, or the hitch would drag it across the map.
        if (e->kind == Kind::Tractor) PlaceTrailersOf(*e);
    }
}

// Sets the trailers of this tractor back in line behind it. It runs inside the loop of
// PushTransforms over the same map, so it must not add or remove entries.
void BulletBackend::PlaceTrailersOf(Entry& tractor) {
    for (auto& [tid, t] : followed_) {
        GameObject* owner = t->owner.get();
        if (t->kind != Kind::Trailer || t->car.get() != tractor.car.get() || !owner) continue;
        const Pose pose = HitchedTrailerPose(world_->GetPose(tractor.body), tractor.coupling, t->coupling);
        t->vehicle->Reset(pose);
        // Also records the pose, so a trailer visited later in the same loop does not count as
        // moved.
        WriteTransform(*t, pose);
    }
}

// Turns a body pose into the object's pose by taking off the ride height: with a height of 1, a
// level body at y = 3 puts the object at y = 2.
void BulletBackend::WriteTransform(Entry& e, const Pose& pose) {
    GameObject* owner = e.owner.get();
    if (!owner) return;
    const V3 lift = Rotate(pose.rotation, V3{0, e.rideHeight, 0});
    owner->transform().SetPositionAndRotation(
        Vec3{pose.position.x - lift.x, pose.position.y - lift.y, pose.position.z - lift.z},
        FromP(pose.rotation));
    // Read back after writing, because the local pose depends on the parent and is what
    // PushTransforms compares.
    e.lastLocalPosition = owner->transform().localPosition;
    e.lastLocalRotation = owner->transform().localRotation;
}

// Colliders with their own body and kinematic bodies are skipped: they follow their transforms,
// not the other way round.
void BulletBackend::PullTransforms() {
    for (auto& [id, e] : followed_) {
        if (e->ownCollider || e->kind == Kind::Static || world_->IsKinematic(id)) continue;
        WriteTransform(*e, world_->GetPose(id));
    }
}

void BulletBackend::DriveVehicles(float dt) {
    for (auto& [id, e] : followed_) {
        if (e->kind != Kind::Tractor) continue;
        CarController* car = e->car.get();
        // Without a live car the input stays at its defaults and the engine counts as off, but the
        // drivetrain is still stepped.
        const bool live = car && car->isActiveAndEnabled() && car->canControl;
        DriverInput in;
        if (live) in = DriverInput{car->throttle, car->steer, car->brake, car->handbrake};
        const float speed = e->vehicle->SpeedKmh();
        const DriveOutput out = e->drivetrain->Step(in, speed, live && car->engineRunning, dt);
        Entry* trailer = nullptr;
        // The trailer is searched anew in each step, so one that has coupled or gone since needs
        // no notice here.
        for (auto& [tid, t] : followed_)
            if (t->kind == Kind::Trailer && t->car.get() == car) trailer = t;
        ApplyDrive(out, *e->vehicle, trailer ? trailer->vehicle.get() : nullptr,
                   trailer ? trailer->hitch.get() : nullptr);
    }
}

// The order matters. New bodies take part in this very step, moves and drive forces are in place
// before the world steps, and transforms are written before the events, so callbacks see where the
// objects are now.
void BulletBackend::FixedStep(float dt) {
    CreatePending();
    PushTransforms();
    DriveVehicles(dt);
    world_->Step(dt);
    PullTransforms();
    Dispatch();
}

void BulletBackend::Dispatch() {
    // Held as a copy, because callbacks can change the world while the lists are being walked.
    const ContactReport report = world_->Contacts();
    auto both = [&](const ContactPair& p, int event) {
        Entry* a = Find(p.a);
        Entry* b = Find(p.b);
        // A trigger touching the body it is mounted on is no event, nor is a pair whose entry an
        // earlier callback removed.
        if (!a || !b || a->owner.get() == b->owner.get()) return;
        Deliver(*a, *b, event);
        // The first callback may have destroyed either object, so the second side is told only if
        // both are still there.
        a = Find(p.a);
        b = Find(p.b);
        if (a && b) Deliver(*b, *a, event);
    };
    for (const auto& p : report.begun) {
        if (!p.trigger) {
            const Entry* a = Find(p.a);
            const Entry* b = Find(p.b);
            // Counted whether or not a component listens, and before the callbacks, which could
            // remove an owner.
            if (a && b && a->owner && b->owner) ++collisionsBegun_[PairKey(a->owner->id(), b->owner->id())];
        }
        both(p, p.trigger ? kEnter : kCollision);
    }
    // Solid contacts are reported only when they begin; staying and exit events exist for triggers
    // alone.
    for (const auto& p : report.staying)
        if (p.trigger) both(p, kStay);
    for (const auto& p : report.ended)
        if (p.trigger) both(p, kExit);
}

// Calls the event method on the components of self's object. Both entries are read only before the
// calls start, since a callback may remove them.
void BulletBackend::Deliver(Entry& self, Entry& other, int event) {
    GameObject* receiver = self.owner.get();
    Collider* otherCollider = other.collider.get();
    if (!receiver || !otherCollider) return;
    Collision collision;
    collision.collider = otherCollider;
    collision.gameObject = other.owner.get();
    // Seen from the receiver: if it moves at 10 along z and the other body rests, the result is
    // -10 along z.
    collision.relativeVelocity =
        FromP(world_->GetLinearVelocity(other.body)) - FromP(world_->GetLinearVelocity(self.body));
    // References are gathered first, because a callback may add or destroy components and upset a
    // walk over the live list.
    std::vector<Ref<Component>> targets;
    for (auto& c : receiver->components()) targets.emplace_back(c.get());
    // A trigger on a child object also hears about what enters it.
    if (Collider* own = self.ownCollider.get(); own && &own->gameObject() != receiver)
        for (auto& c : own->gameObject().components()) targets.emplace_back(c.get());
    auto& rt = runtime::Runtime::Current();
    const Ref<Collider> otherRef = otherCollider;
    for (auto& ref : targets) {
        Component* c = ref.get();
        // Checked before each call: an earlier callback may have disabled this component or
        // destroyed the other collider.
        if (!c || !c->isActiveAndEnabled() || !otherRef) continue;
        switch (event) {
            case kEnter:
                rt.Guarded(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*otherRef); });
                break;
            case kStay:
                rt.Guarded(c, "OnTriggerStay", [&] { c->OnTriggerStay(*otherRef); });
                break;
            case kExit:
                rt.Guarded(c, "OnTriggerExit", [&] { c->OnTriggerExit(*otherRef); });
                break;
            default:
                rt.Guarded(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
                break;
        }
    }
}

bool BulletBackend::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit,
                            bool hitTriggers) const {
    const Vec3 dir = direction.Normalized();
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    if (dir.SqrLength() == 0 || !(maxDistance > 0)) return false;
    RayQuery q;
    q.hitTriggers = hitTriggers;
    const auto h = world_->Raycast(ToP(origin), ToP(origin + dir * maxDistance), q);
    if (!h) return false;
    if (hit) {
        hit->point = FromP(h->point);
        hit->normal = FromP(h->normal);
        // The fraction runs along the whole ray: 0.25 of a 40 m ray is 10 m.
        hit->distance = h->fraction * maxDistance;
        Entry* e = Find(h->body);
        // For a body of several colliders this is the one that stands for it, not necessarily the
        // one the ray struck.
        hit->collider = e ? e->collider.get() : nullptr;
    }
    return true;
}

// True only for a trigger with a body of its own and an object with a rigid body or truck body;
// anything else gives false.
bool BulletBackend::Touching(const GameObject& object, const Collider& trigger) const {
    const Entry* e = ObjectEntry(object);
    auto zone = byCollider_.find(&trigger);
    if (!e || zone == byCollider_.end()) return false;
    for (const ContactPair& p : world_->PairsOf(zone->second))
        if (p.a == e->body || p.b == e->body) return true;
    return false;
}

// Counts the contacts begun between two objects, in either order, since the last scene unload
// cleared the table.
int BulletBackend::CollisionsBegun(const GameObject& a, const GameObject& b) const {
    auto it = collisionsBegun_.find(PairKey(a.id(), b.id()));
    return it == collisionsBegun_.end() ? 0 : it->second;
}

}  // namespace hm::physics

namespace hm {

// Without an installed backend there is nothing to hit, so the answer is false and none is
// created.
bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit, bool hitTriggers) {
    auto* backend = physics::BulletBackend::GetIfInstalled();
    return backend && backend->Raycast(origin, direction, maxDistance, hit, hitTriggers);
}

}  // namespace hm
