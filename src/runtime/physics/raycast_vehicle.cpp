/*
 * Puts a wheeled chassis into a physics world, with rays in place of wheel bodies. The constructor
 * checks the description, creates the chassis body and registers the Bullet vehicle as a world
 * action, so Bullet calls updateAction in each simulation step. The setters store engine force,
 * brakes and steering in Bullet's wheels, and the next step turns them into impulses on the
 * chassis. Entry i of wheels_ describes Bullet's wheel i, which the per-wheel loops rely on.
 */
#include "runtime/physics/raycast_vehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/physics/bullet_convert.h"
#include "runtime/physics/vehicle_raycaster.h"

namespace hm::physics {
namespace {

// Bullet's vehicle divides by the chassis' inverse mass and pushes it with impulses: a frozen chassis
// (kinematic, mass 0) would receive infinite impulses, and a hidden one would be driven off-world.
//
// Before its wheels cast their rays, the vehicle finds the bodies around all of them at once.
class GuardedVehicle final : public btRaycastVehicle {
  public:
    GuardedVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, FilteredVehicleRaycaster* raycaster)
        : btRaycastVehicle(tuning, chassis, raycaster), raycaster_(*raycaster) {}
    void updateAction(btCollisionWorld* world, btScalar step) override {
        const btRigidBody* chassis = getRigidBody();
        // A Bullet body has a broadphase handle only while it is in a world, so null means the
        // chassis is hidden. Returning here, ahead of BeginStep, keeps BeginStep and EndStep
        // paired.
        if (chassis->getBroadphaseHandle() == nullptr || chassis->isStaticOrKinematicObject()) return;
        GatherAroundWheels();
        btRaycastVehicle::updateAction(world, step);
        raycaster_.EndStep();
    }

  private:
    // Where each wheel's ray will run this step, worked out as Bullet's vehicle does (from the
    // chassis' pose, not interpolated), with a margin: a ray outside the box casts on its own.
    void GatherAroundWheels() {
        const btTransform& chassis = getRigidBody()->getCenterOfMassTransform();
        // The box starts inside out, so the first wheel's points replace both corners whatever
        // their coordinates.
        btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
        for (int i = 0; i < getNumWheels(); ++i) {
            const btWheelInfo& w = getWheelInfo(i);
            const btVector3 top = chassis(w.m_chassisConnectionPointCS);
            // The ray runs the rest length plus the wheel radius: 0.5 + 0.5 puts its end 1.0 m
            // from the connection point.
            const btVector3 bottom = top + (chassis.getBasis() * w.m_wheelDirectionCS) *
                                               (w.getSuspensionRestLength() + w.m_wheelsRadius);
            low.setMin(top);
            low.setMin(bottom);
            high.setMax(top);
            high.setMax(bottom);
        }
        const btVector3 margin(0.05f, 0.05f, 0.05f);
        raycaster_.BeginStep(low - margin, high + margin);
    }

    FilteredVehicleRaycaster& raycaster_;
};

void Validate(const VehicleDesc& desc) {
    // Written as !(x > 0) so that NaN, which fails every comparison, is rejected along with zero
    // and negatives.
    if (!(desc.mass > 0.0f) || !std::isfinite(desc.mass))
        throw std::invalid_argument("vehicle mass must be positive");
    if (desc.wheels.empty()) throw std::invalid_argument("vehicle has no wheels");
    for (const auto& w : desc.wheels) {
        if (!(w.radius > 0.0f)) throw std::invalid_argument("wheel radius must be positive");
        if (!(w.restLength > 0.0f))
            throw std::invalid_argument("wheel suspension rest length must be positive");
    }
    if (!(desc.suspension.maxForce > 0.0f))
        throw std::invalid_argument("suspension force cap must be positive");
}

}  // namespace

struct RaycastVehicle::Impl {
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<FilteredVehicleRaycaster> raycaster;
    // Declared after the raycaster so it is destroyed first: the vehicle keeps a reference to it.
    std::unique_ptr<GuardedVehicle> vehicle;
};

RaycastVehicle::RaycastVehicle(PhysicsWorld& world, const VehicleDesc& desc)
    : world_(world), wheels_(desc.wheels), impl_(std::make_unique<Impl>()) {
    // Runs before the world is touched, so a bad description throws without leaving a chassis body
    // behind.
    Validate(desc);
    BodyDesc chassis;
    chassis.shape = desc.chassis;
    chassis.pose = desc.pose;
    chassis.mass = desc.mass;
    // Impulses do not wake a sleeping Bullet body, so a chassis that fell asleep while parked
    // would not answer the engine.
    chassis.neverSleep = true;
    chassis.tag = desc.tag;
    chassis.group = desc.group;
    chassis.mask = desc.mask;
    chassis.linearDamping = desc.linearDamping;
    chassis.angularDamping = desc.angularDamping;
    body_ = world_.CreateBody(chassis);
    world_.MarkOwnedByVehicle(body_, true);

    auto& t = impl_->tuning;
    t.m_suspensionStiffness = desc.suspension.stiffness;
    t.m_suspensionCompression = desc.suspension.compression;
    t.m_suspensionDamping = desc.suspension.relaxation;
    t.m_maxSuspensionTravelCm = desc.suspension.maxTravelCm;
    t.m_frictionSlip = desc.suspension.frictionSlip;
    t.m_maxSuspensionForce = desc.suspension.maxForce;

    btRigidBody& rb = world_.NativeBody(body_);
    impl_->raycaster = std::make_unique<FilteredVehicleRaycaster>(world_.Native(), desc.groundMask);
    // The rays start at points fixed to the chassis and could otherwise hit it instead of the
    // ground.
    impl_->raycaster->Ignore(&rb);
    impl_->vehicle = std::make_unique<GuardedVehicle>(t, &rb, impl_->raycaster.get());
    auto& v = *impl_->vehicle;
    // Right is x, up is y and forward is z, matching the +z column that SpeedKmh measures along.
    v.setCoordinateSystem(0, 1, 2);
    const btVector3 down(0, -1, 0);
    // Bullet takes a wheel's forward as up cross axle: (0, 1, 0) x (-1, 0, 0) = (0, 0, 1). With +x
    // here the wheels would face backwards.
    const btVector3 axle(-1, 0, 0);
    for (const auto& w : wheels_) {
        // addWheel copies the tuning into the wheel, so later changes to impl_->tuning do not
        // reach it. Roll influence is not part of Bullet's tuning and is set on the wheel itself.
        btWheelInfo& info = v.addWheel(ToBt(w.connection), down, axle, w.restLength, w.radius, t, w.steered);
        info.m_rollInfluence = desc.suspension.rollInfluence;
    }
    world_.Native().addAction(&v);
    // Sets each suspension to its rest length, which gives the wheels a defined position before
    // the first step has cast a ray.
    v.resetSuspension();
    for (int i = 0; i < v.getNumWheels(); ++i) v.updateWheelTransform(i, false);
}

