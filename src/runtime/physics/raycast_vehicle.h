// A wheeled body on Bullet's raycast vehicle: a compound chassis in a PhysicsWorld plus suspension rays.
// The chassis is an ordinary body of the world (freeze it with SetKinematic, hide it with SetEnabled);
// while it is frozen or hidden the wheels do nothing. Destroy the vehicle before its world.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/physics/physics_world.h"

namespace hm::physics {

struct WheelDesc {
    V3 connection;  // chassis-local top of the suspension (the body origin is the centre of mass)
    float radius = 0.5f;
    float restLength = 0.5f;
    bool steered = false;
    bool driven = false;
    bool handbrake = false;
};

// Stiffness and damping are per unit of chassis mass (Bullet multiplies by it); maxForce is in newtons
// per wheel and must carry the vehicle's weight, or it sits on its chassis.
struct SuspensionTuning {
    float stiffness = 20.0f;
    float compression = 4.4f;
    float relaxation = 5.0f;
    float maxTravelCm = 40.0f;
    float frictionSlip = 1.2f;  // acts like the tyre's friction coefficient
    float maxForce = 300000.0f;
    float rollInfluence = 0.1f;
};

struct VehicleDesc {
    CompoundShape chassis;
    Pose pose;
    float mass = 1000.0f;
    std::vector<WheelDesc> wheels;
    SuspensionTuning suspension;
    std::uint64_t tag = 0;
    std::uint32_t group = group::kVehicle;
    std::uint32_t mask = group::kAll;
    // What the wheels stand on; triggers are never hit.
    std::uint32_t groundMask = group::kStatic | group::kDynamic;
    float linearDamping = 0.02f;
    float angularDamping = 0.1f;
};

class RaycastVehicle {
  public:
    // Throws std::invalid_argument naming the fault for a bad description.
    RaycastVehicle(PhysicsWorld& world, const VehicleDesc& desc);
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    BodyId body() const { return body_; }
    int wheelCount() const { return static_cast<int>(wheels_.size()); }
    const WheelDesc& wheel(int i) const { return wheels_.at(static_cast<std::size_t>(i)); }

    // Split over the driven wheels; positive drives forward (+z).
    void SetEngineForce(float newtons);
    // Newtons per wheel, for fixed steps. Bullet ignores brakes while an engine force is applied.
    void SetBrake(float newtons);
    void SetHandBrake(float newtons);
    // Radians on the steered wheels; positive turns right (towards +x).
    void SetSteering(float radians);

    // Along the chassis' forward axis; negative when reversing.
    float SpeedKmh() const;
    int WheelsInContact() const;
    Pose WheelPose(int i) const;
    Pose ChassisPose() const { return world_.GetPose(body_); }

    // Cancels the chassis' horizontal motion and yaw. Parked on its brakes, a hitched rig still
    // creeps: Bullet applies the wheel impulses after its constraint solver, and the hitch turns
    // their lag into a slow crawl. Call before each step while parked.
    void HoldStill();
    // Teleport to a pose at rest.
    void Reset(const Pose& pose);
    // Wheel rays pass through this body (a hitched trailer or tractor).
    void IgnoreForWheels(BodyId other);

  private:
    struct Impl;
    void ApplyBrakes();

    PhysicsWorld& world_;
    BodyId body_ = kNoBody;
    std::vector<WheelDesc> wheels_;
    float brake_ = 0.0f;
    float handBrake_ = 0.0f;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hm::physics
