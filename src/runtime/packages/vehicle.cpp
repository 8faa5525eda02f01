// The vehicle package: the car controller on the Bullet truck, the mobile control modes, the chase
// camera and truck trailers. The physics back end owns the vehicles; these components steer them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/input.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/time.h"
#include "platform/vehicle.h"
#include "runtime/physics/bridge_backend.h"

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
float Furthest(float a, float b) {
    return std::abs(b) > std::abs(a) ? b : a;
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
    // Every source is a whole input of its own: the one pushed furthest wins, so a stick held at 0.6
    // steers at 0.6 and is not topped up by an on-screen control that a key or a pointer holds.
    float steering = Input::GetAxis("Horizontal");
    float pedal = Input::GetAxis("Vertical");
    if (MobileControls* controls = MobileControls::Current()) {
        pedal =
            Furthest(pedal, (controls->gasPressed ? 1.0f : 0.0f) - (controls->brakePressed ? 1.0f : 0.0f));
        switch (g_mobileMode) {
            case 1:
                steering = Furthest(steering, Input::tilt());
                break;
            case 2:
                steering = Furthest(steering, controls->wheelAngle);
                break;
            default:
                steering = Furthest(
                    steering, (controls->rightPressed ? 1.0f : 0.0f) - (controls->leftPressed ? 1.0f : 0.0f));
        }
    } else if (g_mobileMode == 1) {
        steering = Furthest(steering, Input::tilt());
    }
    throttle = Clamp1(pedal);
    steer = Clamp1(steering);
    // The space bar and a pad's brake button hold the foot brake: it brakes the trailer too, and
    // never turns into reverse the way the pedal pulled back does from a stand.
    brake = std::clamp(Input::GetAxis("Brake"), 0.0f, 1.0f);
    handbrake = 0;
}
void CarController::OnEnable() {
    physics::BulletBackend::Get().Enabled(this);
}
void CarController::OnDisable() {
    // A disabled controller only stops driving; the truck goes when its object is hidden.
    if (auto* b = Backend(); b && !gameObject().activeInHierarchy()) b->Disabled(gameObject());
}
void CarController::Reflect(ClassBuilder<CarController>& c) {
    c.field(HM_NAME(CarController, canControl))
        .field(HM_NAME(CarController, engineRunning))
        .field(HM_NAME(CarController, steer))
        .property("speedKmh", [](CarController& car) { return car.speedKmh(); });
}
HM_REGISTER_CLASS(CarController)

void MobileControls::Reflect(ClassBuilder<MobileControls>& c) {
    c.field(HM_NAME(MobileControls, gasPressed))
        .field(HM_NAME(MobileControls, brakePressed))
        .field(HM_NAME(MobileControls, leftPressed))
        .field(HM_NAME(MobileControls, rightPressed))
        .field(HM_NAME(MobileControls, wheelAngle));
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
    c.field(HM_NAME(VehicleCameraSettings, distance)).field(HM_NAME(VehicleCameraSettings, height));
}
HM_REGISTER_CLASS(VehicleCameraSettings)

