// The vehicle package: the car controller on the Bullet truck, the mobile control modes, the chase
// camera and truck trailers. The physics back end owns the vehicles; these components steer them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/bridge_backend.h"
#include "platform/input.h"
#include "platform/reflect.h"
#include "platform/time.h"
#include "platform/vehicle.h"

namespace hm {
namespace {
int g_mobileMode = 0;
void ResetMobileMode() {
    g_mobileMode = 0;
}
HM_RUN_RESET(ResetMobileMode)

physics::BulletBackend* Backend() {
    return physics::BulletBackend::GetIfInstalled();
}
float Clamp1(float v) {
    return std::clamp(v, -1.0f, 1.0f);
}
}  // namespace

void CarController::StartEngine() {
    engineRunning = true;
}
void CarController::KillEngine() {
    engineRunning = false;
}
float CarController::speedKmh() const {
    auto* b = Backend();
    return b ? b->SpeedKmh(*this) : 0.0f;
}
void CarController::SetMobileController(int mode) {
    g_mobileMode = mode;
}
int CarController::mobileController() {
    return g_mobileMode;
}
CarController* CarController::FindInScene() {
    return FindObjectOfType<CarController>();
}
bool CarController::IsOn(const GameObject* obj) {
    return obj && obj->GetComponent<CarController>() != nullptr;
}

void CarController::FixedUpdate() {
    // Headless runs and scripts drive through the axes in every mode; each mode adds its own inputs.
    float steering = Input::GetAxis("Horizontal");
    float pedal = Input::GetAxis("Vertical");
    if (MobileControls* controls = MobileControls::Current()) {
        pedal += (controls->gasPressed ? 1.0f : 0.0f) - (controls->brakePressed ? 1.0f : 0.0f);
        switch (g_mobileMode) {
            case 1:
                steering += Input::tilt();
                break;
            case 2:
                steering += controls->wheelAngle;
                break;
            default:
                steering += (controls->rightPressed ? 1.0f : 0.0f) - (controls->leftPressed ? 1.0f : 0.0f);
        }
    } else if (g_mobileMode == 1) {
        steering += Input::tilt();
    }
    throttle = Clamp1(pedal);
    steer = Clamp1(steering);
    // The space bar and a pad's brake button hold the hand brake.
    handbrake = std::clamp(Input::GetAxis("Brake"), 0.0f, 1.0f);
}
void CarController::OnEnable() {
    physics::BulletBackend::Get().Enabled(this);
}
void CarController::OnDisable() {
    // A disabled controller only stops driving; the truck goes when its object is hidden.
    if (auto* b = Backend(); b && !gameObject().activeInHierarchy()) b->Disabled(gameObject());
}
void CarController::Reflect(ClassBuilder<CarController>& c) {
    c.field("canControl", &CarController::canControl)
        .field("engineRunning", &CarController::engineRunning)
        .property("speedKmh", [](CarController& car) { return car.speedKmh(); });
}
HM_REGISTER_CLASS(CarController)

void MobileControls::Reflect(ClassBuilder<MobileControls>& c) {
    c.field("gasPressed", &MobileControls::gasPressed)
        .field("brakePressed", &MobileControls::brakePressed)
        .field("leftPressed", &MobileControls::leftPressed)
        .field("rightPressed", &MobileControls::rightPressed)
        .field("wheelAngle", &MobileControls::wheelAngle);
}
HM_REGISTER_CLASS(MobileControls)
// The car controller asks for the controls every physics step: the shown ones are kept in a list
// instead of searching the scene each time.
namespace {
std::vector<MobileControls*>& ShownControls() {
    static std::vector<MobileControls*> shown;
    return shown;
}
}  // namespace
MobileControls* MobileControls::Current() {
    return ShownControls().empty() ? nullptr : ShownControls().front();
}
void MobileControls::OnEnable() {
    ShownControls().push_back(this);
}
void MobileControls::OnDisable() {
    std::erase(ShownControls(), this);
}
void MobileControls::OnDestroy() {
    std::erase(ShownControls(), this);
}

void VehicleCameraSettings::Reflect(ClassBuilder<VehicleCameraSettings>& c) {
    c.field("distance", &VehicleCameraSettings::distance).field("height", &VehicleCameraSettings::height);
}
HM_REGISTER_CLASS(VehicleCameraSettings)

void ChaseCamera::LateUpdate() {
    GameObject* followed = target.get();
    if (!followed)
        if (CarController* car = CarController::FindInScene()) followed = &car->gameObject();
    if (!followed) return;
    // A vehicle's own settings take over when they change, so a zone that sets the third-person
    // distance keeps it until the vehicle asks for another.
    if (auto* settings = followed->GetComponent<VehicleCameraSettings>()) {
        if (settings->distance != appliedDistance_ || settings->height != appliedHeight_) {
            TPSDistance = appliedDistance_ = settings->distance;
            TPSHeight = appliedHeight_ = settings->height;
        }
    }
    const Transform& t = followed->transform();
    Transform& self = transform();
    if (cameraMode == 1) {
        self.SetPositionAndRotation(t.TransformPoint(Vec3{0, 2.6f, 1.8f}), t.rotation());
        return;
    }
    Vec3 flatForward = t.forward();
    flatForward.y = 0;
    flatForward = flatForward.Normalized();
    if (flatForward.SqrLength() == 0) flatForward = Vec3{0, 0, 1};
    const Vec3 wanted = t.position() - flatForward * TPSDistance + Vec3{0, TPSHeight, 0};
    // Eases towards the wanted place at a rate independent of the frame rate.
    const float blend = 1.0f - std::exp(-6.0f * std::max(0.0f, Time::deltaTime()));
    self.SetPosition(snapped_ ? Lerp(self.position(), wanted, blend) : wanted);
    snapped_ = true;
    self.LookAt(t.position() + Vec3{0, 1.5f, 0});
}
void ChaseCamera::Reflect(ClassBuilder<ChaseCamera>& c) {
    c.field("cameraMode", &ChaseCamera::cameraMode)
        .field("TPSDistance", &ChaseCamera::TPSDistance)
        .field("TPSHeight", &ChaseCamera::TPSHeight);
}
HM_REGISTER_CLASS(ChaseCamera)
ChaseCamera* ChaseCamera::FindInScene() {
    return FindObjectOfType<ChaseCamera>();
}

void VehicleWheel::LateUpdate() {
    auto* b = Backend();
    if (!b) return;
    for (const GameObject* v = gameObject().parent(); v; v = v->parent()) {
        if (!v->GetComponent<CarController>() && !v->GetComponent<TruckTrailer>()) continue;
        if (auto pose = b->WheelPose(*v, wheelIndex)) transform().SetPositionAndRotation(pose->first, pose->second);
        return;
    }
}
void VehicleWheel::Reflect(ClassBuilder<VehicleWheel>& c) { c.field("wheelIndex", &VehicleWheel::wheelIndex); }
HM_REGISTER_CLASS(VehicleWheel)

TruckTrailer* TruckTrailer::FindInScene() {
    return FindObjectOfType<TruckTrailer>(true);
}
void TruckTrailer::OnEnable() {
    physics::BulletBackend::Get().Enabled(this);
}
void TruckTrailer::OnDisable() {
    if (auto* b = Backend()) b->Disabled(gameObject());
}
float TruckTrailer::articulationDegrees() const {
    auto* b = Backend();
    physics::Hitch* hitch = b ? b->HitchOf(*this) : nullptr;
    return hitch ? hitch->ArticulationDegrees() : 0.0f;
}
bool TruckTrailer::hitched() const {
    auto* b = Backend();
    return b && b->HitchOf(*this) != nullptr;
}
void TruckTrailer::Reflect(ClassBuilder<TruckTrailer>& c) {
    c.property("hitched", [](TruckTrailer& t) { return t.hitched(); });
}
HM_REGISTER_CLASS(TruckTrailer)

}  // namespace hm
