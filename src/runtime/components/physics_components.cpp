// Rigid body and collider components. They keep their state and hand it to the Bullet back end,
// which builds their bodies at the next fixed step and drops them when they are hidden or destroyed.
#include "platform/physics.h"
#include "platform/reflect.h"
#include "runtime/physics/bridge_backend.h"

namespace hm {
namespace {
// May be null, so each caller tests it and makes do with the component's own state.
physics::BulletBackend* Backend() {
    return physics::BulletBackend::GetIfInstalled();
}
}  // namespace

void Rigidbody::SetKinematic(bool k) {
    // An unchanged value must stop here, because the lines below clear the stored velocities.
    if (k == kinematic_) return;
    kinematic_ = k;
    storedVelocity_ = {};
    storedAngular_ = {};
    if (auto* b = Backend()) b->SetKinematic(gameObject(), k);
}
Vec3 Rigidbody::velocity() const {
    // The back end's answer wins when it has one; the stored value serves while the object has no
    // body there yet.
    if (auto* b = Backend())
        if (auto v = b->Velocity(gameObject())) return *v;
    return storedVelocity_;
}
void Rigidbody::SetVelocity(Vec3 v) {
    // A kinematic body neither moves by the request nor remembers it, so a later switch to dynamic
    // does not bring it back.
    if (kinematic_) return;
    storedVelocity_ = v;
    if (auto* b = Backend()) b->SetVelocity(gameObject(), v);
}
Vec3 Rigidbody::angularVelocity() const {
    if (auto* b = Backend())
        if (auto w = b->AngularVelocity(gameObject())) return *w;
    return storedAngular_;
}
void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (kinematic_) return;
    storedAngular_ = w;
    if (auto* b = Backend()) b->SetAngularVelocity(gameObject(), w);
}
void Rigidbody::AddForce(Vec3 force) {
    // Unlike a velocity, a force is not stored: without a back end it is dropped.
    if (auto* b = Backend()) b->AddForce(gameObject(), force);
}
void Rigidbody::OnEnable() {
    // Enabling calls Get, not Backend, since the body has to be registered with a back end; the
    // other calls can do without one.
    physics::BulletBackend::Get().Enabled(this);
}
void Rigidbody::OnDisable() {
    // The back end is told the game object here, while a collider passes itself.
    if (auto* b = Backend()) b->Disabled(gameObject());
}
void Rigidbody::OnDestroy() {
    // Asks for the removal again, so that it does not depend on OnDisable having run.
    if (auto* b = Backend()) b->Disabled(gameObject());
}
void Rigidbody::Reflect(ClassBuilder<Rigidbody>& c) {
    // Writes go through SetKinematic, so a change made by name also clears the velocities and
    // reaches the back end.
    c.field(HM_NAME(Rigidbody, mass))
        .property(
            "kinematic", [](Rigidbody& r) { return r.isKinematic(); },
            [](Rigidbody& r, bool k) { r.SetKinematic(k); });
}
HM_REGISTER_CLASS(Rigidbody)

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object and climbs, so the nearest rigid body wins;
    // null when there is none up to the root.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody>()) return rb;
    return nullptr;
}
void Collider::OnEnable() {
    physics::BulletBackend::Get().Enabled(this);
}
void Collider::OnDisable() {
    if (auto* b = Backend()) b->Disabled(this);
}
void Collider::OnDestroy() {
    if (auto* b = Backend()) b->Disabled(this);
}

void BoxCollider::Reflect(ClassBuilder<BoxCollider>& c) {
    c.field(HM_NAME(BoxCollider, isTrigger));
}
HM_REGISTER_CLASS(BoxCollider)
void SphereCollider::Reflect(ClassBuilder<SphereCollider>& c) {
    c.field(HM_NAME(SphereCollider, isTrigger));
}
HM_REGISTER_CLASS(SphereCollider)
void CapsuleCollider::Reflect(ClassBuilder<CapsuleCollider>& c) {
    c.field(HM_NAME(CapsuleCollider, isTrigger));
}
HM_REGISTER_CLASS(CapsuleCollider)
void CylinderCollider::Reflect(ClassBuilder<CylinderCollider>& c) {
    c.field(HM_NAME(CylinderCollider, isTrigger));
}
HM_REGISTER_CLASS(CylinderCollider)
void BoxSetCollider::Reflect(ClassBuilder<BoxSetCollider>&) {}
HM_REGISTER_CLASS(BoxSetCollider)
void MeshCollider::Reflect(ClassBuilder<MeshCollider>&) {}
HM_REGISTER_CLASS(MeshCollider)
void TerrainCollider::Reflect(ClassBuilder<TerrainCollider>&) {}
HM_REGISTER_CLASS(TerrainCollider)

}  // namespace hm