namespace {
// The rig's outline in the tractor's own frame: its roof, its tail without a trailer, and a hitched
// trailer's tail behind its own middle.
constexpr float kRigRoof = 3.8f;
constexpr float kTractorTail = 3.5f;
constexpr float kTractorFront = 3.5f;
constexpr float kTrailerTail = 6.1f;
// How the chase view frames the rig: the camera rises this many degrees over the distance, more
// while a trailer is hitched or the rig reverses, and looks at the ground this far past the front.
constexpr float kChaseElevation = 12, kPulledBackElevation = 18, kReversingElevation = 22;
constexpr float kLookPastFront = 10;
constexpr float kHighElevation = 45, kHighLookPastFront = 4;  // the high view
constexpr float kReversingPullBack = 1.25f;                   // times the distance
// Per second: after a turn the view settles on the rig's heading in half a second.
constexpr float kHeadingRate = 6;
constexpr float kTeleportMetres = 25;  // a jump this far is a new start, not a move
// The driver's eye, in the tractor's frame, inside every cab.
constexpr Vec3 kCabEye{-0.45f, 2.65f, 1.5f};

// A building between the rig and the camera pulls the camera in along the line to the rig's roof,
// this far short of the wall, and no closer than kNearestEye; when the wall is passed the camera
// eases back out at kClearanceRate.
constexpr float kWallMargin = 0.6f, kNearestEye = 2.5f, kClearanceRate = 2;

// How far from `from` towards `to` the view is clear of the world's fixed geometry (walls,
// buildings, the ground): moving bodies (the rig itself, its trailer, traffic) never block it.
float ClearDistance(Vec3 from, Vec3 to) {
    const Vec3 line = to - from;
    const float length = line.Length();
    if (length < 1e-3f) return length;
    const Vec3 along = line * (1 / length);
    float travelled = 0;
    for (int cast = 0; cast < 8 && travelled < length; ++cast) {
        RaycastHit hit;
        if (!Physics::Raycast(from + along * travelled, along, length - travelled, &hit)) return length;
        if (!hit.collider || !hit.collider->attachedRigidbody()) return travelled + hit.distance;
        travelled += std::max(hit.distance, 0.0f) + 0.3f;  // on past the body
    }
    return length;
}

float WrapAngle(float a) {
    while (a > 3.14159265f) a -= 6.2831853f;
    while (a < -3.14159265f) a += 6.2831853f;
    return a;
}
float Ease(float from, float to, float rate) {
    return from + (to - from) * (1.0f - std::exp(-rate * std::max(0.0f, Time::deltaTime())));
}
// The trailer hitched behind this vehicle, if any.
const TruckTrailer* HitchedTo(const GameObject& vehicle) {
    const auto* car = vehicle.GetComponent<CarController>();
    for (const TruckTrailer* t : TruckTrailer::Shown()) {
        const CarController* tractor = t->tractor ? t->tractor.get() : CarController::FindInScene();
        if (tractor == car && t->hitched()) return t;
    }
    return nullptr;
}
}  // namespace

