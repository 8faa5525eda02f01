// Wheel rays for Bullet's raycast vehicle that see only solid ground: Bullet's own raycaster takes the
// closest hit of an unfiltered ray and gives up when that is a trigger, which drops a truck standing in
// a goal zone onto its chassis.
#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <cstdint>
#include <vector>

class btCollisionWorld;
class btCollisionObject;
struct btBroadphaseProxy;

namespace hm::physics {

class FilteredVehicleRaycaster final : public btVehicleRaycaster {
  public:
    FilteredVehicleRaycaster(btCollisionWorld& world, std::uint32_t mask) : world_(world), mask_(mask) {}
    // Bodies the rays pass through: the vehicle's own chassis and whatever is hitched to it.
    void Ignore(const btCollisionObject* body) { ignored_.push_back(body); }
    void Unignore(const btCollisionObject* body);
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

    // The box that all of a step's wheel rays lie in: the bodies in it are found with one query of
    // the broadphase, and each ray until EndStep is tested against those whose bounds it crosses
    // (a ray outside the box goes through the broadphase on its own). The same bodies are tested
    // as by a ray of its own, so the wheels find the same ground.
    void BeginStep(const btVector3& min, const btVector3& max);
    void EndStep() { gathered_ = false; }

  private:
    bool Ignores(const btCollisionObject& o) const;

    btCollisionWorld& world_;
    std::uint32_t mask_;
    std::vector<const btCollisionObject*> ignored_;
    std::vector<const btBroadphaseProxy*> near_;
    btVector3 nearMin_{0, 0, 0}, nearMax_{0, 0, 0};
    bool gathered_ = false;
};

}  // namespace hm::physics