RaycastVehicle::~RaycastVehicle() {
    // The world holds a bare pointer to the action and the vehicle one to the body, so the action
    // goes first, then the vehicle, then the body.
    world_.Native().removeAction(impl_->vehicle.get());
    impl_->vehicle.reset();
    world_.MarkOwnedByVehicle(body_, false);
    world_.RemoveBody(body_);
}

// With four driven wheels, 12000 N becomes 3000 N on each. Undriven wheels are set to zero, and
// with no driven wheel the division is never reached.
void RaycastVehicle::SetEngineForce(float newtons) {
    int driven = 0;
    for (const auto& w : wheels_) driven += w.driven ? 1 : 0;
    auto& v = *impl_->vehicle;
    for (int i = 0; i < v.getNumWheels(); ++i)
        v.applyEngineForce(
            wheels_[static_cast<std::size_t>(i)].driven && driven > 0 ? newtons / driven : 0.0f, i);
}

void RaycastVehicle::SetBrake(float newtons) {
    // Negative input becomes zero, and so does NaN, because std::max returns its first argument
    // when the comparison fails.
    brake_ = std::max(0.0f, newtons);
    ApplyBrakes();
}

void RaycastVehicle::SetHandBrake(float newtons) {
    handBrake_ = std::max(0.0f, newtons);
    ApplyBrakes();
}

// Recomputes each wheel from both stored brakes, so setting one never wipes out the other.
void RaycastVehicle::ApplyBrakes() {
    // Bullet takes a brake as the largest impulse the wheel may apply in one step.
    auto& v = *impl_->vehicle;
    for (int i = 0; i < v.getNumWheels(); ++i) {
        const float force = brake_ + (wheels_[static_cast<std::size_t>(i)].handbrake ? handBrake_ : 0.0f);
        // Newtons times seconds gives the impulse: at a step of 1/60 s, 6000 N would become 100
        // N·s.
        v.setBrake(force * PhysicsWorld::kFixedStep, i);
    }
}

void RaycastVehicle::SetSteering(float radians) {
    auto& v = *impl_->vehicle;
    for (int i = 0; i < v.getNumWheels(); ++i)
        if (wheels_[static_cast<std::size_t>(i)].steered) v.setSteeringValue(radians, i);
}

float RaycastVehicle::SpeedKmh() const {
    const btRigidBody& rb = world_.NativeBody(body_);
    // Column 2 of the basis is the chassis' z axis in world space. Projecting on it leaves
    // sideways sliding out, and 3.6 turns 10 m/s into 36 km/h.
    const btVector3 forward = rb.getWorldTransform().getBasis().getColumn(2);
    return rb.getLinearVelocity().dot(forward) * 3.6f;
}

int RaycastVehicle::WheelsInContact() const {
    int n = 0;
    const auto& v = *impl_->vehicle;
    for (int i = 0; i < v.getNumWheels(); ++i) n += v.getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    return n;
}

// Recomputes the wheel from the chassis' present simulated pose, since false turns off
// interpolation, and the current suspension length. The index is not checked here.
Pose RaycastVehicle::WheelPose(int i) const {
    impl_->vehicle->updateWheelTransform(i, false);
    return FromBt(impl_->vehicle->getWheelTransformWS(i));
}

void RaycastVehicle::HoldStill() {
    const V3 v = world_.GetLinearVelocity(body_);
    const V3 w = world_.GetAngularVelocity(body_);
    // Vertical speed, pitch and roll are kept, so the chassis can still drop and settle on its
    // springs.
    world_.SetLinearVelocity(body_, V3{0, v.y, 0});
    world_.SetAngularVelocity(body_, V3{w.x, 0, w.z});
}

// Engine force, brakes and steering stay as last set; only pose, motion and suspension start
// afresh.
void RaycastVehicle::Reset(const Pose& pose) {
    world_.SetPose(body_, pose);
    world_.SetLinearVelocity(body_, V3{});
    world_.SetAngularVelocity(body_, V3{});
    auto& v = *impl_->vehicle;
    // Needs the new pose in place: the wheel transforms are derived from it, and the old
    // suspension lengths belong to the place just left.
    v.resetSuspension();
    for (int i = 0; i < v.getNumWheels(); ++i) v.updateWheelTransform(i, false);
}

void RaycastVehicle::IgnoreForWheels(BodyId other) {
    impl_->raycaster->Ignore(&world_.NativeBody(other));
}

}  // namespace hm::physics
