// The five tanker models of the gameplay scene, all hidden until the selector shows the chosen one.
#include "builders/gameplay_scene/gameplay_scene.h"
#include "builders/looks/vehicle_looks.h"
#include "builders/tankers/tanker_catalogue.h"
#include "gameplay/cameras/cab_interior.h"
#include "gameplay/controller/general.h"
#include "gameplay/controller/oil_tankar_script.h"
#include "gameplay/controller/tanker_selection_script.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace {

// The index picks the catalogue entry, names the object, selects the looks and becomes carIndex.
// It is not range-checked, so it must be below the catalogue's size.
hm::GameObject* BuildTanker(const tankers::Catalogue& catalogue, int index) {
    const tankers::Tanker& data = catalogue.tankers[static_cast<size_t>(index)];
    hm::GameObject* tanker = hm::GameObject::Create("Tanker" + std::to_string(index));
    tanker->SetTag("Player");
    auto* body = tanker->AddComponent<hm::Rigidbody>();
    body->mass = data.rig.mass;
    auto* collider = tanker->AddComponent<hm::BoxCollider>();
    // The box is 3 high and centred at 1.5, so its bottom rests at the tanker's origin. Its length
    // of 7 matches kTankerLength in goal_builders.cpp, which places the gate sensors; change them
    // together.
    collider->size = {2.5f, 3.0f, 7.0f};
    collider->center = {0, 1.5f, 0};
    tanker->AddComponent<hm::CarController>()->rig = data.rig;
    // The chase distance its script keeps while the fuel tanks are shown, from the first frame on:
    // the level's first picture is framed as every later one.
    auto* chase = tanker->AddComponent<hm::VehicleCameraSettings>();
    chase->distance = 16;
    chase->height = 2.85f;

    auto* script = tanker->AddComponent<OilTankarScript>();
    script->carIndex = index;
    // Materials are added in catalogue order, so a paint's index in the catalogue is also its
    // index in colors.
    for (const tankers::Paint& paint : catalogue.paints)
        script->colors.push_back(hm::MakeMaterial(data.name + " " + paint.name, paint.color));
    const looks::TractorParts parts =
        looks::AddTractor(tanker, index, hm::MakeMaterial(data.name + " body", data.body), true);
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

    // The horn is a child object with its own sound source, and the script receives the object,
    // not the source.
    hm::GameObject* horn = hm::GameObject::Create("Horn", tanker);
    horn->AddComponent<hm::AudioSource>()->clip = hm::MakeClip("Horn", 0.8f);
    script->Horn = horn;

    // Hidden last, once every part is attached and wired.
    tanker->SetActive(false);
    return tanker;
}
}  // namespace

// The selector lives on an object of its own, which stays active while the tankers are hidden.
// Both lists are filled in the same pass, so a tanker number means the same model in each.
void BuildTankers(GameplayScene& scene) {
    hm::GameObject* selectorObj = hm::GameObject::Create("Tanker");
    auto* selector = selectorObj->AddComponent<TankerSelectionScript>();
    const tankers::Catalogue& catalogue = tankers::GameCatalogue();
    for (int i = 0; i < static_cast<int>(catalogue.tankers.size()); ++i) {
        hm::GameObject* tanker = BuildTanker(catalogue, i);
        scene.tankers.push_back(tanker);
        selector->Tanker.push_back(tanker);
    }
}
