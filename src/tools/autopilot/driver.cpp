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

float AlongRouteTo(const std::vector<Vec3>& route, Vec3 p, Vec3 target, float near, float within,
                   Vec3* heading) {
    if (route.size() < 2) return -1;
    const Near n = Nearest(route, p);
    const Vec3 goal = Flat(target);
    float travelled = -n.along;
    for (size_t i = n.segment; i + 1 < route.size() && travelled <= within; ++i) {
        const Vec3 a = Flat(route[i]), b = Flat(route[i + 1]);
        const Vec3 ab = b - a;
        const float len = ab.Length();
        if (len > 1e-3f) {
            const float t = std::clamp(Dot(goal - a, ab) / (len * len), 0.0f, 1.0f);
            if (Distance(goal, a + ab * t) <= near && travelled + t * len >= -near) {
                if (heading) *heading = ab / len;
                return std::max(0.0f, travelled + t * len);
            }
        }
        travelled += len;
    }
    return -1;
}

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
    target = std::min(target, CarsLimit(s, offset, decel));
    target = std::min(target, StopLineLimit(s, decel));
    target = std::min(target, RightTurnLimit(s, decel));
    // The right indicator from 45 m before a right turn until the trailer is round it.
    signalRightFor_ = RightTurnAhead(s, 45) >= 0 ? kSignalAfterFrames : std::max(0, signalRightFor_ - 1);
    const float yaw = s.yawDegrees * kDegToRad;
    const Vec3 fwd{std::sin(yaw), 0, std::cos(yaw)};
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

// The speed that keeps the rig off every car on the path it is about to drive (the route's lane
// line, round its turns): it follows a car going its way, stops short of one standing in the way,
// and gives way to one that will cross the path in the next seconds, as a left turn gives way to
// the oncoming cars. A car that would cross only where the cab already is waits for the rig.
float Driver::CarsLimit(const Seen& s, float offset, float decel) const {
    constexpr float kStep = 1, kPathMetres = 50;
    constexpr float kRigHalfWidth = 1.3f;
    constexpr float kRoom = 0.8f;       // kept beside a car in the way
    constexpr float kTouchRoom = 0.3f;  // beside one waiting for the rig, which keeps still
    constexpr float kCarHalfWidth = 0.9f;
    const float yaw = s.yawDegrees * kDegToRad;
    const Vec3 fwd{std::sin(yaw), 0, std::cos(yaw)};
    // The path starts where the rig is, off its lane after a wide turn as much as on it, and
    // rejoins the lane line over the first metres as the steering brings it back.
    constexpr float kRejoinMetres = 15;
    const Vec3 off = Flat(s.position) - PointAhead(s.route, s.position, 0, offset);
    std::vector<Vec3> path;
    for (float along = 0; along <= kPathMetres; along += kStep)
        path.push_back(PointAhead(s.route, s.position, along, offset) +
                       off * std::max(0.0f, 1 - along / kRejoinMetres));
    float limit = kCruise;
    for (size_t i = 0; i < s.cars.size(); ++i) {
        const Vec3 facing = i < s.carsFacing.size() ? Flat(s.carsFacing[i]) : fwd;
        const Vec3 side = RightOf(facing);
        const Vec3 moving = i < s.carsMoving.size() ? Flat(s.carsMoving[i]) : Vec3{};
        const float theirSpeed = moving.Length();
        // A car standing with the rig in front of it is waiting for the rig: it is in the way only
        // where the rig would touch it.
        const Vec3 toRig = Flat(s.position - s.cars[i]);
        const bool waitsForRig = theirSpeed < 0.5f && Dot(toRig, facing) > 0 && Dot(toRig, facing) < 25 &&
                                 std::fabs(Dot(toRig, side)) < 4;
        const float clear = kRigHalfWidth + (waitsForRig ? kTouchRoom : kRoom);
        // Metres along the path to its first point within `clear` of the car's body at `c`, or -1.
        auto firstNear = [&](Vec3 c) {
            for (size_t k = 0; k < path.size(); ++k) {
                const Vec3 d = path[k] - Flat(c);
                const float dx = std::max(0.0f, std::fabs(Dot(d, side)) - kCarHalfWidth);
                const float dz = std::max(0.0f, std::fabs(Dot(d, facing)) - kCarHalfLength);
                if (dx * dx + dz * dz < clear * clear) return static_cast<float>(k) * kStep;
            }
            return -1.0f;
        };
        // Where it is decides first; a moving car not in the way yet may be within seconds.
        float first = firstNear(s.cars[i]);
        bool sameWay = false;
        if (first >= 0) {
            const size_t k = std::min(path.size() - 1, static_cast<size_t>(first / kStep) + 1);
            sameWay = Dot(facing, Flat(path[k] - path[k - 1]).Normalized()) > 0.7f;
        } else if (theirSpeed >= 0.5f) {
            // A car coming up behind a standing one goes no further than its bumper: it is joining
            // a queue, not crossing the path.
            float travel = 3 * theirSpeed;
            for (size_t j = 0; j < s.cars.size(); ++j) {
                const Vec3 theirs = j < s.carsMoving.size() ? s.carsMoving[j] : Vec3{};
                if (j == i || Flat(theirs).Length() >= 0.5f) continue;
                const Vec3 to = Flat(s.cars[j] - s.cars[i]);
                const float ahead = Dot(to, facing);
                if (ahead > 0 && ahead < travel + 2 * kCarHalfLength && std::fabs(Dot(to, side)) < 1.5f)
                    travel = std::max(0.0f, ahead - 2 * kCarHalfLength - 1);
            }
            for (float t : {1.0f, 2.0f, 3.0f}) {
                const float at = firstNear(s.cars[i] + facing * std::min(theirSpeed * t, travel));
                if (at >= 0 && (first < 0 || at < first)) first = at;
            }
        }
        if (first < 0) continue;
        const float gap = first - kFrontOverhang - kCarGap;
        if (sameWay) {
            const float theirs = std::max(0.0f, Dot(moving, facing));
            limit = std::min(limit, gap < 0 ? 0.0f : std::sqrt(theirs * theirs + 2 * decel * gap));
        } else if (first > kFrontOverhang + 1 || theirSpeed < 0.5f) {
            limit = std::min(limit, StoppingSpeed(gap, decel));
        } else if (theirSpeed > kCrossingAtCab) {
            limit = 0;  // cutting across just in front of the cab: no car waits for the rig at that speed
        }
    }
    return limit;
}

