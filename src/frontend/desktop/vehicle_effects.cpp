#include "frontend/desktop/vehicle_effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/models/model_library.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/vehicle.h"

namespace hm::frontend {
namespace {

constexpr float kWheelRadius = 0.55f;  // the tractor's wheels: their centres stand this high
constexpr float kSmokeIdle = 5;        // puffs a second from each stack at idle ...
constexpr float kSmokeFull = 28;       // ... and at full throttle
constexpr float kDustFromKmh = 6;      // slower wheels raise no dust
constexpr float kDustAtFull = 45;      // puffs a second from the rig at 60 km/h and faster
constexpr float kSkidSlideMs = 2.5f;   // sideways m/s at which the tyres slide (their squeal too)
constexpr float kHardBrake = 0.7f;     // brake pedal past which the wheels lock into marks
constexpr float kMarkFromKmh = 12;     // a harder stop than this leaves marks
constexpr float kMarkStep = 0.5f;      // metres of road per tyre mark
constexpr float kMarkSeconds = 25;     // a mark fades over this long
constexpr glm::vec3 kDustColour{0.62f, 0.53f, 0.4f};
constexpr glm::vec3 kKnockColour{0.7f, 0.67f, 0.6f};

glm::vec3 G(Vec3 v) {
    return {v.x, v.y, v.z};
}

bool ShownInHierarchy(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

// Every shown object under `root` with a component of type T.
template <typename T>
void Collect(const GameObject& root, std::vector<const T*>& out) {
    if (!root.activeSelf()) return;
    if (const T* c = root.GetComponent<T>()) out.push_back(c);
    for (const GameObject* child : root.children()) Collect(*child, out);
}

// Metres a second along the rig's heading: negative when it rolls backwards.
float ForwardSpeed(const CarController& car) {
    const auto* body = car.gameObject().GetComponent<Rigidbody>();
    return body ? Dot(body->velocity(), car.transform().forward()) : 0.0f;
}

// The pedal works the engine while it points the way the rig rolls (or the rig stands) and brakes
// while it points against it.
float Pull(const CarController& car) {
    const float v = ForwardSpeed(car);
    if (v > 0.5f) return std::clamp(car.throttle, 0.0f, 1.0f);
    if (v < -0.5f) return std::clamp(-car.throttle, 0.0f, 1.0f);
    return std::clamp(std::abs(car.throttle), 0.0f, 1.0f);
}
float BrakePedal(const CarController& car) {
    const float v = ForwardSpeed(car);
    const float against = v > 0.5f ? -car.throttle : (v < -0.5f ? car.throttle : 0.0f);
    return std::clamp(std::max(car.brake, against), 0.0f, 1.0f);
}

// The ground a wheel stands on is dirt: the off-road world's terrain, or the city's ground off
// its roads, pavements and yards.
bool Unpaved(const RaycastHit& hit) {
    if (!hit.collider) return false;
    if (dynamic_cast<const TerrainCollider*>(hit.collider)) return true;
    const auto* paved = hit.collider->gameObject().GetComponent<PavedGround>();
    return paved && !paved->PavedAt(hit.point);
}

}  // namespace

void VehicleEffects::Update(QualityPreset preset) {
    CarController* car = CarController::FindInScene();
    if (!car || !ShownInHierarchy(car->gameObject())) {
        if (car_) particles_.Clear();
        car_ = nullptr;
        return;
    }
    if (car != car_) {  // a new scene's rig: nothing of the last one's smoke is left
        particles_.Clear();
        knock_.Reset();
        shake_.Reset();
        lastMark_.clear();
        smokeDue_ = dustDue_ = 0;
        car_ = car;
    }
    if (particles_.caps().count != ParticleCapsFor(preset).count) particles_.SetCaps(ParticleCapsFor(preset));
    const float dt = Time::deltaTime();
    if (dt <= 0) return;  // paused: the smoke hangs where it is
    particles_.Step(dt);
    shake_.Step(dt);
    Smoke(*car, dt);
    Wheels(*car, dt);
    if (const auto* body = car->gameObject().GetComponent<Rigidbody>()) {
        if (const Knock knock = knock_.Update(body->velocity()); knock.strength > 0) {
            Puff(*car, knock);
            shake_.Knock(knock.strength);
        }
    }
}

void VehicleEffects::Smoke(const CarController& car, float dt) {
    if (!car.engineRunning) return;
    std::vector<const MeshRenderer*> meshes;
    Collect(car.gameObject(), meshes);
    const float throttle = Pull(car);
    smokeDue_ += (kSmokeIdle + (kSmokeFull - kSmokeIdle) * throttle) * dt;
    const int puffs = static_cast<int>(smokeDue_);
    smokeDue_ -= static_cast<float>(puffs);
    const auto* body = car.gameObject().GetComponent<Rigidbody>();
    const glm::vec3 carried = body ? G(body->velocity()) * 0.6f : glm::vec3(0.0f);
    for (const MeshRenderer* mesh : meshes) {
        if (!mesh->model.starts_with("tanker.")) continue;  // only a tractor's cab has stacks
        for (const glm::vec3& top : ExhaustStackTops(mesh->model)) {
            const Vec3 at = mesh->transform().TransformPoint({top.x, top.y, top.z});
            for (int i = 0; i < puffs; ++i) {
                Particle p;
                p.position = G(at);
                p.velocity = carried + glm::vec3((particles_.Random() - 0.5f) * 0.6f, 1.6f + 2.4f * throttle,
                                                 (particles_.Random() - 0.5f) * 0.6f);
                const float grey = 0.62f - 0.22f * throttle + particles_.Random() * 0.08f;
                p.color = glm::vec3(grey, grey, grey * 1.02f);
                p.life = 1.0f + 0.8f * throttle + particles_.Random() * 0.4f;
                p.startSize = 0.2f;
                p.endSize = 0.8f + 0.8f * throttle;
                p.opacity = 0.22f + 0.25f * throttle;
                particles_.Emit(ParticleKind::Smoke, p);
            }
        }
    }
}

void VehicleEffects::Wheels(const CarController& car, float dt) {
    const auto* body = car.gameObject().GetComponent<Rigidbody>();
    if (!body) return;
    const Vec3 v = body->velocity();
    const float speedKmh = std::sqrt(v.x * v.x + v.z * v.z) * 3.6f;
    const Vec3 side = car.transform().right();
    const bool sliding = std::abs(Dot(v, side)) > kSkidSlideMs;
    const bool locked = (BrakePedal(car) > kHardBrake || car.handbrake > 0.5f) && speedKmh > kMarkFromKmh;
    const bool marking = sliding || locked;
    std::vector<const VehicleWheel*> wheels;
    Collect(car.gameObject(), wheels);

    dustDue_ += kDustAtFull * std::clamp((speedKmh - kDustFromKmh) / 54.0f, 0.0f, 1.0f) * dt;
    int dust = static_cast<int>(dustDue_);
    dustDue_ -= static_cast<float>(dust);
    for (const VehicleWheel* wheel : wheels) {
        const Vec3 centre = wheel->transform().position();
        if (speedKmh < kDustFromKmh && !marking) {
            lastMark_.erase(wheel->wheelIndex);
            continue;
        }
        RaycastHit hit;
        const bool grounded = Physics::Raycast(centre, {0, -1, 0}, kWheelRadius + 0.6f, &hit);
        const bool dirt = grounded && Unpaved(hit);
        const Vec3 ground = grounded ? hit.point : centre - Vec3{0, kWheelRadius, 0};
        if (dirt && dust > 0 && wheel->wheelIndex >= 2) {  // the driven rear wheels throw it
            --dust;
            Particle p;
            p.position = G(ground) + glm::vec3(0, 0.25f, 0);
            p.velocity = G(v) * 0.25f + glm::vec3((particles_.Random() - 0.5f) * 1.6f,
                                                  0.6f + particles_.Random() * 0.8f,
                                                  (particles_.Random() - 0.5f) * 1.6f);
            p.color = kDustColour * (0.9f + particles_.Random() * 0.2f);
            p.life = 1.6f + particles_.Random() * 1.2f;
            p.startSize = 0.6f;
            p.endSize = 2.6f + particles_.Random();
            p.opacity = 0.45f;
            particles_.Emit(ParticleKind::Dust, p);
        }
        if (!marking || !grounded) {
            lastMark_.erase(wheel->wheelIndex);
            continue;
        }
        auto [last, started] = lastMark_.try_emplace(wheel->wheelIndex, ground);
        if (started) continue;
        const Vec3 d = ground - last->second;
        const float length = std::sqrt(d.x * d.x + d.z * d.z);
        if (length < kMarkStep) continue;
        Particle mark;
        mark.position = G((ground + last->second) * 0.5f);
        mark.yaw = std::atan2(d.x, d.z);
        mark.startSize = mark.endSize = length + 0.05f;
        mark.color = dirt ? glm::vec3(0.3f, 0.24f, 0.17f) : glm::vec3(0.04f, 0.04f, 0.045f);
        mark.life = kMarkSeconds;
        mark.opacity = 0.7f;
        particles_.Emit(ParticleKind::Mark, mark);
        last->second = ground;
    }
}

void VehicleEffects::Puff(const CarController& car, const Knock& knock) {
    // The obstacle lies where the blow pushed the rig from: ahead of it when the push is backwards.
    const Transform& t = car.transform();
    const float push = std::sqrt(Dot(knock.push, knock.push));
    const Vec3 towards = knock.push * (-1 / push);
    const Vec3 forward = t.forward(), right = t.right();
    const Vec3 at = t.position() + forward * (std::clamp(Dot(towards, forward), -1.0f, 1.0f) * 3.6f) +
                    right * (std::clamp(Dot(towards, right), -1.0f, 1.0f) * 1.3f) + Vec3{0, 1.0f, 0};
    const int count = 4 + static_cast<int>(8 * knock.strength);
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = G(at);
        const float a = particles_.Random() * 6.2832f;
        const float speed = 1.5f + 2.5f * knock.strength * particles_.Random();
        p.velocity = glm::vec3(std::cos(a) * speed, 0.8f + particles_.Random(), std::sin(a) * speed);
        p.color = kKnockColour * (0.9f + particles_.Random() * 0.15f);
        p.life = 0.8f + 0.6f * particles_.Random();
        p.startSize = 0.4f;
        p.endSize = 1.2f + 1.6f * knock.strength;
        p.opacity = 0.6f;
        particles_.Emit(ParticleKind::Puff, p);
    }
}

}  // namespace hm::frontend
