#include "runtime/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "runtime/physics/bullet_convert.h"
#include "runtime/physics/closest_ray.h"
#include "runtime/physics/shape_builder.h"

namespace hm::physics {
namespace {

// Resting contacts settle at a distance of about zero and may round to either side of it; a small
// tolerance keeps a body lying on the ground from flickering between touching and not.
constexpr float kTouchDistance = 0.001f;

bool IsStaticOnly(const btCollisionObject* o) {
    return o->isStaticObject() && !o->isKinematicObject();
}

// Pairs of two fixed bodies (the ground and a goal zone) can never report anything useful: skip them
// before the narrow phase.
struct SkipStaticPairs final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const bool filtered = (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                              (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
        if (!filtered) return false;
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return !(IsStaticOnly(a) && IsStaticOnly(b));
    }
};

bool AcceptsForQuery(const btCollisionObject& o, const void* context) {
    const auto& query = *static_cast<const RayQuery*>(context);
    if (query.ignore != kNoBody && o.getUserIndex() == static_cast<int>(query.ignore)) return false;
    return query.hitTriggers || o.hasContactResponse();
}

bool PairLess(const ContactPair& l, const ContactPair& r) {
    return l.a != r.a ? l.a < r.a : l.b < r.b;
}

}  // namespace

// Bullet's default pools hold 4096 contact manifolds and collision algorithms, laid out afresh for
// every world, that is every scene load; a scene needs a few hundred, and more come from the heap.
namespace {
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}
}  // namespace

namespace {

// Bullet's bounds pass and its islands visit every object of the world on every step, to skip or
// re-mark the fixed ones; a city's scenery is thousands of fixed bodies (buildings' squares, lamp
// posts) that never wake. This world visits only the bodies that can move (dynamic, kinematic,
// fixed triggers), in the world's own order, so the broadphase and the islands see the same bodies
// in the same order as before. A fixed body keeps the marks Bullet gives it once (no island, no
// solver body), which are what its passes would write again every step.
class SteppedWorld final : public btDiscreteDynamicsWorld {
  public:
    SteppedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                 btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        m_islandManager = new (btAlignedAlloc(sizeof(MovingIslands), 16)) MovingIslands(*this);
    }

    void Track(btCollisionObject* o) {
        movable_.push_back(o);
        sorted_ = false;
    }
    void Untrack(btCollisionObject* o) {
        movable_.erase(std::remove(movable_.begin(), movable_.end(), o), movable_.end());
        sorted_ = false;
    }

    void updateAabbs() override {
        for (btCollisionObject* o : Movable())
            if (getForceUpdateAllAabbs() || o->isActive()) updateSingleAabb(o);
    }

  private:
    // Removing a body moves the world's last object into its place, so the order is read afresh.
    const std::vector<btCollisionObject*>& Movable() {
        if (!sorted_) {
            std::sort(movable_.begin(), movable_.end(),
                      [](const btCollisionObject* l, const btCollisionObject* r) {
                          return l->getWorldArrayIndex() < r->getWorldArrayIndex();
                      });
            sorted_ = true;
        }
        return movable_;
    }

    // Bullet's own island passes, over the movable bodies only.
    class MovingIslands final : public btSimulationIslandManager {
      public:
        explicit MovingIslands(SteppedWorld& world) : world_(world) {}
        void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
            int index = 0;
            for (btCollisionObject* o : world_.Movable()) {
                if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
                o->setCompanionId(-1);
                o->setHitFraction(1);
            }
            initUnionFind(index);
            findUnions(dispatcher, colWorld);
        }
        void storeIslandActivationState(btCollisionWorld*) override {
            int index = 0;
            for (btCollisionObject* o : world_.Movable()) {
                if (!o->isStaticOrKinematicObject()) {
                    o->setIslandTag(getUnionFind().find(index));
                    getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
                    o->setCompanionId(-1);
                    ++index;
                } else {
                    o->setIslandTag(-1);
                    o->setCompanionId(-2);
                }
            }
        }

      private:
        SteppedWorld& world_;
    };

    std::vector<btCollisionObject*> movable_;
    bool sorted_ = true;
};

}  // namespace

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world{&dispatcher, &broadphase, &solver, &config};
    SkipStaticPairs filter;
};

