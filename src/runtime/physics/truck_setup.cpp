/*
 * Describes a tractor and a trailer as raycast vehicles, joins them with a Bullet constraint and
 * passes drivetrain output to their wheels. The descriptions become RaycastVehicles first, and a
 * Hitch is then built from the two. The hitch keeps references to the world and the trailer and a
 * constraint on both bodies, so it must be destroyed before any of them. In each fixed step
 * ApplyDrive sets forces and steering, then lets the hitch steer the trailer's axles.
 */
#include "runtime/physics/truck_setup.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>

#include "runtime/physics/bullet_convert.h"

namespace hm::physics {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// With a wheel radius of 0.5 the ray reaches 1.0 m below the body origin, so at kTruckRideHeight
// (0.95) the spring is compressed by 0.05 m.
constexpr float kRestLength = 0.5f;

CompoundChild Box(V3 half, V3 at) {
    return CompoundChild{BoxShape{half}, Pose{at, Quat{}}};
}

WheelDesc Wheel(const TruckShape& shape, float side, float z, bool steered, bool driven) {
    WheelDesc w;
    // Side is -1 or 1, so a track of 2.0 puts the wheels at x = -1 and x = 1, level with the body
    // origin.
    w.connection = V3{side * shape.track * 0.5f, 0.0f, z};
    w.radius = shape.wheelRadius;
    w.restLength = kRestLength;
    w.steered = steered;
    w.driven = driven;
    // The handbrake holds unsteered wheels only: a tractor's driven axles, and none of a
    // trailer's, which are all steered.
    w.handbrake = !steered;
    return w;
}

}  // namespace

VehicleDesc TractorDesc(const Pose& pose, const TruckShape& shape, std::uint64_t tag) {
    VehicleDesc d;
    d.pose = pose;
    d.mass = shape.mass;
    d.tag = tag;
    // The frame and cab sit above the body origin, which puts the centre of mass low between the axles.
    d.chassis.children = {Box({1.2f, 0.35f, 3.2f}, {0.0f, 0.6f, 0.0f}),
                          Box({1.2f, 0.9f, 0.9f}, {0.0f, 1.85f, 2.1f})};
    for (float z : shape.axles) {
        // An axle exactly at the middle counts as a rear one: driven and not steered.
        const bool front = z > 0;
        d.wheels.push_back(Wheel(shape, -1.0f, z, front, !front));
        d.wheels.push_back(Wheel(shape, 1.0f, z, front, !front));
    }
    return d;
}

VehicleDesc TrailerDesc(const Pose& pose, const TruckShape& shape, std::uint64_t tag) {
    VehicleDesc d;
    d.pose = pose;
    d.mass = shape.mass;
    d.tag = tag;
    d.chassis.children = {Box({1.25f, 1.2f, 6.0f}, {0.0f, 1.6f, 0.0f})};
    // A self-steering axle (see Hitch::SteerTrailer).
    for (float z : shape.axles) {
        d.wheels.push_back(Wheel(shape, -1.0f, z, true, false));
        d.wheels.push_back(Wheel(shape, 1.0f, z, true, false));
    }
    return d;
}

// The height in position is ignored; on ground at 0 the body origin ends up at y = 0.95.
Pose GroundedPose(V3 position, float yawDegrees, float groundY) {
    return Pose{V3{position.x, groundY + kTruckRideHeight, position.z}, QuatFromYawDegrees(yawDegrees)};
}

// Solves for the position where the two coupling points meet, with both bodies facing the same
// way. For an unrotated tractor at the origin, a fifth wheel at z = -2 and a kingpin at z = 5 put
// the trailer at z = -7.
Pose HitchedTrailerPose(const Pose& tractorPose, V3 fifthWheel, V3 kingpinPoint) {
    const V3 hitch = Rotate(tractorPose.rotation, fifthWheel);
    const V3 kingpin = Rotate(tractorPose.rotation, kingpinPoint);
    const V3& p = tractorPose.position;
    return Pose{V3{p.x + hitch.x - kingpin.x, p.y + hitch.y - kingpin.y, p.z + hitch.z - kingpin.z},
                tractorPose.rotation};
}

