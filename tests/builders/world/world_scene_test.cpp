// The gameplay scene as the worlds build it: each level shows its own goal chain at the sites the
// level file names, the tanker stands at its start, and the minimap routes over the mode's roads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

#include "builders/gameplay_scene/gameplay_scene.h"
#include "builders/looks/vehicle_looks.h"
#include "builders/tankers/tanker_catalogue.h"
#include "builders/world/terrain.h"
#include "builders/world/world_dressing.h"
#include "builders/world/world_geometry.h"
#include "builders/world/world_load.h"
#include "builders/world/world_scene.h"
#include "gameplay/controller/general.h"
#include "gameplay/controller/tanker_selection_script.h"
#include "gameplay/goals/final_collider_script.h"
#include "gameplay/goals/last_level_script.h"
#include "gameplay/goals/level_five_script.h"
#include "gameplay/goals/level_nine_script.h"
#include "gameplay/goals/tut_script.h"
#include "gameplay/triggers/street_posts.h"
#include "menus/mode_selection.h"
#include "platform/minimap.h"
#include "platform/physics.h"
#include "platform/preference_store.h"
#include "platform/traffic.h"
#include "runtime/core/runtime.h"
#include "runtime/physics/bridge_backend.h"
#include "state/scene_indices.h"
#include "support/test_runtime.h"

namespace {

class WorldScene : public testing::Test {
  protected:
    hm::testing::TempFolder dir;
    hm::runtime::Runtime rt{hm::testing::QuietHeadless(dir)};
    const world::Content& content = world::GameContent();

    void SetUp() override { rt.Launch(); }

    void Play(int level) {
        hm::PreferenceStore::SetInt("LeveL", level);
        ModeSelection::ModeSelected = level <= 24 ? 1 : 2;
        rt.LoadNow(kGameplayScene);
        rt.RunFrame();
    }

    struct Run {
        float fastest = 0;  // km/h
        float ahead = 0;    // where the rig ends, in metres from the target along the way it came from
    };
    // Drives the city level's rig straight at `target` from `run` metres out along `away`: at full
    // throttle, or up to a walking pace and rolling on.
    Run DriveAt(hm::Vec3 target, hm::Vec3 away, float run, bool hard) {
        hm::GameObject* tanker = TankerSelectionScript::Instance()->TankerObject.get();
        const hm::Vec3 start = world::GroundPoint(content.city, target + away * run) + hm::Vec3{0, 0.5f, 0};
        tanker->transform().SetPositionAndRotation(start, hm::Quat::Euler(0, world::YawFrom(away, {}), 0));
        auto* car = tanker->GetComponent<hm::CarController>();
        car->canControl = true;
        car->StartEngine();
        auto ahead = [&] { return Dot(tanker->transform().position() - target, away); };
        Run r;
        rt.input().axes["Vertical"] = hard ? 1.0f : 0.3f;
        for (int f = 0; f < 600 && ahead() > -8; ++f) {
            if (!hard && car->speedKmh() > 7) rt.input().axes["Vertical"] = 0;  // and rolls on
            r.fastest = std::max(r.fastest, car->speedKmh());
            rt.RunFrame();
        }
        rt.input().axes["Vertical"] = 0;
        r.ahead = ahead();
        return r;
    }
};

// The zone component the chain's goal is made of, found among the level object's children.
GoalZone* ZoneOf(hm::GameObject* levelObj, world::ZoneClass c) {
    switch (c) {
        case world::ZoneClass::TutScript:
            return levelObj->GetComponentInChildren<TutScript>(true);
        case world::ZoneClass::LevelFiveScript:
            return levelObj->GetComponentInChildren<LevelFiveScript>(true);
        case world::ZoneClass::FinalColliderScript:
            return levelObj->GetComponentInChildren<FinalColliderScript>(true);
        case world::ZoneClass::LevelNineScript:
            return levelObj->GetComponentInChildren<LevelNineScript>(true);
        case world::ZoneClass::LastLevelScript:
            return levelObj->GetComponentInChildren<LastLevelScript>(true);
    }
    return nullptr;
}

TEST_F(WorldScene, EveryLevelPlaysItsChainAtItsSitesFromItsStart) {
    for (const world::Level& l : content.levels) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        Play(l.number);
        const world::World& w = content.WorldOf(l);
        General* g = General::Existing();
        ASSERT_NE(g, nullptr);
        hm::GameObject* levelObj = g->Levels[static_cast<size_t>(l.number - 1)].get();
        ASSERT_TRUE(levelObj->activeInHierarchy());
        for (size_t i = 0; i < l.goals.size(); ++i) {
            GoalZone* zone = ZoneOf(levelObj, l.goals[i].zoneClass);
            ASSERT_NE(zone, nullptr) << world::ZoneClassName(l.goals[i].zoneClass) << " missing";
            const hm::Vec3 site = world::NodePosition(*w.FindNode(w.FindSite(l.goals[i].zone)->node));
            EXPECT_LT(
                std::hypot(zone->transform().position().x - site.x, zone->transform().position().z - site.z),
                0.01f);
            EXPECT_EQ(zone->gameObject().activeSelf(), i == 0) << "only the first goal is shown at the start";
        }
        const world::Pose start = world::StartPose(w, l.start);
        const hm::Vec3 at = TankerSelectionScript::Instance()->TankerObject->transform().position();
        EXPECT_LT(std::hypot(at.x - start.position.x, at.z - start.position.z), 0.5f);
        auto* route =
            (l.mode == 1 ? g->MiniMapRoutesCity : g->MiniMapsRoutesOffRoad)->GetComponent<hm::RouteGuide>();
        ASSERT_TRUE(route->graph);
        EXPECT_EQ(route->graph->nodes.size(), w.nodes.size());
    }
}