struct PhysicsWorld::Body {
    BodyId id = kNoBody;
    std::unique_ptr<BuiltShape> shape;
    std::unique_ptr<btRigidBody> rb;
    float mass = 0.0f;
    btVector3 inertia{0, 0, 0};
    std::uint32_t group = 0;
    std::uint32_t mask = 0;
    std::uint64_t tag = 0;
    bool trigger = false;
    bool kinematic = false;
    bool enabled = true;
    bool inWorld = false;
    bool neverSleep = false;
    bool ownedByVehicle = false;
    bool gravity = true;
    bool Fixed() const;
};

struct PhysicsWorld::Constraint {
    std::unique_ptr<btTypedConstraint> constraint;
    BodyId a = kNoBody;
    BodyId b = kNoBody;
    bool disableCollision = false;
    bool inWorld = false;
};

PhysicsWorld::PhysicsWorld() : native_(std::make_unique<Bullet>()) {
    native_->world.setGravity(btVector3(0, -9.81f, 0));
    native_->world.getPairCache()->setOverlapFilterCallback(&native_->filter);
    // Only moving bodies' bounds are refreshed each step; SetPose refreshes a fixed body's own.
    native_->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& c : constraints_)
        if (c && c->inWorld) native_->world.removeConstraint(c->constraint.get());
    for (auto& b : bodies_)
        if (b && b->inWorld) native_->world.removeRigidBody(b->rb.get());
}

void PhysicsWorld::SetGravity(const V3& g) {
    native_->world.setGravity(ToBt(g));
    for (auto& b : bodies_)
        if (b && b->inWorld && !b->kinematic && b->mass > 0.0f && b->gravity) b->rb->setGravity(ToBt(g));
}

btDiscreteDynamicsWorld& PhysicsWorld::Native() {
    return native_->world;
}

PhysicsWorld::Body& PhysicsWorld::Get(BodyId id) const {
    if (id == kNoBody || id > bodies_.size() || !bodies_[id - 1])
        throw std::invalid_argument("no physics body with id " + std::to_string(id));
    return *bodies_[id - 1];
}

