// Placeholder behaviour of the driving packages until the physics bridge drives them: the state the
// game reads and writes is kept, nothing moves.
#include "platform/minimap.h"
#include "platform/reflect.h"
#include "platform/physics.h"
#include "platform/traffic.h"
#include "platform/vehicle.h"

namespace hm {
namespace {
// Stands in for the driving components by storing what the game sets and leaving positions alone:
// the per-step and per-frame methods are empty, and raycasts report no hit. Engine state, speed
// and route points change just when a method here is called. Finders search the scene on each
// call, and each class registers itself so that its reflected fields can be reached by name. The
// mobile controller mode below is one value shared by all cars, not a setting of each.
int g_mobileMode = 0;
}

void CarController::StartEngine() { engineRunning = true; }
void CarController::KillEngine() { engineRunning = false; }
// Speed reads 0 even with the engine running, so game logic that waits for the car to move won't
// proceed.
float CarController::speedKmh() const { return 0; }
void CarController::SetMobileController(int mode) { g_mobileMode = mode; }
int CarController::mobileController() { return g_mobileMode; }
CarController* CarController::FindInScene() { return FindObjectOfType<CarController>(); }
// A null object is accepted and counts as not being a car.
bool CarController::IsOn(const GameObject* obj) { return obj && obj->GetComponent<CarController>() != nullptr; }
void CarController::FixedUpdate() {}
void CarController::OnEnable() {}
void CarController::OnDisable() {}
void CarController::Reflect(ClassBuilder<CarController>& c) {
    c.field("canControl", &CarController::canControl).field("engineRunning", &CarController::engineRunning);
}
HM_REGISTER_CLASS(CarController)

void MobileControls::Reflect(ClassBuilder<MobileControls>&) {}
HM_REGISTER_CLASS(MobileControls)
MobileControls* MobileControls::Current() { return FindObjectOfType<MobileControls>(); }

void VehicleCameraSettings::Reflect(ClassBuilder<VehicleCameraSettings>& c) {
    c.field("distance", &VehicleCameraSettings::distance).field("height", &VehicleCameraSettings::height);
}
HM_REGISTER_CLASS(VehicleCameraSettings)

void ChaseCamera::LateUpdate() {}
void ChaseCamera::Reflect(ClassBuilder<ChaseCamera>& c) {
    c.field("cameraMode", &ChaseCamera::cameraMode)
        .field("TPSDistance", &ChaseCamera::TPSDistance)
        .field("TPSHeight", &ChaseCamera::TPSHeight);
}
HM_REGISTER_CLASS(ChaseCamera)
ChaseCamera* ChaseCamera::FindInScene() { return FindObjectOfType<ChaseCamera>(); }

TruckTrailer* TruckTrailer::FindInScene() { return FindObjectOfType<TruckTrailer>(true); }
void TruckTrailer::OnEnable() {}
void TruckTrailer::OnDisable() {}
void TruckTrailer::Reflect(ClassBuilder<TruckTrailer>&) {}
HM_REGISTER_CLASS(TruckTrailer)

void SimpleCarMover::Move(float acceleration, float footBrake, float, float) {
    (void)footBrake;
    // Speed follows the pedal at once, with no ramp, clamp or braking: 0.5 with a maxSpeed of 20
    // gives 10, and a negative value gives a negative speed. The position stays as it is.
    speed = acceleration * maxSpeed;
}
void SimpleCarMover::Reflect(ClassBuilder<SimpleCarMover>& c) { c.field("speed", &SimpleCarMover::speed); }
HM_REGISTER_CLASS(SimpleCarMover)

void TrafficCar::FixedUpdate() {}
void TrafficCar::Reflect(ClassBuilder<TrafficCar>& c) { c.field("cruiseSpeed", &TrafficCar::cruiseSpeed); }
HM_REGISTER_CLASS(TrafficCar)

void Pedestrian::FixedUpdate() {}
void Pedestrian::Reflect(ClassBuilder<Pedestrian>& c) { c.field("walkSpeed", &Pedestrian::walkSpeed); }
HM_REGISTER_CLASS(Pedestrian)

void RouteGuide::StartRoute() {
    showing_ = true;
    // Starting again replaces the old points instead of adding to them. The route then has two
    // points, or fewer when the car or the destination is missing, so readers can't count on a
    // full segment.
    route_.clear();
    if (auto* car = CarController::FindInScene()) route_.push_back(car->transform().position());
    if (destination) route_.push_back(destination->transform().position());
}
void RouteGuide::SetDestination(GameObject* target) {
    // The target is stored before the restart because StartRoute reads it. While guidance is off
    // it is just remembered for the next start.
    destination = target;
    if (showing_) StartRoute();
}
// The route isn't refreshed as the car drives; its first point stays where the car was at the last
// StartRoute or SetDestination.
void RouteGuide::Update() {}
void RouteGuide::Reflect(ClassBuilder<RouteGuide>& c) {
    c.field("destination", &RouteGuide::destination).property("showing", [](RouteGuide& r) { return r.showing(); });
}
HM_REGISTER_CLASS(RouteGuide)

void MinimapDisplay::Reflect(ClassBuilder<MinimapDisplay>&) {}
HM_REGISTER_CLASS(MinimapDisplay)

bool Physics::Raycast(Vec3, Vec3, float, RaycastHit*, bool) { return false; }

}  // namespace hm
