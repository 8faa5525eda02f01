// How the game looks, checked on the real scenes without drawing: every model the scenes name is one
// the front end builds, every vehicle stands on its wheels and they turn and steer as it drives, the
// chase view frames the rig low in the picture with the road ahead showing above it, with and
// without a trailer, and the menu opens on the player's own tanker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>

#include "frontend/desktop/scene_frame.h"
#include "frontend/models/model_library.h"
#include "frontend/view_camera.h"
#include "gameplay/controller/oil_tankar_details.h"
#include "platform/render.h"
#include "platform/traffic.h"
#include "platform/vehicle.h"
#include "runtime/core/runtime.h"
#include "support/scenario_run.h"

namespace hm::frontend {
namespace {

class LookTest : public ::testing::Test, protected hm::testing::ScenarioRun {
  protected:
    runtime::Runtime& rt() { return runtime(); }
    ModelLibrary library_;
};

// The root itself is visited first and then each child's tree, so a model on the vehicle's own
// object is not missed.
void ForEachInTree(GameObject& root, const std::function<void(GameObject&)>& f) {
    f(root);
    for (GameObject* child : root.children()) ForEachInTree(*child, f);
}

// Wheels are the parts drawing a wheel model, anywhere under the vehicle.
int WheelsUnder(GameObject& vehicle) {
    int wheels = 0;
    ForEachInTree(vehicle, [&](GameObject& o) {
        // rfind with position 0 is a starts-with test: it matches "wheel." at the very beginning
        // of the name and nowhere else.
        if (auto* r = o.GetComponent<MeshRenderer>(); r && r->model.rfind("wheel.", 0) == 0) ++wheels;
    });
    return wheels;
}

// Triangles of `mesh` wound against their vertices' normals (culled when seen from outside), after
// checking that its indices and normals are sound.
int TrianglesAgainstNormals(const MeshData& mesh) {
    EXPECT_FALSE(mesh.indices.empty());
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    int against = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        if (std::max({mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]}) >= mesh.vertices.size()) {
            ADD_FAILURE() << "index out of range";
            return -1;
        }
        const MeshVertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                         &c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0) ++against;
    }
    for (const MeshVertex& v : mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
    return against;
}

std::pair<glm::vec3, glm::vec3> Bounds(const MeshData& m) {
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return {lo, hi};
}

TEST_F(LookTest, EveryModelIsMadeOfTrianglesFacingTheirNormals) {
    std::vector<std::string> names = ModelLibrary::KnownNames();
    for (const char* sized :
         {"road 14 120 0 9.3 0", "road 18 120 0 11 11 2", "road 10 40 2 0 0", "patch 12 1", "bush 3",
          "junction 14", "crossing 14", "building 22 18 30 3", "station canopy 8 22", "refinery tank 5 9",
          "gate leaf 7", "fence 12", "rock 2", "tree pine", "lamp street", "sign giveway"})
        names.emplace_back(sized);
    for (int style = 0; style < 5; ++style)
        for (const char* part : {"cab", "chassis", "tanks"})
            for (const char* cab : {"cab-over", "bonnet"})
                names.push_back("tanker." + std::to_string(style) + "." + part + " " + cab +
                                " -1.6 2.3 -1 -2.3");
    names.emplace_back("wheel.truck 0.55");
    names.emplace_back("wheel.truck.dual 0.55");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const MeshData* mesh = library_.Find(name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(TrianglesAgainstNormals(*mesh), 0)
            << "triangles wound against their normals are culled from the outside";
    }
    EXPECT_EQ(library_.Find("tanker.9.cab"), nullptr) << "an unknown name builds nothing";
    EXPECT_EQ(library_.Find("road -3 10 0 0 0"), nullptr);
    EXPECT_EQ(library_.Find("road 18 120 0 0 0 9"), nullptr) << "parking strips wider than the road";
}