btRigidBody& PhysicsWorld::NativeBody(BodyId id) const {
    return *Get(id).rb;
}
bool PhysicsWorld::Exists(BodyId id) const {
    return id != kNoBody && id <= bodies_.size() && bodies_[id - 1];
}

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    if (!(desc.mass >= 0.0f) || !std::isfinite(desc.mass))
        throw std::invalid_argument("body mass must be 0 (static) or positive");
    auto body = std::make_unique<Body>();
    body->shape = BuildShape(desc.shape);
    if (body->shape->staticOnly && (desc.mass > 0.0f || desc.kinematic))
        throw std::invalid_argument(
            "mesh, box-set and height-field bodies must be static (mass 0, not kinematic)");
    body->id = static_cast<BodyId>(bodies_.size() + 1);
    body->mass = desc.mass;
    if (desc.mass > 0.0f) body->shape->shape->calculateLocalInertia(desc.mass, body->inertia);
    body->group = desc.group;
    body->mask = desc.mask;
    body->tag = desc.tag;
    body->trigger = desc.trigger;
    body->kinematic = desc.kinematic;
    body->neverSleep = desc.neverSleep;

    const bool moving = desc.mass > 0.0f && !desc.kinematic;
    btRigidBody::btRigidBodyConstructionInfo info(moving ? desc.mass : 0.0f, nullptr,
                                                  body->shape->shape.get(),
                                                  moving ? body->inertia : btVector3(0, 0, 0));
    info.m_friction = desc.friction;
    info.m_restitution = desc.restitution;
    info.m_linearDamping = desc.linearDamping;
    info.m_angularDamping = desc.angularDamping;
    info.m_startWorldTransform = ToBt(desc.pose) * body->shape->originOffset;
    body->rb = std::make_unique<btRigidBody>(info);
    auto& rb = *body->rb;
    rb.setUserIndex(static_cast<int>(body->id));
    if (desc.uprightOnly) rb.setAngularFactor(btVector3(0, 1, 0));
    body->gravity = desc.gravity;
    if (!desc.gravity) {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    if (desc.trigger)
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (desc.kinematic) {
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else if (desc.neverSleep) {
        rb.forceActivationState(DISABLE_DEACTIVATION);
    }
    bodies_.push_back(std::move(body));
    AddToWorld(*bodies_.back());
    return bodies_.back()->id;
}

// A fixed body (no mass, not kinematic, not a trigger, allowed to sleep) is asleep from the moment
// it is added and nothing wakes it (Wake puts it back to sleep): it never needs its bounds refreshed
// by the step, and SetPose refreshes them when it moves.
bool PhysicsWorld::Body::Fixed() const {
    return mass <= 0.0f && !kinematic && !neverSleep && !trigger;
}

void PhysicsWorld::AddToWorld(Body& b) {
    if (b.inWorld) return;
    native_->world.addRigidBody(b.rb.get(), static_cast<int>(b.group), static_cast<int>(b.mask));
    if (!b.Fixed()) {
        native_->world.Track(b.rb.get());
    } else {
        ++fixedAdded_;
        fixedAddedAt_ = steps_;
    }
    b.inWorld = true;
}

void PhysicsWorld::RemoveFromWorld(Body& b) {
    if (!b.inWorld) return;
    if (!b.Fixed()) native_->world.Untrack(b.rb.get());
    native_->world.removeRigidBody(b.rb.get());
    b.inWorld = false;
}

// A fixed body stays asleep, as the world leaves it when it is added: an awake one would have its
// bounds refreshed on every step, which with a city of scenery is most of a step (SetPose refreshes
// them when it moves). Anything else wakes; so does a fixed trigger, which then also reports a
// sleeping body inside it.
void PhysicsWorld::Wake(Body& b) {
    if (b.Fixed())
        b.rb->forceActivationState(ISLAND_SLEEPING);
    else
        b.rb->activate(true);
}

void PhysicsWorld::RemoveBody(BodyId id) {
    Body& b = Get(id);
    if (b.ownedByVehicle)
        throw std::logic_error("body " + std::to_string(id) + " belongs to a vehicle: destroy the vehicle");
    RemoveFromWorld(b);
    for (auto& c : constraints_) {
        if (c && (c->a == id || c->b == id)) {
            if (c->inWorld) native_->world.removeConstraint(c->constraint.get());
            c.reset();
        }
    }
    bodies_[id - 1].reset();
}

void PhysicsWorld::MarkOwnedByVehicle(BodyId id, bool owned) {
    Get(id).ownedByVehicle = owned;
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
    Body& b = Get(id);
    if (b.enabled == enabled) return;
    b.enabled = enabled;
    if (enabled) {
        AddToWorld(b);
        Wake(b);
    } else {
        RemoveFromWorld(b);
    }
    RefreshConstraints();
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
    return Get(id).enabled;
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    Body& b = Get(id);
    if (b.kinematic == kinematic) return;
    // Whether the world integrates a body and which gravity it gets are fixed when it is added, so the
    // body leaves the world, changes, and comes back.
    const bool wasIn = b.inWorld;
    RemoveFromWorld(b);
    auto& rb = *b.rb;
    b.kinematic = kinematic;
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.clearForces();
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    if (kinematic) {
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(b.mass, b.inertia);
        rb.forceActivationState(b.neverSleep ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        rb.setDeactivationTime(0.0f);
    }
    rb.updateInertiaTensor();
    if (wasIn) AddToWorld(b);
}

void PhysicsWorld::SetGravityEnabled(BodyId id, bool enabled) {
    Body& b = Get(id);
    if (b.gravity == enabled) return;
    b.gravity = enabled;
    auto& rb = *b.rb;
    if (enabled) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(native_->world.getGravity());
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    rb.activate(true);
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
    return Get(id).kinematic;
}

Pose PhysicsWorld::GetPose(BodyId id) const {
    const Body& b = Get(id);
    return FromBt(b.rb->getWorldTransform() * b.shape->originOffset.inverse());
}

void PhysicsWorld::SetPose(BodyId id, const Pose& pose) {
    Body& b = Get(id);
    const btTransform t = ToBt(pose) * b.shape->originOffset;
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    if (b.inWorld) {
        native_->world.updateSingleAabb(b.rb.get());
        native_->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
            b.rb->getBroadphaseHandle(), &native_->dispatcher);
    }
    Wake(b);
}

void PhysicsWorld::MoveKinematic(BodyId id, const Pose& pose) {
    Body& b = Get(id);
    if (!b.kinematic)
        throw std::logic_error("MoveKinematic on body " + std::to_string(id) + ", which is not kinematic");
    // The world derives the velocity from the last pose when it steps.
    b.rb->setWorldTransform(ToBt(pose) * b.shape->originOffset);
}

V3 PhysicsWorld::GetLinearVelocity(BodyId id) const {
    return FromBt(Get(id).rb->getLinearVelocity());
}
V3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    return FromBt(Get(id).rb->getAngularVelocity());
}