// A load builds the worlds it can show: the chosen mode's and the opened level's; with no mode
// chosen yet, both.
TEST(WorldsToBuild, TheModesWorldAndTheLevelsWorld) {
    const world::Content& content = world::GameContent();
    struct Case {
        int mode, level;
        bool city, offroad;
    };
    for (const Case& c : {Case{1, 2, true, false}, Case{2, 25, false, true}, Case{1, 30, true, true},
                          Case{2, 3, true, true}, Case{0, 2, true, true}, Case{2, 0, false, true}}) {
        const world::WorldsToBuild built = world::WorldsFor(content, c.mode, c.level);
        EXPECT_EQ(built.city, c.city) << "mode " << c.mode << ", level " << c.level;
        EXPECT_EQ(built.offroad, c.offroad) << "mode " << c.mode << ", level " << c.level;
    }
}

TEST_F(WorldScene, AnOffRoadLevelLeavesTheCityUnbuilt) {
    Play(25);
    General* g = General::Existing();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->Environment1->children().empty());
    EXPECT_FALSE(g->Environment2->children().empty());
    EXPECT_EQ(g->Levels.size(), 34u) << "every level keeps its object and start marker";
    EXPECT_EQ(g->Levels[1]->children().size(), 0u) << "a city level's chain is not built";
}

// The rough paths are rough, the highway and the sites are level, and the trucks' ground never
// steps by more than a wheel can climb between two samples.
TEST(Terrain, RoadsAreDrivableAndPathsRough) {
    const world::World& w = world::GameContent().offroad;
    auto along = [&](const char* a, const char* b, float& maxStep, float& maxBump) {
        const world::RoadEdge& e = *w.FindEdge(a, b);
        const hm::Vec3 p = world::NodePosition(*w.FindNode(e.from)),
                       q = world::NodePosition(*w.FindNode(e.to));
        const float len = Distance(p, q);
        float prev = world::GroundHeight(w, p.x, p.z), lineStart = prev;
        const float lineEnd = world::GroundHeight(w, q.x, q.z);
        maxStep = maxBump = 0;
        for (float s = 0.5f; s < len; s += 0.5f) {
            const hm::Vec3 x = Lerp(p, q, s / len);
            const float h = world::GroundHeight(w, x.x, x.z);
            maxStep = std::max(maxStep, std::fabs(h - prev));
            maxBump = std::max(maxBump, std::fabs(h - (lineStart + (lineEnd - lineStart) * s / len)));
            prev = h;
        }
    };
    float step = 0, bump = 0;
    along("hw_1", "hw_2", step, bump);
    EXPECT_LT(bump, 0.01f) << "the highway is smooth";
    along("nw1", "nw2", step, bump);
    EXPECT_GT(bump, 0.05f) << "a rocky path has bumps";
    EXPECT_LT(step, 0.15f) << "that a wheel rolls over";
}