void ChaseCamera::OnEnable() {
    snapped_ = false;
}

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
    if (cameraMode == 1 || view == Cab) {
        self.SetPositionAndRotation(t.TransformPoint(kCabEye),
                                    t.rotation() * Quat::AngleAxis(6, Vec3{1, 0, 0}));
        snapped_ = false;
        return;
    }
    Vec3 flatForward = t.forward();
    flatForward.y = 0;
    const float wantedHeading =
        flatForward.SqrLength() > 1e-6f ? std::atan2(flatForward.x, flatForward.z) : heading_;
    const Vec3 pivot = t.position();
    const TruckTrailer* trailer = HitchedTo(*followed);
    const auto* car = followed->GetComponent<CarController>();
    const bool reversing = car && car->speedKmh() < -1.0f;
    if (!snapped_ || Distance(pivot, lastRigPosition_) > kTeleportMetres) {
        heading_ = wantedHeading;
        pullBack_ = trailer ? 1.0f : 0.0f;
        reversing_ = reversing ? 1.0f : 0.0f;
        shownDistance_ = TPSDistance;
        shownHeight_ = TPSHeight;
        clearance_ = -1;
        snapped_ = true;
    } else {
        // A new distance (a zone's, a hitched trailer's) is eased into, not jumped to.
        shownDistance_ = Ease(shownDistance_, TPSDistance, 3.0f);
        shownHeight_ = Ease(shownHeight_, TPSHeight, 3.0f);
        heading_ =
            WrapAngle(heading_ + WrapAngle(wantedHeading - heading_) *
                                     (1.0f - std::exp(-kHeadingRate * std::max(0.0f, Time::deltaTime()))));
        pullBack_ = Ease(pullBack_, trailer ? 1.0f : 0.0f, 2.0f);
        reversing_ = Ease(reversing_, reversing ? 1.0f : 0.0f, 2.0f);
    }
    lastRigPosition_ = pivot;
    const Vec3 ahead{std::sin(heading_), 0, std::cos(heading_)};
    // The tail: behind the hitched trailer's middle, or the tractor's own.
    float tailBehind = kTractorTail;
    if (trailer) {
        const Vec3 along = trailer->transform().position() - pivot;
        tailBehind = std::max(kTractorTail, -Dot(Vec3{along.x, 0, along.z}, ahead) + kTrailerTail);
    }
    const float elevation = (kChaseElevation + (kPulledBackElevation - kChaseElevation) * pullBack_ +
                             (kReversingElevation - kChaseElevation) * reversing_ * (1 - pullBack_ * 0.5f)) *
                            kDegToRad;
    const float distance = shownDistance_ * (1 + (kReversingPullBack - 1) * reversing_);
    const Vec3 tailTop = pivot - ahead * tailBehind + Vec3{0, kRigRoof, 0};
    Vec3 eye = tailTop - ahead * (distance * std::cos(elevation)) +
               Vec3{0, distance * std::sin(elevation) + shownHeight_, 0};
    Vec3 look = pivot + ahead * (kTractorFront + kLookPastFront);
    if (view == High) {
        // Steeply over the rig's tail, the road ahead laid out like a map.
        const float steep = kHighElevation * kDegToRad;
        eye = tailTop - ahead * (distance * std::cos(steep)) +
              Vec3{0, distance * std::sin(steep) + shownHeight_, 0};
        look = pivot + ahead * (kTractorFront + kHighLookPastFront);
    }
    // Never behind a wall or up on a roof with the rig out of sight: in along the line instead, at
    // once when a wall comes between, slowly back out once it is passed.
    const Vec3 roof = pivot + Vec3{0, kRigRoof, 0};
    const float full = Distance(roof, eye);
    if (full > kNearestEye) {
        const float open = ClearDistance(roof, eye);
        const float clear = open >= full ? 1 : std::clamp(open - kWallMargin, kNearestEye, full) / full;
        clearance_ = clearance_ < 0 || clear < clearance_ ? clear : Ease(clearance_, clear, kClearanceRate);
        eye = roof + (eye - roof) * clearance_;
    }
    self.SetPosition(eye);
    self.LookAt(look);
}
void ChaseCamera::Reflect(ClassBuilder<ChaseCamera>& c) {
    c.field(HM_NAME(ChaseCamera, cameraMode))
        .field(HM_NAME(ChaseCamera, TPSDistance))
        .field(HM_NAME(ChaseCamera, TPSHeight))
        .field(HM_NAME(ChaseCamera, view));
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
        if (auto pose = b->WheelPose(*v, wheelIndex))
            transform().SetPositionAndRotation(pose->first, pose->second);
        return;
    }
}
void VehicleWheel::Reflect(ClassBuilder<VehicleWheel>& c) {
    c.field(HM_NAME(VehicleWheel, wheelIndex));
}
HM_REGISTER_CLASS(VehicleWheel)

void TrailerLamps::LateUpdate() {
    const auto* trailer = GetComponent<TruckTrailer>();
    const CarController* tractor =
        trailer && trailer->hitched()
            ? (trailer->tractor ? trailer->tractor.get() : CarController::FindInScene())
            : nullptr;
    for (const Ref<GameObject>& group : groups) {
        if (!group) continue;
        const GameObject* own = tractor ? tractor->gameObject().FindChild(group->name()) : nullptr;
        const bool lit = own && own->activeSelf();
        if (group->activeSelf() != lit) group->SetActive(lit);
    }
}
void TrailerLamps::Reflect(ClassBuilder<TrailerLamps>& c) {
    (void)c;
}
HM_REGISTER_CLASS(TrailerLamps)

TruckTrailer* TruckTrailer::FindInScene() {
    return FindObjectOfType<TruckTrailer>(true);
}
namespace {
std::vector<TruckTrailer*>& ShownTrailers() {
    static std::vector<TruckTrailer*> shown;
    return shown;
}
}  // namespace
const std::vector<TruckTrailer*>& TruckTrailer::Shown() {
    return ShownTrailers();
}
void TruckTrailer::OnEnable() {
    ShownTrailers().push_back(this);
    physics::BulletBackend::Get().Enabled(this);
}
void TruckTrailer::OnDisable() {
    std::erase(ShownTrailers(), this);
    if (auto* b = Backend()) b->Disabled(gameObject());
}
void TruckTrailer::OnDestroy() {
    std::erase(ShownTrailers(), this);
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
