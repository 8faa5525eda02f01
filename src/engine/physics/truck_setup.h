// The tanker's tractor and its trailer as raycast vehicles, and the hitch that couples them.
//
// Tractor: 8 t, six wheels (front axle steered, both rear axles driven). Trailer: 20 t, four rear
// wheels; its front rests on the tractor's fifth wheel through the hitch, which carries about half of
// its weight onto the tractor's rear axles.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/physics/drivetrain.h"
#include "engine/physics/raycast_vehicle.h"

class btGeneric6DofSpring2Constraint;

namespace hm::physics {

inline constexpr float kTractorMass = 8000.0f;
inline constexpr float kTrailerMass = 20000.0f;
inline constexpr float kTruckWheelRadius = 0.55f;
// Body origin (centre of mass) above the ground when the rig stands at rest.
inline constexpr float kTruckRideHeight = 0.95f;
// The fifth wheel on the tractor and the kingpin under the trailer's nose, each in its body's frame.
inline constexpr V3 kTractorHitch{0.0f, 0.95f, -1.6f};
inline constexpr V3 kTrailerKingpin{0.0f, 0.95f, 5.0f};

// `pose` is the body pose (centre of mass); use GroundedPose to stand it on the ground.
VehicleDesc TractorDesc(const Pose& pose, std::uint64_t tag = 0);
VehicleDesc TrailerDesc(const Pose& pose, std::uint64_t tag = 0);
// A body pose for a truck standing with its wheels on ground at `groundY` under `position`.
Pose GroundedPose(V3 position, float yawDegrees, float groundY = 0.0f);
// Where the trailer's body stands when hitched straight behind a tractor at `tractorPose`.
Pose HitchedTrailerPose(const Pose& tractorPose);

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
    Hitch(PhysicsWorld& world, RaycastVehicle& tractor, RaycastVehicle& trailer, HitchLimits limits = {});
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