// The height map asks each square of samples only the roads and sites near it, and heights asked
// while a world is built come from one sampler; every answer must still be the ground's height
// there, bit for bit (the physics and the scenery play the same either way).
TEST(Terrain, TheHeightMapAndAScopedWorldHoldTheGroundHeightAtEverySample) {
    const world::World& w = world::GameContent().offroad;
    const auto map = world::BuildHeightMap(w);
    ASSERT_TRUE(map);
    std::vector<float> alone;
    for (int z = 0; z < map->depth; z += 3)
        for (int x = 0; x < map->width; x += 3)
            alone.push_back(world::GroundHeight(w, w.terrain->minX + x * map->spacing,
                                                w.terrain->minZ + z * map->spacing));
    int differing = 0;
    size_t i = 0;
    const world::GroundScope scope(w);
    for (int z = 0; z < map->depth; z += 3)
        for (int x = 0; x < map->width; x += 3, ++i)
            differing += map->heights[static_cast<size_t>(z) * map->width + x] != alone[i] ||
                         world::GroundHeight(w, w.terrain->minX + x * map->spacing,
                                             w.terrain->minZ + z * map->spacing) != alone[i];
    EXPECT_EQ(differing, 0);
    // The grid the launch prepares on its own thread, from a copy of the world, is the same grid.
    world::PrepareHeightMap(w);
    const auto prepared = world::HeightMapOf(w);
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared->heights, map->heights);
    EXPECT_EQ(world::HeightMapOf(w), prepared) << "made once a run";
}

// The ground beside a track is worn bare, fading back to the wild a few metres past its edge: on
// a road's centre line fully, far from every road not at all.
TEST(Terrain, TheGroundIsWornBesideTheTracksOnly) {
    const world::World& w = world::GameContent().offroad;
    const auto map = world::BuildHeightMap(w);
    ASSERT_TRUE(map);
    ASSERT_EQ(map->wear.size(), map->heights.size());
    auto wearAt = [&](hm::Vec3 p) {
        const int x = static_cast<int>(std::lround((p.x - w.terrain->minX) / map->spacing));
        const int z = static_cast<int>(std::lround((p.z - w.terrain->minZ) / map->spacing));
        return map->wear[static_cast<size_t>(z) * map->width + x];
    };
    const world::RoadEdge& e = *w.FindEdge("nw1", "nw2");
    const hm::Vec3 a = world::NodePosition(*w.FindNode(e.from)), b = world::NodePosition(*w.FindNode(e.to));
    const hm::Vec3 across = hm::Vec3{b.z - a.z, 0, a.x - b.x}.Normalized();
    const hm::Vec3 middle = Lerp(a, b, 0.5f);
    EXPECT_GT(wearAt(middle), 0.9f);
    EXPECT_FLOAT_EQ(wearAt(middle + across * (e.width / 2 + 12)), 0.0f) << "back to the wild";
    for (float wear : map->wear) ASSERT_TRUE(wear >= 0 && wear <= 1) << wear;
}

}  // namespace

