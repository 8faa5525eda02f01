#pragma once
// The vehicle-physics package: the tanker's car controller, the mobile control modes, the
// driving-controls canvas, the chase camera and truck trailers.
#include <vector>

#include "platform/object.h"
#include "platform/reflect.h"

namespace hm {

// How a truck of the rig stands on its wheels. The scene sets it from the tanker catalogue; the
// physics builds the vehicle's wheels, mass and coupling from it.
struct RigShape {
    float mass = 0;            // kg
    std::vector<float> axles;  // each axle's distance ahead of the middle (behind: negative), front first
    float track = 0;           // between the two wheels of an axle, metres
    float wheelRadius = 0;     // metres
    Vec3 coupling{};           // the tractor's fifth wheel or the trailer's kingpin, in its own frame
};

class CarController : public Component {
  public:
    // A tanker stands with its engine off until the player starts it.
    bool canControl = false;     // the enable flag: a disabled controller gives no drive
    bool engineRunning = false;  // a killed engine gives no drive
    float maxSpeedKmh = 90;
    RigShape rig;  // the tractor's wheels, mass and fifth wheel (a controller without axles drives nothing)
    void StartEngine();
    void KillEngine();
    float speedKmh() const;
    // The inputs the controller drives with this step (from the active mobile mode or the axes).
    float throttle = 0, steer = 0, brake = 0, handbrake = 0;

    // Mobile control mode for the whole run: 0 touch buttons, 1 gyroscope tilt, 2 steering wheel.
    static void SetMobileController(int mode);
    static int mobileController();
    // The scene's single car controller (nullptr when none).
    static CarController* FindInScene();
    static bool IsOn(const GameObject* obj);

    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(ClassBuilder<CarController>& c);
    long long vehicleId = -1;  // internal: the physics back end's vehicle
};

// The package's on-screen driving controls (pedals, arrows, wheel, brake); sits on the object of the
// driving-controls canvas and feeds the car controller in the touch, tilt and wheel modes.
class MobileControls : public Component {
  public:
    bool gasPressed = false, brakePressed = false, leftPressed = false, rightPressed = false;
    float wheelAngle = 0;  // steering wheel mode: -1..1
    static void Reflect(ClassBuilder<MobileControls>& c);
    // The controls shown now (the first shown when several are), or nullptr.
    static MobileControls* Current();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// Per-vehicle chase-camera settings, re-applied by the tanker every frame.
class VehicleCameraSettings : public Component {
  public:
    float distance = 9, height = 3;
    static void Reflect(ClassBuilder<VehicleCameraSettings>& c);
};

// The chase camera rig: third-person (mode 0) or first-person (mode 1). In third person the player's
// `view` picks the chase view behind the rig or the high view over it; `view` Cab keeps first person.
// The distance is measured back from the rig's tail (its trailer's, when one is hitched) and the
// height up from its roof; the camera looks past the rig's front so that the road ahead shows above
// it, pulls further back and up while a trailer is hitched and while reversing, and follows the
// rig's heading smoothly, never its position: the rig stands still in the picture. A building
// between the rig and the camera pulls the camera in towards the rig.
class ChaseCamera : public Component {
  public:
    enum View { Chase = 0, Cab = 1, High = 2 };
    static constexpr int kViewCount = 3;
    int cameraMode = 0;
    float TPSDistance = 9, TPSHeight = 3;
    int view = Chase;
    Ref<GameObject> target;  // followed vehicle; empty: the scene's car controller
    void OnEnable() override;
    void LateUpdate() override;
    static void Reflect(ClassBuilder<ChaseCamera>& c);
    static ChaseCamera* FindInScene();

  private:
    float appliedDistance_ = -1, appliedHeight_ = -1;  // the vehicle settings last taken over
    bool snapped_ = false;
    Vec3 lastRigPosition_{};
    float heading_ = 0;                          // smoothed, radians
    float pullBack_ = 0;                         // 0 .. 1: hitched or reversing
    float reversing_ = 0;                        // 0 .. 1
    float shownDistance_ = 0, shownHeight_ = 0;  // eased towards TPSDistance and TPSHeight
    float clearance_ = -1;                       // share of the line to the eye clear of walls; -1: not yet
};

// A wheel of the tractor or trailer it is under: every frame its object takes the pose of the
// physics wheel `wheelIndex` (steering, spin, suspension). Without a running vehicle (the garage,
// a parked trailer) it keeps the pose the scene gave it.
class VehicleWheel : public Component {
  public:
    int wheelIndex = 0;
    void LateUpdate() override;
    static void Reflect(ClassBuilder<VehicleWheel>& c);
};

// A trailer's lamps repeat the tractor's: each group here is shown while the tractor it is hitched to
// shows its group of the same name ("HazardLights", "LeftIndicator", ...).
class TrailerLamps : public Component {
  public:
    std::vector<Ref<GameObject>> groups;
    void LateUpdate() override;
    static void Reflect(ClassBuilder<TrailerLamps>& c);
};

// A truck trailer: coupled to the tractor's hitch while its object is shown.
class TruckTrailer : public Component {
  public:
    Ref<CarController> tractor;  // empty: the scene's car controller
    RigShape rig;                // the trailer's wheels, mass and kingpin (without axles it is not coupled)
    static TruckTrailer* FindInScene();
    // The trailers shown now, without searching the scene.
    static const std::vector<TruckTrailer*>& Shown();
    bool hitched() const;
    // Trailer heading minus tractor heading, degrees (0 when not hitched).
    float articulationDegrees() const;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Reflect(ClassBuilder<TruckTrailer>& c);
    long long trailerId = -1;  // internal
};

}  // namespace hm
