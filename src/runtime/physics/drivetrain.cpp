/*
 * Turns the driver's pedals and steering into a steering angle, engine force and brake forces for
 * one step. Step first decides whether the throttle drives or brakes, then lets ChooseGear pick
 * the gear, and derives engine speed from road speed and torque from engine speed. Gear, steering
 * angle and the remaining shift pause carry over between steps until Reset.
 */
#include "runtime/physics/drivetrain.h"

#include <algorithm>
#include <cmath>

namespace hm::physics {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kStoppedKmh = 1.0f;
float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
}  // namespace

void Drivetrain::Reset() {
    gear_ = 1;
    rpm_ = tuning_.idleRpm;
    shiftLeft_ = 0;
    steer_ = 0;
}

// Interpolates between curve points, which must be in rising rpm order. Below the first point the
// torque stays flat, and from maxRpm on it is zero even if the curve goes further.
float Drivetrain::TorqueAt(float rpm) const {
    const auto& c = tuning_.torqueCurve;
    if (c.empty()) return 0;
    if (rpm <= c.front().rpm) return c.front().torque;
    if (rpm >= tuning_.maxRpm) return 0;
    for (std::size_t i = 1; i < c.size(); ++i) {
        if (rpm <= c[i].rpm) {
            const float t = (rpm - c[i - 1].rpm) / (c[i].rpm - c[i - 1].rpm);
            return c[i - 1].torque + t * (c[i].torque - c[i - 1].torque);
        }
    }
    return c.back().torque;
}

float Drivetrain::RpmFor(float speedKmh, float ratio) const {
    // Metres per second over the wheel's circumference. At 36 km/h a radius of 0.5 gives 3.18
    // turns per second, or 191 rpm; a ratio of 2 and final drive of 4 make that about 1528.
    const float wheelRps = std::abs(speedKmh) / 3.6f / (2.0f * 3.14159265f * tuning_.wheelRadius);
    return std::max(tuning_.idleRpm, wheelRps * 60.0f * ratio * tuning_.finalDrive);
}

void Drivetrain::ChooseGear(float speedKmh, bool wantReverse, bool accelerating, float dt) {
    // Clamped to exactly zero, which the tests for a finished shift compare with.
    if (shiftLeft_ > 0) shiftLeft_ = std::max(0.0f, shiftLeft_ - dt);
    if (wantReverse) {
        if (gear_ != -1) shiftLeft_ = 0;
        gear_ = -1;
        return;
    }
    if (gear_ <= 0) gear_ = 1;
    const int top = static_cast<int>(tuning_.gears.size());
    const float rpm = RpmFor(speedKmh, tuning_.gears[static_cast<std::size_t>(gear_ - 1)]);
    // At most one gear changes per call. An upshift starts a pause without engine force; a
    // downshift has none.
    if (accelerating && rpm > tuning_.upshiftRpm && gear_ < top && shiftLeft_ == 0) {
        ++gear_;
        shiftLeft_ = tuning_.shiftTime;
    } else if (rpm < tuning_.downshiftRpm && gear_ > 1) {
        --gear_;
    }
}

DriveOutput Drivetrain::Step(const DriverInput& in, float speedKmh, bool running, float dt) {
    DriveOutput out;
    const float throttle = Clamp(in.throttle, -1, 1);
    const float steer = Clamp(in.steer, -1, 1);

    // Steering: the lock narrows with speed, and the wheels turn at a limited rate.
    const float speedShare = Clamp(std::abs(speedKmh) / tuning_.maxSpeedKmh, 0, 1);
    // With 40 degrees at rest and 10 at top speed, half speed allows 25.
    const float lock =
        (tuning_.maxSteerDegrees + (tuning_.highSpeedSteerDegrees - tuning_.maxSteerDegrees) * speedShare) *
        kDegToRad;
    const float target = steer * lock;
    const float maxTurn = tuning_.steerRate * tuning_.maxSteerDegrees * kDegToRad * dt;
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
    // With no drive, reverse stays engaged until the vehicle rolls forward faster than the stopped
    // threshold.
    const bool wantReverse = drive < 0 || (drive == 0 && gear_ == -1 && !rollingForward);
    ChooseGear(speedKmh, wantReverse, drive > 0, dt);

    const float ratio =
        gear_ == -1 ? tuning_.reverseGear : tuning_.gears[static_cast<std::size_t>(gear_ - 1)];
    rpm_ = RpmFor(speedKmh, ratio);
    const bool overSpeed = gear_ == -1 ? speedKmh < -tuning_.maxReverseKmh : speedKmh > tuning_.maxSpeedKmh;
    if (running && drive != 0 && pedalBrake == 0 && shiftLeft_ == 0 && !overSpeed) {
        const float wheelTorque = TorqueAt(rpm_) * ratio * tuning_.finalDrive * tuning_.efficiency;
        // The sign of drive makes the force point backwards in reverse.
        out.engineForce = drive * wheelTorque / tuning_.wheelRadius;
    }

    out.brakeForce = pedalBrake * tuning_.brakeForce;
    out.soloBrakeForce = pedalBrake * tuning_.soloBrakeForce;
    out.trailerBrakeForce = pedalBrake * tuning_.trailerBrakeForce;
    out.handBrakeForce = Clamp(in.handbrake, 0, 1) * tuning_.handBrakeForce;
    // Coasting still gets a light brake, and a stopped vehicle is held by the parking one. With
    // the engine off it parks even if the throttle is pressed. The handbrake force is left alone.
    if (out.engineForce == 0 && pedalBrake == 0) {
        const bool stopped = std::abs(speedKmh) < kStoppedKmh;
        out.parked = stopped && (drive == 0 || !running);
        out.brakeForce = out.soloBrakeForce = out.trailerBrakeForce =
            out.parked ? tuning_.parkBrake : tuning_.rollingBrake;
    }
    return out;
}

}  // namespace hm::physics