namespace {

// A wrong file stops the launch with its error, before any scene is built.
TEST(StartUp, AWrongWorldFileStopsTheLaunch) {
    const hm::testing::TempFolder folder;
    const std::filesystem::path& dir = folder.path();
    std::filesystem::create_directories(dir / "worlds");
    std::filesystem::create_directories(dir / "levels");
    std::filesystem::create_directories(dir / "tankers");
    const std::filesystem::path real = HAULMARK_CONTENT_DIR;
    for (const char* file : {"worlds/offroad.json", "levels/levels.json", "tankers/tankers.json"})
        std::filesystem::copy_file(real / file, dir / file);
    {
        std::ifstream in(real / "worlds/city.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        text.replace(text.find("\"to\": \"g01\""), 11, "\"to\": \"g9\"");
        std::ofstream(dir / "worlds/city.json") << text;
    }
    world::UseContentDir(dir.string());
    {
        hm::runtime::Runtime rt({(dir / "data").string(), false, true});
        try {
            rt.Launch();
            ADD_FAILURE() << "the launch went on";
        } catch (const world::LoadError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("content/worlds/city.json: edges[", 0), 0u) << what;
            EXPECT_NE(what.find("]: node \"g9\" is not a node of the city world"), std::string::npos) << what;
        }
    }
    world::UseContentDir(HAULMARK_CONTENT_DIR);
}

}  // namespace