TEST_F(LookTest, ABuildingFromAfarDropsItsMullionsThenItsPartsAndKeepsItsShape) {
    const MeshData* near = library_.Find("building 22 18 30 3");
    const std::vector<ModelLibrary::CoarserForm> coarser = library_.FindCoarser("building 22 18 30 3");
    ASSERT_NE(near, nullptr);
    ASSERT_EQ(coarser.size(), 2u) << "a distant and a far form";
    const MeshData &distant = *coarser[0].mesh, &far = *coarser[1].mesh;
    EXPECT_LT(distant.indices.size() * 2, near->indices.size())
        << "the far view's triangles are mostly mullions";
    EXPECT_LE(far.indices.size(), 10u * 3) << "four walls and a roof";
    EXPECT_EQ(coarser[0].beyondMetres, 0) << "the distant form goes by how small the building looks";
    EXPECT_GT(coarser[1].beyondMetres, 0);
    // The same walls and parapet: only what stands a few centimetres off the facade is gone; the far
    // form's walls reach the parapet's top (the roof plant above it is left out).
    auto [nearLo, nearHi] = Bounds(*near);
    auto [distantLo, distantHi] = Bounds(distant);
    auto [farLo, farHi] = Bounds(far);
    EXPECT_LT(glm::length(distantLo - nearLo) + glm::length(distantHi - nearHi), 0.2f);
    EXPECT_LT(glm::length(glm::vec2(farLo.x, farLo.z) - glm::vec2(nearLo.x, nearLo.z)), 0.1f);
    EXPECT_NEAR(farHi.y, 30.8f, 0.01f);
    // A model with nothing to leave out has no coarser form, and an unknown name none either.
    EXPECT_TRUE(library_.FindCoarser("road 14 120 0 10.3 10.3").empty());
    EXPECT_TRUE(library_.FindCoarser("tanker.9.cab").empty());
}

// Cars, wheels, walkers and street lamps seen down the street: each coarser form has fewer
// triangles, still faces outwards, fills the same space give or take a mirror, and takes over
// further out than the one before it.
TEST_F(LookTest, VehiclesPeopleAndLampsFromAfarKeepTheirShapeWithFewerTriangles) {
    struct Case {
        const char* name;
        size_t forms;
    };
    for (const Case& c :
         {Case{"car.sedan", 2}, Case{"car.hatchback", 2}, Case{"car.suv", 2}, Case{"car.van", 2},
          Case{"wheel.car", 2}, Case{"wheel.truck 0.55", 2}, Case{"wheel.truck.dual 0.55", 2},
          Case{"person.body", 1}, Case{"person.leg", 1}, Case{"person.arm", 1}, Case{"lamp street", 2}}) {
        SCOPED_TRACE(c.name);
        const MeshData* near = library_.Find(c.name);
        ASSERT_NE(near, nullptr);
        const std::vector<ModelLibrary::CoarserForm> coarser = library_.FindCoarser(c.name);
        ASSERT_EQ(coarser.size(), c.forms);
        const MeshData* finer = near;
        float finerBeyond = 0;
        const auto [nearLo, nearHi] = Bounds(*near);
        for (const ModelLibrary::CoarserForm& form : coarser) {
            EXPECT_LT(form.mesh->indices.size(), finer->indices.size());
            EXPECT_EQ(TrianglesAgainstNormals(*form.mesh), 0);
            const auto [lo, hi] = Bounds(*form.mesh);
            EXPECT_LT(glm::length(lo - nearLo) + glm::length(hi - nearHi), 0.4f);
            if (form.beyondMetres > 0) {  // else by how small it looks
                EXPECT_GT(form.beyondMetres, finerBeyond) << "each switch further out than the one before";
                finerBeyond = form.beyondMetres;
            }
            finer = form.mesh;
        }
    }
}

