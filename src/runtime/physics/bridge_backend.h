// The engine's physics back end: keeps one Bullet body per rigid body (its colliders as one compound),
// per standalone collider and per vehicle, syncs them with the objects' transforms every fixed step,
// and delivers trigger and collision callbacks to the components of both objects.
//
// Bodies are created lazily at the next fixed step after their component is enabled (the scene may
// still be setting sizes), and dropped at once when it is hidden or destroyed: the other object gets
// its trigger exit in that call. A scene load starts a fresh world (Bullet replays bitwise only then).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/physics.h"
#include "runtime/core/runtime.h"
#include "runtime/physics/drivetrain.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/truck_setup.h"

namespace hm {
class CarController;
class TruckTrailer;
}  // namespace hm

namespace hm::physics {

class BulletBackend final : public runtime::PhysicsBackend {
  public:
    BulletBackend();
    ~BulletBackend() override;
    // The running engine's back end, installed on first use.
    static BulletBackend& Get();
    static BulletBackend* GetIfInstalled();

    void BeforeSceneUnload() override;
    void FixedStep(float dt) override;

    // Component lifecycle (enable queues, disable and destroy act at once).
    void Enabled(Rigidbody* rb);
    void Enabled(Collider* c);
    void Enabled(CarController* car);
    void Enabled(TruckTrailer* trailer);
    void Disabled(GameObject& owner);
    void Disabled(Collider* c);

    void SetKinematic(GameObject& owner, bool kinematic);
    std::optional<Vec3> Velocity(const GameObject& owner) const;
    std::optional<Vec3> AngularVelocity(const GameObject& owner) const;
    bool SetVelocity(GameObject& owner, Vec3 v);
    bool SetAngularVelocity(GameObject& owner, Vec3 w);
    bool AddForce(GameObject& owner, Vec3 force);
    float SpeedKmh(const CarController& car) const;
    Drivetrain* DrivetrainOf(const CarController& car);
    Hitch* HitchOf(const TruckTrailer& trailer);
    // Where wheel `index` of the vehicle on `owner` stands now (world position and rotation).
    std::optional<std::pair<Vec3, hm::Quat>> WheelPose(const GameObject& owner, int index) const;
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit, bool hitTriggers) const;
    // For scripts and tests: whether an object's body is inside a trigger collider at the last step,
    // and how many collisions have begun between two objects' bodies since the scene loaded.
    bool Touching(const GameObject& object, const Collider& trigger) const;
    int CollisionsBegun(const GameObject& a, const GameObject& b) const;

    PhysicsWorld& world() { return *world_; }

  private:
    enum class Kind { Static, Trigger, Dynamic, Tractor, Trailer };
    struct Entry {
        Kind kind = Kind::Static;
        BodyId body = kNoBody;
        Ref<GameObject> owner;      // the rigid body's or the collider's object
        Ref<Collider> collider;     // the one named to the other side
        Ref<Collider> ownCollider;  // standalone collider bodies: their collider
        Ref<Rigidbody> rigidbody;   // dynamic bodies: the object's rigid body
        Vec3 lastLocalPosition{};   // what the transform held after the last sync
        hm::Quat lastLocalRotation{};
        Pose placed;           // standalone colliders: the pose last given to the body
        bool ground = false;   // a box-set, mesh or terrain collider, placed at its object's pose
        bool terrain = false;  // height fields never turn
        bool scenery = false;  // a static object's collider: placed once, never followed
        float rideHeight = 0;  // body origin above the object's origin (vehicles)
        V3 coupling{};         // a tractor's fifth wheel or a trailer's kingpin, in its body's frame
        std::unique_ptr<RaycastVehicle> vehicle;
        std::unique_ptr<Drivetrain> drivetrain;
        std::unique_ptr<Hitch> hitch;
        Ref<CarController> car;
        Ref<TruckTrailer> trailer;
    };

    void CreatePending();
    void CreateObjectBody(GameObject& owner);
    void CreateColliderBody(Collider& c);
    void CreateTractor(CarController& car);
    void CreateTrailer(TruckTrailer& trailer);
    Entry& AddEntry(std::unique_ptr<Entry> e);
    void RemoveEntry(BodyId id, bool notifyOthers);
    Entry* ObjectEntry(const GameObject& owner) const;
    Entry* Find(BodyId id) const;
    void PushTransforms();
    void PlaceTrailersOf(Entry& tractor);
    void WriteTransform(Entry& e, const Pose& bodyPose);
    void PullTransforms();
    void DriveVehicles(float dt);
    void Dispatch();
    void Deliver(Entry& self, Entry& other, int event);

    std::unique_ptr<PhysicsWorld> world_;
    std::map<BodyId, std::unique_ptr<Entry>> entries_;  // ordered: deterministic sync and dispatch
    // The entries each step syncs, in the same order: all but the static scenery's colliders.
    std::map<BodyId, Entry*> followed_;
    std::unordered_map<const GameObject*, BodyId> byObject_;
    std::unordered_map<const Collider*, BodyId> byCollider_;
    std::vector<Ref<Component>> pending_;
    std::map<std::pair<std::uint64_t, std::uint64_t>, int> collisionsBegun_;  // by object ids
};

}  // namespace hm::physics
