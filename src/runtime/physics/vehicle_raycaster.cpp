/*
 * Answers a vehicle's wheel rays while passing over ignored bodies and bodies without contact
 * response. BeginStep gathers the broadphase proxies that overlap one box, and castRay then tests
 * a ray lying wholly inside that box against this list instead of walking the broadphase again.
 * The list holds borrowed proxy pointers, so the gathered bodies must stay in the world until
 * EndStep or the next BeginStep.
 */
#include "runtime/physics/vehicle_raycaster.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "runtime/physics/closest_ray.h"

namespace hm::physics {

void FilteredVehicleRaycaster::Unignore(const btCollisionObject* body) {
    // Ignore adds without looking for duplicates, so this removes each copy: two calls of Ignore
    // are undone by one Unignore.
    ignored_.erase(std::remove(ignored_.begin(), ignored_.end(), body), ignored_.end());
}

bool FilteredVehicleRaycaster::Ignores(const btCollisionObject& o) const {
    return !o.hasContactResponse() || std::find(ignored_.begin(), ignored_.end(), &o) != ignored_.end();
}

void FilteredVehicleRaycaster::BeginStep(const btVector3& min, const btVector3& max) {
    near_.clear();
    gathered_ = false;
    // castRay reads the leaf of a gathered proxy as a btDbvtProxy, which holds only for this
    // broadphase; with another one gathered_ stays false and each ray is cast through the world.
    if (!dynamic_cast<btDbvtBroadphase*>(world_.getBroadphase())) return;
    struct Near final : btBroadphaseAabbCallback {
        explicit Near(FilteredVehicleRaycaster& r) : raycaster(r) {}
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & raycaster.mask_) != 0 &&
                !raycaster.Ignores(*o))
                raycaster.near_.push_back(proxy);
            return true;
        }
        FilteredVehicleRaycaster& raycaster;
    } near(*this);
    world_.getBroadphase()->aabbTest(min, max, near);
    nearMin_ = min;
    nearMax_ = max;
    gathered_ = true;
}

void* FilteredVehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                        btVehicleRaycasterResult& result) {
    ClosestRay ray(
        from, to, mask_,
        [](const btCollisionObject& o, const void* self) {
            return !static_cast<const FilteredVehicleRaycaster*>(self)->Ignores(o);
        },
        this);
    btVector3 low = from, high = from;
    low.setMin(to);
    high.setMax(to);
    // A ray that leaves the box could hit something the list lacks: with a box spanning x 0 to 10,
    // a ray from x 9 to 11 takes the fallback.
    const bool inside = gathered_ && nearMin_.x() <= low.x() && nearMin_.y() <= low.y() &&
                        nearMin_.z() <= low.z() && high.x() <= nearMax_.x() && high.y() <= nearMax_.y() &&
                        high.z() <= nearMax_.z();
    if (inside) {
        // The broadphase's own test of a leaf (btDbvt::rayTestInternal), on the same numbers.
        for (const btBroadphaseProxy* proxy : near_) {
            const btDbvtVolume& volume = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
            const btVector3 bounds[2] = {volume.Mins(), volume.Maxs()};
            btScalar tmin = 1;
            if (btRayAabb2(from, ray.m_rayDirectionInverse, ray.m_signs, bounds, tmin, 0, ray.m_lambda_max) &&
                !ray.process(proxy))
                break;
        }
    } else {
        ray.Cast(world_);
    }
    if (!ray.hit()) return nullptr;
    // A hit on anything but a rigid body counts as no ground, since Bullet's vehicle uses the
    // returned pointer as a btRigidBody.
    const btRigidBody* body = btRigidBody::upcast(ray.hit());
    if (!body) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, ray.fraction());
    result.m_hitNormalInWorld = ray.normal().normalized();
    result.m_distFraction = ray.fraction();
    return const_cast<btRigidBody*>(body);
}

}  // namespace hm::physics
