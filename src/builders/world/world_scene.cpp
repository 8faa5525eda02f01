// The worlds in the gameplay scene: ground or terrain, roads, buildings and the tunnel as static
// colliders with renderers, traffic on its loops, pedestrians at the crossings, the refinery gate
// with its swap trigger, the tunnel's camera volumes; then each level's goal chain at its sites, its
// start marker and, for the levels that start with a trailer, the hitched trailer.
#include "builders/world/world_scene.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "builders/gameplay_scene/gameplay_scene.h"
#include "builders/level_goals/level_goals.h"
#include "builders/looks/mesh_part.h"
#include "builders/looks/vehicle_looks.h"
#include "builders/world/content_limits.h"
#include "builders/world/street_life.h"
#include "builders/world/terrain.h"
#include "builders/world/world_dressing.h"
#include "builders/world/world_geometry.h"
#include "builders/world/world_load.h"
#include "gameplay/controller/general.h"
#include "gameplay/controller/outside.h"
#include "gameplay/goals/final_collider_script.h"
#include "gameplay/triggers/gate_open_close_script.h"
#include "gameplay/triggers/pedistarians_script.h"
#include "gameplay/triggers/street_posts.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/preference_store.h"
#include "platform/render.h"
#include "platform/traffic.h"
#include "platform/vehicle.h"