namespace {

// The city lives around the rig: on the main grid, at the starts of three levels there, cars keep
// driving within 150 m of it, with lights at the grid's junctions and people on the pavements, no
// car enters a goal zone and none knocks down a lamp, light or sign on its way round.
TEST_F(WorldScene, TheCityGridIsBusyWithCarsLightsAndWalkers) {
    const world::World& city = content.city;
    std::vector<world::Rect> zones;
    for (const world::Site& s : city.sites) zones.push_back(world::SiteRect(city, s));
    int counted = 0, moving = 0, fewestMoving = 1000;
    for (int level : {3, 4, 14}) {
        Play(level);
        const hm::Vec3 rig = TankerSelectionScript::Instance()->TankerObject->transform().position();
        for (int second = 0; second < 40; ++second) {
            for (int f = 0; f < 30; ++f) rt.RunFrame();
            int here = 0;
            for (const hm::TrafficCar* car : hm::TrafficCar::Driving()) {
                const hm::Vec3 p = car->transform().position();
                if (std::hypot(p.x - rig.x, p.z - rig.z) < 150 && car->speed > 1) ++here;
                for (const world::Rect& zone : zones)
                    ASSERT_FALSE(world::Overlap({p, 0, 0.9f, 2.2f}, zone))
                        << "level " << level << ": a car in a zone at " << p.x << " " << p.z;
            }
            if (second < 10) continue;  // the traffic settles into its queues first
            fewestMoving = std::min(fewestMoving, here);
            moving += here;
            ++counted;
        }
        EXPECT_EQ(hm::FindObjectOfType<StreetPosts>()->Fallen(), 0)
            << "level " << level << ": a car felled a post";
    }
    const float mean = static_cast<float>(moving) / static_cast<float>(counted);
    std::printf("cars in motion within 150 m of the rig: mean %.1f, fewest %d\n", mean, fewestMoving);
    EXPECT_GE(fewestMoving, 12);
    EXPECT_GE(mean, 25.0f);
    EXPECT_EQ(hm::TrafficSignal::Active().size(), city.signals.size());
    int walkers = 0;
    for (const hm::Pedestrian* p : hm::FindObjectsOfType<hm::Pedestrian>())
        if (!p->GetComponent<hm::Collider>()) ++walkers;
    EXPECT_GT(walkers, 40);
    EXPECT_LE(walkers, 200);
}

// A station's bay is painted over the road surface and junction pad its zone stands on, in both
// worlds (off-road the tracks lie higher over the ground, and once hid the bay).
TEST_F(WorldScene, TheStationBayLiesOverTheRoadInBothWorlds) {
    for (int level : {3, 26}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Play(level);
        auto* zone = General::Existing()
                         ->Levels[static_cast<size_t>(level - 1)]
                         ->GetComponentInChildren<FinalColliderScript>(true);
        ASSERT_NE(zone, nullptr);
        const hm::GameObject* bay = zone->gameObject().FindChild("Bay");
        ASSERT_NE(bay, nullptr);
        const world::World& w = level <= 24 ? content.city : content.offroad;
        EXPECT_GT(bay->transform().localPosition.y, world::RoadLift(w) + 0.005f);
    }
}

// A crossing is signed on both sides of its road, and its walkers are drawn however far they are.
TEST_F(WorldScene, EachCrossingIsSignedOnBothSidesAndItsWalkersAreNoticeable) {
    Play(3);
    const world::World& city = content.city;
    std::vector<hm::Vec3> signs;
    for (const hm::MeshRenderer* look : hm::FindObjectsOfType<hm::MeshRenderer>())
        if (look->model == "sign crossing") signs.push_back(look->transform().position());
    EXPECT_EQ(signs.size(), 2 * city.crossings.size());
    for (const world::Crossing& c : city.crossings) {
        const world::Pose p = world::AlongEdge(city, c.from, c.to, c.at);
        const hm::Vec3 across = hm::Quat::Euler(0, p.yawDegrees, 0) * hm::Vec3{1, 0, 0};
        int left = 0, right = 0;
        for (const hm::Vec3& sign : signs)
            if (hm::Distance(sign, p.position) < 15) ++(Dot(sign - p.position, across) > 0 ? right : left);
        EXPECT_EQ(left, 1) << c.from << "-" << c.to;
        EXPECT_EQ(right, 1) << c.from << "-" << c.to;
    }
    int walkers = 0;
    for (const hm::Pedestrian* p : hm::FindObjectsOfType<hm::Pedestrian>()) {
        if (!p->GetComponent<hm::Collider>()) continue;  // a pavement walker, no hazard
        ++walkers;
        for (const hm::GameObject* part : p->gameObject().children())
            if (const auto* look = part->GetComponent<hm::MeshRenderer>()) {
                EXPECT_TRUE(look->noticeable);
            }
    }
    EXPECT_GT(walkers, 0);
}

// What a rig cannot drive through on the city's ground, as rectangles: buildings, the roadside's
// trees, posts and fixtures, and parked cars.
std::vector<world::Rect> CitySolids() {
    std::vector<world::Rect> solids;
    for (const hm::BoxSetCollider* set : hm::FindObjectsOfType<hm::BoxSetCollider>())
        for (const hm::BoxSetCollider::Box& b : set->boxes)
            solids.push_back({b.center, b.yawDegrees, b.size.x / 2, b.size.z / 2});
    for (const hm::MeshCollider* mesh : hm::FindObjectsOfType<hm::MeshCollider>()) {
        const hm::Vec3 at = mesh->transform().position();
        // Each box is eight corners; its footprint here is their square bounds.
        for (size_t i = 0; i + 8 <= mesh->vertices.size(); i += 8) {
            hm::Vec3 lo = mesh->vertices[i], hi = lo;
            for (size_t k = i; k < i + 8; ++k) {
                lo = {std::min(lo.x, mesh->vertices[k].x), 0, std::min(lo.z, mesh->vertices[k].z)};
                hi = {std::max(hi.x, mesh->vertices[k].x), 0, std::max(hi.z, mesh->vertices[k].z)};
            }
            solids.push_back({at + (lo + hi) * 0.5f, 0, (hi.x - lo.x) / 2, (hi.z - lo.z) / 2});
        }
    }
    for (const hm::BoxCollider* box : hm::FindObjectsOfType<hm::BoxCollider>())
        if (box->gameObject().name() == "ParkedCar")
            solids.push_back({box->transform().position(), 0, 2.5f, 2.5f});
    return solids;
}

// One of `targets` with `reach` metres of open ground on one side of it along the city's grid, and
// that side; a zero side when none has.
std::pair<hm::Vec3, hm::Vec3> ClearApproach(const std::vector<hm::Vec3>& targets, float reach) {
    const std::vector<world::Rect> solids = CitySolids();
    for (const hm::Vec3& t : targets) {
        for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
            const hm::Vec3 dir = hm::Quat::Euler(0, yaw, 0) * hm::Vec3{0, 0, 1};
            const world::Rect corridor{t + dir * (reach / 2 + 1), yaw, 2.5f, reach / 2};
            if (std::none_of(solids.begin(), solids.end(), [&](const world::Rect& r) {
                    return hm::Distance(r.centre, t) > 0.6f && world::Overlap(r, corridor);
                }))
                return {t, dir};
        }
    }
    return {};
}

