#include "tools/autopilot/driver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hm::autopilot {
namespace {

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}
Vec3 RightOf(Vec3 d) {
    return {d.z, 0, -d.x};
}

struct Near {
    size_t segment = 0;
    float along = 0;  // metres into the segment
};

// The segment nearest `p`; of two about as near, the later one. The route's first segment is the
// minimap's line from the truck to the road's first node, which may lie behind: it counts only
// when the truck is well away from the road.
Near Nearest(const std::vector<Vec3>& route, Vec3 p) {
    Near best;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](size_t i) {
        const Vec3 a = Flat(route[i - 1]), b = Flat(route[i]);
        const Vec3 ab = b - a;
        const float len = ab.Length();
        const float t = len > 1e-3f ? std::clamp(Dot(Flat(p) - a, ab) / (len * len), 0.0f, 1.0f) : 0.0f;
        const float d = Distance(Flat(p), a + ab * t);
        if (d <= bestDistance + 0.5f) {
            bestDistance = std::min(d, bestDistance);
            best = {i - 1, t * len};
        }
    };
    for (size_t i = 2; i < route.size(); ++i) consider(i);
    constexpr float kOnTheRoad = 15;
    if (bestDistance > kOnTheRoad && route.size() >= 2) {
        bestDistance = std::numeric_limits<float>::max();
        for (size_t i = 1; i < route.size(); ++i) consider(i);
    }
    return best;
}

float Clamp1(float v) {
    return std::clamp(v, -1.0f, 1.0f);
}

// How far `p` lies to the right of, and ahead of, a truck at `s`.
void InTruckFrame(const Seen& s, Vec3 p, float& right, float& ahead) {
    const float yaw = s.yawDegrees * kDegToRad;
    const Vec3 fwd{std::sin(yaw), 0, std::cos(yaw)};
    const Vec3 d = Flat(p - s.position);
    right = Dot(d, RightOf(fwd));
    ahead = Dot(d, fwd);
}

// The speed from which a brake of `decel` stops within `metres`.
float StoppingSpeed(float metres, float decel) {
    return std::sqrt(2 * decel * std::max(0.0f, metres));
}

}  // namespace

Vec3 PointAhead(const std::vector<Vec3>& route, Vec3 p, float ahead, float offset) {
    if (route.size() < 2) return route.empty() ? p : route.back();
    Near n = Nearest(route, p);
    float left = ahead + n.along;
    for (size_t i = n.segment; i + 1 < route.size(); ++i) {
        const Vec3 a = Flat(route[i]), b = Flat(route[i + 1]);
        const float len = Distance(a, b);
        if (left <= len || i + 2 == route.size()) {
            const Vec3 dir = len > 1e-3f ? (b - a) / len : Vec3{};
            return a + dir * std::min(left, len) + RightOf(dir) * offset;
        }
        left -= len;
    }
    return Flat(route.back());
}

float SharpestTurn(const std::vector<Vec3>& route, Vec3 p, float within, float* distance) {
    const Near n = Nearest(route, p);
    float sharpest = 0, travelled = -n.along;
    if (distance) *distance = within;
    for (size_t i = n.segment + 1; i + 1 < route.size(); ++i) {
        travelled += Distance(Flat(route[i - 1]), Flat(route[i]));
        if (travelled > within) break;
        const Vec3 in = Flat(route[i] - route[i - 1]).Normalized(),
                   out = Flat(route[i + 1] - route[i]).Normalized();
        if (in.SqrLength() == 0 || out.SqrLength() == 0) continue;
        const float turn = std::acos(std::clamp(Dot(in, out), -1.0f, 1.0f)) * kRadToDeg;
        if (turn > sharpest) {
            sharpest = turn;
            if (distance) *distance = std::max(0.0f, travelled);
        }
    }
    return sharpest;
}

