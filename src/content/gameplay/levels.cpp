// Placeholder level objects: each holds its start area and marks where its goal lies, so every
// level can be set up and started. The worlds replace them with the real layouts.
#include "content/gameplay/gameplay_scene.h"
#include "gameplay/controller/general.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "state/saved_progress.h"

namespace {
constexpr float kLevelSpacing = 60;
constexpr float kGoalDistance = 40;

// City levels lie along one street, off-road levels along a track beside it.
hm::Vec3 StartOf(int level) {
    const bool city = level <= kLastCityLevel;
    const int slot = city ? level - 1 : level - kLastCityLevel - 1;
    return {slot * kLevelSpacing, 0, city ? 0.0f : 1000.0f};
}
}  // namespace

void BuildPlaceholderLevels(GameplayScene& scene) {
    General* g = scene.general;
    const hm::MaterialRef area = hm::MakeMaterial("StartArea", {0.3f, 0.3f, 0.32f, 1});
    const hm::MaterialRef goalLook = hm::MakeMaterial("Goal", {0.1f, 0.8f, 0.2f, 0.6f});
    for (int level = 1; level <= kLevelCount; ++level) {
        const hm::Vec3 start = StartOf(level);
        hm::GameObject* levelObj = hm::GameObject::Create("Level " + std::to_string(level));

        hm::GameObject* startArea = hm::GameObject::Create("StartArea", levelObj);
        startArea->transform().localPosition = start + hm::Vec3{0, -0.25f, kGoalDistance / 2};
        startArea->transform().localScale = {20, 0.5f, kGoalDistance + 20};
        startArea->AddComponent<hm::MeshRenderer>()->material = area;
        startArea->AddComponent<hm::BoxCollider>();

        hm::GameObject* goal = hm::GameObject::Create("Goal", levelObj);
        goal->transform().localPosition = start + hm::Vec3{0, 0.05f, kGoalDistance};
        goal->transform().localScale = {6, 0.1f, 10};
        auto* goalMesh = goal->AddComponent<hm::MeshRenderer>();
        goalMesh->mesh = hm::Primitive::Plane;
        goalMesh->material = goalLook;

        levelObj->SetActive(false);
        scene.levels.push_back(levelObj);
        scene.goals.push_back(goal);
        g->Levels.push_back(levelObj);

        hm::GameObject* marker = hm::GameObject::Create("TruckPosition " + std::to_string(level));
        marker->transform().localPosition = start + hm::Vec3{0, 0.5f, 0};
        scene.startMarkers.push_back(marker);
        g->TruckPosition.push_back(marker);
    }
}