// The trees' trunks are solid: a trailer backed into one stops at it, where it used to pass through.
TEST_F(WorldScene, ATrailerBackedIntoATreeStopsAtItsTrunk) {
    Play(3);
    std::vector<hm::Vec3> trunks;
    for (const hm::MeshRenderer* look : hm::FindObjectsOfType<hm::MeshRenderer>())
        if (look->model.starts_with("tree ")) trunks.push_back(look->transform().position());
    ASSERT_GT(trunks.size(), 50u);
    const auto [tree, away] = ClearApproach(trunks, 30);
    ASSERT_GT(away.SqrLength(), 0.0f) << "no tree stands clear";

    hm::GameObject* tanker = TankerSelectionScript::Instance()->TankerObject.get();
    const hm::Vec3 start = world::GroundPoint(content.city, tree + away * 28) + hm::Vec3{0, 0.5f, 0};
    tanker->transform().SetPositionAndRotation(start, hm::Quat::Euler(0, world::YawFrom({}, away), 0));
    // The game's tank trailer, hitched behind it.
    hm::GameObject* trailer = hm::GameObject::Create("TestTrailer");
    looks::AddTankTrailer(trailer, true);
    trailer->AddComponent<hm::TruckTrailer>()->rig = tankers::GameCatalogue().trailer.rig;
    auto* car = tanker->GetComponent<hm::CarController>();
    car->canControl = true;
    car->StartEngine();
    for (int f = 0; f < 20; ++f) rt.RunFrame();
    ASSERT_TRUE(trailer->GetComponent<hm::TruckTrailer>()->hitched());
    auto along = [&] { return Dot(trailer->transform().position() - tree, away); };
    const float before = along();
    rt.input().axes["Vertical"] = -1;
    for (int f = 0; f < 600; ++f) rt.RunFrame();
    rt.input().axes["Vertical"] = 0;
    EXPECT_LT(along(), before - 3) << "the rig backed towards the tree";
    EXPECT_GT(along(), 4.0f) << "the trailer stands in front of the trunk, not through it";
    int hits = 0;
    for (const hm::MeshCollider* trees : hm::FindObjectsOfType<hm::MeshCollider>())
        hits += hm::physics::BulletBackend::Get().CollisionsBegun(*trailer, trees->gameObject());
    EXPECT_GT(hits, 0);
}

// Metres from p to the closed loop of points, on the ground's plane.
float DistanceToLoop(hm::Vec3 p, const std::vector<hm::Vec3>& loop) {
    float nearest = 1e9f;
    for (size_t i = 0; i < loop.size(); ++i) {
        const hm::Vec3 a = loop[i], b = loop[(i + 1) % loop.size()];
        const hm::Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
        const float t = std::clamp((ap.x * ab.x + ap.z * ab.z) / (ab.x * ab.x + ab.z * ab.z), 0.0f, 1.0f);
        nearest = std::min(nearest, std::hypot(ap.x - ab.x * t, ap.z - ab.z * t));
    }
    return nearest;
}

