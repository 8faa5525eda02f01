// The closest hit along a segment among the bodies the broadphase finds along it. Boxes (the ground's
// box sets, a car's body, a building) are hit by a direct slab test: Bullet's general ray test casts
// a point at each convex shape, costs several times as much and stops up to a centimetre short of
// the face. Other shapes (height fields, meshes, spheres, capsules) go to Bullet's own test.
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>

namespace hm::physics {

class ClosestRay final : public btBroadphaseRayCallback {
  public:
    // Which of the bodies whose group is in `mask` the ray may hit.
    using Accept = bool (*)(const btCollisionObject& body, const void* context);

    ClosestRay(const btVector3& from, const btVector3& to, std::uint32_t mask, Accept accept,
               const void* context);
    // Runs the ray through the world's broadphase.
    void Cast(btCollisionWorld& world);

    bool process(const btBroadphaseProxy* proxy) override;

    const btCollisionObject* hit() const { return hit_; }
    btScalar fraction() const { return fraction_; }
    const btVector3& normal() const { return normal_; }  // not normalised
    btVector3 point() const { return from_.lerp(to_, fraction_); }

  private:
    void Test(const btCollisionObject& o, const btCollisionShape& shape, const btTransform& pose);
    void Keep(const btCollisionObject& o, btScalar f, const btVector3& n);

    btVector3 from_, to_;
    std::uint32_t mask_;
    Accept accept_;
    const void* context_;
    const btCollisionObject* hit_ = nullptr;
    btScalar fraction_ = 1;
    btVector3 normal_{0, 1, 0};
};

}  // namespace hm::physics
