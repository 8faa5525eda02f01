#pragma once
// Rigid bodies and colliders. The runtime steps physics every fixed step and reports trigger
// enter / stay / exit and collision begin to the components of both objects.
#include <memory>
#include <vector>

#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/render.h"

namespace hm {

class Rigidbody : public Component {
  public:
    float mass = 1;
    bool useGravity = true;
    bool freezeTilt = false;  // turns about the vertical only (traffic cars)
    bool isKinematic() const { return kinematic_; }
    // Kinematic holds the body where it stands (velocity gone); releasing lets it move again.
    // Cheap when the state does not change, so goal zones may set it every frame.
    void SetKinematic(bool k);
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 v);
    void AddForce(Vec3 force);
    static void Reflect(ClassBuilder<Rigidbody>& c);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Internal: the physics back end's handle.
    long long bodyId = -1;

  private:
    bool kinematic_ = false;
    Vec3 storedVelocity_{}, storedAngular_{};
};

class Collider : public Component {
  public:
    bool isTrigger = false;
    Vec3 center{};
    // The rigid body on this object or its nearest ancestor, if any.
    Rigidbody* attachedRigidbody() const;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    long long colliderId = -1;  // internal: the back end's handle
};

class BoxCollider : public Collider {
  public:
    Vec3 size{1, 1, 1};
    static void Reflect(ClassBuilder<BoxCollider>& c);
};
class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
    static void Reflect(ClassBuilder<SphereCollider>& c);
};
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f, height = 2;  // along y
    static void Reflect(ClassBuilder<CapsuleCollider>& c);
};
class CylinderCollider : public Collider {
  public:
    float radius = 0.5f, height = 1;  // along y
    static void Reflect(ClassBuilder<CylinderCollider>& c);
};
// Static geometry made of many boxes (roads, kerbs, buildings): local centre, size and yaw each.
class BoxSetCollider : public Collider {
  public:
    struct Box {
        Vec3 center, size;
        float yawDegrees = 0;
    };
    std::vector<Box> boxes;
    static void Reflect(ClassBuilder<BoxSetCollider>& c);
};
class MeshCollider : public Collider {
  public:
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // triangles
    static void Reflect(ClassBuilder<MeshCollider>& c);
};
class TerrainCollider : public Collider {
  public:
    std::shared_ptr<const HeightMap> heightMap;  // first sample at the object's position
    static void Reflect(ClassBuilder<TerrainCollider>& c);
};

struct Collision {
    Collider* collider = nullptr;  // the other object's collider
    GameObject* gameObject = nullptr;
    Vec3 point{};
    Vec3 relativeVelocity{};
};

struct RaycastHit {
    Vec3 point{}, normal{};
    float distance = 0;
    Collider* collider = nullptr;
};

class Physics {
  public:
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr,
                        bool hitTriggers = false);
};

}  // namespace hm
