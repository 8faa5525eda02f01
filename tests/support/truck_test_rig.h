// A flat test ground with the tanker's tractor, optionally hitched to a trailer, driven through the
// drivetrain the way the car controller drives it.
#pragma once

#include <memory>

#include "runtime/physics/drivetrain.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/truck_setup.h"

namespace hm::physics::testing {

inline BodyId AddGround(PhysicsWorld& world, float halfSize = 500.0f) {
    BodyDesc ground;
    ground.shape = BoxShape{{halfSize, 0.5f, halfSize}};
    ground.pose.position = {0, -0.5f, 0};
    ground.group = group::kStatic;
    return world.CreateBody(ground);
}

// A rig shaped like the game's tankers: an 8 t tractor on three axles (the front one steered), a
// 20 t trailer on two behind its middle.
inline TruckShape TestTractor() {
    return TruckShape{8000.0f, {2.3f, -1.0f, -2.3f}, 2.1f, 0.55f, {0.0f, 0.95f, -1.6f}};
}
inline TruckShape TestTrailer() {
    return TruckShape{20000.0f, {-4.0f, -5.2f}, 2.1f, 0.55f, {0.0f, 0.95f, 5.0f}};
}

struct TruckRig {
    explicit TruckRig(bool withTrailer, Pose start = GroundedPose({0, 0, 0}, 0)) {
        AddGround(world);
        tractor = std::make_unique<RaycastVehicle>(world, TractorDesc(start, TestTractor(), 1));
        if (withTrailer) {
            const Pose behind = HitchedTrailerPose(start, TestTractor().coupling, TestTrailer().coupling);
            trailer = std::make_unique<RaycastVehicle>(world, TrailerDesc(behind, TestTrailer(), 2));
            hitch = std::make_unique<Hitch>(world, *tractor, *trailer, TestTractor().coupling,
                                            TestTrailer().coupling);
        }
    }
    ~TruckRig() {
        hitch.reset();
        trailer.reset();
        tractor.reset();
    }

    void Drive(DriverInput input, int steps, bool running = true) {
        for (int i = 0; i < steps; ++i) {
            const DriveOutput out =
                drivetrain.Step(input, tractor->SpeedKmh(), running, PhysicsWorld::kFixedStep);
            ApplyDrive(out, *tractor, trailer.get(), hitch.get());
            world.Step();
        }
    }
    void Settle(int steps = 100) { Drive(DriverInput{}, steps); }
    V3 Position() const { return tractor->ChassisPose().position; }
    float Heading() const { return YawDegrees(tractor->ChassisPose().rotation); }

    PhysicsWorld world;
    Drivetrain drivetrain;
    std::unique_ptr<RaycastVehicle> tractor;
    std::unique_ptr<RaycastVehicle> trailer;
    std::unique_ptr<Hitch> hitch;
};

}  // namespace hm::physics::testing
