// The physics world of one loaded scene: rigid bodies by id, a fixed step, contact and trigger reports
// and ray casts. Create a fresh world for every scene load: a reused world does not replay bitwise.
//
// Frame and units: see physics_types.h (left-handed, y up, z forward, x right; quaternions x, y, z, w).
//
// Driving it from an engine: create one body per collider-carrying object and keep the object's
// `tag` on the body; before each fixed step push the poses of kinematic objects (MoveKinematic);
// call Step(0.02f); then read Contacts() and dispatch enter / stay / exit per object, and copy the
// poses of dynamic bodies back to their transforms.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/physics/physics_types.h"
#include "runtime/physics/shapes.h"

class btDiscreteDynamicsWorld;
class btRigidBody;
class btTypedConstraint;

namespace hm::physics {

struct BodyDesc {
    Shape shape = BoxShape{};
    Pose pose;
    float mass = 0.0f;       // 0 = static; mesh, box-set and height-field bodies must be static
    bool kinematic = false;  // moved by MoveKinematic / SetPose, pushes dynamic bodies, is not pushed
    bool trigger = false;    // reports overlaps, has no contact response
    bool neverSleep = false;
    bool uprightOnly = false;  // turns about y only (traffic cars, walkers)
    bool gravity = true;
    std::uint64_t tag = 0;  // opaque to the physics, handed back in reports
    std::uint32_t group = group::kDynamic;
    std::uint32_t mask = group::kAll;
    float friction = 0.7f;
    float restitution = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
};

// One touching or overlapping pair, a < b. Tags are those the bodies had when last seen touching, so
// a pair that ends because a body was removed still names it.
struct ContactPair {
    BodyId a = kNoBody;
    BodyId b = kNoBody;
    std::uint64_t tagA = 0;
    std::uint64_t tagB = 0;
    bool trigger = false;  // at least one of the two is a trigger

    friend bool operator==(const ContactPair&, const ContactPair&) = default;
};

// Lists of the last step, each sorted by (a, b). Two solid bodies whose contact breaks and forms again
// within PhysicsWorld::kSameTouchGrace are still in the same touch: it stays, and ends only once they
// have kept apart that long (or at once when one of them leaves the world). Triggers end exactly.
struct ContactReport {
    std::vector<ContactPair> begun;
    std::vector<ContactPair> staying;  // touching in this step and the one before
    std::vector<ContactPair> ended;
};

struct RayHit {
    BodyId body = kNoBody;
    std::uint64_t tag = 0;
    V3 point;
    V3 normal;
    float fraction = 0.0f;  // along the ray, 0 at `from`, 1 at `to`
};

struct RayQuery {
    std::uint32_t mask = group::kAll;  // only bodies whose group is in the mask
    bool hitTriggers = false;
    BodyId ignore = kNoBody;
};

class PhysicsWorld {
  public:
    static constexpr float kFixedStep = 0.02f;
    // A car grinding along the rig loses and finds its contact every few steps (about every 0.2 s in a
    // scrape at walking pace); a second knock a player would call one takes the best part of a second.
    static constexpr float kSameTouchGrace = 0.4f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One step of dt seconds; dt <= 0 does nothing (paused time) and leaves the reports empty.
    void Step(float dt = kFixedStep);
    const ContactReport& Contacts() const { return contacts_; }
    // The pairs of a body touching at the last step.
    std::vector<ContactPair> PairsOf(BodyId id) const;
    // Drops a body's pairs without an end report (its caller has reported the ends itself).
    void ForgetPairsOf(BodyId id);
    std::uint64_t StepCount() const { return steps_; }
    void SetGravity(const V3& g);

    // Throws std::invalid_argument naming the fault for a bad description.
    BodyId CreateBody(const BodyDesc& desc);
    // Removes and destroys a body; its pairs report ended after the next step.
    void RemoveBody(BodyId id);
    bool Exists(BodyId id) const;

    // Hidden objects leave the world and return where they are when shown again.
    void SetEnabled(BodyId id, bool enabled);
    bool IsEnabled(BodyId id) const;

    // Freezes a body where it stands (velocities zeroed) or lets it move again; nothing happens when
    // the body is already in that state, so calling it every frame costs nothing.
    void SetKinematic(BodyId id, bool kinematic);
    void SetGravityEnabled(BodyId id, bool enabled);
    bool IsKinematic(BodyId id) const;

    Pose GetPose(BodyId id) const;
    // Teleport: no velocity is derived, contacts start afresh.
    void SetPose(BodyId id, const Pose& pose);
    // Kinematic bodies only: the pose to reach by the end of the next step; the velocity follows from it.
    void MoveKinematic(BodyId id, const Pose& pose);

    V3 GetLinearVelocity(BodyId id) const;
    V3 GetAngularVelocity(BodyId id) const;
    void SetLinearVelocity(BodyId id, const V3& v);
    void SetAngularVelocity(BodyId id, const V3& w);
    void ApplyImpulse(BodyId id, const V3& impulse, const V3& worldPoint);

    std::uint64_t Tag(BodyId id) const;
    void SetTag(BodyId id, std::uint64_t tag);
    bool IsTrigger(BodyId id) const;
    float Mass(BodyId id) const;
    void SetCollisionFilter(BodyId id, std::uint32_t group, std::uint32_t mask);

    std::optional<RayHit> Raycast(const V3& from, const V3& to, const RayQuery& query = {}) const;

    // For the vehicle classes of this folder: Bullet objects behind the ids.
    btDiscreteDynamicsWorld& Native();
    btRigidBody& NativeBody(BodyId id) const;
    // A constraint between two bodies, in the world while both bodies are; the world owns it.
    using ConstraintId = std::uint32_t;
    ConstraintId AddConstraint(std::unique_ptr<btTypedConstraint> constraint, BodyId a, BodyId b,
                               bool disableCollisionBetween);
    void RemoveConstraint(ConstraintId id);
    // Bodies owned by a vehicle refuse RemoveBody: destroy the vehicle instead.
    void MarkOwnedByVehicle(BodyId id, bool owned);

  private:
    struct Body;
    struct Constraint;
    struct Bullet;

    Body& Get(BodyId id) const;
    void AddToWorld(Body& b);
    void RemoveFromWorld(Body& b);
    void Wake(Body& b);
    void RefreshConstraints();
    void CollectContacts();
    void OptimizeFixedTree();

    std::unique_ptr<Bullet> native_;
    std::vector<std::unique_ptr<Body>> bodies_;  // index = id - 1
    std::vector<std::unique_ptr<Constraint>> constraints_;
    struct Parted {
        ContactPair pair;
        double at = 0.0;  // clock_ when the two came apart
    };

    std::vector<ContactPair> touching_;  // sorted, from the last step
    std::vector<Parted> parted_;         // solid pairs apart for less than the grace, sorted
    double clock_ = 0.0;                 // seconds stepped
    ContactReport contacts_;
    std::uint64_t steps_ = 0;
    int fixedAdded_ = 0;  // fixed bodies added since the broadphase's tree was last rebuilt
    std::uint64_t fixedAddedAt_ = 0;
};

}  // namespace hm::physics
