// The tanker's tractor and its trailer as raycast vehicles, and the hitch that couples them.
//
// A trailer's front rests on the tractor's fifth wheel through the hitch, which carries about half
// of its weight onto the tractor's rear axles.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/physics/drivetrain.h"
#include "runtime/physics/raycast_vehicle.h"

class btGeneric6DofSpring2Constraint;

namespace hm::physics {

// Body origin (centre of mass) above the ground when the rig stands at rest.
inline constexpr float kTruckRideHeight = 0.95f;

// How a truck stands on its wheels: the game's tanker catalogue gives it.
struct TruckShape {
    float mass = 0;            // kg
    std::vector<float> axles;  // each axle's distance ahead of the middle (behind: negative), front first
    float track = 0;           // between the two wheels of an axle
    float wheelRadius = 0;
    V3 coupling{};  // the tractor's fifth wheel or the trailer's kingpin, in its body's frame
};

// `pose` is the body pose (centre of mass); use GroundedPose to stand it on the ground. A tractor
// steers its axles ahead of the middle and drives those behind; a trailer's axles all self-steer.
VehicleDesc TractorDesc(const Pose& pose, const TruckShape& shape, std::uint64_t tag = 0);
VehicleDesc TrailerDesc(const Pose& pose, const TruckShape& shape, std::uint64_t tag = 0);
// A body pose for a truck standing with its wheels on ground at `groundY` under `position`.
Pose GroundedPose(V3 position, float yawDegrees, float groundY = 0.0f);
// Where the trailer's body stands when hitched straight behind a tractor at `tractorPose`.
Pose HitchedTrailerPose(const Pose& tractorPose, V3 fifthWheel, V3 kingpin);

struct HitchLimits {
    float pitchDegrees = 20.0f;
    float rollDegrees = 7.0f;
    // Beyond this the trailer stops against the tractor rather than folding into it.
    float yawDegrees = 80.0f;
};

// Couples a trailer's kingpin to a tractor's fifth wheel: the points stay together, the trailer turns
// freely about the vertical, pitch and roll are limited, and the two bodies no longer collide.
class Hitch {
  public:
    Hitch(PhysicsWorld& world, RaycastVehicle& tractor, RaycastVehicle& trailer, V3 fifthWheel, V3 kingpin,
          HitchLimits limits = {});
    ~Hitch();
    Hitch(const Hitch&) = delete;
    Hitch& operator=(const Hitch&) = delete;

    // Trailer heading minus tractor heading, degrees.
    float ArticulationDegrees() const;
    // Call every fixed step. A trailer pushed backwards folds up on its own (any angle grows); while
    // reversing its axle steers against the articulation, so the rig backs up like one long vehicle
    // and the player steers it as a car. Going forward the axle runs straight.
    void SteerTrailer(float tractorSpeedKmh);

  private:
    PhysicsWorld& world_;
    RaycastVehicle& trailerVehicle_;
    BodyId tractor_, trailer_;
    PhysicsWorld::ConstraintId constraint_ = 0;
};

// Puts one step of the drivetrain's output on a tractor and, when hitched, its trailer (brakes on
// the trailer's wheels too, its reversing axle steered).
void ApplyDrive(const DriveOutput& out, RaycastVehicle& tractor, RaycastVehicle* trailer, Hitch* hitch);

}  // namespace hm::physics
