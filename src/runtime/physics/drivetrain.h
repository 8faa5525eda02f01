// The truck's engine, automatic gearbox, brakes and steering as plain arithmetic: driver inputs and the
// current speed in, wheel forces and a steering angle out. Knows nothing of Bullet.
#pragma once

#include <vector>

namespace hm::physics {

struct TorquePoint {
    float rpm;
    float torque;  // N·m at full throttle
};

struct DrivetrainTuning {
    std::vector<TorquePoint> torqueCurve{{600, 1400}, {1100, 2100}, {1500, 2200}, {1900, 1900}, {2300, 1300}};
    std::vector<float> gears{7.0f, 4.6f, 3.2f, 2.3f, 1.65f, 1.2f};
    float reverseGear = 6.0f;
    float finalDrive = 4.0f;
    float efficiency = 0.85f;
    float wheelRadius = 0.55f;
    float idleRpm = 600, upshiftRpm = 2000, downshiftRpm = 1150, maxRpm = 2400;
    float shiftTime = 0.35f;  // seconds without drive while the gearbox changes gear
    float maxSpeedKmh = 90;   // the engine gives no drive above it
    float maxReverseKmh = 15;
    // The trailer's wheels brake on their own, softer figure: a loaded rig's full brake is a truck's,
    // about 5.5 m/s^2 (45 km/h to a stop in a little over 2 s). The tractor's valve senses its load:
    // alone, with no trailer pressing on its rear axles, it brakes at about 8 m/s^2, what its tyres
    // can grip, where the hitched figure would stop it at 13.5.
    float brakeForce = 18000;         // per tractor wheel at full pedal, trailer hitched
    float soloBrakeForce = 11000;     // per tractor wheel at full pedal, no trailer
    float trailerBrakeForce = 11000;  // per trailer wheel at full pedal
    float handBrakeForce = 30000;     // per rear wheel
    float rollingBrake = 600;         // per wheel while coasting (rolling resistance and engine braking)
    float parkBrake = 8000;           // per wheel when stopped with no input
    float maxSteerDegrees = 35;       // at a standstill
    float highSpeedSteerDegrees = 8;  // at maxSpeedKmh
    float steerRate = 1.6f;           // full lock per second
};

struct DriverInput {
    float throttle = 0;   // -1..1; negative brakes while rolling forward, reverses once stopped
    float steer = 0;      // -1..1, positive right
    float brake = 0;      // 0..1, foot brake
    float handbrake = 0;  // 0..1
};

struct DriveOutput {
    float engineForce = 0;        // total at the driven wheels, signed
    float brakeForce = 0;         // per tractor wheel, trailer hitched
    float soloBrakeForce = 0;     // per tractor wheel, no trailer
    float trailerBrakeForce = 0;  // per trailer wheel
    float handBrakeForce = 0;     // per rear wheel
    float steerRadians = 0;
    bool parked = false;  // stopped with no drive asked for: the park brake holds it
};

class Drivetrain {
  public:
    explicit Drivetrain(DrivetrainTuning tuning = {}) : tuning_(std::move(tuning)) {}

    // One fixed step. `running` false (engine killed or controller off) gives no drive; the truck
    // then coasts, brakes with the pedal and parks once stopped.
    DriveOutput Step(const DriverInput& in, float speedKmh, bool running, float dt);

    // 1-based forward gear, -1 reverse, 0 neutral.
    int gear() const { return gear_; }
    float rpm() const { return rpm_; }
    float TorqueAt(float rpm) const;
    const DrivetrainTuning& tuning() const { return tuning_; }
    void Reset();

  private:
    float RpmFor(float speedKmh, float ratio) const;
    void ChooseGear(float speedKmh, bool wantReverse, bool accelerating, float dt);

    DrivetrainTuning tuning_;
    int gear_ = 1;
    float rpm_ = 600;
    float shiftLeft_ = 0;
    float steer_ = 0;  // radians, eased towards the target
};

}  // namespace hm::physics