// Cars stand parked in the streets' parking strips, the grid's and a quiet stretch of the ring's,
// with the traffic driving past them: static bodies with the traffic's looks, none in a goal zone,
// on a driveway or a traffic lane, near a crossing or within a street's ends (its junctions and
// driveways' mouths).
TEST_F(WorldScene, ParkedCarsLineTheKerbsClearOfLanesZonesAndJunctions) {
    Play(9);
    const world::World& city = content.city;
    const auto* pool = hm::FindObjectOfType<hm::TrafficPool>();
    ASSERT_NE(pool, nullptr);
    int parked = 0, besideTraffic = 0;
    for (const hm::BoxCollider* box : hm::FindObjectsOfType<hm::BoxCollider>()) {
        const hm::GameObject& car = box->gameObject();
        if (car.name() != "ParkedCar") continue;
        ++parked;
        EXPECT_EQ(car.GetComponent<hm::Rigidbody>(), nullptr) << "a static body";
        EXPECT_FALSE(car.children().empty()) << "with a car's look";
        const hm::Vec3 p = car.transform().position();
        for (const world::Site& s : city.sites)
            EXPECT_FALSE(world::Overlap({p, 0, 0.9f, 2.2f}, world::SiteRect(city, s))) << s.id;
        float nearestLane = 1e9f;
        for (const hm::TrafficPool::Lane& lane : pool->lanes)
            nearestLane = std::min(nearestLane, DistanceToLoop(p, lane.points));
        // Half a car's width each side and a gap between.
        EXPECT_GT(nearestLane, 2.5f) << "on a lane at " << p.x << " " << p.z;
        besideTraffic += nearestLane < 6 ? 1 : 0;
        // In the middle of a street's parking strip: never on a driveway or a street without one.
        const world::RoadEdge* street = nullptr;
        float fromCentre = 1e9f;
        for (const world::RoadEdge& e : city.edges) {
            const float d = DistanceToLoop(
                p, {world::NodePosition(*city.FindNode(e.from)), world::NodePosition(*city.FindNode(e.to))});
            if (d < fromCentre) {
                fromCentre = d;
                street = &e;
            }
        }
        ASSERT_NE(street, nullptr);
        EXPECT_GT(street->parking, 0) << street->from << "-" << street->to;
        EXPECT_NEAR(fromCentre, street->width / 2 - street->parking / 2, 0.1f)
            << street->from << "-" << street->to;
        for (const world::RoadNode& n : city.nodes) {
            int roads = 0;
            for (const world::RoadEdge& e : city.edges) roads += e.from == n.id || e.to == n.id ? 1 : 0;
            if (roads >= 3) {
                EXPECT_GT(std::hypot(p.x - n.x, p.z - n.z), 20.0f) << "in the mouth of " << n.id;
            }
        }
        for (const world::Crossing& c : city.crossings) {
            const world::Pose at = world::AlongEdge(city, c.from, c.to, c.at);
            EXPECT_GT(std::hypot(p.x - at.position.x, p.z - at.position.z), 12.0f) << "at a crossing";
        }
    }
    EXPECT_GT(parked, 20);
    EXPECT_LE(parked, 60);
    EXPECT_GT(besideTraffic, parked / 3) << "the grid's streets have theirs";
}

// A thin post stops a rig that rolls into it and snaps at a hard hit, falling the way the rig went;
// a heavy thing stands whatever hits it. Each from the city as the game builds it.
TEST_F(WorldScene, RoadsidePostsStopACrawlAndSnapAtSpeedWhileHeavyThingsStand) {
    struct Case {
        const char* model;
        bool hard;   // full throttle from 35 m, or a walking pace from 6 m
        bool gives;  // it gives way, and the rig drives on past it
    };
    for (const Case& c : {Case{"signal", false, false}, Case{"signal", true, true},
                          Case{"sign giveway", true, true}, Case{"station sign", true, false}}) {
        SCOPED_TRACE(std::string(c.model) + (c.hard ? " at speed" : " at a crawl"));
        Play(3);
        std::vector<hm::Vec3> targets;
        std::vector<hm::GameObject*> objects;
        for (const hm::MeshRenderer* look : hm::FindObjectsOfType<hm::MeshRenderer>())
            if (look->model == c.model) {
                targets.push_back(look->transform().position());
                objects.push_back(&look->gameObject());
            }
        const float run = c.hard ? 35 : 6;
        const auto [target, away] = ClearApproach(targets, run + 4);
        ASSERT_GT(away.SqrLength(), 0.0f) << "none stands clear";
        hm::GameObject* thing =
            objects[static_cast<size_t>(std::find(targets.begin(), targets.end(), target) - targets.begin())];
        auto* post = thing->GetComponent<BreakawayPost>();
        EXPECT_EQ(post != nullptr, std::string(c.model) != "station sign") << "a post, or fixed";

        const Run r = DriveAt(target, away, run, c.hard);
        EXPECT_GT(r.fastest, c.hard ? 18.0f : 5.0f) << "the rig got moving";
        if (c.gives) {
            ASSERT_NE(post, nullptr);
            EXPECT_FALSE(post->standing);
            EXPECT_LT(r.ahead, -2.0f) << "the rig drove on past it";
            EXPECT_LT(Dot(thing->transform().up(), away), -0.9f) << "it lies the way the rig went";
        } else {
            if (post) {
                EXPECT_TRUE(post->standing);
            }
            EXPECT_GT(r.ahead, 2.5f) << "the rig stands at it, not through it";
            EXPECT_LT(r.ahead, 3.5f) << "the rig reached it";
            EXPECT_NEAR(thing->transform().up().y, 1.0f, 1e-3f);
        }
    }
}

