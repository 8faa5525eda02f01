// The traffic and pedestrian package: cars that follow their lane on the road, slow and stop for
// what is ahead and give way at shared points; pedestrians walking their paths; the simple car mover.
#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/time.h"
#include "platform/traffic.h"
#include "platform/vehicle.h"
#include "runtime/packages/traffic_grid.h"

namespace hm {
namespace {

constexpr float kReach = 3.0f;    // a waypoint counts as reached this close
constexpr float kStopGap = 4.0f;  // metres kept to whatever is ahead
constexpr float kAccel = 3.0f, kBrake = 8.0f;
constexpr float kGiveWayRadius = 10.0f;  // another car this near our next point, and nearer, goes first
constexpr float kStuckSeconds = 20.0f;
constexpr float kLookAheadMetres = 6.0f;
constexpr float kOutOfSightMetres = 80.0f;
constexpr float kRideHeight = 0.7f;    // a car's origin above its lane, resting on its wheels
constexpr float kBodyHysteresis = 10;  // metres past its body range before a car gives its body up
constexpr float kCarHalfLength = 2.2f;
constexpr float kCorridorHalfWidth = 2.0f;  // cars this far beside the look-ahead line are in the way
// The player's rig is wider and swings wide through turns: kept clear by more.
constexpr float kRigCorridorHalfWidth = 3.2f;
// The rig, 2.5 m wide, is on a car's lane when its middle line comes this near the lane's line:
// their sides 0.45 m apart. A rig in the lane beside, 3.25 m over, is not, though it wanders.
constexpr float kRigOnLaneHalfWidth = 2.6f;
constexpr float kRigHalfLength = 3.5f;      // tractor and trailer alike, from their centres
constexpr float kTrailerHalfLength = 5.5f;  // a trailer's ends, from its centre
constexpr float kBesideHalfWidth = 7.5f;    // beside the rig: its lane and the lanes either side
constexpr float kRigGap = 7.0f;             // kept to the rig: it needs room to swing round a turn
constexpr float kHornAfterSeconds = 0.6f;   // a car blocked this long by the rig sounds its horn
constexpr float kHornQuietSeconds = 4.0f;   // and not again before this, whatever happens
constexpr float kStopLineMargin = 1.0f;     // a car this far inside its stop line has passed it

Vec3 Flat(Vec3 v) {
    return Vec3{v.x, 0, v.z};
}
float HeadingOf(Vec3 v) {
    return std::atan2(v.x, v.z);
}
float WrapRadians(float a) {
    while (a > 3.14159265f) a -= 6.2831853f;
    while (a < -3.14159265f) a += 6.2831853f;
    return a;
}
// The speed from which a comfortable brake stops the car within `metres`.
float StoppingSpeed(float metres) {
    return std::sqrt(2.0f * kAccel * std::max(0.0f, metres - 0.3f));
}

bool IsGround(const Collider* c) {
    return dynamic_cast<const BoxSetCollider*>(c) || dynamic_cast<const MeshCollider*>(c) ||
           dynamic_cast<const TerrainCollider*>(c);
}

// The tanker the player drives, kept between questions: searching the scene for it costs as much as
// a car's whole step.
const CarController* Player() {
    static Ref<CarController> player;
    if (!player || !player->gameObject().activeInHierarchy()) player = CarController::FindInScene();
    return player.get();
}

bool OutOfSight(Vec3 p) {
    const CarController* player = Player();
    return !player || Distance(player->transform().position(), p) > kOutOfSightMetres;
}

// Moves an object along its heading: through its rigid body when it has one, else by its transform.
void Drive(Component& self, float speed, float yawRate) {
    Transform& t = self.transform();
    const float dt = Time::fixedDeltaTime();
    if (auto* rb = self.GetComponent<Rigidbody>(); rb && !rb->isKinematic()) {
        const Vec3 forward = Flat(t.forward()).Normalized();
        rb->SetVelocity(forward * speed + Vec3{0, rb->velocity().y, 0});
        rb->SetAngularVelocity(Vec3{0, yawRate, 0});
        return;
    }
    t.Rotate(Vec3{0, 1, 0}, yawRate * dt * kRadToDeg);
    t.SetPosition(t.position() + Flat(t.forward()).Normalized() * (speed * dt));
}

}  // namespace

void SimpleCarMover::Move(float acceleration, float footBrake, float handBrake, float steering) {
    const float dt = Time::fixedDeltaTime();
    const float accel = std::clamp(acceleration, 0.0f, 1.0f);
    const float brake = -std::clamp(footBrake, -1.0f, 0.0f);  // a negative pedal brakes, then reverses
    const float hand = std::clamp(handBrake, 0.0f, 1.0f);
    speed += accel * kAccel * dt;
    if (brake > 0) speed -= brake * (speed > 0.1f ? kBrake : kAccel) * dt;
    if (hand > 0) speed -= std::copysign(std::min(std::abs(speed), hand * kBrake * dt), speed);
    if (accel == 0 && brake == 0) speed *= 1.0f - 0.2f * dt;
    speed = std::clamp(speed, -maxSpeed / 3, maxSpeed);
    // A bicycle model with a 2.5 m wheelbase.
    const float steer = std::clamp(steering, -1.0f, 1.0f) * maxSteerDegrees * kDegToRad;
    Drive(*this, speed, speed / 2.5f * std::tan(steer));
}
void SimpleCarMover::Reflect(ClassBuilder<SimpleCarMover>& c) {
    c.field(HM_NAME(SimpleCarMover, speed));
}
HM_REGISTER_CLASS(SimpleCarMover)

namespace {
std::vector<TrafficCar*>& DrivingCars() {
    static std::vector<TrafficCar*> cars;
    return cars;
}
}  // namespace

namespace traffic {

NeighbourGrid& Neighbours() {
    static NeighbourGrid grid;
    return grid;
}

void NeighbourGrid::Refresh() {
    const long long step = Time::fixedStepCount();
    if (builtAt_ == step) return;
    builtAt_ = step;
    for (std::size_t b : used_) buckets_[b].clear();
    used_.clear();
    for (TrafficCar* car : TrafficCar::Driving()) {
        const Vec3 p = car->transform().position();
        const std::size_t b = Bucket(CellOf(p.x), CellOf(p.z));
        if (buckets_[b].empty()) used_.push_back(b);
        buckets_[b].push_back(car);
    }
}

}  // namespace traffic

const std::vector<TrafficCar*>& TrafficCar::Driving() {
    return DrivingCars();
}
void TrafficCar::OnEnable() {
    DrivingCars().push_back(this);
    traffic::Neighbours().Invalidate();
}
void TrafficCar::OnDisable() {
    auto& cars = DrivingCars();
    cars.erase(std::remove(cars.begin(), cars.end(), this), cars.end());
    traffic::Neighbours().Invalidate();
}

void TrafficCar::Awake() {
    if (auto* rb = GetComponent<Rigidbody>()) rb->freezeTilt = true;
}

// The speed that stops the car short of the player's rig, tractor and trailers, when any of it
// stands on the car's way ahead: along its lane, round the turn it is taking, not merely straight
// ahead, so that a car turning beside the rig does not take it for an obstacle, and a car whose
// lane leads into the rig across a junction sees it in time.
float TrafficCar::RigLimit(Vec3 origin, Vec3 forward, float reach) const {
    const CarController* player = Player();
    if (!player) return 1e9f;
    const Transform& tractor = player->transform();
    if (Flat(tractor.position() - origin).SqrLength() > (reach + 40) * (reach + 40)) return 1e9f;
    // The car's way: from its bumper's place on its lane line (where it steers back to) to its next
    // waypoint, then along the lane.
    constexpr int kMostLegs = 6;
    Vec3 way[kMostLegs + 1];
    int legs = 0;
    way[0] = Flat(origin);
    const Vec3 next = Flat(lane[nextPoint % lane.size()]);
    if (nextPoint > 0 || loop) {
        const Vec3 previous = Flat(lane[(nextPoint + lane.size() - 1) % lane.size()]);
        const Vec3 segment = next - previous;
        if (segment.SqrLength() > 1e-4f)
            way[0] = previous +
                     segment * std::clamp(Dot(way[0] - previous, segment) / segment.SqrLength(), 0.0f, 1.0f);
    }
    float length = 0;
    for (size_t k = 0; legs < kMostLegs && length < reach + kRigHalfLength; ++k) {
        size_t index = nextPoint + k;
        if (index >= lane.size()) {
            if (!loop) break;
            index %= lane.size();
        }
        const Vec3 point = Flat(lane[index]);
        const float leg = Distance(point, way[legs]);
        if (leg < 0.5f) continue;
        way[++legs] = point;
        length += leg;
    }
    if (legs == 0) way[++legs] = way[0] + forward * (reach + kRigHalfLength);
    float limit = 1e9f;
    auto check = [&](const Transform& t) {
        const Vec3 centre = t.position(), along = Flat(t.forward()).Normalized() * kRigHalfLength;
        for (Vec3 p : {centre + along, centre, centre - along}) {
            p = Flat(p);
            if (Dot(p - way[0], forward) < 0.5f) continue;  // beside the car, or behind it
            float before = 0;
            for (int leg = 0; leg < legs && before <= reach + kRigHalfLength; ++leg) {
                const Vec3 a = way[leg], ab = way[leg + 1] - a;
                const float legLength = ab.Length();
                const float t = std::clamp(Dot(p - a, ab) / (legLength * legLength), 0.0f, 1.0f);
                if (Distance(p, a + ab * t) < kRigOnLaneHalfWidth) {
                    const float ahead = before + t * legLength;
                    if (ahead <= reach + kRigHalfLength)
                        limit = std::min(limit, StoppingSpeed(std::max(0.0f, ahead - 1.5f) - kRigGap));
                    break;
                }
                before += legLength;
            }
        }
    };
    check(tractor);
    for (const TruckTrailer* trailer : TruckTrailer::Shown())
        if (trailer) check(trailer->transform());
    return limit;
}

namespace {

// Calls f(point, heading) for the ends and middle of the tractor and of each trailer shown, flat.
template <class F>
void ForEachRigPoint(const CarController& player, F&& f) {
    auto part = [&](const Transform& t, float halfLength) {
        const Vec3 along = Flat(t.forward()).Normalized();
        for (float end : {1.0f, 0.0f, -1.0f}) f(Flat(t.position()) + along * (end * halfLength), along);
    };
    part(player.transform(), kRigHalfLength);
    for (const TruckTrailer* trailer : TruckTrailer::Shown())
        if (trailer) part(trailer->transform(), kTrailerHalfLength);
}

// Whether a junction's box lies ahead on the car's way within `within` metres, or the car is in one.
bool JunctionAhead(Vec3 position, Vec3 forward, float within) {
    const Vec3 right{forward.z, 0, -forward.x};
    for (const KeepClear* box : KeepClear::Active()) {
        const Vec3 to = Flat(box->transform().position() - position);
        const float ahead = Dot(to, forward);
        if (ahead > -box->radius && ahead < within + box->radius && std::abs(Dot(to, right)) < box->radius)
            return true;
    }
    return false;
}

// The rig's parts going the car's way, as the stretch of the car's way beside or ahead of it that
// they cover: metres ahead of the car's origin to the rearmost and frontmost of them.
struct RigBeside {
    bool seen = false;
    float rearmost = 1e9f, frontmost = -1e9f;
};
RigBeside RigAlongside(const CarController& player, Vec3 position, Vec3 forward, float halfWidth) {
    RigBeside beside;
    const Vec3 right{forward.z, 0, -forward.x};
    ForEachRigPoint(player, [&](Vec3 p, Vec3 heading) {
        const Vec3 to = p - Flat(position);
        if (Dot(heading, forward) < 0.5f || std::abs(Dot(to, right)) > halfWidth)
            return;  // not going its way
        const float ahead = Dot(to, forward);
        beside.seen = true;
        beside.rearmost = std::min(beside.rearmost, ahead);
        beside.frontmost = std::max(beside.frontmost, ahead);
    });
    return beside;
}

// Whether the rig's indicator on the given side (+1 right, -1 left) is on: its lamps' group shows.
bool RigSignals(const CarController& player, float side) {
    const GameObject* lamps = player.gameObject().FindChild(side > 0 ? "RightIndicator" : "LeftIndicator");
    return lamps && lamps->activeSelf();
}

}  // namespace

// Near a junction a car does not come up beside a rig that signals a turn across its lane, nor pass
// it on that side: the rig's trailer cuts the corner. The car keeps behind the rig's tail until the
// junction is behind it or the signal is off; one already beside a moving rig drops back, and one
// beside a standing rig drives on past it (the rig waits for it before turning).
float TrafficCar::BesideRigLimit(Vec3 position, Vec3 forward) const {
    constexpr float kJunctionWithin = 50;
    constexpr float kTailGap = 3;
    const CarController* player = Player();
    if (!player) return 1e9f;
    if (Flat(player->transform().position() - position).SqrLength() > 60 * 60) return 1e9f;
    if (!JunctionAhead(position, forward, kJunctionWithin)) return 1e9f;
    // The rig signals towards the car's side of it.
    const Vec3 right{forward.z, 0, -forward.x};
    const float side = Dot(position - player->transform().position(), right) > 0 ? 1.0f : -1.0f;
    if (!RigSignals(*player, side)) return 1e9f;
    const RigBeside beside = RigAlongside(*player, position, forward, kBesideHalfWidth);
    if (!beside.seen || beside.frontmost < -kCarHalfLength) return 1e9f;  // behind the car
    const float rigSpeed = std::max(0.0f, player->speedKmh() / 3.6f);
    const float gap = beside.rearmost - frontOffset - kTailGap;
    if (gap > 0) return std::sqrt(rigSpeed * rigSpeed + 2 * kAccel * gap);
    if (beside.rearmost > frontOffset - 1.0f) return rigSpeed;  // at its tail: keep there
    return rigSpeed > 1.0f ? rigSpeed - 2.0f : 1e9f;
}

namespace {

// Whether any part of the rig stands on the car's way between `from` and `until` metres ahead.
bool RigOnTheWay(Vec3 position, Vec3 forward, float from, float until) {
    const CarController* player = Player();
    if (!player) return false;
    const Vec3 right{forward.z, 0, -forward.x};
    bool on = false;
    ForEachRigPoint(*player, [&](Vec3 p, Vec3) {
        const Vec3 to = p - Flat(position);
        const float ahead = Dot(to, forward);
        on = on || (ahead > from && ahead < until && std::abs(Dot(to, right)) < kRigCorridorHalfWidth);
    });
    return on;
}

// Whether the car is beside the rig, going its way.
bool BesideTheRig(Vec3 position, Vec3 forward) {
    const CarController* player = Player();
    if (!player) return false;
    const RigBeside beside = RigAlongside(*player, position, forward, kBesideHalfWidth);
    return beside.seen && beside.frontmost > 0 && beside.rearmost < kCarHalfLength;
}

// Whether the rig is in the junction box of `radius` around `centre`, or driving into it from
// within `kRigComingMetres` of its edge: a car that met it in there could stop on its way out.
bool RigInside(Vec3 centre, float radius) {
    constexpr float kRigComingMetres = 20, kRigComingSpeed = 2;
    const CarController* player = Player();
    if (!player) return false;
    const Transform& tractor = player->transform();
    const Vec3 toBox = Flat(centre - tractor.position());
    const float away = toBox.Length();
    if (away < radius + kRigComingMetres && player->speedKmh() / 3.6f > kRigComingSpeed &&
        Dot(Flat(tractor.forward()).Normalized(), toBox) > 0.7f * away)
        return true;
    bool in = false;
    ForEachRigPoint(*player, [&](Vec3 p, Vec3) { in = in || (p - Flat(centre)).Length() < radius; });
    return in;
}

}  // namespace

// The speed that stops the car at the stop line of a junction whose light is against it.
float TrafficCar::SignalLimit(Vec3 position, Vec3 forward) const {
    const Vec3 next = lane[nextPoint % lane.size()];
    for (const TrafficSignal* signal : TrafficSignal::Active()) {
        const Vec3 centre = signal->transform().position();
        if (Flat(next - centre).Length() > signal->stopRadius) continue;
        const Vec3 to = Flat(centre - position);
        const float toLine = to.Length() - signal->stopRadius;
        // Already over the line, or not heading into the junction: drive on.
        if (toLine < -kStopLineMargin || Dot(to, forward) <= 0) return 1e9f;
        const Vec3 previous = lane[(nextPoint + lane.size() - 1) % lane.size()];
        const SignalAspect aspect = signal->AspectFor(Flat(next - previous));
        if (aspect == SignalAspect::Green) return 1e9f;
        const float gap = std::max(0.0f, toLine - frontOffset);
        // On amber, only a car that can still stop comfortably stops.
        if (aspect == SignalAspect::Amber && speed > StoppingSpeed(gap + 0.3f) + 1.0f) return 1e9f;
        return StoppingSpeed(gap + 0.3f);
    }
    return 1e9f;
}

// The speed that holds the car short of a stretch it must keep clear while the road beyond has no
// room for it: a queue backs up before a driveway's mouth or a junction, not across it. A car ahead
// counts where its comfortable brake would stop it.
float TrafficCar::KeepClearLimit(Vec3 position, Vec3 forward) const {
    constexpr float kRoomBeyond = 2 * kCarHalfLength + kStopGap;
    const Vec3 right{forward.z, 0, -forward.x};
    float limit = 1e9f;
    for (const KeepClear* box : KeepClear::Active()) {
        const Vec3 to = Flat(box->transform().position() - position);
        const float ahead = Dot(to, forward);
        const float entry = ahead - box->radius - frontOffset;
        // Only a stretch ahead on the car's way, not yet entered and near enough to matter.
        if (entry < 0 || entry > 25 || std::abs(Dot(to, right)) > box->radius) continue;
        const float from = ahead - box->radius, until = ahead + box->radius + kRoomBeyond;
        bool room = true;
        traffic::Neighbours().ForEachNear(
            position + forward * ((from + until) / 2), (until - from) / 2 + kCarHalfLength,
            [&](TrafficCar& other) {
                if (&other == this) return;
                const Vec3 at = Flat(other.transform().position() - position);
                const float along = Dot(at, forward);
                const float stopsAt = along + other.speed * other.speed / (2 * kAccel);
                if (along > from && stopsAt < until && std::abs(Dot(at, right)) < kCorridorHalfWidth)
                    room = false;
            });
        // Nor into a box the rig is in, or stands beyond on the car's way: the car would wait for it
        // in there, across the rig's own way out. A car beside the rig, going its way, drives on:
        // the rig waits for it before it turns.
        if (room &&
            ((RigInside(box->transform().position(), box->radius) && !BesideTheRig(position, forward)) ||
             RigOnTheWay(position, forward, from, until)))
            room = false;
        if (!room) limit = std::min(limit, StoppingSpeed(entry));
    }
    return limit;
}

void TrafficCar::SoundHorn() {
    ++hornsSounded;
    hornQuietFor_ = kHornQuietSeconds;
    if (AudioSource* source = horn.get()) source->Play();
}

float TrafficCar::TargetSpeed(bool byBody) {
    const Transform& t = transform();
    const Vec3 position = t.position();
    const Vec3 forward = Flat(t.forward()).Normalized();
    float wanted = cruiseSpeed;
    // Look ahead from just past the bumper for cars, the tanker or anything else in the lane.
    const float reach = std::max(10.0f, speed * 2.5f);
    const Vec3 origin = position + Vec3{0, 0.8f, 0} + forward * (frontOffset + 0.2f);
    if (byBody) {
        RaycastHit hit;
        if (Physics::Raycast(origin, forward, reach, &hit) && hit.collider && !IsGround(hit.collider))
            wanted = std::min(wanted, StoppingSpeed(hit.distance - kStopGap));
    }
    auto& neighbours = traffic::Neighbours();
    // A car that may be without its body sees the cars ahead by where they are: some of them have
    // no body for a ray to meet.
    if (bodyRange > 0) {
        const Vec3 right{forward.z, 0, -forward.x};
        neighbours.ForEachNear(
            origin + forward * (reach / 2), reach / 2 + kCarHalfLength, [&](TrafficCar& other) {
                if (&other == this) return;
                const Vec3 to = Flat(other.transform().position() - origin);
                const float ahead = Dot(to, forward) - kCarHalfLength;
                if (ahead < -kCarHalfLength || ahead > reach || std::abs(Dot(to, right)) > kCorridorHalfWidth)
                    return;
                wanted = std::min(wanted, StoppingSpeed(std::max(0.0f, ahead) - kStopGap));
            });
    }
    // The player's rig: brake for it, and after a moment sound the horn.
    const float forRig = RigLimit(origin, forward, reach);
    waitingForRig = forRig < wanted && forRig < speed + 0.5f;
    wanted = std::min(wanted, forRig);
    wanted = std::min(wanted, BesideRigLimit(position, forward));
    wanted = std::min(wanted, KeepClearLimit(position, forward));
    const float forSignal = SignalLimit(position, forward);
    waitingAtSignal = forSignal < wanted;
    wanted = std::min(wanted, forSignal);
    // Give way: the car nearest to a shared point goes first.
    const Vec3 next = lane[nextPoint % lane.size()];
    const float mine = (Flat(next - position)).Length();
    if (mine < kGiveWayRadius * 1.5f) {
        neighbours.ForEachNear(next, kGiveWayRadius, [&](TrafficCar& otherCar) {
            const TrafficCar* other = &otherCar;
            if (other == this) return;
            const Vec3 theirPosition = other->transform().position();
            const float theirs = Flat(next - theirPosition).Length();
            if (theirs < kGiveWayRadius && (theirs < mine || (theirs == mine && other < this)) &&
                other->speed > 0.5f &&
                Dot(Flat(other->transform().forward()), Flat(next - theirPosition)) > 0)
                wanted = std::min(wanted, StoppingSpeed(mine - kGiveWayRadius));
        });
    }
    return wanted;
}

void TrafficCar::SetBody(bool on) {
    if (on == hasBody_) return;
    hasBody_ = on;
    for (Collider* c : gameObject().GetComponents<Collider>()) c->SetEnabled(on);
}

void TrafficCar::FixedUpdate() {
    if (lane.size() < 2) return;
    const float dt = Time::fixedDeltaTime();
    Transform& t = transform();
    if (Flat(lane[nextPoint % lane.size()] - t.position()).Length() < kReach) {
        ++nextPoint;
        if (nextPoint >= lane.size()) nextPoint = loop ? 0 : lane.size() - 1;
    }
    // Far from the player a car needs no body: nobody sees it meet anything.
    if (bodyRange > 0) {
        const CarController* player = Player();
        const float away = player ? Flat(player->transform().position() - t.position()).Length() : 1e9f;
        if (away < bodyRange)
            SetBody(true);
        else if (away > bodyRange + kBodyHysteresis)
            SetBody(false);
    }
    const float wanted = TargetSpeed(hasBody_);
    hornQuietFor_ = std::max(0.0f, hornQuietFor_ - dt);
    // One blast each time the rig holds the car up, not a stream of them while it waits.
    const float waitedBefore = rigWaitFor_;
    rigWaitFor_ = waitingForRig ? rigWaitFor_ + dt : 0.0f;
    if (waitedBefore < kHornAfterSeconds && rigWaitFor_ >= kHornAfterSeconds && hornQuietFor_ <= 0)
        SoundHorn();
    speed = wanted > speed ? std::min(wanted, speed + kAccel * dt) : std::max(wanted, speed - kBrake * dt);

    // Steer for a point a little ahead on the lane line, which pulls the car back onto its lane.
    const Vec3 next = lane[nextPoint % lane.size()];
    const Vec3 previous = nextPoint > 0 ? lane[nextPoint - 1] : (loop ? lane.back() : t.position());
    const Vec3 segment = Flat(next - previous);
    Vec3 aim = next;
    if (segment.SqrLength() > 1e-4f) {
        const float along =
            std::clamp(Dot(Flat(t.position() - previous), segment) / segment.SqrLength(), 0.0f, 1.0f);
        const float ahead = std::min(1.0f, along + kLookAheadMetres / segment.Length());
        aim = previous + (next - previous) * ahead;
    }
    const float error = WrapRadians(HeadingOf(Flat(aim - t.position())) - HeadingOf(Flat(t.forward())));
    speed = std::min(speed, std::max(wanted * 0.3f, wanted * std::cos(std::min(std::abs(error), 1.5f))));
    const float yawRate = std::clamp(error * 2.5f, -1.2f, 1.2f) * std::min(1.0f, speed / 3.0f);
    if (hasBody_) {
        Drive(*this, speed, yawRate);
    } else {
        // By its transform, at the height of the lane line under it.
        t.Rotate(Vec3{0, 1, 0}, yawRate * dt * kRadToDeg);
        Vec3 p = t.position() + Flat(t.forward()).Normalized() * (speed * dt);
        const float along =
            segment.SqrLength() > 1e-4f
                ? std::clamp(Dot(Flat(p - previous), segment) / segment.SqrLength(), 0.0f, 1.0f)
                : 0.0f;
        p.y = previous.y + (next.y - previous.y) * along + kRideHeight;
        t.SetPosition(p);
    }

    // A car pushed off its lane or wedged in, which has made no headway for a while although
    // nothing is in its way, starts over at its last waypoint once the tanker is far from both.
    if (wanted <= 1.0f || Flat(t.position() - stuckCheckFrom).Length() > 1.0f) {
        stuckCheckFrom = t.position();
        stuckFor = 0.0f;
    } else {
        stuckFor += dt;
    }
    const Vec3 from = lane[(nextPoint + lane.size() - 1) % lane.size()];
    if (stuckFor >= kStuckSeconds && OutOfSight(t.position()) && OutOfSight(from)) {
        stuckFor = 0.0f;
        speed = 0;
        const float heading = HeadingOf(Flat(lane[nextPoint % lane.size()] - from)) * kRadToDeg;
        t.SetPositionAndRotation(from + Vec3{0, t.position().y - from.y, 0},
                                 Quat::AngleAxis(heading, Vec3{0, 1, 0}));
        stuckCheckFrom = t.position();
    }
}

void TrafficCar::Reflect(ClassBuilder<TrafficCar>& c) {
    c.field(HM_NAME(TrafficCar, cruiseSpeed))
        .field(HM_NAME(TrafficCar, speed))
        .field(HM_NAME(TrafficCar, waitingForRig))
        .field(HM_NAME(TrafficCar, waitingAtSignal))
        .field(HM_NAME(TrafficCar, hornsSounded));
}
HM_REGISTER_CLASS(TrafficCar)

void WheelSpin::LateUpdate() {
    const Transform& t = transform();
    const Vec3 p = t.position();
    const float heading = HeadingOf(Flat(t.forward()));
    if (seen_) {
        const Vec3 moved = Flat(p - lastPosition_);
        const float along = Dot(moved, Flat(t.forward()).Normalized());
        spinDegrees_ = std::fmod(spinDegrees_ + along / std::max(radius, 0.05f) * kRadToDeg, 360.0f);
        // The bicycle model backwards: the steering angle that turns the car as it turned.
        const float turned = WrapRadians(heading - lastHeading_);
        const float wanted =
            std::abs(along) > 1e-3f ? std::atan(wheelbase * turned / along) * kRadToDeg : steerDegrees_;
        steerDegrees_ += (std::clamp(wanted, -35.0f, 35.0f) - steerDegrees_) * 0.3f;
    }
    seen_ = true;
    lastPosition_ = p;
    lastHeading_ = heading;
    for (size_t i = 0; i < wheels.size(); ++i) {
        GameObject* w = wheels[i].get();
        if (!w) continue;
        const bool steers = i < steered.size() && steered[i];
        w->transform().localRotation = Quat::AngleAxis(steers ? steerDegrees_ : 0.0f, Vec3{0, 1, 0}) *
                                       Quat::AngleAxis(spinDegrees_, Vec3{1, 0, 0});
    }
}
void WheelSpin::Reflect(ClassBuilder<WheelSpin>& c) {
    c.field(HM_NAME(WheelSpin, radius));
}
HM_REGISTER_CLASS(WheelSpin)

void WalkCycle::LateUpdate() {
    const Vec3 p = transform().position();
    const float moved = seen_ ? Flat(p - lastPosition_).Length() : 0.0f;
    seen_ = true;
    lastPosition_ = p;
    phase_ = std::fmod(phase_ + moved / std::max(strideMetres, 0.1f), 1.0f);
    const float dt = std::max(Time::deltaTime(), 1e-4f);
    swing_ += ((moved / dt > 0.2f ? 1.0f : 0.0f) - swing_) * std::min(1.0f, dt * 8);
    const float angle = std::sin(phase_ * 6.2831853f) * 32.0f * swing_;
    auto swingBy = [](GameObject* limb, float degrees) {
        if (limb) limb->transform().localRotation = Quat::AngleAxis(degrees, Vec3{1, 0, 0});
    };
    swingBy(leftLeg.get(), angle);
    swingBy(rightLeg.get(), -angle);
    swingBy(leftArm.get(), -angle * 0.8f);
    swingBy(rightArm.get(), angle * 0.8f);
}
void WalkCycle::Reflect(ClassBuilder<WalkCycle>& c) {
    c.field(HM_NAME(WalkCycle, strideMetres));
}
HM_REGISTER_CLASS(WalkCycle)

void Pedestrian::FixedUpdate() {
    if (path.size() < 2) return;
    Transform& t = transform();
    const Vec3 to = Flat(path[nextPoint] - t.position());
    const float step = walkSpeed * Time::fixedDeltaTime();
    const float distance = to.Length();
    if (distance > 0) {
        const Vec3 dir = to / distance;
        t.SetPositionAndRotation(t.position() + dir * std::min(step, distance),
                                 Quat::AngleAxis(HeadingOf(dir) * kRadToDeg, Vec3{0, 1, 0}));
    }
    if (distance <= step) {
        // Walk the path to its end and back again.
        if (!backwards) {
            if (nextPoint + 1 < path.size())
                ++nextPoint;
            else {
                backwards = true;
                --nextPoint;
            }
        } else {
            if (nextPoint > 0)
                --nextPoint;
            else {
                backwards = false;
                ++nextPoint;
            }
        }
    }
}
void Pedestrian::Reflect(ClassBuilder<Pedestrian>& c) {
    c.field(HM_NAME(Pedestrian, walkSpeed));
}
HM_REGISTER_CLASS(Pedestrian)

}  // namespace hm
