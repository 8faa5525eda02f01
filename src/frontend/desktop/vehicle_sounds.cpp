#include "frontend/desktop/vehicle_sounds.h"

#include <algorithm>
#include <cmath>

#include "frontend/desktop/scene_frame.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace hm::frontend {
namespace {

constexpr float kBrakeHissAfter = 0.4f;  // seconds of braking before the release hisses
constexpr float kBeeperPeriod = 1.0f;    // one beep a second while reversing
constexpr float kReverseKmh = 1.0f;      // slower backwards than this does not beep
constexpr float kEngineVoiceVolume = 0.8f;
constexpr float kSquealFromMs = 2.5f;  // sideways m/s before the tyres give
constexpr float kSquealFullMs = 4.0f;  // further sideways m/s to the loudest squeal

bool ShownInHierarchy(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

// A blinking light (an indicator or the hazards) is on somewhere on the vehicle.
bool IndicatorOn(const GameObject& vehicle) {
    bool on = false;
    auto walk = [&](auto& self, const GameObject& obj) -> void {
        if (on || !obj.activeSelf()) return;
        if (auto* m = obj.GetComponent<MeshRenderer>(); m && m->enabled() && m->blink) on = true;
        for (const GameObject* c : obj.children()) self(self, *c);
    };
    walk(walk, vehicle);
    return on;
}

// Road speed along the vehicle's heading: negative when it rolls backwards.
float SignedSpeedKmh(const CarController& car) {
    const auto* body = car.gameObject().GetComponent<Rigidbody>();
    if (!body) return car.speedKmh();
    Vec3 v = body->velocity(), f = car.transform().forward();
    return (v.x * f.x + v.y * f.y + v.z * f.z) * 3.6f;
}

}  // namespace

VehicleSounds::~VehicleSounds() {
    Silence();
}

void VehicleSounds::Silence() {
    if (engineVoice_) sound_.Stop(engineVoice_);
    if (squealVoice_) sound_.Stop(squealVoice_);
    engineVoice_ = squealVoice_ = 0;
    knock_.Reset();
}

void VehicleSounds::Tyres(const CarController& car, float dt) {
    const auto* body = car.gameObject().GetComponent<Rigidbody>();
    if (!body || dt <= 0) return;
    const Vec3 v = body->velocity();
    // Sideways speed: the tyres slide across the road in a hard corner.
    const Vec3 f = car.transform().forward();
    const Vec3 side{f.z, 0, -f.x};
    const float slide = std::abs(v.x * side.x + v.z * side.z);
    const float squeal = std::clamp((slide - kSquealFromMs) / kSquealFullMs, 0.0f, 1.0f);
    if (squeal > 0 && !squealVoice_) squealVoice_ = sound_.Play("TyreSqueal", 2.0f, 0, true);
    if (squealVoice_) sound_.SetVolume(squealVoice_, squeal * 0.6f);
    // A knock is as loud as the blow.
    if (const Knock knock = knock_.Update(v); knock.strength > 0)
        sound_.Play("CollisionKnock", 0.6f, knock.strength, false);
}

void VehicleSounds::Update(runtime::Runtime& runtime, float dt) {
    CarController* car = CarController::FindInScene();
    if (!car || !ShownInHierarchy(car->gameObject())) {
        Silence();
        car_ = nullptr;
        return;
    }
    if (car != car_) {  // a new scene's tanker: its engine starts from rest
        Silence();
        engine_ = MotorModel{};
        car_ = car;
    }
    const bool paused = runtime.time().timeScale < 0.01f;
    const float step = paused ? 0.0f : dt;
    const bool running = car->engineRunning && car->canControl;
    const float speed = SignedSpeedKmh(*car);
    engine_.Step(step, running, speed, car->throttle);
    generator_->Set(engine_.rpm(), engine_.load(), engine_.loudness(), engine_.cranking());
    if (engine_.loudness() > 0 && !engineVoice_) {
        std::shared_ptr<MotorGenerator> generator = generator_;
        engineVoice_ = sound_.PlayStream(
            [generator](float* out, int count, int rate) { generator->Render(out, count, rate); },
            kEngineVoiceVolume);
    } else if (engine_.loudness() <= 0) {
        Silence();
    }
    if (paused) return;

    // The air brakes hiss as they let go after holding the moving tanker.
    if (car->brake > 0.5f && std::abs(speed) > 2) {
        brakeHeld_ += dt;
    } else {
        if (brakeHeld_ >= kBrakeHissAfter) sound_.Play("AirBrake", 0.7f, 0.6f, false);
        brakeHeld_ = 0;
    }
    // The beeper sounds while the tanker backs up.
    if (running && speed < -kReverseKmh) {
        if (beep_ <= 0) sound_.Play("ReverseBeep", 0.5f, 0.45f, false);
        beep_ += dt;
        if (beep_ >= kBeeperPeriod) beep_ = 0;
    } else {
        beep_ = 0;
    }
    Tyres(*car, dt);
    // The relay ticks each time the indicator lamps switch.
    const bool lit = IndicatorOn(car->gameObject()) && BlinkOn(runtime.time().unscaledTime);
    if (lit != indicatorLit_) sound_.Play("IndicatorTick", 0.05f, 0.5f, false);
    indicatorLit_ = lit;
}

}  // namespace hm::frontend
