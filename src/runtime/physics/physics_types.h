// Plain value types shared by the physics layer and its callers.
//
// Conventions: the game's own left-handed frame, y up, z forward, x right; metres, kilograms, seconds.
// Rotations are unit quaternions (x, y, z, w); Euler angles are degrees, applied z, then x, then y.
// Numbers pass to Bullet unchanged: Bullet's formulas hold in a mirrored frame as well, so positions,
// rotations and velocities mean the same on both sides and nothing is flipped. In this frame a positive
// rotation about y turns +z towards +x, so a positive steering value turns right.
#pragma once

#include <cstdint>

namespace hm::physics {

struct V3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

struct Pose {
    V3 position;
    Quat rotation;
};

// Bodies are named by a number that is never reused within a world; 0 names no body.
using BodyId = std::uint32_t;
inline constexpr BodyId kNoBody = 0;

// Collision groups (bit sets). A pair collides when each one's group is in the other's mask.
namespace group {
inline constexpr std::uint32_t kStatic = 1u << 0;
inline constexpr std::uint32_t kDynamic = 1u << 1;
inline constexpr std::uint32_t kVehicle = 1u << 2;
inline constexpr std::uint32_t kTraffic = 1u << 3;
inline constexpr std::uint32_t kPedestrian = 1u << 4;
inline constexpr std::uint32_t kTrigger = 1u << 5;
inline constexpr std::uint32_t kAll = 0x7fffffffu;
}  // namespace group

Quat QuatFromEulerDegrees(float x, float y, float z);
Quat QuatFromYawDegrees(float yaw);
Quat Multiply(const Quat& a, const Quat& b);
V3 Rotate(const Quat& q, const V3& v);
// Heading about y in degrees, (-180, 180]; 0 looks along +z, 90 along +x.
float YawDegrees(const Quat& q);

}  // namespace hm::physics
