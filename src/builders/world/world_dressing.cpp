#include "builders/world/world_dressing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "builders/looks/mesh_part.h"
#include "builders/world/terrain.h"
#include "builders/world/world_geometry.h"

namespace world {
namespace {

constexpr float kPavement = 3.3f;  // kerb and pavement beside a city road

hm::Quat Yaw(float degrees) {
    return hm::Quat::Euler(0, degrees, 0);
}
hm::Vec3 OnGround(const World& w, hm::Vec3 p) {
    return {p.x, GroundHeight(w, p.x, p.z), p.z};
}

// A number with two decimals, for a model's name: sizes that differ by less share one model.
std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

const hm::MaterialRef& Plain() {
    static const hm::MaterialRef m = hm::MakeMaterial("Dressing", {0.8f, 0.8f, 0.8f, 1});
    return m;
}

}  // namespace

hm::MaterialRef LookOf(const std::string& model) {
    static const std::map<std::string, hm::Color> colours = {
        {"road", {0.17f, 0.17f, 0.18f, 1}},    {"junction", {0.17f, 0.17f, 0.18f, 1}},
        {"crossing", {0.92f, 0.92f, 0.9f, 1}}, {"tree", {0.2f, 0.38f, 0.15f, 1}},
        {"rock", {0.45f, 0.43f, 0.4f, 1}},     {"bush", {0.24f, 0.34f, 0.13f, 1}},
        {"lamp", {0.25f, 0.27f, 0.3f, 1}},     {"fence", {0.55f, 0.57f, 0.6f, 1}},
        {"sign", {0.85f, 0.1f, 0.08f, 1}},     {"station", {0.92f, 0.92f, 0.93f, 1}},
        {"refinery", {0.85f, 0.86f, 0.87f, 1}}};
    static std::map<std::string, hm::MaterialRef> made;
    const std::string kind = model.substr(0, model.find(' '));
    auto it = made.find(kind);
    if (it != made.end()) return it->second;
    auto c = colours.find(kind);
    hm::MaterialRef m = c == colours.end() ? Plain() : hm::MakeMaterial("Dressing " + kind, c->second);
    made[kind] = m;
    return m;
}

namespace {

// The same few pseudo-random numbers every run, from a point's coordinates.
float Hash(float x, float z, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(std::floor(x * 3.1f))) * 73856093u ^
                 static_cast<uint32_t>(static_cast<int32_t>(std::floor(z * 3.1f))) * 19349663u ^
                 salt * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// The roads that meet at each node, gathered once for the world being dressed: how many, and how
// far from the node a road's kerbs stop.
class RoadEnds {
  public:
    explicit RoadEnds(const World& w) {
        for (const RoadEdge& e : w.edges) {
            at_[e.from].push_back(&e);
            at_[e.to].push_back(&e);
        }
    }
    int Degree(const std::string& node) const { return static_cast<int>(Roads(node).size()); }
    // Clear of the widest other road's pavement there.
    float TrimAt(const std::string& node, const RoadEdge& self) const {
        const std::vector<const RoadEdge*>& roads = Roads(node);
        if (roads.size() < 2) return 0;
        float widest = 0;
        for (const RoadEdge* e : roads)
            if (e != &self) widest = std::max(widest, e->width);
        return widest / 2 + kPavement;
    }
    float Widest(const std::string& node) const {
        const RoadEdge* e = WidestRoad(node);
        return e ? e->width : 0;
    }
    const RoadEdge* WidestRoad(const std::string& node) const {
        const RoadEdge* widest = nullptr;
        for (const RoadEdge* e : Roads(node))
            if (!widest || e->width > widest->width) widest = e;
        return widest;
    }

