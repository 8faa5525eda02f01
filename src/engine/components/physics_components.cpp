// Rigid body and collider components. Without a physics back end they only keep their state;
// the Bullet bridge reads and drives them.
#include "platform/physics.h"
#include "platform/reflect.h"

namespace hm {

// Setting the value it already has returns early and leaves the stored velocities alone. Turning
// kinematic on clears both, so a body released later starts from rest unless a velocity was set in
// between.
void Rigidbody::SetKinematic(bool k) {
    if (k == kinematic_) return;
    kinematic_ = k;
    if (k) {
        storedVelocity_ = {};
        storedAngular_ = {};
    }
}
Vec3 Rigidbody::velocity() const { return storedVelocity_; }
void Rigidbody::SetVelocity(Vec3 v) { storedVelocity_ = v; }
Vec3 Rigidbody::angularVelocity() const { return storedAngular_; }
void Rigidbody::SetAngularVelocity(Vec3 v) { storedAngular_ = v; }
void Rigidbody::AddForce(Vec3) {}
void Rigidbody::OnEnable() {}
void Rigidbody::OnDisable() {}
void Rigidbody::OnDestroy() {}
void Rigidbody::Reflect(ClassBuilder<Rigidbody>& c) {
    // Mass is bound straight to the member, while kinematic goes through its setter so that a
    // write by reflection clears the velocities too.
    c.field("mass", &Rigidbody::mass)
        .property("kinematic", [](Rigidbody& r) { return r.isKinematic(); },
                  [](Rigidbody& r, bool k) { r.SetKinematic(k); });
}
HM_REGISTER_CLASS(Rigidbody)

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object and climbs, so the nearest body wins: with
    // bodies on both a parent and a grandparent, the parent's is returned.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody>()) return rb;
    // No body up to the root gives null, which callers must expect.
    return nullptr;
}
void Collider::OnEnable() {}
void Collider::OnDisable() {}
void Collider::OnDestroy() {}

void BoxCollider::Reflect(ClassBuilder<BoxCollider>& c) { c.field("isTrigger", &BoxCollider::isTrigger); }
HM_REGISTER_CLASS(BoxCollider)
void SphereCollider::Reflect(ClassBuilder<SphereCollider>& c) { c.field("isTrigger", &SphereCollider::isTrigger); }
HM_REGISTER_CLASS(SphereCollider)
void CapsuleCollider::Reflect(ClassBuilder<CapsuleCollider>& c) { c.field("isTrigger", &CapsuleCollider::isTrigger); }
HM_REGISTER_CLASS(CapsuleCollider)
void CylinderCollider::Reflect(ClassBuilder<CylinderCollider>& c) {
    c.field("isTrigger", &CylinderCollider::isTrigger);
}
HM_REGISTER_CLASS(CylinderCollider)
void BoxSetCollider::Reflect(ClassBuilder<BoxSetCollider>&) {}
// Unlike the box, sphere, capsule and cylinder above, the box set, mesh and terrain colliders
// reflect no trigger flag.
HM_REGISTER_CLASS(BoxSetCollider)
void MeshCollider::Reflect(ClassBuilder<MeshCollider>&) {}
HM_REGISTER_CLASS(MeshCollider)
void TerrainCollider::Reflect(ClassBuilder<TerrainCollider>&) {}
HM_REGISTER_CLASS(TerrainCollider)

}  // namespace hm
