// Traffic by density around the player: the pool fills the lanes near the tanker when the level
// starts, takes back the cars that leave its surroundings and puts them where the lanes near the
// tanker are short of cars, always out of sight.
#include <algorithm>
#include <cmath>

#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/traffic.h"
#include "platform/vehicle.h"
#include "runtime/packages/traffic_grid.h"

namespace hm {
namespace {

constexpr long long kStepsBetweenChecks = 10;  // the pool looks around five times a second
constexpr float kFirstFillNearest = 25;        // the first cars keep this clear of the tanker
constexpr float kSpawnGap = 8;      // metres a new car keeps from any other: clear of the lane beside
constexpr float kLeaveMargin = 20;  // past the surroundings before a car goes back
constexpr float kRideHeight = 0.7f;
constexpr int kTriesPerCar = 8;

Vec3 Flat(Vec3 v) {
    return Vec3{v.x, 0, v.z};
}

// The part of the segment a-b inside the circle around c, as fractions [t0, t1] of it.
bool InsideCircle(Vec3 a, Vec3 b, Vec3 c, float radius, float& t0, float& t1) {
    const Vec3 d = Flat(b - a), f = Flat(a - c);
    const float aa = Dot(d, d), bb = 2 * Dot(f, d), cc = Dot(f, f) - radius * radius;
    if (aa < 1e-6f) return false;
    const float disc = bb * bb - 4 * aa * cc;
    if (disc <= 0) return false;
    const float root = std::sqrt(disc);
    t0 = std::max(0.0f, (-bb - root) / (2 * aa));
    t1 = std::min(1.0f, (-bb + root) / (2 * aa));
    return t1 > t0;
}

// Metres of a closed lane within `radius` of c.
float LengthWithin(const std::vector<Vec3>& lane, Vec3 c, float radius) {
    float total = 0, t0 = 0, t1 = 0;
    for (size_t i = 0; i < lane.size(); ++i) {
        const Vec3 a = lane[i], b = lane[(i + 1) % lane.size()];
        if (InsideCircle(a, b, c, radius, t0, t1)) total += (t1 - t0) * Flat(b - a).Length();
    }
    return total;
}

// Whether the drawing camera could see a car at p: inside its view, as wide as the widest screen,
// and not hidden behind a building or a hill.
bool InView(Vec3 p) {
    const Camera* camera = Camera::Current();
    if (!camera) return false;
    const Transform& eye = camera->transform();
    const Vec3 to = p + Vec3{0, 1.0f, 0} - eye.position();
    const float distance = to.Length();
    if (distance < 1e-3f) return true;
    if (distance > camera->farClip) return false;
    // 21:9 at the widest, and a margin for the camera turning before the car moves off.
    const float halfWide =
        std::atan(std::tan(camera->fieldOfView * 0.5f * kDegToRad) * 21.0f / 9.0f) + 15 * kDegToRad;
    if (Dot(to / distance, eye.forward().Normalized()) < std::cos(std::min(halfWide, 1.55f))) return false;
    RaycastHit hit;
    const bool hidden = Physics::Raycast(eye.position(), to / distance, distance - 2.0f, &hit) &&
                        hit.collider &&
                        (dynamic_cast<const BoxSetCollider*>(hit.collider) ||
                         dynamic_cast<const TerrainCollider*>(hit.collider));
    return !hidden;
}

// Cars do not appear inside a junction or at its stop lines.
bool NearSignal(Vec3 p) {
    for (const TrafficSignal* signal : TrafficSignal::Active())
        if (Flat(p - signal->transform().position()).Length() < signal->stopRadius + 8) return true;
    return false;
}

int CarsWanted(const TrafficPool::Lane& lane, Vec3 c, float radius) {
    return static_cast<int>(std::lround(lane.density * LengthWithin(lane.points, c, radius) / 1000.0f));
}

}  // namespace

int TrafficPool::CarsNeeded(const std::vector<Lane>& lanes, float radius) {
    int most = 0;
    for (const Lane& around : lanes)
        for (Vec3 c : around.points) {
            int here = 0;
            for (const Lane& lane : lanes) here += CarsWanted(lane, c, radius);
            most = std::max(most, here);
        }
    return most;
}

void TrafficPool::Place(TrafficCar& car, size_t laneIndex, Vec3 player, float nearest, bool unseen) {
    const std::vector<Vec3>& points = lanes[laneIndex].points;
    // Pick a point of the lane inside the surroundings, by length, and keep it if it is far enough
    // from the tanker and clear of other cars.
    const float within = LengthWithin(points, player, radius);
    auto& neighbours = traffic::Neighbours();
    for (int attempt = 0; attempt < kTriesPerCar && within > 0; ++attempt) {
        random_ = random_ * 1664525u + 1013904223u;
        float left = within * static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
        float t0 = 0, t1 = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            const Vec3 a = points[i], b = points[(i + 1) % points.size()];
            if (!InsideCircle(a, b, player, radius, t0, t1)) continue;
            const float piece = (t1 - t0) * Flat(b - a).Length();
            if (left > piece) {
                left -= piece;
                continue;
            }
            const Vec3 at = a + (b - a) * (t0 + (t1 - t0) * left / piece);
            if (Flat(at - player).Length() < nearest || NearSignal(at) || (unseen && InView(at))) break;
            bool clear = true;
            neighbours.ForEachNear(at, kSpawnGap, [&](TrafficCar& other) {
                clear = clear && Flat(other.transform().position() - at).Length() >= kSpawnGap;
            });
            if (!clear) break;
            const Vec3 heading = Flat(b - a).Normalized();
            car.transform().SetPositionAndRotation(
                at + Vec3{0, kRideHeight, 0},
                Quat::AngleAxis(std::atan2(heading.x, heading.z) * kRadToDeg, Vec3{0, 1, 0}));
            car.lane = points;
            car.nextPoint = (i + 1) % points.size();
            car.cruiseSpeed = lanes[laneIndex].speed;
            car.speed = car.cruiseSpeed;
            car.bodyRange = bodyRange;
            car.stuckFor = 0;
            car.stuckCheckFrom = car.transform().position();
            car.gameObject().SetActive(true);
            return;
        }
    }
}

