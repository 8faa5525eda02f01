#pragma once
// The traffic and pedestrian package: AI cars on lanes, pedestrians on paths, and a simple car mover.
#include <cstdint>
#include <vector>

#include "platform/object.h"
#include "platform/reflect.h"

namespace hm {

class AudioSource;

// What a traffic light shows a driver coming one way into its junction.
enum class SignalAspect { Green, Amber, Red };

// The traffic lights of one junction: the north-south and the east-west ways take turns, each green,
// then amber, then red for both while the junction clears. Cars coming in stop at the stop lines,
// `stopRadius` metres from the centre, unless the light is green for their way (or turned amber too
// late to stop); the player's rig may run them.
class TrafficSignal : public Component {
  public:
    float stopRadius = 14;
    float greenSeconds = 14, amberSeconds = 3, clearSeconds = 2;
    float offsetSeconds = 0;  // where in its cycle the junction starts, so neighbours differ
    // The lit lamps of each way's heads, shown only while that aspect is: [way][aspect], way 0
    // north-south, 1 east-west; aspects in SignalAspect order.
    std::vector<Ref<GameObject>> lamps[2][3];

    // The aspect shown to a car heading `heading` (flat, any length) into the junction.
    SignalAspect AspectFor(Vec3 heading) const;
    SignalAspect AspectOfWay(int way) const;
    float cycleSeconds() const { return 2 * (greenSeconds + amberSeconds + clearSeconds); }
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    static void Reflect(ClassBuilder<TrafficSignal>& c);
    // The signals of the junctions now in play.
    static const std::vector<TrafficSignal*>& Active();
    float clock = 0;     // seconds into the cycle
    int northSouth = 0;  // the aspect shown each way, as SignalAspect, for scripts
    int eastWest = 0;

  private:
    void ShowLamps();
    int shown_[2] = {-1, -1};
};

// A stretch of road that traffic keeps clear: a driveway's mouth or a junction. A car enters it only
// when there is room for it beyond, so that a queue never stands across it.
class KeepClear : public Component {
  public:
    float radius = 9;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(ClassBuilder<KeepClear>& c);
    static const std::vector<KeepClear*>& Active();
};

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
    Ref<AudioSource> horn;     // sounded at the player's rig when it stands in the car's way
    // Metres from the player within which the car is a rigid body; farther out it drives along its
    // lane by its transform, at the lane's height, and sees the other cars through their positions
    // only. 0: a rigid body wherever it is.
    float bodyRange = 0;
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
    bool waitingForRig = false;    // braking for the player's rig this step
    bool waitingAtSignal = false;  // held at a stop line this step
    int hornsSounded = 0;

  private:
    float TargetSpeed(bool byBody);
    float RigLimit(Vec3 origin, Vec3 forward, float reach) const;
    float BesideRigLimit(Vec3 position, Vec3 forward) const;
    float SignalLimit(Vec3 position, Vec3 forward) const;
    float KeepClearLimit(Vec3 position, Vec3 forward) const;
    void SoundHorn();
    void SetBody(bool on);
    bool hasBody_ = true;
    float hornQuietFor_ = 0;  // seconds before the horn may sound again
    float rigWaitFor_ = 0;    // seconds the rig has stood in the way
};

// Traffic asked for by density: a pool of cars kept on the lanes around the player, `density` cars
// a kilometre of lane within `radius` metres of it. A car that leaves the surroundings comes back
// on a free spot of a lane inside them, out of the camera's sight and clear of junctions; cars the lanes do
// not need wait hidden. The scene gives the pool its cars (CarsNeeded of them).
class TrafficPool : public Component {
  public:
    struct Lane {
        std::vector<Vec3> points;  // a closed loop, on the ground
        float density = 20;        // cars per kilometre
        float speed = 10;          // m/s
    };
    std::vector<Lane> lanes;
    std::vector<Ref<TrafficCar>> cars;
    float radius = 250;         // the player's surroundings
    float spawnDistance = 100;  // cars come back no nearer than this, out of sight
    float bodyRange = 120;      // the pool's cars are rigid bodies this near the player
    int driving = 0;            // cars on the lanes now
    // The most cars the lanes ask for around any of their points.
    static int CarsNeeded(const std::vector<Lane>& lanes, float radius);
    void FixedUpdate() override;
    static void Reflect(ClassBuilder<TrafficPool>& c);

  private:
    void Place(TrafficCar& car, size_t lane, Vec3 player, float nearest, bool unseen);
    long long nextCheckStep_ = 0;
    bool filled_ = false;
    std::uint32_t random_ = 0x9e3779b9u;
    std::vector<int> laneOf_;  // per car: its lane, or -1 while it waits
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
