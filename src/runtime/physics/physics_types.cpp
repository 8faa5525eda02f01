/*
 * Turns angles in degrees into quaternions, combines them, and reads a heading back by rotating
 * the forward axis; nothing here normalises, so inputs must already have unit length.
 */
#include "runtime/physics/physics_types.h"

#include <cmath>

namespace hm::physics {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// The axis must have unit length; 90 degrees about y gives y = w = 0.707, from the half angle.
Quat AxisAngle(float ax, float ay, float az, float degrees) {
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return Quat{ax * s, ay * s, az * s, std::cos(half)};
}
}  // namespace

// The product turns by b first, then by a, so swapping the arguments changes the result.
Quat Multiply(const Quat& a, const Quat& b) {
    return Quat{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat QuatFromEulerDegrees(float x, float y, float z) {
    // z is applied first, then x, then y.
    return Multiply(AxisAngle(0, 1, 0, y), Multiply(AxisAngle(1, 0, 0, x), AxisAngle(0, 0, 1, z)));
}

Quat QuatFromYawDegrees(float yaw) {
    return AxisAngle(0, 1, 0, yaw);
}

V3 Rotate(const Quat& q, const V3& v) {
    // v' = v + 2w(u x v) + 2 u x (u x v)
    const float tx = 2.0f * (q.y * v.z - q.z * v.y);
    const float ty = 2.0f * (q.z * v.x - q.x * v.z);
    const float tz = 2.0f * (q.x * v.y - q.y * v.x);
    // t already holds 2(u x v), so both remaining terms reuse it.
    return V3{v.x + q.w * tx + (q.y * tz - q.z * ty), v.y + q.w * ty + (q.z * tx - q.x * tz),
              v.z + q.w * tz + (q.x * ty - q.y * tx)};
}

float YawDegrees(const Quat& q) {
    const V3 forward = Rotate(q, V3{0, 0, 1});
    // Pitch shrinks x and z together, leaving their ratio; a forward axis pointing straight up or
    // down has no meaningful heading.
    return std::atan2(forward.x, forward.z) / kDegToRad;
}

}  // namespace hm::physics
