// Conversions between the layer's plain value types and Bullet's.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "runtime/physics/physics_types.h"

namespace hm::physics {

inline btVector3 ToBt(const V3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
// Bullet takes the rotation first, while Pose holds the position first.
inline btTransform ToBt(const Pose& p) {
    return btTransform(ToBt(p.rotation), ToBt(p.position));
}
inline V3 FromBt(const btVector3& v) {
    return V3{v.x(), v.y(), v.z()};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat{q.x(), q.y(), q.z(), q.w()};
}
// Bullet stores a matrix, so the quaternion is recomputed and may come back with all four signs
// flipped, which is still the same rotation.
inline Pose FromBt(const btTransform& t) {
    return Pose{FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

}  // namespace hm::physics
