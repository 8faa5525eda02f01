/*
 * Finds the ground under a vehicle's wheels for Bullet's raycast vehicle. castRay takes the
 * closest hit that GroundRay lets through, and a null return means the wheel touches nothing.
 */
#include "engine/physics/vehicle_raycaster.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace hm::physics {
namespace {

struct GroundRay final : btCollisionWorld::ClosestRayResultCallback {
    // Holds the ignore list by reference, so the list must outlive the ray; castRay uses it on the
    // stack.
    GroundRay(const btVector3& from, const btVector3& to, std::uint32_t mask,
              const std::vector<const btCollisionObject*>& ignored)
        : ClosestRayResultCallback(from, to), mask_(mask), ignored_(ignored) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Tests the object's group alone; the object's own mask has no say.
        if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask_) == 0) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Objects without contact response, such as trigger volumes, cannot carry a wheel.
        if (!o->hasContactResponse()) return false;
        return std::find(ignored_.begin(), ignored_.end(), o) == ignored_.end();
    }
    std::uint32_t mask_;
    const std::vector<const btCollisionObject*>& ignored_;
};

}  // namespace

void FilteredVehicleRaycaster::Unignore(const btCollisionObject* body) {
    ignored_.erase(std::remove(ignored_.begin(), ignored_.end(), body), ignored_.end());
}

void* FilteredVehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                        btVehicleRaycasterResult& result) {
    GroundRay ray(from, to, mask_, ignored_);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(ray.m_collisionObject);
    // A closest hit that is no rigid body counts as a miss, even with ground behind it.
    if (!body) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
}

}  // namespace hm::physics
