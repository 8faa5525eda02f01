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
