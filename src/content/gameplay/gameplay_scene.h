#pragma once
// The gameplay scene (build index 2): its controller, HUD, tankers, environments and level objects.
// Later content (goal zones, the worlds, the tutorial, the services' objects) adds itself with
// AddGameplayContent and finds the scene's own objects here.
#include <functional>
#include <vector>

#include "platform/object.h"

class General;

constexpr int kGameplaySceneIndex = 2;
constexpr const char* kGameplaySceneName = "Gameplay";

struct GameplayScene {
    General* general = nullptr;
    hm::GameObject* hud = nullptr;  // the HUD canvas
    hm::GameObject* environment1 = nullptr;
    hm::GameObject* environment2 = nullptr;
    std::vector<hm::GameObject*> tankers;       // index = tanker number
    std::vector<hm::GameObject*> levels;        // index = level - 1, hidden until set up
    std::vector<hm::GameObject*> startMarkers;  // index = level - 1
    std::vector<hm::GameObject*> goals;         // index = level - 1: where the placeholder level ends
};

using GameplayContent = std::function<void(GameplayScene&)>;
// Runs after the scene's own objects exist, in the order added (at start-up, from static initialisers).
void AddGameplayContent(GameplayContent content);

// The builders of the scene's parts.
void BuildGameplayHud(GameplayScene& scene);
void BuildTankers(GameplayScene& scene);
void BuildPlaceholderLevels(GameplayScene& scene);
