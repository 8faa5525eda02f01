/*
 * Turns the driver's pedals and wheel into engine force, brake forces and a steering angle for one
 * physics step. Step decides whether the pedal drives or brakes, lets ChooseGear settle the gear,
 * then gets rpm from road speed and force from the torque curve. Gear, rpm, shift pause and
 * steering angle carry over between steps, so an instance serves a single vehicle. Gear -1 is
 * reverse; forward gear n uses spec_.gears[n - 1], so that list needs at least one entry.
 */
#include "engine/physics/drivetrain.h"

#include <algorithm>
#include <cmath>

namespace hm::physics {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kStoppedKmh = 1.0f;
float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
}  // namespace

void Drivetrain::Reset() {
    gear_ = 1;
    rpm_ = spec_.idleRpm;
    shiftLeft_ = 0;
    steer_ = 0;
}

float Drivetrain::TorqueAt(float rpm) const {
    const auto& c = spec_.torqueCurve;
    if (c.empty()) return 0;
    if (rpm <= c.front().rpm) return c.front().torque;
    if (rpm >= spec_.maxRpm) return 0;
    for (std::size_t i = 1; i < c.size(); ++i) {
        if (rpm <= c[i].rpm) {
            // The divisor is above zero even with duplicate points, because rpm has already been
            // found greater than the previous point's.
            const float t = (rpm - c[i - 1].rpm) / (c[i].rpm - c[i - 1].rpm);
            return c[i - 1].torque + t * (c[i].torque - c[i - 1].torque);
        }
    }
    return c.back().torque;
}

float Drivetrain::RpmFor(float speedKmh, float ratio) const {
    const float wheelRps = std::abs(speedKmh) / 3.6f / (2.0f * 3.14159265f * spec_.wheelRadius);
    // Holds idle when the wheels turn too slowly. With a 0.5 m wheel, 36 km/h is 10 m/s, about
    // 3.18 turns a second or 191 rpm before the gear ratios.
    return std::max(spec_.idleRpm, wheelRps * 60.0f * ratio * spec_.finalDrive);
}

void Drivetrain::ChooseGear(float speedKmh, bool wantReverse, bool accelerating, float dt) {
    if (shiftLeft_ > 0) shiftLeft_ = std::max(0.0f, shiftLeft_ - dt);
    if (wantReverse) {
        // Entering reverse drops a pending shift pause, which would otherwise hold back the engine
        // in Step.
        if (gear_ != -1) shiftLeft_ = 0;
        gear_ = -1;
        return;
    }
    if (gear_ <= 0) gear_ = 1;
    const int top = static_cast<int>(spec_.gears.size());
    const float rpm = RpmFor(speedKmh, spec_.gears[static_cast<std::size_t>(gear_ - 1)]);
    // The exact comparison with 0 works because the countdown is clamped there. The pause also
    // stops a second upshift before the first is done.
    if (accelerating && rpm > spec_.upshiftRpm && gear_ < top && shiftLeft_ == 0) {
        ++gear_;
        shiftLeft_ = spec_.shiftTime;
    } else if (rpm < spec_.downshiftRpm && gear_ > 1) {
        --gear_;
    }
}

DriveOutput Drivetrain::Step(const DriverInput& in, float speedKmh, bool running, float dt) {
    DriveOutput out;
    const float throttle = Clamp(in.throttle, -1, 1);
    const float steer = Clamp(in.steer, -1, 1);

    // Steering: the lock narrows with speed, and the wheels turn at a limited rate.
    const float speedShare = Clamp(std::abs(speedKmh) / spec_.maxSpeedKmh, 0, 1);
    const float lock = (spec_.maxSteerDegrees + (spec_.highSpeedSteerDegrees - spec_.maxSteerDegrees) * speedShare) *
                       kDegToRad;
    const float target = steer * lock;
    // steerRate counts full locks per second: at 2, with 30 degrees of lock and dt 0.02, the
    // wheels turn at most 1.2 degrees a step.
    const float maxTurn = spec_.steerRate * spec_.maxSteerDegrees * kDegToRad * dt;
    steer_ += Clamp(target - steer_, -maxTurn, maxTurn);
    out.steerRadians = steer_;

    // The pedal pressed against the direction of travel brakes; once stopped it drives that way.
    const bool rollingForward = speedKmh > kStoppedKmh;
    const bool rollingBack = speedKmh < -kStoppedKmh;
    float drive = 0;
    float pedalBrake = Clamp(in.brake, 0, 1);
    if (throttle > 0 && rollingBack) {
        pedalBrake = std::max(pedalBrake, throttle);
    } else if (throttle < 0 && rollingForward) {
        pedalBrake = std::max(pedalBrake, -throttle);
    } else {
        drive = throttle;
    }
    // With no drive asked, reverse is kept until the truck rolls forward faster than 1 km/h.
    const bool wantReverse = drive < 0 || (drive == 0 && gear_ == -1 && !rollingForward);
    ChooseGear(speedKmh, wantReverse, drive > 0, dt);

    const float ratio = gear_ == -1 ? spec_.reverseGear : spec_.gears[static_cast<std::size_t>(gear_ - 1)];
    rpm_ = RpmFor(speedKmh, ratio);
    const bool overSpeed = gear_ == -1 ? speedKmh < -spec_.maxReverseKmh : speedKmh > spec_.maxSpeedKmh;
    if (running && drive != 0 && pedalBrake == 0 && shiftLeft_ == 0 && !overSpeed) {
        const float wheelTorque = TorqueAt(rpm_) * ratio * spec_.finalDrive * spec_.efficiency;
        out.engineForce = drive * wheelTorque / spec_.wheelRadius;
    }

    out.brakeForce = pedalBrake * spec_.brakeForce;
    out.handBrakeForce = Clamp(in.handbrake, 0, 1) * spec_.handBrakeForce;
    if (out.engineForce == 0 && pedalBrake == 0) {
        const bool stopped = std::abs(speedKmh) < kStoppedKmh;
        // A shift pause or overspeed also gets here, but with drive asked and the engine running
        // it gets the rolling brake, not the parking one.
        out.parked = stopped && (drive == 0 || !running);
        out.brakeForce = out.parked ? spec_.parkBrake : spec_.rollingBrake;
    }
    return out;
}

}  // namespace hm::physics
