// The depot yard round the showroom's turntable, behind every menu screen: an apron with its
// turntable, fences, floodlights, parked trailers and cars, tyres and drums; beyond the gate a
// street with a fuel station and an oil base, and the town's buildings all round. The street and the
// sites are a small world of their own, dressed by the same builders as the game's worlds, so the
// menu looks like the levels it leads to. Drawn only: the yard adds no colliders.
#include "builders/looks/mesh_part.h"
#include "builders/looks/vehicle_looks.h"
#include "builders/menu_scene/menu_scene.h"
#include "builders/tankers/tanker_catalogue.h"
#include "builders/world/world_dressing.h"
#include "builders/world/world_geometry.h"

namespace menu_content {
namespace {

using looks::MeshPart;
using looks::ModelPart;

constexpr float kApron = 23;  // half the apron's side, metres from the turntable's middle

hm::Quat Yaw(float degrees) {
    return hm::Quat::Euler(0, degrees, 0);
}

// The street past the yard's gate and what stands along it, in the yard's own frame: the turntable
// at the origin, the gate at +z.
world::World Surroundings() {
    world::World w;
    w.name = "showroom yard";
    w.nodes = {{"west", -190, 36}, {"gate", 0, 36},  {"station", 52, 36},
               {"east", 190, 36},  {"base", 0, 105}, {"north", 0, 190}};
    w.edges = {
        {"west", "gate"}, {"gate", "station"}, {"station", "east"}, {"gate", "base"}, {"base", "north"}};
    for (world::RoadEdge& e : w.edges) e.width = 14;
    w.sites = {{"station", world::SiteKind::Station, "station", "east", 8, 22, ""},
               {"oil_base", world::SiteKind::OilBase, "base", "north", 12, 24, ""}};
    // The town: a row across the street, the depot's neighbours and a block behind the yard.
    w.buildings = {{-40, 62, 26, 16, 14, 0},  {-78, 64, 22, 20, 24, 0}, {-118, 60, 24, 18, 11, 0},
                   {40, 70, 20, 18, 18, 0},   {-52, 4, 18, 34, 9, 0},   {-50, -40, 22, 18, 16, 0},
                   {-10, -52, 26, 16, 12, 0}, {28, -50, 22, 20, 20, 0}, {58, -10, 16, 26, 13, 0},
                   {70, -52, 24, 22, 27, 0}};
    return w;
}

// A ring of light round the turntable's rim, the plinth under it and the deck on top.
void Turntable(hm::GameObject* yard) {
    static const hm::MaterialRef plinth = hm::MakeMaterial("TurntablePlinth", {0.45f, 0.46f, 0.47f, 1});
    static const hm::MaterialRef rim = hm::MakeMaterial("TurntableRim", {1, 0.82f, 0.45f, 1}, true);
    static const hm::MaterialRef deck = hm::MakeMaterial("Turntable", {0.2f, 0.2f, 0.22f, 1});
    MeshPart("TurntablePlinth", yard, {{0, 0.04f, 0}, {13.4f, 0.08f, 13.4f}}, plinth,
             hm::Primitive::Cylinder);
    MeshPart("TurntableRim", yard, {{0, 0.06f, 0}, {12.4f, 0.12f, 12.4f}}, rim, hm::Primitive::Cylinder);
    MeshPart("Turntable", yard, {{0, 0.08f, 0}, {12, 0.16f, 12}}, deck, hm::Primitive::Cylinder);
}

// The yard's fence on three sides with the gate's posts on the fourth, floodlights at the corners.
void Fence(hm::GameObject* yard) {
    for (float side : {-1.0f, 1.0f}) {
        ModelPart("Fence", yard, "fence 46", {{side * kApron, 0, 0}, {1, 1, 1}, Yaw(90)},
                  world::LookOf("fence"));
        ModelPart("Fence", yard, "fence 15", {{side * 15.5f, 0, kApron}}, world::LookOf("fence"));
        ModelPart("GatePost", yard, "gate post", {{side * 8, 0, kApron}}, world::LookOf("gate"));
        for (float end : {-1.0f, 1.0f})
            ModelPart("Floodlight", yard, "lamp street",
                      {{side * (kApron - 0.6f), 0, end * (kApron - 0.6f)},
                       {1, 1, 1},
                       Yaw(side > 0 ? (end > 0 ? 225.0f : 315.0f) : (end > 0 ? 135.0f : 45.0f))},
                      world::LookOf("lamp"));
    }
    ModelPart("Fence", yard, "fence 46", {{0, 0, -kApron}}, world::LookOf("fence"));
}

// Tank trailers waiting for a tractor, cars parked by the office, stacks of tyres and drums.
void Props(hm::GameObject* yard) {
    for (int i = 0; i < 2; ++i) {
        hm::GameObject* trailer = hm::GameObject::Create("ParkedTrailer", yard);
        trailer->transform().localPosition = {-13.5f - 4.2f * static_cast<float>(i), 0, 7};
        trailer->transform().localRotation = Yaw(180);
        looks::AddTankTrailer(trailer, false);
    }
    static const hm::Color paints[] = {
        {0.75f, 0.1f, 0.1f, 1}, {0.15f, 0.3f, 0.7f, 1}, {0.9f, 0.9f, 0.88f, 1}, {0.2f, 0.2f, 0.22f, 1}};
    for (int i = 0; i < 4; ++i) {
        hm::GameObject* car = hm::GameObject::Create("ParkedCar", yard);
        car->transform().localPosition = {17, 0, -16 + 3.2f * static_cast<float>(i)};
        car->transform().localRotation = Yaw(i % 2 ? 268.0f : 93.0f);
        looks::AddCar(car, i, hm::MakeMaterial("ParkedCar", paints[i]), 0);
    }
    // Painted bays for the trailers and the cars.
    static const hm::MaterialRef paint = hm::MakeMaterial("BayLine", {0.95f, 0.75f, 0.12f, 1});
    for (int i = 0; i < 3; ++i)
        MeshPart("BayLine", yard, {{-11.4f - 4.2f * static_cast<float>(i), 0.02f, 7}, {0.15f, 0.01f, 14}},
                 paint);
    for (int i = 0; i < 5; ++i)
        MeshPart("BayLine", yard, {{17, 0.02f, -17.6f + 3.2f * static_cast<float>(i)}, {5, 0.01f, 0.15f}},
                 paint);
    // Two drivers by the trailers, talking.
    const hm::Vec3 drivers[] = {{-9.5f, 0, 15}, {-8.6f, 0, 15.8f}};
    for (int i = 0; i < 2; ++i) {
        hm::GameObject* driver = hm::GameObject::Create("Driver", yard);
        driver->transform().localPosition = drivers[i];
        driver->transform().localRotation = Yaw(i == 0 ? 50.0f : 230.0f);
        looks::AddPerson(driver, i * 3 + 1);
    }
    static const hm::MaterialRef tyre = hm::MakeMaterial("Tyre", {0.08f, 0.08f, 0.09f, 1});
    const hm::Vec3 stacks[] = {{13, 0, 17}, {14.3f, 0, 18.4f}, {-19, 0, -18}};
    for (size_t s = 0; s < std::size(stacks); ++s)
        for (int t = 0; t < 4 - static_cast<int>(s); ++t)
            ModelPart("Tyre", yard, looks::TruckTyre(tankers::GameCatalogue().tankers[0].rig, false),
                      {stacks[s] + hm::Vec3{0, 0.17f + 0.33f * static_cast<float>(t), 0},
                       {1, 1, 1},
                       hm::Quat::Euler(0, 25.0f * static_cast<float>(t), 90)},
                      tyre);
    static const hm::MaterialRef drums[] = {hm::MakeMaterial("Drum", {0.8f, 0.25f, 0.1f, 1}),
                                            hm::MakeMaterial("Drum", {0.15f, 0.35f, 0.7f, 1})};
    for (int i = 0; i < 6; ++i) {
        const int row = i / 3, column = i % 3;  // two rows of three
        MeshPart("Drum", yard,
                 {{-20 + 0.75f * static_cast<float>(column), 0.45f, -12 + 0.75f * static_cast<float>(row)},
                  {0.6f, 0.45f, 0.6f}},
                 drums[i % 2], hm::Primitive::Cylinder);
    }
}

}  // namespace

void BuildShowroomYard(hm::GameObject* yard) {
    static const hm::MaterialRef ground = hm::MakeMaterial("Ground", {0.32f, 0.42f, 0.3f, 1});
    MeshPart("Ground", yard, {{0, -0.5f, 0}, {1600, 1, 1600}}, ground);
    ModelPart("Apron", yard, "junction " + std::to_string(static_cast<int>(2 * kApron)), {{0, 0.01f, 0}},
              world::LookOf("junction"));
    Turntable(yard);
    Fence(yard);
    Props(yard);
    static const world::World surroundings = Surroundings();
    world::BuildRoadSurfaces(yard, surroundings);
    world::BuildBuildingLooks(yard, surroundings);
    world::BuildDressing(yard, surroundings);
}

}  // namespace menu_content
