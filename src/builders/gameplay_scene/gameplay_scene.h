#pragma once
// The gameplay scene (build index 2): what its builders share while it is built. The builders run
// in the order src/builders/scenes.cpp lists them; a later one finds what earlier ones made here.
#include <vector>

#include "platform/object.h"

class CameraViewSwitch;
class General;
class ObjectiveBeacon;

struct GameplayScene {
    General* general = nullptr;
    hm::GameObject* hud = nullptr;                 // the HUD canvas
    CameraViewSwitch* cameraViewSwitch = nullptr;  // on the main camera, run by the HUD's camera button
    ObjectiveBeacon* beacon = nullptr;             // over the route's destination; the HUD shows its distance
    hm::GameObject* environment1 = nullptr;
    hm::GameObject* environment2 = nullptr;
    std::vector<hm::GameObject*> tankers;  // index = tanker number
    std::vector<hm::GameObject*> levels;   // index = level - 1, hidden until set up
};

// The builders of the scene's parts.
void BuildGameplayController(GameplayScene& scene);
void BuildEnvironments(GameplayScene& scene);
void BuildMinimapRoutes(GameplayScene& scene);
void BuildTankers(GameplayScene& scene);
void BuildGameplayHud(GameplayScene& scene);
void BuildTutorialPanels(GameplayScene& scene);