Axes Driver::Drive(const Seen& s) {
    if (s.route.empty()) {
        target_ = 0;
        return {0, s.speed > 0.3f ? -0.5f : 0.0f};
    }
    const Vec3 destination = s.route.back();
    float destRight, destAhead;
    InTruckFrame(s, destination, destRight, destAhead);
    const float toGo = Distance(Flat(destination), Flat(s.position));

    // A zone close behind the truck is backed into, as the first level asks.
    reversing_ = destAhead < 0 && std::fabs(destRight) < -destAhead * 0.5f && toGo < 40;
    if (reversing_) {
        target_ = -2.5f;
        const float steer = Clamp1(1.5f * destRight / std::max(toGo, 6.0f));
        const float pedal = s.speed > 0.3f ? -0.6f : Clamp1(-0.35f - 0.3f * (s.speed - target_));
        return {steer, pedal};
    }

    // Steering: follow a point ahead on the route, in the right-hand lane until the last stretch.
    const float offset = kLaneOffset * std::clamp((toGo - 15) / 30, 0.0f, 1.0f);
    const float lookahead = std::clamp(7 + 0.7f * std::fabs(s.speed), 8.0f, 20.0f);
    const Vec3 aim = PointAhead(s.route, s.position, lookahead, offset);
    float aimRight, aimAhead;
    InTruckFrame(s, aim, aimRight, aimAhead);
    const float l2 = std::max(aimRight * aimRight + aimAhead * aimAhead, 1.0f);
    constexpr float kWheelbase = 3.95f;
    const float wheelAngle = std::atan(kWheelbase * 2 * aimRight / l2) * kRadToDeg;
    // The wheels turn less the faster the truck goes: 35 degrees standing, 8 at 90 km/h.
    const float lock = std::max(8.0f, 35 - 27 * std::fabs(s.speed) * 3.6f / 90);
    float steer = Clamp1(wheelAngle / lock);
    if (aimAhead < 0) steer = aimRight >= 0 ? 1.0f : -1.0f;  // the route turns round behind

    // Speed: the cruise, less for the turn ahead, the stop at the destination, and whatever stands
    // in the lane.
    float target = kCruise;
    float turnAt = 0;
    const float turn = SharpestTurn(s.route, s.position, 45, &turnAt);
    if (turn > 25) {
        const float corner = s.withTrailer ? kCornerSpeed - 1 : kCornerSpeed;
        target = std::min(target, corner + std::max(0.0f, turnAt - 6) * 0.25f);
    }
    target = std::min(target, 2.5f + std::sqrt(2 * 1.2f * std::max(0.0f, toGo - 4)));
    if (std::fabs(steer) > 0.8f) target = std::min(target, 4.0f);
    // Stops are planned on the brake the rig has: a loaded one needs about twice the tractor's room.
    const float decel = (s.withTrailer ? kLoadedBrake : kTractorBrake) * kPlannedShare;
    // Cars ahead in the lane: come up no faster than stops short of each, a moving one's own brake
    // taken as no harder than the rig's.
    const float yaw = s.yawDegrees * kDegToRad;
    const Vec3 fwd{std::sin(yaw), 0, std::cos(yaw)};
    for (size_t i = 0; i < s.cars.size(); ++i) {
        float r, a;
        InTruckFrame(s, s.cars[i], r, a);
        if (a < 0 || a > 45) continue;
        const float bend = steer * a * a * 0.01f;  // the lane bends with the steering
        if (std::fabs(r - bend) > 2.8f) continue;
        const float theirs = i < s.carsMoving.size() ? std::max(0.0f, Dot(Flat(s.carsMoving[i]), fwd)) : 0.0f;
        const float gap = a - kFrontOverhang - kCarHalfLength - kCarGap;
        target = std::min(target, gap < 0 ? 0.0f : std::sqrt(theirs * theirs + 2 * decel * gap));
    }
    // People do not stop for trucks: wait short of the crossing while anyone could reach the rig's
    // path before the whole rig is past; once on the crossing, get across.
    for (size_t i = 0; i < s.people.size(); ++i) {
        float r, a;
        InTruckFrame(s, s.people[i], r, a);
        if (a < -kRigBehind || a > 45) continue;
        const Vec3 v = i < s.peopleMoving.size() ? s.peopleMoving[i] : Vec3{};
        const float vr = Dot(Flat(v), RightOf(fwd));
        const float gap = std::fabs(r) - 2.0f;
        const bool towards = r * vr < 0;
        const float clearTime = (a + kRigBehind + 2) / kCrossingSpeed;
        const bool mayReach = gap < 0.6f || (towards && gap < 1.6f * clearTime + 1);
        if (!mayReach) continue;
        const float stopRoom = a - kFrontOverhang - 4;
        if (stopRoom > 0.5f)
            target = std::min(target, std::min(stopRoom * 0.4f, StoppingSpeed(stopRoom, decel)));
        else if (a > kFrontOverhang - 1)
            target = 0;  // short of the person's line: wait there
        else
            target = std::max(std::min(target, kCrossingSpeed + 1), kCrossingSpeed);  // alongside: get across
    }
    target_ = target;

    float pedal;
    if (target < 0.2f)
        pedal = s.speed > 0.2f ? -1.0f : 0.0f;
    else
        pedal = Clamp1(0.3f * (target - s.speed) + 0.2f);
    if (s.speed > target + 0.5f) pedal = Clamp1(0.6f * (target - s.speed));
    return {steer, pedal};
}

}  // namespace hm::autopilot