  private:
    const std::vector<const RoadEdge*>& Roads(const std::string& node) const {
        static const std::vector<const RoadEdge*> none;
        auto it = at_.find(node);
        return it == at_.end() ? none : it->second;
    }
    std::unordered_map<std::string, std::vector<const RoadEdge*>> at_;
};

int SurfaceCode(Surface s) {
    return static_cast<int>(s);
}

hm::MaterialRef SurfaceLook(Surface s) {
    static const std::map<Surface, hm::MaterialRef> looks = {
        {Surface::Asphalt, hm::MakeMaterial("Asphalt", {0.17f, 0.17f, 0.18f, 1})},
        {Surface::Dirt, hm::MakeMaterial("Dirt", {0.42f, 0.33f, 0.22f, 1})},
        {Surface::Rocky, hm::MakeMaterial("Rocky", {0.45f, 0.44f, 0.42f, 1})},
        {Surface::Muddy, hm::MakeMaterial("Mud", {0.3f, 0.23f, 0.15f, 1})},
        {Surface::Bumpy, hm::MakeMaterial("Bumpy", {0.5f, 0.4f, 0.28f, 1})}};
    return looks.at(s);
}

// What a footprint must keep clear of: every road with its pavements, junction, building and zone.
struct Obstacles {
    explicit Obstacles(const World& w) : world(&w) {
        for (const RoadEdge& e : w.edges) {
            Rect road = EdgeRect(w, e);
            road.halfWidth += kPavement + 0.5f;
            road.halfLength += kPavement;
            rects.push_back(road);
        }
        for (const RoadNode& n : w.nodes) rects.push_back(Rect{NodePosition(n), 0, 10, 10});
        for (const Box& b : w.buildings) rects.push_back(BuildingRect(b));
        for (const Site& s : w.sites) {
            Rect zone = SiteRect(w, s);
            zone.halfWidth += 2;
            zone.halfLength += 2;
            rects.push_back(zone);
        }
    }
    const World* world;
    std::vector<Rect> rects;
};

// The obstacles of the world being dressed, worked out once for its thousands of footprints.
struct DressingObstacles {
    const World* world;
    RectGrid grid;
};
const DressingObstacles* dressing = nullptr;

bool Clear(const World& w, hm::Vec3 centre, float halfWidth, float halfLength, float yaw) {
    const Rect r{centre, yaw, halfWidth, halfLength};
    if (dressing && dressing->world == &w) return dressing->grid.Clear(r);
    for (const Rect& o : Obstacles(w).rects)
        if (Overlap(r, o)) return false;
    return true;
}

hm::GameObject* Prop(hm::GameObject* parent, const World& w, const std::string& model, hm::Vec3 at,
                     float yaw) {
    return looks::ModelPart(model, parent, model, {OnGround(w, at), {1, 1, 1}, Yaw(yaw)}, LookOf(model));
}

// A solid part of a prop standing at `at` turned by `yaw`: a box about `centre` in the prop's frame.
void Fix(DressingSolids& solids, const World& w, hm::Vec3 at, float yaw, hm::Vec3 centre, hm::Vec3 size) {
    solids.fixed.push_back({OnGround(w, at) + Yaw(yaw) * centre, size, yaw});
}

// How far `p` lies from the nearest road that does not run through `node`.
float FromOtherRoads(const World& w, const std::string& node, hm::Vec3 p) {
    float nearest = 1e9f;
    for (const RoadEdge& e : w.edges)
        if (e.from != node && e.to != node)
            nearest = std::min(nearest, DistanceToSegment(p, NodePosition(*w.FindNode(e.from)),
                                                          NodePosition(*w.FindNode(e.to))));
    return nearest;
}

// The canopy, pumps, sign and shop of a fuel station around its zone. The canopy's columns, the
// sign's pillar and the shop stop a rig; the canopy's deck and the sign's board stand above its
// roof. The pump islands stay looks only: a rig turning out of a bay on full lock sweeps over them.
void Station(hm::GameObject* parent, const World& w, const Site& s, DressingSolids& solids) {
    const Pose p = SitePose(w, s);
    const hm::Quat turn = Yaw(p.yawDegrees);
    Prop(parent, w, "station canopy " + Num(s.width) + " " + Num(s.length), p.position, p.yawDegrees);
    for (float sx : {-1.0f, 1.0f}) {
        const float x = sx * (s.width / 2 + 2.2f);
        for (float sz : {-1.0f, 1.0f})
            Fix(solids, w, p.position, p.yawDegrees, {x, 3, sz * (s.length / 2 - 1)}, {0.5f, 6, 0.5f});
    }
    for (float side : {1.0f, -1.0f}) {
        const hm::Vec3 sign = p.position + turn * hm::Vec3{side * (s.width / 2 + 9), 0, s.length / 2};
        if (Clear(w, sign, 1.5f, 1.5f, p.yawDegrees)) {
            Prop(parent, w, "station sign", sign, p.yawDegrees + 90);
            Fix(solids, w, sign, p.yawDegrees + 90, {0, 2.85f, 0}, {0.4f, 5.7f, 0.4f});
            break;
        }
    }
    // The shop stands on the side away from the roads that lead to the station, where a rig that
    // leaves the bay for them does not meet it.
    float best = -1, bestSide = 0;
    for (float side : {1.0f, -1.0f}) {
        const hm::Vec3 shop = p.position + turn * hm::Vec3{side * (s.width / 2 + 14), 0, 0};
        if (!Clear(w, shop, 5.5f, 4, p.yawDegrees + 90)) continue;
        const float away = FromOtherRoads(w, s.node, shop);
        if (away > best) best = away, bestSide = side;
    }
    if (bestSide != 0) {
        const hm::Vec3 shop = p.position + turn * hm::Vec3{bestSide * (s.width / 2 + 14), 0, 0};
        const float yaw = p.yawDegrees + (bestSide > 0 ? -90.0f : 90.0f);
        Prop(parent, w, "station shop", shop, yaw);
        Fix(solids, w, shop, yaw, {0, 2.125f, 0}, {10, 4.25f, 7});
    }
}

// Storage tanks with their fences, a pipe rack and a flare stack round a refinery or oil-base zone,
// wherever the ground between its roads and buildings is free: candidates on a grid, nearest first.
// All of it is solid: the tanks inside their fences, the fences, the pipe rack (its lowest beam is
// below a rig's roof) and the flare stack's foot.
void Plant(hm::GameObject* parent, const World& w, const Site& s, std::vector<hm::Vec3>& taken, int& flares,
           DressingSolids& solids) {
    const Pose p = SitePose(w, s);
    std::vector<hm::Vec3> spots;
    for (float dx = -90; dx <= 90; dx += 6)
        for (float dz = -90; dz <= 90; dz += 6) spots.push_back(p.position + hm::Vec3{dx, 0, dz});
    std::sort(spots.begin(), spots.end(),
              [&](hm::Vec3 a, hm::Vec3 b) { return Distance(a, p.position) < Distance(b, p.position); });
    auto free = [&](hm::Vec3 at, float radius) {
        for (hm::Vec3 t : taken)
            if (Distance(t, at) < radius + 9) return false;
        return Clear(w, at, radius, radius, 0);
    };
    int tanks = 0;
    for (hm::Vec3 at : spots) {
        if (tanks >= 4) break;
        const float radius = tanks % 2 ? 4.0f : 5.0f;
        if (!free(at, radius + 3)) continue;
        Prop(parent, w, "refinery tank " + Num(radius) + " " + Num(radius * 1.8f), at, 0);
        Fix(solids, w, at, 0, {0, radius * 0.9f, 0}, {2 * radius, radius * 1.8f, 2 * radius});
        // A fence round the tank's bund.
        const float side = 2 * (radius + 2.5f);
        for (int f = 0; f < 4; ++f) {
            const float yaw = 90.0f * static_cast<float>(f);
            const hm::Vec3 panel = at + Yaw(yaw) * hm::Vec3{0, 0, radius + 2.5f};
            Prop(parent, w, "fence " + Num(side), panel, yaw);
            Fix(solids, w, panel, yaw, {0, 1.1f, 0}, {side, 2.2f, 0.2f});
        }
        taken.push_back(at);
        ++tanks;
    }
    for (hm::Vec3 at : spots) {
        if (!free(at, 2) || !Clear(w, at, 2, 15, p.yawDegrees)) continue;
        Prop(parent, w, "refinery pipes 30", at, p.yawDegrees);
        Fix(solids, w, at, p.yawDegrees, {0, 2.9f, 0}, {3.4f, 5.8f, 30.3f});
        taken.push_back(at);
        break;
    }
    if (flares > 0) return;
    for (auto it = spots.rbegin(); it != spots.rend(); ++it) {
        if (!free(*it, 3)) continue;
        Prop(parent, w, "refinery flare", *it, 0);
        Fix(solids, w, *it, 0, {0, 3, 0}, {1.4f, 6, 1.4f});
        taken.push_back(*it);
        ++flares;
        break;
    }
}

// A tree's trunk as the rig meets it: the crown starts above the cab, so only the trunk stops it.
void Trunk(DressingSolids& solids, const World& w, hm::Vec3 at) {
    constexpr float kTrunk = 0.5f, kTall = 4;
    Fix(solids, w, at, 0, {0, kTall / 2, 0}, {kTrunk, kTall, kTrunk});
}

// A rock as the rig meets it: a square block inside its lumps, whichever way they are turned.
void RockSolid(DressingSolids& solids, const World& w, hm::Vec3 at, int variant) {
    const float s = 0.8f + 0.3f * static_cast<float>(variant % 3);  // as its look sizes it
    Fix(solids, w, at, 0, {0, 0.45f * s, 0}, {1.3f * s, 1.0f * s, 1.3f * s});
}

// How tall the thin posts' poles are, as their looks draw them.
constexpr float kLampPole = 6;  // up past a trailer's roof; the arm is higher
constexpr float kSignPole = 3;

// Lamps on alternate sides of every city road and trees at the pavement's outer edge.
void Streets(hm::GameObject* parent, const World& w, const RoadEnds& ends, DressingSolids& solids) {
    for (const RoadEdge& e : w.edges) {
        if (e.surface != Surface::Asphalt || e.tunnel) continue;
        const hm::Vec3 a = NodePosition(*w.FindNode(e.from)), b = NodePosition(*w.FindNode(e.to));
        const float length = Distance(a, b), yaw = YawFrom(a, b);
        const float start = ends.TrimAt(e.from, e) + 4, end = length - ends.TrimAt(e.to, e) - 4;
        const hm::Vec3 along = (b - a) / std::max(length, 0.01f), across = Yaw(yaw) * hm::Vec3{1, 0, 0};
        int i = 0;
        for (float d = start; d <= end; d += 32, ++i) {
            const float side = i % 2 ? 1.0f : -1.0f;
            const hm::Vec3 kerb = a + along * d + across * (side * (e.width / 2 + 0.7f));
            if (!OnAnotherRoad(w, e, kerb))
                solids.posts.push_back(
                    {Prop(parent, w, "lamp street", kerb, yaw + (side > 0 ? -90.0f : 90.0f)), kLampPole});
            const hm::Vec3 tree = a + along * (d + 16) + across * (side * (e.width / 2 + kPavement - 0.6f));
            if (d + 16 < end && Clear(w, tree + across * (side * 2.5f), 0.5f, 0.5f, yaw)) {
                Prop(parent, w, Hash(tree.x, tree.z, 7) < 0.5f ? "tree round" : "tree pine", tree, 0);
                Trunk(solids, w, tree);
            }
        }
    }
}

// A give-way sign on the right of every road where it meets a junction of three or more roads
// without traffic lights, unless that spot lies in another road's lanes.
void Signs(hm::GameObject* parent, const World& w, const RoadEnds& ends, DressingSolids& solids) {
    for (const RoadEdge& e : w.edges) {
        if (e.surface != Surface::Asphalt || e.tunnel) continue;
        for (const std::string* end : {&e.from, &e.to}) {
            if (ends.Degree(*end) < 3 ||
                std::find(w.signals.begin(), w.signals.end(), *end) != w.signals.end())
                continue;  // a signalled junction has its lights instead
            const std::string& other = end == &e.from ? e.to : e.from;
            const hm::Vec3 node = NodePosition(*w.FindNode(*end)), far = NodePosition(*w.FindNode(other));
            const hm::Vec3 in = (node - far).Normalized(), right{in.z, 0, -in.x};
            const hm::Vec3 at = node - in * (ends.TrimAt(*end, e) + 1) + right * (e.width / 2 + 1.4f);
            if (!OnAnotherRoad(w, e, at))
                solids.posts.push_back({Prop(parent, w, "sign giveway", at, YawFrom(node, far)), kSignPole});
        }
    }
}

// Trees and rocks over the off-road hills, a few in every patch that stands clear.
void Wilds(hm::GameObject* parent, const World& w, DressingSolids& solids) {
    if (!w.terrain) return;
    const Terrain& t = *w.terrain;
    constexpr float kCell = 34;
    for (float x = t.minX + kCell / 2; x < t.minX + t.sizeX; x += kCell) {
        for (float z = t.minZ + kCell / 2; z < t.minZ + t.sizeZ; z += kCell) {
            const float pick = Hash(x, z, 1);
            if (pick > 0.55f) continue;
            const hm::Vec3 at{x + (Hash(x, z, 2) - 0.5f) * kCell * 0.8f, 0,
                              z + (Hash(x, z, 3) - 0.5f) * kCell * 0.8f};
            if (!Clear(w, at, 4, 4, 0)) continue;
            const int variety = static_cast<int>(Hash(x, z, 4) * 6);
            const std::string model = pick < 0.14f   ? "rock " + std::to_string(variety)
                                      : pick < 0.24f ? "bush " + std::to_string(variety)
                                      : pick < 0.4f  ? "tree pine"
                                                     : "tree round";
            Prop(parent, w, model, at, Hash(x, z, 5) * 360);
            if (model.starts_with("tree")) Trunk(solids, w, at);
            if (model.starts_with("rock")) RockSolid(solids, w, at, variety);
        }
    }
}

// Bushes and rocks along the off-road tracks, on the verge beyond the worn edge: clear of every
// road and zone, so never on a driven line. A rig drives through the bushes; the rocks stop it.
void Verges(hm::GameObject* parent, const World& w, DressingSolids& solids) {
    if (!w.terrain) return;
    constexpr float kStep = 9;
    for (const RoadEdge& e : w.edges) {
        const hm::Vec3 a = NodePosition(*w.FindNode(e.from)), b = NodePosition(*w.FindNode(e.to));
        const float length = Distance(a, b);
        if (length <= 0) continue;
        const hm::Vec3 along = (b - a) * (1 / length), across{along.z, 0, -along.x};
        for (float d = kStep / 2; d < length; d += kStep) {
            const hm::Vec3 on = a + along * d;
            const float pick = Hash(on.x, on.z, 21);
            if (pick > 0.45f) continue;
            const float side = Hash(on.x, on.z, 22) < 0.5f ? -1.0f : 1.0f;
            const hm::Vec3 at = on + along * ((Hash(on.x, on.z, 23) - 0.5f) * kStep * 0.6f) +
                                across * (side * (e.width / 2 + 4.5f + Hash(on.x, on.z, 24) * 4));
            if (!Clear(w, at, 1.2f, 1.2f, 0)) continue;
            const int variety = static_cast<int>(Hash(on.x, on.z, 25) * 6);
            Prop(parent, w, (pick < 0.1f ? "rock " : "bush ") + std::to_string(variety), at,
                 Hash(on.x, on.z, 26) * 360);
            if (pick < 0.1f) RockSolid(solids, w, at, variety);
        }
    }
}

}  // namespace

float RoadLift(const World& w) {
    // Off-road a little higher: the terrain's drawn patches round its heights differently.
    return w.terrain ? 0.2f : 0.02f;
}

void BuildRoadSurfaces(hm::GameObject* env, const World& w) {
    hm::GameObject* roads = hm::GameObject::Create("Roads", env);
    roads->SetStatic(true);
    const float lift = RoadLift(w);
    const RoadEnds ends(w);
    for (const RoadEdge& e : w.edges) {
        const hm::Vec3 a = OnGround(w, NodePosition(*w.FindNode(e.from)));
        const hm::Vec3 b = OnGround(w, NodePosition(*w.FindNode(e.to)));
        const float flat = std::hypot(b.x - a.x, b.z - a.z);
        const float pitch = -std::atan2(b.y - a.y, flat) * hm::kRadToDeg;
        const std::string model = "road " + Num(e.width) + " " + Num(Distance(a, b)) + " " +
                                  std::to_string(SurfaceCode(e.surface)) + " " + Num(ends.TrimAt(e.from, e)) +
                                  " " + Num(ends.TrimAt(e.to, e)) +
                                  (e.parking > 0 ? " " + Num(e.parking) : "");
        looks::ModelPart(
            "Road " + e.from + "-" + e.to, roads, model,
            {(a + b) * 0.5f + hm::Vec3{0, lift, 0}, {1, 1, 1}, hm::Quat::Euler(pitch, YawFrom(a, b), 0)},
            SurfaceLook(e.surface));
    }
    for (const RoadNode& n : w.nodes) {
        const float widest = ends.Widest(n.id);
        if (widest <= 0) continue;
        const bool paved = !w.terrain;
        looks::ModelPart("Junction " + n.id, roads,
                         // Off-road, a worn patch of the widest road's surface.
                         paved ? "junction " + Num(widest)
                               : "patch " + Num(widest) + " " +
                                     std::to_string(SurfaceCode(ends.WidestRoad(n.id)->surface)),
                         {OnGround(w, NodePosition(n)) + hm::Vec3{0, lift + 0.005f, 0}},
                         SurfaceLook(paved ? Surface::Asphalt : Surface::Dirt));
    }
}

std::vector<Rect> PavedAreas(const World& w) {
    std::vector<Rect> paved;
    const RoadEnds ends(w);
    for (const RoadEdge& e : w.edges) {
        Rect road = EdgeRect(w, e);
        road.halfWidth += kPavement;
        paved.push_back(road);
    }
    for (const RoadNode& n : w.nodes)
        if (const float widest = ends.Widest(n.id); widest > 0)
            paved.push_back({NodePosition(n), 0, widest / 2, widest / 2});
    for (const Site& s : w.sites) {
        Rect yard = SiteRect(w, s);
        yard.halfWidth += 2;
        yard.halfLength += 2;
        paved.push_back(yard);
    }
    return paved;
}

namespace {

// Which of the looks a building has (walls, awnings, roof plant), the same every run.
int VariantOf(const Box& b) {
    return static_cast<int>(Hash(b.x, b.z, 11) * 8);
}

}  // namespace

std::vector<hm::BoxSetCollider::Box> AwningsOf(const World& w, const Box& b) {
    std::vector<hm::BoxSetCollider::Box> awnings;
    if (VariantOf(b) % 2 != 0) return awnings;
    // As the building's look draws them: over the ground floor of every face wide enough, from the
    // wall 1 m out, between 2.65 m and 3.35 m up, stopping 2 m short of the corners.
    const hm::Vec3 base = OnGround(w, {b.x, 0, b.z});
    for (int face = 0; face < 4; ++face) {
        const bool alongX = face < 2;
        const float s = face % 2 ? -1.0f : 1.0f;
        const float span = alongX ? b.width : b.depth, out = (alongX ? b.depth : b.width) / 2 + 0.52f;
        const float reach = span / 2 - 2.0f;
        if (reach <= 0.5f) continue;
        const hm::Vec3 centre = alongX ? hm::Vec3{0, 3, s * out} : hm::Vec3{s * out, 3, 0};
        const hm::Vec3 size = alongX ? hm::Vec3{2 * reach, 0.7f, 1} : hm::Vec3{1, 0.7f, 2 * reach};
        awnings.push_back({base + Yaw(b.yaw) * centre, size, b.yaw});
    }
    return awnings;
}

void BuildBuildingLooks(hm::GameObject* parent, const World& w) {
    static const hm::Color walls[] = {
        {0.82f, 0.78f, 0.7f, 1}, {0.62f, 0.36f, 0.28f, 1}, {0.72f, 0.74f, 0.78f, 1}, {0.85f, 0.8f, 0.62f, 1},
        {0.55f, 0.6f, 0.65f, 1}, {0.78f, 0.55f, 0.42f, 1}, {0.9f, 0.9f, 0.88f, 1},   {0.5f, 0.52f, 0.5f, 1}};
    int i = 0;
    for (const Box& b : w.buildings) {
        const int variant = VariantOf(b);
        const hm::MaterialRef wall =
            hm::MakeMaterial("Building", walls[static_cast<size_t>(variant + i) % std::size(walls)]);
        looks::ModelPart("Building", parent,
                         "building " + Num(b.width) + " " + Num(b.depth) + " " + Num(b.height) + " " +
                             std::to_string(variant),
                         {OnGround(w, {b.x, 0, b.z}), {1, 1, 1}, Yaw(b.yaw)}, wall);
        ++i;
    }
}

std::vector<Post> BuildCrossingLook(hm::GameObject* env, const World& w, const Crossing& c) {
    const Pose p = AlongEdge(w, c.from, c.to, c.at);
    const float width = w.FindEdge(c.from, c.to)->width;
    looks::ModelPart("Crossing", env, "crossing " + Num(width),
                     {OnGround(w, p.position) + hm::Vec3{0, 0.02f, 0}, {1, 1, 1}, Yaw(p.yawDegrees)},
                     LookOf("crossing"));
    // A sign on each side of the road, at the kerb before the stripes as each side's traffic comes
    // up to them, facing it.
    const hm::Quat turn = Yaw(p.yawDegrees);
    std::vector<Post> signs;
    for (float side : {1.0f, -1.0f}) {
        const hm::Vec3 at = p.position + turn * hm::Vec3{side * (width / 2 + 0.8f), 0, -side * 3.0f};
        signs.push_back(
            {Prop(env, w, "sign crossing", at, p.yawDegrees + (side > 0 ? 180.0f : 0.0f)), kSignPole});
    }
    return signs;
}

DressingSolids BuildDressing(hm::GameObject* env, const World& w) {
    const DressingObstacles obstacles{&w, RectGrid(Obstacles(w).rects)};
    struct Dressing {
        explicit Dressing(const DressingObstacles* o) { world::dressing = o; }
        ~Dressing() { world::dressing = nullptr; }
    } using_(&obstacles);
    hm::GameObject* dressing = hm::GameObject::Create("Dressing", env);
    dressing->SetStatic(true);
    int flares = 0;
    std::vector<hm::Vec3> taken;
    DressingSolids solids;
    for (const Site& s : w.sites) {
        if (s.kind == SiteKind::Station) Station(dressing, w, s, solids);
        if (s.kind == SiteKind::OilBase || s.id.rfind("refinery", 0) == 0)
            Plant(dressing, w, s, taken, flares, solids);
    }
    if (!w.terrain) {
        const RoadEnds ends(w);
        Streets(dressing, w, ends, solids);
        Signs(dressing, w, ends, solids);
    }
    Wilds(dressing, w, solids);
    Verges(dressing, w, solids);
    return solids;
}

}  // namespace world