void PhysicsWorld::SetLinearVelocity(BodyId id, const V3& v) {
    Body& b = Get(id);
    if (b.kinematic || b.mass == 0.0f) return;  // frozen bodies keep still
    b.rb->setLinearVelocity(ToBt(v));
    b.rb->activate();
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const V3& w) {
    Body& b = Get(id);
    if (b.kinematic || b.mass == 0.0f) return;
    b.rb->setAngularVelocity(ToBt(w));
    b.rb->activate();
}

void PhysicsWorld::ApplyImpulse(BodyId id, const V3& impulse, const V3& worldPoint) {
    Body& b = Get(id);
    if (b.kinematic || b.mass == 0.0f) return;
    b.rb->applyImpulse(ToBt(impulse), ToBt(worldPoint) - b.rb->getCenterOfMassPosition());
    b.rb->activate();
}

std::uint64_t PhysicsWorld::Tag(BodyId id) const {
    return Get(id).tag;
}
void PhysicsWorld::SetTag(BodyId id, std::uint64_t tag) {
    Get(id).tag = tag;
}
bool PhysicsWorld::IsTrigger(BodyId id) const {
    return Get(id).trigger;
}
float PhysicsWorld::Mass(BodyId id) const {
    return Get(id).mass;
}

void PhysicsWorld::SetCollisionFilter(BodyId id, std::uint32_t group, std::uint32_t mask) {
    Body& b = Get(id);
    if (b.group == group && b.mask == mask) return;
    const bool wasIn = b.inWorld;
    RemoveFromWorld(b);
    b.group = group;
    b.mask = mask;
    if (wasIn) AddToWorld(b);
}

PhysicsWorld::ConstraintId PhysicsWorld::AddConstraint(std::unique_ptr<btTypedConstraint> constraint,
                                                       BodyId a, BodyId b, bool disableCollisionBetween) {
    Get(a);
    Get(b);
    auto c = std::make_unique<Constraint>();
    c->constraint = std::move(constraint);
    c->a = a;
    c->b = b;
    c->disableCollision = disableCollisionBetween;
    constraints_.push_back(std::move(c));
    RefreshConstraints();
    return static_cast<ConstraintId>(constraints_.size());
}

void PhysicsWorld::RemoveConstraint(ConstraintId id) {
    if (id == 0 || id > constraints_.size() || !constraints_[id - 1]) return;
    auto& c = constraints_[id - 1];
    if (c->inWorld) native_->world.removeConstraint(c->constraint.get());
    c.reset();
}

void PhysicsWorld::RefreshConstraints() {
    // A constraint whose body is out of the world would reach it through stale solver data.
    for (auto& c : constraints_) {
        if (!c) continue;
        const bool want = Exists(c->a) && Exists(c->b) && Get(c->a).inWorld && Get(c->b).inWorld;
        if (want == c->inWorld) continue;
        if (want)
            native_->world.addConstraint(c->constraint.get(), c->disableCollision);
        else
            native_->world.removeConstraint(c->constraint.get());
        c->inWorld = want;
    }
}

void PhysicsWorld::Step(float dt) {
    contacts_ = ContactReport{};
    if (!(dt > 0.0f)) return;
    native_->world.stepSimulation(dt, 0, dt);
    ++steps_;
    clock_ += dt;
    OptimizeFixedTree();
    CollectContacts();
}

// New bodies enter the broadphase's tree of moving bodies and, once they have stood still for two
// steps, are inserted one by one into its tree of still ones, which Bullet then tidies a hundredth
// at a time. A scene's scenery arrives all at once: the still tree is rebuilt from the top once it has
// arrived there, so that rays and moving bodies search a balanced tree from the start.
constexpr int kSmallestSplit = 32;

void PhysicsWorld::OptimizeFixedTree() {
    if (fixedAdded_ == 0 || steps_ < fixedAddedAt_ + 3) return;
    fixedAdded_ = 0;
    // Split from the top down to groups of 32: Bullet's default of 128 joins each group's bodies pair
    // by pair, which with a city's lamp posts took several milliseconds; groups of 8 make a poorer
    // tree for rays.
    for (btDbvt& tree : native_->broadphase.m_sets) tree.optimizeTopDown(kSmallestSplit);
}

