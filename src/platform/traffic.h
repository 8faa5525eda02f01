#pragma once
// The traffic and pedestrian package: AI cars on lanes, pedestrians on paths, and a simple car mover.
#include <vector>

#include "platform/object.h"
#include "platform/reflect.h"

namespace hm {

// A simple car model driven by four inputs each physics step.
class SimpleCarMover : public Component {
public:
    float maxSpeed = 15, maxSteerDegrees = 30;
    void Move(float acceleration, float footBrake, float handBrake, float steering);
    static void Reflect(ClassBuilder<SimpleCarMover>& c);
    float speed = 0;
};

// A traffic car (tag "Car") following lanes of the road graph.
class TrafficCar : public Component {
public:
    float cruiseSpeed = 10;  // m/s
    std::vector<Vec3> lane;  // closed loop of waypoints
    bool loop = true;
    float frontOffset = 2.3f;  // from the object's origin to its front bumper
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    static void Reflect(ClassBuilder<TrafficCar>& c);
    // The traffic cars now driving, in the order they started.
    static const std::vector<TrafficCar*>& Driving();
    size_t nextPoint = 0;
    float speed = 0;
    float stuckFor = 0;  // seconds of wanting to drive without a metre of headway from stuckCheckFrom
    Vec3 stuckCheckFrom{};

private:
    float TargetSpeed() const;
};

// The wheels of a car that is moved without wheel physics (traffic, a simple mover): every frame
// they turn by the distance their car has rolled, and the front ones steer by how fast it turns.
class WheelSpin : public Component {
public:
    std::vector<Ref<GameObject>> wheels;  // children of the car; axles along their x
    std::vector<bool> steered;            // one per wheel
    float radius = 0.33f;
    float wheelbase = 2.6f;
    void LateUpdate() override;
    static void Reflect(ClassBuilder<WheelSpin>& c);

private:
    bool seen_ = false;
    Vec3 lastPosition_{};
    float lastHeading_ = 0;
    float spinDegrees_ = 0, steerDegrees_ = 0;
};

// Swings a walker's legs and arms in step with the distance it covers, and stands it still when it
// stops.
class WalkCycle : public Component {
public:
    Ref<GameObject> leftLeg, rightLeg, leftArm, rightArm;
    float strideMetres = 1.4f;  // one full cycle of both legs
    void LateUpdate() override;
    static void Reflect(ClassBuilder<WalkCycle>& c);

private:
    bool seen_ = false;
    Vec3 lastPosition_{};
    float phase_ = 0;  // 0..1 through the stride
    float swing_ = 0;  // 0 standing .. 1 walking
};

// A pedestrian walking a path back and forth.
class Pedestrian : public Component {
public:
    std::vector<Vec3> path;
    float walkSpeed = 1.3f;
    void FixedUpdate() override;
    static void Reflect(ClassBuilder<Pedestrian>& c);
    size_t nextPoint = 0;
    bool backwards = false;
};

}  // namespace hm