// A shop front's awning hangs below the cab's roof: a rig rolling up to the building stops at the
// awning's edge, a metre short of the wall.
TEST_F(WorldScene, AShopFrontsAwningStopsTheCabShortOfTheWall) {
    Play(3);
    std::vector<hm::Vec3> awnings;
    for (const world::Box& b : content.city.buildings)
        for (const hm::BoxSetCollider::Box& a : world::AwningsOf(content.city, b))
            awnings.push_back({a.center.x, world::GroundPoint(content.city, a.center).y, a.center.z});
    ASSERT_GT(awnings.size(), 20u);
    // Only straight out from its wall is the way clear: the building stands behind and beside it.
    const auto [awning, away] = ClearApproach(awnings, 10);
    ASSERT_GT(away.SqrLength(), 0.0f) << "no awning stands clear";
    const Run r = DriveAt(awning, away, 7, false);
    EXPECT_GT(r.fastest, 5.0f) << "the rig got moving";
    // The cab's front stands 3 m ahead of the rig's middle; the awning reaches 0.5 m out past its
    // middle and the wall lies 0.5 m behind it.
    EXPECT_GT(r.ahead, 3.3f) << "the cab stands at the awning's edge, not under it";
    EXPECT_LT(r.ahead, 4.2f) << "the rig reached it";
}

// No post stands where the traffic drives or a rig parks: off every road (its lanes and crossings)
// and junction's pad, and outside every goal zone.
TEST_F(WorldScene, NoPostStandsInALaneAJunctionOrAZone) {
    Play(9);
    const world::World& city = content.city;
    std::vector<world::Rect> kept;
    for (const world::RoadEdge& e : city.edges) kept.push_back(world::EdgeRect(city, e));
    for (const world::RoadNode& n : city.nodes) {
        float widest = 0;
        for (const world::RoadEdge& e : city.edges)
            if (e.from == n.id || e.to == n.id) widest = std::max(widest, e.width);
        if (widest > 0) kept.push_back({world::NodePosition(n), 0, widest / 2, widest / 2});
    }
    for (const world::Site& s : city.sites) kept.push_back(world::SiteRect(city, s));
    const world::RectGrid grid(kept);
    std::map<std::string, int> kinds;
    for (const BreakawayPost* post : hm::FindObjectsOfType<BreakawayPost>()) {
        const hm::Vec3 p = post->transform().position();
        ++kinds[post->GetComponent<hm::MeshRenderer>()->model];
        EXPECT_TRUE(grid.Clear({p, 0, 0.15f, 0.15f}))
            << post->GetComponent<hm::MeshRenderer>()->model << " at " << p.x << " " << p.z;
    }
    for (const char* kind : {"lamp street", "signal", "sign giveway", "sign crossing"})
        EXPECT_GT(kinds[kind], 0) << kind << " are posts";
}

}  // namespace