// What stands out from a wall (an awning) stops further from the building's corners than it stands
// out: seen along the street it stays inside the building's outline, not a line into the sky.
TEST_F(LookTest, WhatStandsOutFromAWallStaysInsideTheBuildingsOutline) {
    for (const char* name : {"building 26 16 14 0", "building 12 30 9 2", "building 9 9 20 4"}) {
        SCOPED_TRACE(name);
        const MeshData* mesh = library_.Find(name);
        ASSERT_NE(mesh, nullptr);
        float w = 0, d = 0;
        ASSERT_EQ(std::sscanf(name, "building %f %f", &w, &d), 2);
        int outside = 0;
        for (const MeshVertex& v : mesh->vertices) {
            const float outX = std::abs(v.position.x) - w / 2, outZ = std::abs(v.position.z) - d / 2;
            if (outZ > 0.1f) outside += outZ > -outX;  // off a long wall: the corner is -outX along it
            if (outX > 0.1f) outside += outX > -outZ;
        }
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(LookTest, RoadsLieInTheShadowsOfWhatStandsOnThem) {
    EXPECT_FALSE(library_.CastsShadow("road 14 120 0 10.3 10.3"));
    EXPECT_FALSE(library_.CastsShadow("junction 14"));
    EXPECT_TRUE(library_.CastsShadow("building 22 18 30 3"));
    EXPECT_TRUE(library_.CastsShadow("tanker.0.cab cab-over -1.6 2.3 -1 -2.3"));
    // A car's far form keeps every part a shadow map's texel would show; a building's drops its
    // awnings and roof plant, whose shadows are metres across.
    for (const char* name : {"car.van", "wheel.car", "lamp street"})
        EXPECT_TRUE(library_.ShadowInLastForm(name));
    EXPECT_FALSE(library_.ShadowInLastForm("building 22 18 30 3"));
}

TEST_F(LookTest, EveryModelTheScenesNameIsBuiltAndEveryVehicleHasItsWheels) {
    for (int scene : {1, 2}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        // Consent is stored before launch and the mode is set before load, so the scene starts
        // with both.
        Play("pref int Consent 1\nlaunch\nset ModeSelection.ModeSelected 1\nload " + std::to_string(scene) +
             "\nframes 1\n");
        int models = 0;
        for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>(true)) {
            if (r->model.empty()) continue;
            ++models;
            EXPECT_NE(library_.Find(r->model), nullptr)
                << r->gameObject().name() << " names \"" << r->model << "\"";
        }
        // Keeps the loop above from passing on a scene with hardly anything in it.
        EXPECT_GT(models, 40);
    }
    // The loop ended on scene 2, so the vehicles counted from here on are the ones in that scene.
    int vehicles = 0;
    for (CarController* c : FindObjectsOfType<CarController>(true)) {
        EXPECT_EQ(WheelsUnder(c->gameObject()), 6) << c->gameObject().name();
        ++vehicles;
    }
    for (TruckTrailer* t : FindObjectsOfType<TruckTrailer>(true)) {
        EXPECT_EQ(WheelsUnder(t->gameObject()), 6) << t->gameObject().name();
        ++vehicles;
    }
    for (TrafficCar* t : FindObjectsOfType<TrafficCar>(true)) {
        EXPECT_EQ(WheelsUnder(t->gameObject()), 4) << t->gameObject().name();
        ++vehicles;
    }
    EXPECT_GT(vehicles, 5 + 10);
}

TEST_F(LookTest, TheTankersWheelsTurnWithItsSpeedAndTheFrontOnesSteer) {
    StartLevel(3);
    GameObject* tanker = &CarController::FindInScene()->gameObject();
    std::vector<GameObject*> front, rear;
    for (GameObject* child : tanker->children())
        if (auto* w = child->GetComponent<VehicleWheel>())
            (w->wheelIndex < 2 ? front : rear).push_back(child);
    ASSERT_EQ(front.size(), 2u);
    ASSERT_EQ(rear.size(), 4u);
    // Multiplying by the inverse takes the tanker's own rotation out, so driving round a bend does
    // not pass for a steered wheel.
    auto localTurn = [&](GameObject* wheel) {
        return tanker->transform().rotation().Inverse() * wheel->transform().rotation();
    };
    const Quat restRear = localTurn(rear[0]);
    Play("drive 1 1 40\n");
    // Steered: the front wheel's axle has swung about the vertical; the rear one's has not.
    const Vec3 frontAxle = localTurn(front[0]) * Vec3{1, 0, 0}, rearAxle = localTurn(rear[0]) * Vec3{1, 0, 0};
    EXPECT_GT(std::abs(frontAxle.z), 0.1f) << "the front wheels steer";
    EXPECT_LT(std::abs(rearAxle.z), 0.02f) << "the rear wheels do not";
    // Rolled: the rear wheel has turned about its axle.
    const Vec3 before = restRear * Vec3{0, 1, 0}, after = localTurn(rear[0]) * Vec3{0, 1, 0};
    EXPECT_LT(Dot(before, after), 0.99f) << "the wheels roll as the tanker moves";
}

TEST_F(LookTest, PedestriansSwingTheirLegsAndArmsAsTheyWalk) {
    StartLevel(3);
    std::vector<WalkCycle*> walkers = FindObjectsOfType<WalkCycle>();
    ASSERT_FALSE(walkers.empty());
    WalkCycle* w = walkers.front();
    const Vec3 from = w->transform().position();
    Quat leg = w->leftLeg->transform().localRotation, arm = w->rightArm->transform().localRotation;
    float swung = 0;
    // The legs swing to and fro, so a single sample could fall close to the starting pose. Twenty
    // samples three frames apart are taken and the largest difference is kept.
    for (int i = 0; i < 20; ++i) {
        Play("frames 3\n");
        const Quat now = w->leftLeg->transform().localRotation;
        // The dot product of two unit quaternions is the cosine of half the angle between them,
        // and abs is needed because q and -q are the same rotation. A swing of 30 degrees gives 1
        // - cos 15, about 0.034; the limit of 0.01 is passed at roughly 16 degrees.
        swung = std::max(
            swung, 1 - std::abs(Dot(Vec3{now.x, now.y, now.z}, Vec3{leg.x, leg.y, leg.z}) + now.w * leg.w));
    }
    EXPECT_GT(Distance(w->transform().position(), from), 1.0f) << "the pedestrian walked";
    EXPECT_GT(swung, 0.01f) << "its legs swing";
    const Quat armNow = w->rightArm->transform().localRotation;
    EXPECT_FALSE(armNow.x == arm.x && armNow.w == arm.w) << "and its arms";
}

// The rig's extent in the picture, in normalised device coordinates, from every vertex of its models.
struct Extent {
    // The limits start inside out. If no vertex is counted they stay so, and the size worked out
    // from them is negative, which fails the size checks.
    glm::vec2 low{1e9f}, high{-1e9f};
};

Extent RigInPicture(ModelLibrary& library, const glm::mat4& viewProjection,
                    const std::vector<GameObject*>& rig) {
    Extent e;
    for (GameObject* root : rig)
        ForEachInTree(*root, [&](GameObject& o) {
            auto* r = o.GetComponent<MeshRenderer>();
            // Parts that are hidden or name no model do not show, so they must not widen the
            // extent.
            if (!r || !o.activeInHierarchy() || r->model.empty()) return;
            const MeshData* mesh = library.Find(r->model);
            if (!mesh) return;
            for (const MeshVertex& v : mesh->vertices) {
                // Vertices are in the part's own space; this brings them into the world, where the
                // view matrix expects them.
                const Vec3 p = o.transform().TransformPoint({v.position.x, v.position.y, v.position.z});
                const glm::vec4 clip = viewProjection * glm::vec4(p.x, p.y, p.z, 1);
                // A point with w of 0 or less is not in front of the camera, and dividing by it
                // would throw the point to a wrong place in the picture.
                if (clip.w <= 0) continue;
                const glm::vec2 ndc{clip.x / clip.w, clip.y / clip.w};
                e.low = glm::min(e.low, ndc);
                e.high = glm::max(e.high, ndc);
            }
        });
    return e;
}

TEST_F(LookTest, TheChaseViewShowsTheRigLowInThePictureAndTheRoadAheadAboveIt) {
    struct Case {
        int level;
        bool trailer;
    };
    // One level without a trailer and one with, because the longer rig has to fit the same limits.
    for (const Case c : {Case{3, false}, Case{26, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        StartLevel(c.level);
        GameObject* tanker = &CarController::FindInScene()->gameObject();
        std::vector<GameObject*> rig{tanker};
        for (TruckTrailer* t : FindObjectsOfType<TruckTrailer>())
            if (t->hitched()) rig.push_back(&t->gameObject());
        // Makes sure the level really gives the rig this case is about before its picture is
        // measured.
        ASSERT_EQ(rig.size(), c.trailer ? 2u : 1u);

        const SceneFrame frame = CollectScene(rt());
        ASSERT_TRUE(frame.hasCamera);
        // The view applies first and the projection second, for a picture of 16 by 9.
        const glm::mat4 vp = frame.camera.Projection(16.0f / 9.0f) * frame.camera.View();
        const Extent e = RigInPicture(library_, vp, rig);
        // Cut to the visible range of -1 to 1 for the area only. The edge checks below use the
        // uncut extent, since a cut one could never lie outside the picture.
        const glm::vec2 clippedLow = glm::max(e.low, glm::vec2(-1)),
                        clippedHigh = glm::min(e.high, glm::vec2(1));
        const glm::vec2 size = clippedHigh - clippedLow;
        ASSERT_GT(size.x, 0);
        ASSERT_GT(size.y, 0);
        // The picture is 2 by 2 in these coordinates, so dividing by 4 gives the share covered: a
        // rig 1 wide and 1 high covers a quarter.
        EXPECT_LE(size.x * size.y / 4, 1.0f / 3) << "the rig covers at most a third of the picture";
        EXPECT_LT(e.high.y, 0.25f) << "its top stays in the lower part of the picture";
        EXPECT_GT(e.low.x, -1) << "the whole rig is in the picture";
        EXPECT_LT(e.high.x, 1);
        // The road 25 m past the tractor's front shows above the rig.
        const Vec3 ahead = tanker->transform().TransformPoint({0, 0, 3.5f + 25});
        const glm::vec4 clip = vp * glm::vec4(ahead.x, ahead.y, ahead.z, 1);
        // The point must lie in front of the camera, or the division below would mean nothing.
        ASSERT_GT(clip.w, 0);
        const glm::vec2 road{clip.x / clip.w, clip.y / clip.w};
        EXPECT_GT(road.y, e.high.y) << "the road ahead is above the rig";
        EXPECT_LT(road.y, 1);
        EXPECT_LT(std::abs(road.x), 1);
    }
}

// The menu's first screen: the tanker the player drives stands whole in the picture, on its wheels, in
// its stored paint and below the title, and showing it stores nothing.
TEST_F(LookTest, TheMenuOpensOnTheDrivenTankerWholeInItsPaint) {
    // The expect lines run after the menu has been up for two frames, so a value that showing it
    // changed or added is caught. The last key is quoted because it contains a blank.
    Play(
        "pref int Consent 1\npref int SELECTEDTANKER 3\npref int TANKER3PAINT 4\nlaunch\nload 1\nframes 2\n"
        "expect pref.int.SELECTEDTANKER == 3\nexpect pref.int.TANKER3PAINT == 4\n"
        "expect pref.has.\"Road Hauler\" == false\n");
    const std::vector<OilTankarDetails*> shown = FindObjectsOfType<OilTankarDetails>();
    ASSERT_EQ(shown.size(), 1u) << "one tanker on the turntable";
    OilTankarDetails& tanker = *shown[0];
    EXPECT_EQ(tanker.carIndex, 3);
    EXPECT_EQ(WheelsUnder(tanker.gameObject()), 6);
    ASSERT_TRUE(tanker.body);
    // Paint 4 was stored for tanker 3, so the body must wear entry 4 of that tanker's own colours.
    // With at(), a list that is too short fails the test instead of reading past its end.
    EXPECT_EQ(tanker.body->GetComponent<MeshRenderer>()->material, tanker.colors.at(4));

    const SceneFrame frame = CollectScene(rt());
    ASSERT_TRUE(frame.hasCamera);
    const Extent e = RigInPicture(library_, frame.camera.Projection(16.0f / 9.0f) * frame.camera.View(),
                                  {&tanker.gameObject()});
    EXPECT_GT(e.low.x, -1) << "the whole tanker is in the picture";
    EXPECT_LT(e.high.x, 1);
    EXPECT_GT(e.low.y, -1);
    EXPECT_LT(e.high.y, 0.4f) << "below the title's plate";
    // The full width is 2, so 0.6 is three tenths of the picture.
    EXPECT_GT(e.high.x - e.low.x, 0.6f) << "and a good part of the picture's width";
}

}  // namespace
}  // namespace hm::frontend
