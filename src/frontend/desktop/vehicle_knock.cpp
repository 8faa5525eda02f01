/*
 * Turns a jump in velocity between two calls into a knock, and keeps a fading shake that displaces
 * a camera. Knock starts the shake, Step ages it, and Apply only reads it.
 */
#include "frontend/desktop/vehicle_knock.h"

#include <algorithm>
#include <cmath>

namespace hm::frontend {

Knock KnockDetector::Update(Vec3 velocity) {
    Knock knock;
    if (hasVelocity_) {
        const Vec3 d = velocity - last_;
        const float jolt = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // A jolt of 4 m/s gives 0.5; 8 or more gives 1.
        if (jolt > kFromMs) knock = {std::clamp(jolt / kFullMs, 0.2f, 1.0f), d};
    }
    last_ = velocity;
    hasVelocity_ = true;
    return knock;
}

void CameraShake::Knock(float strength) {
    // Compared with what is left of the shake: halfway through a full blow, a quarter remains, so
    // only a strength above 0.25 restarts it.
    if (strength <= 0 || (Swing() > 0 && strength * kFullMetres <= Swing())) return;
    strength_ = std::min(strength, 1.0f);
    age_ = 0;
}

void CameraShake::Step(float dt) {
    if (strength_ <= 0) return;
    age_ += dt;
    // Must end here: past kSeconds the squared remainder in Swing would grow again.
    if (age_ >= kSeconds) strength_ = 0;
}

float CameraShake::Swing() const {
    if (strength_ <= 0) return 0;
    const float left = 1 - age_ / kSeconds;
    return kFullMetres * strength_ * left * left;
}

void CameraShake::Apply(Camera& camera) const {
    const float swing = Swing();
    if (swing <= 0) return;
    // Two swings a little out of step, across and up and down, at a blow's quick rattle.
    const float t = age_ * 6.2832f;
    const float across = std::sin(t * 17.0f), up = std::sin(t * 13.0f + 1.1f);
    const glm::vec3 right = camera.rotation * glm::vec3(1, 0, 0),
                    upward = camera.rotation * glm::vec3(0, 1, 0);
    camera.position += right * (swing * across) + upward * (swing * 0.6f * up);
    const float roll = kFullDegrees / kFullMetres * swing * across;
    // Multiplied on the right, so the roll is about the camera's own z axis.
    camera.rotation = camera.rotation * glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1));
}

}  // namespace hm::frontend