void TrafficPool::FixedUpdate() {
    const long long step = Time::fixedStepCount();
    if (step < nextCheckStep_) return;
    nextCheckStep_ = step + kStepsBetweenChecks;
    const CarController* tanker = CarController::FindInScene();
    if (!tanker || lanes.empty()) return;
    const Vec3 player = tanker->transform().position();
    laneOf_.resize(cars.size(), -1);

    // Cars that have left the surroundings go back to the pool.
    std::vector<int> onLane(lanes.size(), 0);
    std::vector<size_t> waiting;
    for (size_t i = 0; i < cars.size(); ++i) {
        TrafficCar* car = cars[i].get();
        if (!car) continue;
        if (laneOf_[i] >= 0 && car->gameObject().activeSelf() &&
            Flat(car->transform().position() - player).Length() > radius + kLeaveMargin) {
            car->gameObject().SetActive(false);
            laneOf_[i] = -1;
        }
        if (laneOf_[i] >= 0 && !car->gameObject().activeSelf()) laneOf_[i] = -1;  // hidden by someone else
        if (laneOf_[i] >= 0)
            ++onLane[static_cast<size_t>(laneOf_[i])];
        else
            waiting.push_back(i);
    }

    // Lanes short of cars get them, in the pool's order, where the tanker cannot see them appear.
    // The first fill is made while the level appears; after it, only where nobody sees.
    const float nearest = filled_ ? spawnDistance : kFirstFillNearest;
    const bool unseen = filled_;
    filled_ = true;
    size_t next = 0;
    for (size_t l = 0; l < lanes.size() && next < waiting.size(); ++l) {
        for (int want = CarsWanted(lanes[l], player, radius); onLane[l] < want && next < waiting.size();
             ++onLane[l]) {
            const size_t index = waiting[next];
            TrafficCar& car = *cars[index];
            Place(car, l, player, nearest, unseen);
            if (!car.gameObject().activeSelf()) break;  // no free spot this time
            laneOf_[index] = static_cast<int>(l);
            ++next;
        }
    }
    driving = 0;
    for (int l : laneOf_) driving += l >= 0 ? 1 : 0;
}

void TrafficPool::Reflect(ClassBuilder<TrafficPool>& c) {
    c.field(HM_NAME(TrafficPool, radius)).field(HM_NAME(TrafficPool, driving));
}
HM_REGISTER_CLASS(TrafficPool)

}  // namespace hm