Hitch::Hitch(PhysicsWorld& world, RaycastVehicle& tractor, RaycastVehicle& trailer, V3 fifthWheel, V3 kingpin,
             HitchLimits limits)
    : world_(world), trailerVehicle_(trailer), tractor_(tractor.body()), trailer_(trailer.body()) {
    btTransform inTractor = btTransform::getIdentity();
    inTractor.setOrigin(ToBt(fifthWheel));
    btTransform inTrailer = btTransform::getIdentity();
    inTrailer.setOrigin(ToBt(kingpin));
    // Yaw first, so the one angle that swings far is not the middle Euler axis (limited to ±90°).
    auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(
        world.NativeBody(tractor_), world.NativeBody(trailer_), inTractor, inTrailer, RO_YXZ);
    // Equal lower and upper limits lock the three linear axes, which keeps the coupling points
    // together.
    joint->setLinearLowerLimit(btVector3(0, 0, 0));
    joint->setLinearUpperLimit(btVector3(0, 0, 0));
    // The vector is ordered x, y, z, hence pitch, yaw, roll, and Bullet expects radians.
    joint->setAngularLowerLimit(btVector3(-limits.pitchDegrees, -limits.yawDegrees, -limits.rollDegrees) *
                                kDegToRad);
    joint->setAngularUpperLimit(btVector3(limits.pitchDegrees, limits.yawDegrees, limits.rollDegrees) *
                                kDegToRad);
    constraint_ = world.AddConstraint(std::move(joint), tractor_, trailer_, true);
    // Wheel rays are not governed by the constraint, so each vehicle has to be told to ignore the
    // other's body.
    tractor.IgnoreForWheels(trailer_);
    trailer.IgnoreForWheels(tractor_);
}

Hitch::~Hitch() {
    world_.RemoveConstraint(constraint_);
}

float Hitch::ArticulationDegrees() const {
    // Wraps the difference into (-180, 180]: a trailer at 170 and a tractor at -170 give 340,
    // which becomes -20.
    float d = YawDegrees(world_.GetPose(trailer_).rotation) - YawDegrees(world_.GetPose(tractor_).rotation);
    while (d > 180.0f) d -= 360.0f;
    while (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace hm::physics

namespace hm::physics {

void Hitch::SteerTrailer(float tractorSpeedKmh) {
    // The small threshold keeps the axle straight when speed merely wavers around zero.
    constexpr float kReversingKmh = -0.5f;
    constexpr float kGain = 2.0f;  // above 1 the articulation decays while reversing
    constexpr float kMaxSteer = 30.0f * kDegToRad;
    float steer = 0.0f;
    if (tractorSpeedKmh < kReversingKmh) {
        // An articulation of 10° steers the axle by -20°; from 15° on, the result is held at 30°.
        steer = std::clamp(-kGain * ArticulationDegrees() * kDegToRad, -kMaxSteer, kMaxSteer);
    }
    trailerVehicle_.SetSteering(steer);
}

}  // namespace hm::physics

namespace hm::physics {

void ApplyDrive(const DriveOutput& out, RaycastVehicle& tractor, RaycastVehicle* trailer, Hitch* hitch) {
    tractor.SetEngineForce(out.engineForce);
    // Without a trailer the tractor has to brake by itself, so it takes the separate solo value.
    tractor.SetBrake(trailer ? out.brakeForce : out.soloBrakeForce);
    tractor.SetHandBrake(out.handBrakeForce);
    tractor.SetSteering(out.steerRadians);
    if (out.parked) tractor.HoldStill();
    if (trailer) {
        trailer->SetBrake(out.trailerBrakeForce);
        if (out.parked) trailer->HoldStill();
    }
    // Comes after HoldStill, so the speed read here already reflects a parked tractor being
    // stopped.
    if (hitch) hitch->SteerTrailer(tractor.SpeedKmh());
}

}  // namespace hm::physics
