#pragma once
// The menu scene (build index 1, "Menu"): what its part builders share while the scene is built.
#include "platform/object.h"

class MainMenuScript;
class OilTankarSelectionUI;
class ModeSelection;
class LevelManager;

namespace menu_content {

struct MenuScene {
    hm::GameObject* canvas = nullptr;
    MainMenuScript* menu = nullptr;
    hm::GameObject* mainPanel = nullptr;
    hm::GameObject* garagePanel = nullptr;
    hm::GameObject* modesPanel = nullptr;
    hm::GameObject* levelPanel = nullptr;
    OilTankarSelectionUI* garage = nullptr;
    ModeSelection* modes = nullptr;
    LevelManager* levels = nullptr;
};

// The whole menu scene, and its part builders in the order it builds them.
void BuildMenuScene();
void BuildGarage(MenuScene& scene);
void BuildModeAndLevelScreens(MenuScene& scene);
void BuildDailyBonus();

}  // namespace menu_content