namespace world {

hm::Vec3 GroundPoint(const World& w, hm::Vec3 p) {
    return {p.x, GroundHeight(w, p.x, p.z), p.z};
}

std::shared_ptr<const hm::RoadGraph> RoadGraphOf(const World& w) {
    auto g = std::make_shared<hm::RoadGraph>();
    std::map<std::string, int> index;
    for (const RoadNode& n : w.nodes) {
        index[n.id] = static_cast<int>(g->nodes.size());
        g->nodes.push_back(GroundPoint(w, NodePosition(n)));
    }
    for (const RoadEdge& e : w.edges) {
        g->lanes.push_back({index[e.from], index[e.to]});
        if (!e.oneWay) g->lanes.push_back({index[e.to], index[e.from]});
    }
    return g;
}

namespace {

hm::GameObject* Block(const std::string& name, hm::GameObject* parent, hm::Vec3 centre, hm::Vec3 size,
                      hm::Quat rotation, const hm::MaterialRef& material,
                      hm::Primitive mesh = hm::Primitive::Box) {
    return looks::MeshPart(name, parent, {centre, size, rotation}, material, mesh);
}

hm::Quat Yaw(float degrees) {
    return hm::Quat::Euler(0, degrees, 0);
}

void BuildGround(hm::GameObject* env, const World& w) {
    if (!w.terrain) {
        hm::GameObject* ground = Block("Ground", env, {200, -0.5f, 200}, {1600, 1, 1600}, {},
                                       hm::MakeMaterial("Ground", {0.32f, 0.42f, 0.3f, 1}));
        ground->SetStatic(true);
        ground->AddComponent<hm::BoxCollider>();
        auto* paved = ground->AddComponent<hm::PavedGround>();
        for (const Rect& r : PavedAreas(w))
            paved->patches.push_back({r.centre, r.yawDegrees, r.halfWidth, r.halfLength});
        return;
    }
    const std::shared_ptr<hm::HeightMap> map = HeightMapOf(w);
    hm::GameObject* terrain = hm::GameObject::Create("Terrain", env);
    terrain->SetStatic(true);
    terrain->transform().localPosition = {w.terrain->minX, 0, w.terrain->minZ};
    auto* renderer = terrain->AddComponent<hm::MeshRenderer>();
    renderer->mesh = hm::Primitive::HeightField;
    renderer->heightMap = map;
    renderer->material = hm::MakeMaterial("Terrain", {0.5f, 0.42f, 0.28f, 1});
    terrain->AddComponent<hm::TerrainCollider>()->heightMap = map;
}

// A box as the triangles of a mesh collider. The roadside's trunks, posts and fixtures are meshes:
// the traffic takes a mesh for ground, so its cars neither brake for a tree beside a bend nor take
// a trunk for a wall that hides a car from the player.
void AddBoxMesh(hm::MeshCollider& mesh, const hm::BoxSetCollider::Box& box) {
    const int first = static_cast<int>(mesh.vertices.size());
    const hm::Quat turn = Yaw(box.yawDegrees);
    for (int i = 0; i < 8; ++i)
        mesh.vertices.push_back(box.center + turn * hm::Vec3{(i & 1 ? 0.5f : -0.5f) * box.size.x,
                                                             (i & 2 ? 0.5f : -0.5f) * box.size.y,
                                                             (i & 4 ? 0.5f : -0.5f) * box.size.z});
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : kFaces)
        for (int corner : {f[0], f[1], f[2], f[0], f[2], f[3]}) mesh.indices.push_back(first + corner);
}

// The static collider of the 200 m square `at` stands in, made the first time it is asked for.
template <class C>
C* TileAt(std::map<std::pair<int, int>, C*>& tiles, const std::string& kind, hm::GameObject* parent,
          hm::Vec3 at) {
    constexpr float kTile = 200;
    const std::pair<int, int> key{static_cast<int>(std::floor(at.x / kTile)),
                                  static_cast<int>(std::floor(at.z / kTile))};
    C*& tile = tiles[key];
    if (!tile)
        tile = hm::GameObject::Create(
                   kind + " " + std::to_string(key.first) + "," + std::to_string(key.second), parent)
                   ->template AddComponent<C>();
    return tile;
}

// Buildings with their awnings, the dressing's fixtures (trunks, rocks, the stations' and plants'
// solid parts) and the tunnel's walls and roof: static colliders, a renderer each.
void BuildStructures(hm::GameObject* env, const World& w, const std::vector<hm::BoxSetCollider::Box>& fixed) {
    hm::GameObject* obj = hm::GameObject::Create("Structures", env);
    obj->SetStatic(true);
    hm::BoxSetCollider* collider = nullptr;  // the tunnels', made with the first of them
    // The buildings stand in one static body per 200 m square, and the trees in another: a car
    // near one square meets only that square's boxes, where one body for the city made each car's
    // pair go over all of them every physics step.
    std::map<std::pair<int, int>, hm::BoxSetCollider*> buildings;
    for (const Box& b : w.buildings) {
        const hm::Vec3 centre = GroundPoint(w, {b.x, 0, b.z}) + hm::Vec3{0, b.height / 2, 0};
        TileAt(buildings, "Buildings", obj, centre)
            ->boxes.push_back({centre, {b.width, b.height, b.depth}, b.yaw});
    }
    std::map<std::pair<int, int>, hm::MeshCollider*> fixtures;
    auto fix = [&](const hm::BoxSetCollider::Box& box) {
        AddBoxMesh(*TileAt(fixtures, "Fixtures", obj, box.center), box);
    };
    for (const hm::BoxSetCollider::Box& box : fixed) fix(box);
    for (const Box& b : w.buildings)
        for (const hm::BoxSetCollider::Box& awning : AwningsOf(w, b)) fix(awning);
    BuildBuildingLooks(obj, w);
    const hm::MaterialRef concrete = hm::MakeMaterial("Tunnel", {0.45f, 0.45f, 0.47f, 1});
    constexpr float kTunnelHeight = 7;
    for (const RoadEdge& e : w.edges) {
        if (!e.tunnel) continue;
        const hm::Vec3 a = NodePosition(*w.FindNode(e.from)), b = NodePosition(*w.FindNode(e.to));
        const float yaw = YawFrom(a, b), length = Distance(a, b);
        const hm::Vec3 across = Yaw(yaw) * hm::Vec3{1, 0, 0};
        const hm::Vec3 mid = (a + b) * 0.5f;
        for (float side : {-1.0f, 1.0f}) {
            const hm::Vec3 c =
                mid + across * (side * (e.width / 2 + 0.5f)) + hm::Vec3{0, kTunnelHeight / 2, 0};
            if (!collider) collider = obj->AddComponent<hm::BoxSetCollider>();
            collider->boxes.push_back({c, {1, kTunnelHeight, length}, yaw});
            Block("TunnelWall", obj, c, {1, kTunnelHeight, length}, Yaw(yaw), concrete);
        }
        const hm::Vec3 roof = mid + hm::Vec3{0, kTunnelHeight + 0.5f, 0};
        collider->boxes.push_back({roof, {e.width + 2, 1, length}, yaw});
        Block("TunnelRoof", obj, roof, {e.width + 2, 1, length}, Yaw(yaw), concrete);
    }
}

hm::Vec3 RightOf(hm::Vec3 d) {
    return {d.z, 0, -d.x};
}

// The loop's waypoints kept `offset` to the right of the centre line, corners included.
std::vector<hm::Vec3> LaneOf(const World& w, const TrafficRoute& t) {
    std::vector<hm::Vec3> lane;
    const size_t n = t.nodes.size();
    auto at = [&](size_t i) { return NodePosition(*w.FindNode(t.nodes[i % n])); };
    for (size_t i = 0; i < n; ++i) {
        const hm::Vec3 p = at(i);
        const hm::Vec3 in = RightOf((p - at(i + n - 1)).Normalized()),
                       out = RightOf((at(i + 1) - p).Normalized());
        const float d = Dot(in, out);
        if (d < -0.9f) {  // turning back at the end of a road
            lane.push_back(GroundPoint(w, p + in * t.laneOffset));
            lane.push_back(GroundPoint(w, p + out * t.laneOffset));
        } else {
            lane.push_back(GroundPoint(w, p + (in + out) * (t.laneOffset / (1 + d))));
        }
    }
    return lane;
}

void BuildTraffic(hm::GameObject* env, const World& w) {
    int made = 0;
    static const hm::ClipRef hornClip = hm::MakeClip("CarHorn", 0.5f);
    auto makeCar = [&](const std::string& name, hm::Vec3 at, float yaw) {
        hm::GameObject* car = hm::GameObject::Create(name, env);
        car->SetTag("Car");
        car->transform().localPosition = at + hm::Vec3{0, 0.8f, 0};
        car->transform().localRotation = Yaw(yaw);
        car->AddComponent<hm::Rigidbody>()->mass = 1200;
        auto* box = car->AddComponent<hm::BoxCollider>();
        box->size = {1.8f, 1.4f, 4.4f};
        // Each car the next paint and the next body kind.
        looks::AddCar(car, made / 2 + made % 3, hm::MakeMaterial("TrafficCar", CarPaint(made)), -0.8f);
        ++made;
        auto* driver = car->AddComponent<hm::TrafficCar>();
        auto* horn = car->AddComponent<hm::AudioSource>();
        horn->clip = hornClip;
        driver->horn = horn;
        return driver;
    };
    std::vector<hm::TrafficPool::Lane> dense;
    for (size_t r = 0; r < w.traffic.size(); ++r) {
        const TrafficRoute& t = w.traffic[r];
        const std::vector<hm::Vec3> lane = LaneOf(w, t);
        if (t.density > 0) {
            dense.push_back({lane, t.density, t.speed});
            continue;
        }
        for (int c = 0; c < t.cars; ++c) {
            const size_t from = static_cast<size_t>(c) * lane.size() / static_cast<size_t>(t.cars);
            const hm::Vec3 a = lane[from], b = lane[(from + 1) % lane.size()];
            auto* driver =
                makeCar("TrafficCar " + std::to_string(r) + "." + std::to_string(c), a, YawFrom(a, b));
            driver->lane = lane;
            driver->cruiseSpeed = t.speed;
            driver->nextPoint = (from + 1) % lane.size();
        }
    }
    if (dense.empty()) return;
    // Traffic by density: the pool's cars wait hidden until it puts them on a lane.
    auto* pool = hm::GameObject::Create("TrafficPool", env)->AddComponent<hm::TrafficPool>();
    pool->lanes = dense;
    const int cars = std::min(hm::TrafficPool::CarsNeeded(dense, pool->radius), limits::kPoolCars);
    for (int c = 0; c < cars; ++c) {
        hm::TrafficCar* driver = makeCar("PoolCar " + std::to_string(c), dense.front().points.front(), 0);
        driver->gameObject().SetActive(false);
        pool->cars.push_back(driver);
    }
}

// The crossings with their walkers; their signs are posts.
std::vector<Post> BuildCrossings(hm::GameObject* env, const World& w) {
    std::vector<Post> signs;
    for (const Crossing& c : w.crossings) {
        const Pose p = AlongEdge(w, c.from, c.to, c.at);
        const float width = w.FindEdge(c.from, c.to)->width;
        const hm::Vec3 across = Yaw(p.yawDegrees) * hm::Vec3{1, 0, 0};
        for (const Post& sign : BuildCrossingLook(env, w, c)) signs.push_back(sign);
        // Each walks from pavement to pavement and back, starting spread across the road.
        for (int i = 0; i < c.pedestrians; ++i) {
            const float reach = width / 2 + 4;
            const hm::Vec3 side = GroundPoint(w, p.position - across * reach);
            const hm::Vec3 other = GroundPoint(w, p.position + across * reach);
            const float start = static_cast<float>(i + 1) / static_cast<float>(c.pedestrians + 1);
            auto* script =
                BuildPedestrian(env, Lerp(side, other, start) + hm::Vec3{0, 0, static_cast<float>(i) - 0.5f});
            if (auto* walker = script->gameObject().GetComponent<hm::Pedestrian>())
                walker->path = {side, other};
            // The rig's driver sees them from as far as the road shows, not only once they are close.
            for (hm::GameObject* part : script->gameObject().children())
                if (auto* look = part->GetComponent<hm::MeshRenderer>()) look->noticeable = true;
        }
    }
    return signs;
}

void BuildGates(hm::GameObject* env, const World& w, const std::vector<TankerSensors>& sensors) {
    for (const Gate& g : w.gates) {
        const Pose at = AlongEdge(w, g.from, g.to, g.at);
        hm::GameObject* soundObj = hm::GameObject::Create("GateSound " + g.id, env);
        auto* sound = soundObj->AddComponent<hm::AudioSource>();
        GateOpenCloseScript* gate = BuildGate(env, GroundPoint(w, at.position), at.yawDegrees,
                                              w.FindEdge(g.from, g.to)->width, sound);
        // Its posts stand fixed beside the road, as tall as they are drawn; the leaves open ahead of
        // the rig.
        for (hm::GameObject* part : gate->gameObject().children())
            if (part->name() == "GatePost")
                AddBoxMesh(*part->AddComponent<hm::MeshCollider>(), {{0, 1.6f, 0}, {0.5f, 3.2f, 0.5f}, 0});
        const Pose swap = AlongEdge(w, g.from, g.to, g.at + g.swapAfter);
        BuildSwapTrigger(
            env, {GroundPoint(w, swap.position), swap.yawDegrees, {w.FindEdge(g.from, g.to)->width, 4, 2}},
            sensors);
    }
}

void BuildCameraVolumes(hm::GameObject* env, const World& w) {
    auto* chase = hm::FindObjectOfType<hm::ChaseCamera>(true);
    for (const CameraVolume& v : w.cameraVolumes) {
        const Pose at = AlongEdge(w, v.from, v.to, v.at);
        BuildCameraSwitch(
            env, {GroundPoint(w, at.position), at.yawDegrees, {w.FindEdge(v.from, v.to)->width, 4, 2}},
            v.tag == "HOOD" ? CameraView::FirstPerson : CameraView::ThirdPerson, chase);
    }
}

void BuildWorld(hm::GameObject* env, const World& w, const std::vector<TankerSensors>& sensors) {
    const GroundScope ground(w);
    BuildGround(env, w);
    BuildRoadSurfaces(env, w);
    DressingSolids solids = BuildDressing(env, w);
    BuildStructures(env, w, solids.fixed);
    for (const Post& head : BuildSignals(env, w)) solids.posts.push_back(head);
    BuildKeepClear(env, w);
    BuildTraffic(env, w);
    for (const Post& sign : BuildCrossings(env, w)) solids.posts.push_back(sign);
    BuildStreetPosts(env, solids.posts);
    BuildPavementWalkers(env, w);
    BuildParkedCars(env, w);
    BuildGates(env, w, sensors);
    BuildCameraVolumes(env, w);
}

// The zones share the HUD panels the goal content made for the scene; without it, a rig of our own.
ZoneRig SceneZoneRig(GameplayScene& scene) {
    if (auto* zone = hm::FindObjectOfType<FinalColliderScript>(true)) {
        ZoneRig rig;
        rig.hud = {zone->ParkingSprite.get(),     zone->ParkingBar.get(),
                   zone->FillingSprite.get(),     zone->FillingBar.get(),
                   zone->FillingBarCounter.get(), zone->FuelQuantityInTrailerBar.get(),
                   zone->FuelToDeliverBar.get(),  zone->RemainingFuelInTrailerBar.get()};
        rig.driveCamera = zone->DriveCamera.get();
        for (hm::GameObject* tanker : scene.tankers)
            rig.sensors.push_back({tanker->FindChild("GateOpener"), tanker->FindChild("GateCloser")});
        return rig;
    }
    return BuildZoneRig(scene);
}

ZoneSpot SpotOf(const World& w, const Site& s) {
    const Pose p = SitePose(w, s);
    // The bay is painted over the road surface and junction pad the zone stands on.
    return {GroundPoint(w, p.position), p.yawDegrees, {s.width, 4, s.length}, RoadLift(w) + 0.01f};
}

// A level that starts with its trailer hitched carries it in its level object, behind the start.
void BuildStartTrailer(hm::GameObject* levelObj, const Pose& start, const World& w) {
    hm::GameObject* trailer = hm::GameObject::Create("StartTrailer", levelObj);
    // Its kingpin on the tractor's fifth wheel; the physics puts it there exactly when it couples.
    const tankers::Catalogue& cat = tankers::GameCatalogue();
    const float back = cat.trailer.rig.coupling.z - cat.tankers[0].rig.coupling.z;
    const hm::Vec3 behind = start.position - Yaw(start.yawDegrees) * hm::Vec3{0, 0, back};
    trailer->transform().localPosition = GroundPoint(w, behind) + hm::Vec3{0, 0.95f, 0};
    trailer->transform().localRotation = Yaw(start.yawDegrees);
    looks::AddTankTrailer(trailer, true);
    trailer->AddComponent<hm::TruckTrailer>()->rig = cat.trailer.rig;
}

// The level objects and their start markers, in level order (the content check holds the files to it);
// the goal chains and trailers only for the levels of the worlds built.
void BuildLevels(GameplayScene& scene, const Content& content, const ZoneRig& rig,
                 const WorldsToBuild& built) {
    General* g = scene.general;
    for (const Level& l : content.levels) {
        const World& w = content.WorldOf(l);
        hm::GameObject* levelObj = hm::GameObject::Create("Level " + std::to_string(l.number));
        const Pose start = StartPose(w, l.start);
        if (&w == &content.city ? built.city : built.offroad) {
            std::vector<ZoneSpot> spots;
            for (const Goal& goal : l.goals) spots.push_back(SpotOf(w, *w.FindSite(goal.zone)));
            BuildLevelGoalChain(levelObj, l.number, spots, rig);
            if (l.hitched) BuildStartTrailer(levelObj, start, w);
        }
        levelObj->SetActive(false);
        scene.levels.push_back(levelObj);
        g->Levels.push_back(levelObj);

        hm::GameObject* marker = hm::GameObject::Create("TruckPosition " + std::to_string(l.number));
        g->TruckPosition.push_back(marker);
        marker->transform().SetPosition(GroundPoint(w, start.position) + hm::Vec3{0, 0.5f, 0});
        marker->transform().SetRotation(Yaw(start.yawDegrees));
    }
}

void SetRouteGraph(hm::GameObject* routeObj, const World& w) {
    if (!routeObj) return;
    if (auto* route = routeObj->GetComponent<hm::RouteGuide>()) route->graph = RoadGraphOf(w);
}

}  // namespace