float RightTurnAhead(const Seen& s, float within) {
    float turnAt = 0;
    if (SharpestTurn(s.route, s.position, within, &turnAt) <= 25) return -1;
    float r, a;
    InTruckFrame(s, PointAhead(s.route, s.position, turnAt + 12, 0), r, a);
    return r < 4 ? -1 : turnAt;  // a left turn, or straight on
}

// Before a right turn the rig looks in its mirror: a car going its way beside it on the right, in
// the lane the turn cuts across (the trailer cuts the corner), goes first; the rig stops short of
// the turn for it, or where it is once in the turn.
float Driver::RightTurnLimit(const Seen& s, float decel) const {
    constexpr float kTurnWithin = 30, kTurnStart = 8;
    const float turnAt = RightTurnAhead(s, kTurnWithin);
    if (turnAt < 0) return kCruise;
    const float tail = s.withTrailer ? kRigBehind : kTractorBehind;
    const float yaw = s.yawDegrees * kDegToRad;
    const Vec3 fwd{std::sin(yaw), 0, std::cos(yaw)};
    for (size_t i = 0; i < s.cars.size(); ++i) {
        const Vec3 facing = i < s.carsFacing.size() ? Flat(s.carsFacing[i]) : fwd;
        if (Dot(facing, fwd) < 0.7f) continue;
        float right, ahead;
        InTruckFrame(s, s.cars[i], right, ahead);
        // Beside the rig's body, not waiting at its tail.
        if (right > 1.5f && right < 7.5f && ahead > -tail - 1 && ahead < kFrontOverhang + kCarHalfLength)
            return StoppingSpeed(std::max(0.0f, turnAt - kTurnStart), decel);
    }
    return kCruise;
}

// The speed that stops the rig at the stop line of a junction ahead on the route whose light is
// against it: on red, and on an amber it can still stop for; past the line it drives on.
float Driver::StopLineLimit(const Seen& s, float decel) const {
    float limit = kCruise;
    for (const LightsSeen& lights : s.lights) {
        Vec3 heading;
        const float along = AlongRouteTo(s.route, s.position, lights.centre, 3, 150, &heading);
        if (along < 0) continue;
        const Light shown =
            std::fabs(heading.z) >= std::fabs(heading.x) ? lights.northSouth : lights.eastWest;
        const float toLine = along - lights.stopRadius - kFrontOverhang - 0.5f;
        if (shown == Light::Go || toLine < -1.5f) continue;
        const float stopping = StoppingSpeed(toLine, decel);
        if (shown == Light::Amber && s.speed > stopping + 1) continue;
        limit = std::min(limit, stopping);
    }
    return limit;
}

}  // namespace hm::autopilot
