#include "builders/world/street_life.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "builders/looks/mesh_part.h"
#include "builders/looks/vehicle_looks.h"
#include "builders/world/content_limits.h"
#include "builders/world/terrain.h"
#include "builders/world/world_dressing.h"
#include "builders/world/world_geometry.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/traffic.h"

namespace world {
namespace {

constexpr float kPavement = 3.3f;     // kerb and pavement beside a city road
constexpr float kWalkLine = 1.9f;     // where people walk, out from the kerb
constexpr float kJunctionClear = 13;  // walkers turn back this far from a junction's centre

hm::Vec3 OnGround(const World& w, hm::Vec3 p) {
    return {p.x, GroundHeight(w, p.x, p.z), p.z};
}
hm::Quat Yaw(float degrees) {
    return hm::Quat::Euler(0, degrees, 0);
}

// The widest lanes of the roads meeting at the node, kerb to kerb less their parking strips: the
// traffic's way through the junction, which the strips end short of.
float WidestAt(const World& w, const std::string& node) {
    float widest = 0;
    for (const RoadEdge& e : w.edges)
        if (e.from == node || e.to == node) widest = std::max(widest, e.width - 2 * e.parking);
    return widest;
}

// The same few pseudo-random numbers every run, from a counter.
float Spread(uint32_t n, uint32_t salt) {
    uint32_t h = n * 2654435761u ^ salt * 40503u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// One way's head on the right-hand kerb short of the stop line, facing the cars coming in, with
// its three lit lamps for the junction to show in turn; and the stop line. The head is left out
// where the kerb lies in another road's lanes.
std::optional<Post> SignalHead(hm::GameObject* parent, hm::TrafficSignal& signal, const World& w,
                               const RoadEdge& road, hm::Vec3 node, hm::Vec3 in) {
    constexpr float kPole = 3.5f;  // up to the head's top
    const float roadWidth = road.width;
    static const hm::MaterialRef lit[3] = {hm::MakeMaterial("SignalGreen", {0.2f, 1.0f, 0.45f, 1}, true),
                                           hm::MakeMaterial("SignalAmber", {1.0f, 0.7f, 0.1f, 1}, true),
                                           hm::MakeMaterial("SignalRed", {1.0f, 0.12f, 0.08f, 1}, true)};
    static const hm::MaterialRef paint = hm::MakeMaterial("StopLine", {0.92f, 0.92f, 0.9f, 1});
    const hm::Vec3 right{in.z, 0, -in.x};
    const float yaw = YawFrom(node, node - in);  // facing back down the road
    const hm::Vec3 line = node - in * signal.stopRadius;
    // The stop line across the incoming lanes, inside the parking strip.
    const float lanes = roadWidth / 2 - road.parking;
    looks::MeshPart("StopLine", parent,
                    {OnGround(w, line + right * (lanes / 2)) + hm::Vec3{0, 0.03f, 0},
                     {lanes - 0.4f, 0.02f, 0.45f},
                     Yaw(yaw)},
                    paint);
    const hm::Vec3 kerb = line - in * 0.6f + right * (roadWidth / 2 + 0.9f);
    if (OnAnotherRoad(w, road, kerb)) return std::nullopt;
    hm::GameObject* head = looks::ModelPart("TrafficLight", parent, "signal",
                                            {OnGround(w, kerb), {1, 1, 1}, Yaw(yaw)}, LookOf("signal"));
    const int way = std::abs(in.z) >= std::abs(in.x) ? 0 : 1;
    // The lamps in the lenses' places, top to bottom red, amber, green.
    for (int aspect = 0; aspect < 3; ++aspect) {
        const float y = 3.32f - 0.32f * static_cast<float>(2 - aspect);
        hm::GameObject* lamp = looks::MeshPart("SignalLamp", head, {{0, y, 0.15f}, {0.2f, 0.2f, 0.04f}},
                                               lit[aspect], hm::Primitive::Sphere);
        lamp->SetActive(false);
        signal.lamps[way][aspect].push_back(lamp);
    }
    return Post{head, kPole};
}

}  // namespace

float StopRadius(const World& w, const std::string& node) {
    return WidestAt(w, node) / 2 + kPavement + 1.5f;
}

std::vector<Post> BuildSignals(hm::GameObject* env, const World& w) {
    std::vector<Post> heads;
    int index = 0;
    for (const std::string& id : w.signals) {
        const RoadNode* n = w.FindNode(id);
        if (!n) continue;
        const hm::Vec3 centre = NodePosition(*n);
        hm::GameObject* obj = hm::GameObject::Create("Signal " + id, env);
        obj->transform().localPosition = OnGround(w, centre);
        auto* signal = obj->AddComponent<hm::TrafficSignal>();
        signal->stopRadius = StopRadius(w, id);
        // Neighbouring junctions out of step, the same way every run.
        signal->offsetSeconds = std::fmod(7.0f * static_cast<float>(index++), signal->cycleSeconds());
        for (const RoadEdge& e : w.edges) {
            if (e.from != id && e.to != id) continue;
            const RoadNode* other = w.FindNode(e.from == id ? e.to : e.from);
            if (!other) continue;
            const hm::Vec3 in = (centre - NodePosition(*other)).Normalized();
            if (std::optional<Post> head = SignalHead(obj, *signal, w, e, centre, in)) heads.push_back(*head);
        }
    }
    return heads;
}

void BuildKeepClear(hm::GameObject* env, const World& w) {
    if (w.terrain) return;
    const std::set<std::string> signalled(w.signals.begin(), w.signals.end());
    for (const RoadNode& n : w.nodes) {
        int roads = 0;
        for (const RoadEdge& e : w.edges) roads += e.from == n.id || e.to == n.id ? 1 : 0;
        if (roads < 3) continue;
        hm::GameObject* obj = hm::GameObject::Create("KeepClear " + n.id, env);
        obj->transform().localPosition = OnGround(w, NodePosition(n));
        // A junction's box inside its stop lines; a driveway's mouth across the road it leaves.
        obj->AddComponent<hm::KeepClear>()->radius =
            signalled.count(n.id) ? StopRadius(w, n.id) - 1 : WidestAt(w, n.id) / 2 + 5;
    }
}

const hm::Color& CarPaint(int n) {
    static const hm::Color paints[] = {
        {0.75f, 0.1f, 0.1f, 1},   {0.9f, 0.9f, 0.92f, 1},  {0.1f, 0.25f, 0.6f, 1},
        {0.12f, 0.12f, 0.13f, 1}, {0.55f, 0.57f, 0.6f, 1}, {0.95f, 0.7f, 0.1f, 1},
        {0.2f, 0.45f, 0.3f, 1},   {0.35f, 0.55f, 0.8f, 1}, {0.6f, 0.3f, 0.15f, 1}};
    constexpr int kPaints = static_cast<int>(std::size(paints));
    return paints[((n % kPaints) + kPaints) % kPaints];
}

void BuildParkedCars(hm::GameObject* env, const World& w) {
    if (w.terrain) return;
    constexpr float kEndsClear = 25;      // from a street's ends: its junctions and driveways' mouths
    constexpr float kCrossingClear = 15;  // either side of a crossing or a gate
    constexpr float kBay = 6.5f;          // a parked car's length of kerb
    std::vector<Rect> zones;
    for (const Site& s : w.sites) zones.push_back(SiteRect(w, s));
    auto nearMarking = [&](const RoadEdge& e, float along) {
        for (const Crossing& c : w.crossings)
            if (((c.from == e.from && c.to == e.to) || (c.from == e.to && c.to == e.from)) &&
                std::abs((c.from == e.from
                              ? c.at
                              : Distance(NodePosition(*w.FindNode(e.from)), NodePosition(*w.FindNode(e.to))) -
                                    c.at) -
                         along) < kCrossingClear)
                return true;
        for (const Gate& g : w.gates)
            if (((g.from == e.from && g.to == e.to) || (g.from == e.to && g.to == e.from))) return true;
        return false;
    };
    // Every free bay first, then an even share of them when there are more than the world holds.
    struct Bay {
        hm::Vec3 at;
        float yaw;
    };
    std::vector<Bay> bays;
    uint32_t seen = 0;
    for (const RoadEdge& e : w.edges) {
        if (e.parking <= 0 || e.tunnel || e.surface != Surface::Asphalt) continue;
        const hm::Vec3 a = NodePosition(*w.FindNode(e.from)), b = NodePosition(*w.FindNode(e.to));
        const float length = Distance(a, b);
        const hm::Vec3 along = (b - a) / length, right{along.z, 0, -along.x};
        for (float side : {1.0f, -1.0f})
            for (float at = kEndsClear + kBay / 2; at < length - kEndsClear; at += kBay) {
                if (Spread(seen++, 5) < 0.35f || nearMarking(e, at)) continue;  // a free bay
                const hm::Vec3 p = a + along * at + right * (side * (e.width / 2 - e.parking / 2));
                const float yaw = YawFrom(a, b) + (side > 0 ? 0.0f : 180.0f);  // with the traffic's way
                if (std::none_of(zones.begin(), zones.end(), [&](const Rect& z) {
                        return Overlap({p, yaw, 1.5f, 3.0f}, z);
                    }))
                    bays.push_back({p, yaw});
            }
    }
    static std::vector<hm::MaterialRef> paints;
    hm::GameObject* parked = hm::GameObject::Create("ParkedCars", env);
    parked->SetStatic(true);  // scenery to the physics: no body of their own to step
    const size_t count = std::min(bays.size(), static_cast<size_t>(limits::kParkedCars));
    for (size_t i = 0; i < count; ++i) {
        const Bay& bay = bays[i * bays.size() / count];
        const int made = static_cast<int>(i);
        hm::GameObject* car = hm::GameObject::Create("ParkedCar", parked);
        car->transform().localPosition = OnGround(w, bay.at) + hm::Vec3{0, 0.8f, 0};
        car->transform().localRotation = Yaw(bay.yaw);
        car->AddComponent<hm::BoxCollider>()->size = {1.8f, 1.4f, 4.4f};
        const size_t paint = i % 9;
        if (paints.size() <= paint) paints.resize(9);
        if (!paints[paint]) paints[paint] = hm::MakeMaterial("ParkedCar", CarPaint(made));
        looks::AddCar(car, made % 4, paints[paint], -0.8f);
    }
}

void BuildPavementWalkers(hm::GameObject* env, const World& w) {
    if (w.pavementWalkers <= 0 || w.terrain) return;
    std::set<std::string> zoneNodes;
    for (const Site& s : w.sites) zoneNodes.insert(s.node);
    hm::GameObject* people = hm::GameObject::Create("PavementWalkers", env);
    uint32_t made = 0;
    for (const RoadEdge& e : w.edges) {
        if (e.tunnel || e.surface != Surface::Asphalt || zoneNodes.count(e.from) || zoneNodes.count(e.to))
            continue;
        const hm::Vec3 a = NodePosition(*w.FindNode(e.from)), b = NodePosition(*w.FindNode(e.to));
        const float length = Distance(a, b);
        const float from = kJunctionClear, to = length - kJunctionClear;
        if (to - from < 20) continue;
        const hm::Vec3 along = (b - a) / length, right{along.z, 0, -along.x};
        for (float side : {1.0f, -1.0f}) {
            const int count = static_cast<int>(std::lround(w.pavementWalkers * (to - from) / 1000.0f));
            const hm::Vec3 offset = right * (side * (e.width / 2 + kWalkLine));
            const hm::Vec3 start = OnGround(w, a + along * from + offset),
                           end = OnGround(w, a + along * to + offset);
            for (int i = 0; i < count && made < static_cast<uint32_t>(limits::kPavementWalkers);
                 ++i, ++made) {
                const float t =
                    (static_cast<float>(i) + 0.2f + 0.6f * Spread(made, 1)) / static_cast<float>(count);
                hm::GameObject* walker = hm::GameObject::Create("Walker", people);
                walker->transform().localPosition = Lerp(start, end, t);
                walker->transform().localRotation = Yaw(YawFrom(a, b));
                looks::AddPerson(walker, static_cast<int>(made * 7 + 3));
                auto* walk = walker->AddComponent<hm::Pedestrian>();
                walk->path = {start, end};
                walk->walkSpeed = 1.0f + 0.6f * Spread(made, 2);
                // Half of them set off the other way.
                walk->backwards = Spread(made, 3) < 0.5f;
                walk->nextPoint = walk->backwards ? 0 : 1;
            }
        }
    }
}

}  // namespace world
