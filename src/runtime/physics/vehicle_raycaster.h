// Wheel rays for Bullet's raycast vehicle that see only solid ground: Bullet's own raycaster takes the
// closest hit of an unfiltered ray and gives up when that is a trigger, which drops a truck standing in
// a goal zone onto its chassis.
#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <cstdint>
#include <vector>

class btCollisionWorld;
class btCollisionObject;

namespace hm::physics {

class FilteredVehicleRaycaster final : public btVehicleRaycaster {
  public:
    FilteredVehicleRaycaster(btCollisionWorld& world, std::uint32_t mask) : world_(world), mask_(mask) {}
    // Bodies the rays pass through: the vehicle's own chassis and whatever is hitched to it.
    void Ignore(const btCollisionObject* body) { ignored_.push_back(body); }
    void Unignore(const btCollisionObject* body);
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

  private:
    btCollisionWorld& world_;
    std::uint32_t mask_;
    std::vector<const btCollisionObject*> ignored_;
};

}  // namespace hm::physics
