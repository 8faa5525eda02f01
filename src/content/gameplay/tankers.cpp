// The five tanker models of the gameplay scene, all hidden until the selector shows the chosen one.
#include <array>

#include "content/gameplay/gameplay_scene.h"
#include "content/looks/vehicle_looks.h"
#include "gameplay/cameras/cab_interior.h"
#include "gameplay/controller/general.h"
#include "gameplay/controller/oil_tankar_script.h"
#include "gameplay/controller/tanker_selection_script.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace {
// Sizes kSceneBodyColors and bounds the loop in BuildTankers. A higher count still compiles with
// too few colours listed, since std::array value-initialises the entries left out.
constexpr int kTankerCount = 5;
constexpr int kPaintCount = 8;

// The order matters: entry p becomes script->colors[p], so moving a colour changes what a given
// paint number looks like.
constexpr std::array<hm::Color, kPaintCount> kPaints = {{{0.85f, 0.1f, 0.1f, 1},
                                                         {0.95f, 0.95f, 0.95f, 1},
                                                         {0.1f, 0.3f, 0.8f, 1},
                                                         {0.95f, 0.75f, 0.1f, 1},
                                                         {0.15f, 0.6f, 0.2f, 1},
                                                         {0.1f, 0.1f, 0.1f, 1},
                                                         {0.95f, 0.45f, 0.1f, 1},
                                                         {0.5f, 0.5f, 0.55f, 1}}};
constexpr std::array<hm::Color, kTankerCount> kSceneBodyColors = {{{0.7f, 0.1f, 0.1f, 1},
                                                                   {0.2f, 0.35f, 0.7f, 1},
                                                                   {0.9f, 0.9f, 0.9f, 1},
                                                                   {0.2f, 0.2f, 0.2f, 1},
                                                                   {0.85f, 0.6f, 0.1f, 1}}};

// Builds one complete tanker with no parent object and returns it inactive. The index must lie in
// 0 to kTankerCount - 1, because it reads kSceneBodyColors without a check.
hm::GameObject* BuildTanker(int index) {
    hm::GameObject* tanker = hm::GameObject::Create("Tanker" + std::to_string(index));
    tanker->SetTag("Player");
    auto* body = tanker->AddComponent<hm::Rigidbody>();
    body->mass = 8000;
    auto* collider = tanker->AddComponent<hm::BoxCollider>();
    // With the centre at half the height, the box runs from y = 0 to y = 3 (1.5 ± 1.5) and from z
    // = -3.5 to 3.5. The tanker's origin therefore sits at the bottom of its collider, not in the
    // middle.
    collider->size = {2.5f, 3.0f, 7.0f};
    collider->center = {0, 1.5f, 0};
    tanker->AddComponent<hm::CarController>();
    // The chase distance its script keeps while the fuel tanks are shown, from the first frame on:
    // the level's first picture is framed as every later one.
    auto* chase = tanker->AddComponent<hm::VehicleCameraSettings>();
    chase->distance = 16;
    chase->height = 2.85f;

    auto* script = tanker->AddComponent<OilTankarScript>();
    script->carIndex = index;
    // Each tanker gets eight materials of its own, with both numbers in the name, such as "Tanker2
    // paint 5", so no paint material is shared between two tankers.
    for (int p = 0; p < kPaintCount; ++p)
        script->colors.push_back(
            hm::MakeMaterial("Tanker" + std::to_string(index) + " paint " + std::to_string(p),
                             kPaints[static_cast<size_t>(p)]));
    // The body starts in the scene colour for this index, a separate material that is not among
    // the script's paints.
    const looks::TractorParts parts =
        looks::AddTractor(tanker, index,
                          hm::MakeMaterial("Tanker" + std::to_string(index) + " body",
                                           kSceneBodyColors[static_cast<size_t>(index)]),
                          true);
    script->body = parts.cab;
    script->OilTanker = parts.tanks;
    const looks::TractorLamps lamps = looks::AddTractorLamps(tanker, index);
    script->HeadLights = lamps.head;
    script->HazardLights = lamps.hazard;
    script->RightIndicator = lamps.right;
    script->LeftIndicator = lamps.left;

    const looks::CabParts cab = looks::AddCabInterior(tanker);
    auto* cabView = tanker->AddComponent<CabInterior>();
    cabView->interior = cab.interior;
    cabView->wheelHub = cab.wheelHub;
    cabView->needle = cab.needle;

    // The script is given the horn's object rather than its audio source, so the sound has a child
    // object to itself.
    hm::GameObject* horn = hm::GameObject::Create("Horn", tanker);
    horn->AddComponent<hm::AudioSource>()->clip = hm::MakeClip("Horn", 0.8f);
    script->Horn = horn;

    tanker->SetActive(false);
    return tanker;
}
}  // namespace

// The two lists are filled in step, so entry i of scene.tankers and of selector->Tanker is the
// same object. Both are appended to, so a tanker's number matches its index only if they start
// empty. The selector sits on an object of its own, and the tankers are not its children, so
// switching them off leaves it active.
void BuildTankers(GameplayScene& scene) {
    hm::GameObject* selectorObj = hm::GameObject::Create("Tanker");
    auto* selector = selectorObj->AddComponent<TankerSelectionScript>();
    for (int i = 0; i < kTankerCount; ++i) {
        hm::GameObject* tanker = BuildTanker(i);
        scene.tankers.push_back(tanker);
        selector->Tanker.push_back(tanker);
    }
}