void BuildStreetPosts(hm::GameObject* env, const std::vector<Post>& posts) {
    if (posts.empty()) return;
    auto* keeper = hm::GameObject::Create("StreetPosts", env)->AddComponent<StreetPosts>();
    constexpr float kPole = 0.3f;
    for (const Post& post : posts) {
        AddBoxMesh(*post.object->AddComponent<hm::MeshCollider>(),
                   {{0, post.height / 2, 0}, {kPole, post.height, kPole}, 0});
        post.object->AddComponent<BreakawayPost>()->street = keeper;
    }
}

WorldsToBuild WorldsFor(const Content& content, int mode, int level) {
    WorldsToBuild built{mode != 2, mode != 1};  // no mode chosen yet: both, as either may show
    for (const Level& l : content.levels)
        if (l.number == level) (l.mode == 1 ? built.city : built.offroad) = true;
    return built;
}

void BuildWorlds(GameplayScene& scene, const Content& content, const WorldsToBuild& built) {
    // The tankers' sensors come first: the gates' swap triggers are wired to them.
    const ZoneRig rig = SceneZoneRig(scene);
    if (built.city) BuildWorld(scene.environment1, content.city, rig.sensors);
    if (built.offroad) BuildWorld(scene.environment2, content.offroad, rig.sensors);
    BuildLevels(scene, content, rig, built);
    if (built.city) SetRouteGraph(scene.general->MiniMapRoutesCity.get(), content.city);
    if (built.offroad) SetRouteGraph(scene.general->MiniMapsRoutesOffRoad.get(), content.offroad);
}

void BuildGameContentWorlds(GameplayScene& scene) {
    try {
        const Content& content = GameContent();
        BuildWorlds(
            scene, content,
            WorldsFor(content, controller_outside::ChosenMode(), hm::PreferenceStore::GetInt("LeveL")));
    } catch (const LoadError& e) {
        hm::Debug::LogError(e.what());
    }
}

}  // namespace world
