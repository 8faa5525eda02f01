#pragma once
// The menu scene (build index 1, "Menu"): what its part builders share while the scene is built.
#include <string>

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

// A dark see-through plate for labels that stand over the showroom yard, so that they read over sky,
// buildings and a white cab alike; made before its labels, it lies under them.
hm::GameObject* Plate(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size);

// The whole menu scene, and its part builders in the order it builds them.
void BuildMenuScene();
// The yard round the showroom's turntable, which stands at `yard`'s origin.
void BuildShowroomYard(hm::GameObject* yard);
void BuildGarage(MenuScene& scene);
void BuildModeAndLevelScreens(MenuScene& scene);
void BuildDailyBonus();

}  // namespace menu_content
