// The five tanker models of the gameplay scene, all hidden until the selector shows the chosen one.
#include <array>

#include "content/gameplay/gameplay_scene.h"
#include "gameplay/controller/general.h"
#include "gameplay/controller/oil_tankar_script.h"
#include "gameplay/controller/tanker_selection_script.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace {
constexpr int kTankerCount = 5;
constexpr int kPaintCount = 8;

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

hm::GameObject* Part(std::string name, hm::GameObject* parent, hm::Primitive mesh, hm::Vec3 position,
                     hm::Vec3 size, hm::MaterialRef material) {
    hm::GameObject* obj = hm::GameObject::Create(std::move(name), parent);
    obj->transform().localPosition = position;
    obj->transform().localScale = size;
    auto* renderer = obj->AddComponent<hm::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = std::move(material);
    return obj;
}

// A pair of lamps at the given height and length, mirrored left and right.
hm::GameObject* Lamps(std::string name, hm::GameObject* tanker, float z, hm::Color color, bool blink,
                      float onlySide = 0) {
    hm::GameObject* group = hm::GameObject::Create(std::move(name), tanker);
    const hm::MaterialRef lamp = hm::MakeMaterial(group->name(), color, true);
    for (float side : {-1.0f, 1.0f}) {
        if (onlySide != 0 && side != onlySide) continue;
        hm::GameObject* l =
            Part("Lamp", group, hm::Primitive::Sphere, {side * 1.05f, 1.1f, z}, {0.25f, 0.25f, 0.25f}, lamp);
        l->GetComponent<hm::MeshRenderer>()->blink = blink;
    }
    group->SetActive(false);
    return group;
}

hm::GameObject* BuildTanker(int index) {
    hm::GameObject* tanker = hm::GameObject::Create("Tanker" + std::to_string(index));
    tanker->SetTag("Player");
    auto* body = tanker->AddComponent<hm::Rigidbody>();
    body->mass = 8000;
    auto* collider = tanker->AddComponent<hm::BoxCollider>();
    collider->size = {2.5f, 3.0f, 7.0f};
    collider->center = {0, 1.5f, 0};
    tanker->AddComponent<hm::CarController>();
    tanker->AddComponent<hm::VehicleCameraSettings>();

    auto* script = tanker->AddComponent<OilTankarScript>();
    script->carIndex = index;
    for (int p = 0; p < kPaintCount; ++p)
        script->colors.push_back(
            hm::MakeMaterial("Tanker" + std::to_string(index) + " paint " + std::to_string(p),
                             kPaints[static_cast<size_t>(p)]));
    script->body = Part("Body", tanker, hm::Primitive::Box, {0, 1.6f, 2.2f}, {2.5f, 2.6f, 2.6f},
                        hm::MakeMaterial("Tanker" + std::to_string(index) + " body",
                                         kSceneBodyColors[static_cast<size_t>(index)]));
    Part("Chassis", tanker, hm::Primitive::Box, {0, 0.6f, 0}, {2.4f, 0.4f, 7.0f},
         hm::MakeMaterial("Chassis", {0.15f, 0.15f, 0.15f, 1}));
    script->OilTanker = Part("OilTanker", tanker, hm::Primitive::Cylinder, {0, 1.9f, -1.2f},
                             {2.3f, 4.2f, 2.3f}, hm::MakeMaterial("Tank", {0.8f, 0.8f, 0.82f, 1}));
    script->OilTanker->transform().Rotate({1, 0, 0}, 90);

    script->HeadLights = Lamps("HeadLights", tanker, 3.55f, {1, 1, 0.85f, 1}, false);
    script->HazardLights = Lamps("HazardLights", tanker, -3.55f, {1, 0.55f, 0, 1}, true);
    script->RightIndicator = Lamps("RightIndicator", tanker, 3.5f, {1, 0.55f, 0, 1}, true, 1);
    script->LeftIndicator = Lamps("LeftIndicator", tanker, 3.5f, {1, 0.55f, 0, 1}, true, -1);

    hm::GameObject* horn = hm::GameObject::Create("Horn", tanker);
    horn->AddComponent<hm::AudioSource>()->clip = hm::MakeClip("Horn", 0.8f);
    script->Horn = horn;

    tanker->SetActive(false);
    return tanker;
}
}  // namespace

void BuildTankers(GameplayScene& scene) {
    hm::GameObject* selectorObj = hm::GameObject::Create("Tanker");
    auto* selector = selectorObj->AddComponent<TankerSelectionScript>();
    for (int i = 0; i < kTankerCount; ++i) {
        hm::GameObject* tanker = BuildTanker(i);
        scene.tankers.push_back(tanker);
        selector->Tanker.push_back(tanker);
    }
}
