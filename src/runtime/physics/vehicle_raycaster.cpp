#include "runtime/physics/vehicle_raycaster.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "runtime/physics/closest_ray.h"

namespace hm::physics {

void FilteredVehicleRaycaster::Unignore(const btCollisionObject* body) {
    ignored_.erase(std::remove(ignored_.begin(), ignored_.end(), body), ignored_.end());
}

void* FilteredVehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                        btVehicleRaycasterResult& result) {
    ClosestRay ray(
        from, to, mask_,
        [](const btCollisionObject& o, const void* ignored) {
            const auto& list = *static_cast<const std::vector<const btCollisionObject*>*>(ignored);
            return o.hasContactResponse() && std::find(list.begin(), list.end(), &o) == list.end();
        },
        &ignored_);
    ray.Cast(world_);
    if (!ray.hit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(ray.hit());
    if (!body) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, ray.fraction());
    result.m_hitNormalInWorld = ray.normal().normalized();
    result.m_distFraction = ray.fraction();
    return const_cast<btRigidBody*>(body);
}

}  // namespace hm::physics