void PhysicsWorld::CollectContacts() {
    std::vector<ContactPair> now;
    auto& dispatcher = native_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        bool touching = false;
        for (int j = 0; j < m->getNumContacts() && !touching; ++j)
            touching = m->getContactPoint(j).getDistance() < kTouchDistance;
        if (!touching) continue;
        const int ia = m->getBody0()->getUserIndex();
        const int ib = m->getBody1()->getUserIndex();
        if (ia <= 0 || ib <= 0 || ia == ib) continue;
        ContactPair p;
        p.a = static_cast<BodyId>(std::min(ia, ib));
        p.b = static_cast<BodyId>(std::max(ia, ib));
        p.tagA = Get(p.a).tag;
        p.tagB = Get(p.b).tag;
        p.trigger = Get(p.a).trigger || Get(p.b).trigger;
        now.push_back(p);
    }
    std::sort(now.begin(), now.end(), PairLess);
    now.erase(std::unique(now.begin(), now.end(),
                          [](const auto& l, const auto& r) { return l.a == r.a && l.b == r.b; }),
              now.end());

    // A pair can be held apart only while both bodies are in the world to touch again.
    auto holdable = [this](const ContactPair& p) {
        return !p.trigger && Exists(p.a) && Exists(p.b) && Get(p.a).inWorld && Get(p.b).inWorld;
    };
    auto findParted = [this](const ContactPair& p) {
        auto it = std::lower_bound(parted_.begin(), parted_.end(), p,
                                   [](const Parted& l, const ContactPair& r) { return PairLess(l.pair, r); });
        return it != parted_.end() && it->pair.a == p.a && it->pair.b == p.b ? it : parted_.end();
    };
    std::vector<Parted> parting;
    auto prev = touching_.begin();
    auto cur = now.begin();
    while (prev != touching_.end() || cur != now.end()) {
        if (cur == now.end() || (prev != touching_.end() && PairLess(*prev, *cur))) {
            if (holdable(*prev))
                parting.push_back({*prev, clock_});
            else
                contacts_.ended.push_back(*prev);
            ++prev;
        } else if (prev == touching_.end() || PairLess(*cur, *prev)) {
            if (auto held = findParted(*cur); held != parted_.end()) {
                contacts_.staying.push_back(*cur);
                parted_.erase(held);
            } else {
                contacts_.begun.push_back(*cur);
            }
            ++cur;
        } else {
            contacts_.staying.push_back(*cur++);
            ++prev;
        }
    }
    touching_ = std::move(now);

    // Pairs kept apart for the whole grace, or whose body has left, end now.
    std::erase_if(parted_, [&](const Parted& p) {
        if (holdable(p.pair) && clock_ - p.at < kSameTouchGrace) return false;
        contacts_.ended.push_back(p.pair);
        return true;
    });
    parted_.insert(parted_.end(), parting.begin(), parting.end());
    std::sort(parted_.begin(), parted_.end(),
              [](const Parted& l, const Parted& r) { return PairLess(l.pair, r.pair); });
    std::sort(contacts_.staying.begin(), contacts_.staying.end(), PairLess);
    std::sort(contacts_.ended.begin(), contacts_.ended.end(), PairLess);
}

std::vector<ContactPair> PhysicsWorld::PairsOf(BodyId id) const {
    std::vector<ContactPair> out;
    for (const auto& p : touching_)
        if (p.a == id || p.b == id) out.push_back(p);
    return out;
}

void PhysicsWorld::ForgetPairsOf(BodyId id) {
    touching_.erase(std::remove_if(touching_.begin(), touching_.end(),
                                   [id](const ContactPair& p) { return p.a == id || p.b == id; }),
                    touching_.end());
    std::erase_if(parted_, [id](const Parted& p) { return p.pair.a == id || p.pair.b == id; });
}

std::optional<RayHit> PhysicsWorld::Raycast(const V3& from, const V3& to, const RayQuery& query) const {
    ClosestRay ray(ToBt(from), ToBt(to), query.mask, AcceptsForQuery, &query);
    ray.Cast(native_->world);
    if (!ray.hit()) return std::nullopt;
    RayHit hit;
    const int id = ray.hit()->getUserIndex();
    hit.body = id > 0 ? static_cast<BodyId>(id) : kNoBody;
    hit.tag = hit.body != kNoBody ? Get(hit.body).tag : 0;
    hit.point = FromBt(ray.point());
    hit.normal = FromBt(ray.normal().normalized());
    hit.fraction = ray.fraction();
    return hit;
}

}  // namespace hm::physics
