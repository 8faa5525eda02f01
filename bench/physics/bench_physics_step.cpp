// One fixed physics step of a busy city scene: the tanker hitched to its trailer and driving, 30
// traffic cars on a ring road and 20 pedestrians with trigger volumes, reported as a share of the
// 33.3 ms frame budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "../../tests/support/truck_test_rig.h"
#include "runtime/physics/drivetrain.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/truck_setup.h"

namespace hm::physics {
namespace {

constexpr float kFrameBudgetSeconds = 1.0f / 30.0f;

// The constructor builds the whole scene and warms it up, so a caller times nothing but Step; each
// Step carries on from where the last one left the bodies.
struct CityScene {
    CityScene() {
        BodyDesc ground;
        // Box sizes here are half extents: 0.5 high and centred at y = -0.5 puts the ground's top
        // at y = 0, and the buildings (10 at y = 10) and cars (0.7 at y = 0.7) stand on it.
        ground.shape = BoxShape{{400, 0.5f, 400}};
        ground.pose.position = {0, -0.5f, 0};
        ground.group = group::kStatic;
        world.CreateBody(ground);
        // All forty buildings are one static body with many boxes. Steps of 0.157 radians close
        // the circle (40 x 0.157 = 6.28), about 22 m apart at radius 140.
        BoxSetShape buildings;
        for (int i = 0; i < 40; ++i) {
            const float a = static_cast<float>(i) * 0.157f;
            buildings.boxes.push_back(
                {BoxShape{{6, 10, 6}}, Pose{{140 * std::cos(a), 10, 140 * std::sin(a)}, {}}});
        }
        BodyDesc city;
        city.shape = buildings;
        city.group = group::kStatic;
        world.CreateBody(city);

        const Pose start = GroundedPose({0, 0, -60}, 0);
        const TruckShape tractorShape = testing::TestTractor(), trailerShape = testing::TestTrailer();
        tractor = std::make_unique<RaycastVehicle>(world, TractorDesc(start, tractorShape, 1));
        // The trailer's pose comes from the tractor's start pose and the same two couplings the
        // hitch is given, so the three must change together.
        trailer = std::make_unique<RaycastVehicle>(
            world, TrailerDesc(HitchedTrailerPose(start, tractorShape.coupling, trailerShape.coupling),
                               trailerShape, 2));
        hitch =
            std::make_unique<Hitch>(world, *tractor, *trailer, tractorShape.coupling, trailerShape.coupling);

        for (int i = 0; i < 30; ++i) {
            BodyDesc car;
            car.shape = BoxShape{{0.9f, 0.7f, 2.2f}};
            const float a = static_cast<float>(i) * 6.2832f / 30.0f;
            // The yaw is minus the ring angle so that a car points along its travel: car 0 at
            // (100, 0) has yaw 0 and is driven towards +z.
            car.pose = Pose{{100 * std::cos(a), 0.7f, 100 * std::sin(a)}, QuatFromYawDegrees(-a * 57.2958f)};
            car.mass = 1200;
            car.uprightOnly = true;
            car.friction = 0.0f;
            car.group = group::kTraffic;
            cars.push_back(world.CreateBody(car));
        }
        for (int i = 0; i < 20; ++i) {
            BodyDesc walker;
            walker.shape = CapsuleShape{0.35f, 1.8f};
            walker.pose.position = {-40.0f + 4.0f * static_cast<float>(i), 0.9f, 20};
            walker.kinematic = true;
            walker.trigger = true;
            walker.group = group::kPedestrian;
            // Only vehicles and traffic are in the mask; the ground, the buildings and other
            // walkers are left out.
            walker.mask = group::kVehicle | group::kTraffic;
            walkers.push_back(world.CreateBody(walker));
        }
        for (int i = 0; i < 50; ++i) Step();
    }

    void Step() {
        // The drivetrain works from the speed the previous step left, and all forces, velocities
        // and walker targets are set before the world steps, so they count in this step.
        const DriveOutput out =
            drive.Step({0.6f, 0.2f, 0, 0}, tractor->SpeedKmh(), true, PhysicsWorld::kFixedStep);
        ApplyDrive(out, *tractor, trailer.get(), hitch.get());
        for (BodyId car : cars) {
            const V3 p = world.GetPose(car).position;
            // The velocity is the tangent at 10 m/s: at (100, 0) it is (0, 10) in x and z. The
            // vertical part is kept so that falling still works. Nothing pulls a car back to
            // radius 100, and r must not be zero.
            const float r = std::hypot(p.x, p.z);
            world.SetLinearVelocity(car, {-p.z / r * 10, world.GetLinearVelocity(car).y, p.x / r * 10});
        }
        ++tick;
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            Pose pose = world.GetPose(walkers[i]);
            // Each walker sways between z = 17 and 23, its index shifting the phase so that they
            // do not move in step.
            pose.position.z = 20 + 3 * std::sin(static_cast<float>(tick) * 0.01f + static_cast<float>(i));
            world.MoveKinematic(walkers[i], pose);
        }
        world.Step();
    }

    // Members are destroyed in reverse order, the hitch before the vehicles and the world last;
    // keep the world declared first.
    PhysicsWorld world;
    Drivetrain drive;
    std::unique_ptr<RaycastVehicle> tractor, trailer;
    std::unique_ptr<Hitch> hitch;
    std::vector<BodyId> cars, walkers;
    int tick = 0;
};

void BM_CityFixedStep(benchmark::State& state) {
    CityScene scene;
    double seconds = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        scene.Step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    // Mean over all iterations; 333 microseconds a step comes to about 1 percent of the budget.
    const double perStep = seconds / static_cast<double>(state.iterations());
    state.counters["step_us"] = perStep * 1e6;
    state.counters["frame_budget_pct"] = perStep / kFrameBudgetSeconds * 100.0;
}
BENCHMARK(BM_CityFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm::physics

BENCHMARK_MAIN();
