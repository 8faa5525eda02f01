// The mode screen and the level screen: 24 city tiles and 10 off-road tiles, the 33 lock overlays
// (entry k over level k + 2) and the two watch-a-video lists (25 and 10 positions; position m stands
// on the mode's (m + 2)-th level and passes m + 1; the last positions are placeholders).
#include "builders/menu_scene/menu_scene.h"
#include "builders/ui/icons.h"
#include "builders/ui/ui_builder.h"
#include "menus/level_manager.h"
#include "menus/main_menu_script.h"
#include "menus/mode_selection.h"
#include "menus/oil_tankar_selection_ui.h"

namespace menu_content {
namespace {
constexpr int kCityLevels = 24;
constexpr int kOffRoadLevels = 10;
constexpr int kCityVideoPositions = 25;
constexpr int kOffRoadVideoPositions = 10;

struct Tile {
    hm::GameObject* tile;
    hm::GameObject* lock;  // nullptr for level 1
};

Tile LevelTile(hm::GameObject* group, LevelManager* levels, int level, int slot, int columns) {
    const float x = 0.1f + 0.8f * static_cast<float>(slot % columns) / static_cast<float>(columns - 1);
    const float y =
        0.1f + 0.25f * static_cast<float>(slot / columns);  // room under a tile for its video button
    auto* button = ui::Button("Level" + std::to_string(level), group, {x, y}, {150, 150},
                              std::to_string(level), levels, "L" + std::to_string(level),
                              ui::WithCaptionSize(ui::kMenuButton, 48));  // as a locked tile's number
    Tile t{&button->gameObject(), nullptr};
    if (level > 1) {
        // The overlay lies over the tile and takes its taps while shown; the tile itself stays enabled.
        // Opaque, the dimmed orange of a tile in shadow: the tile's own caption must not show through.
        t.lock = ui::Panel("Lock" + std::to_string(level), t.tile, {0.5f, 0.5f}, {150, 150},
                           {0.19f, 0.14f, 0.06f, 1});
        t.lock->AddComponent<hm::Button>();
        // A locked tile still reads: its number in light grey and a lock under it.
        ui::Label("LockedNumber", t.lock, {0.5f, 0.4f}, ui::kOneLine, std::to_string(level), 48)->color = {
            0.8f, 0.82f, 0.86f, 1};
        ui::Label("LockIcon", t.lock, {0.5f, 0.75f}, ui::kOneLine, icon::kLock, 36)->color = {0.95f, 0.75f,
                                                                                              0.3f, 1};
    }
    return t;
}

hm::GameObject* VideoButton(hm::GameObject* tile, MainMenuScript* menu, int index) {
    // Over the lock: a tile that a video opens shows that in its place.
    auto* b = ui::Button("WatchVideo", tile, {0.5f, 0.75f}, {140, 50}, "VIDEO", menu, "LevelUnlock",
                         ui::kMenuButton, index);
    return &b->gameObject();
}

// Stands where the counters can reach past the mode's last lockable level.
hm::GameObject* Placeholder(hm::GameObject* parent, const std::string& name) {
    hm::GameObject* obj = hm::GameObject::Create(name, parent);
    obj->SetActive(false);
    return obj;
}

// One mode's tiles, its locks in level order and its video list.
void BuildTiles(hm::GameObject* group, LevelManager* levels, MainMenuScript* menu, int firstLevel, int count,
                int videoPositions, int columns, std::vector<hm::Ref<hm::GameObject>>& videos) {
    for (int slot = 0; slot < count; ++slot) {
        const int level = firstLevel + slot;
        Tile t = LevelTile(group, levels, level, slot, columns);
        if (t.lock) levels->LevelLocked.push_back(t.lock);
        if (slot >= 1) videos.push_back(VideoButton(t.tile, menu, slot));  // position slot - 1 passes slot
    }
    while (static_cast<int>(videos.size()) < videoPositions)
        videos.push_back(Placeholder(group, "VideoPlaceholder" + std::to_string(videos.size())));
}

}  // namespace

void BuildModeAndLevelScreens(MenuScene& s) {
    MainMenuScript* m = s.menu;

    hm::GameObject* modesPanel =
        ui::Panel("ModesSelectionPanel", s.canvas, {0.5f, 0.5f}, {1920, 1080}, {0, 0, 0, 0.4f});
    hm::GameObject* levelPanel =
        ui::Panel("LevelSelectionPanel", s.canvas, {0.5f, 0.5f}, {1920, 1080}, {0, 0, 0, 0.6f});
    auto* modes = modesPanel->AddComponent<ModeSelection>();
    auto* levels = levelPanel->AddComponent<LevelManager>();

    ui::Label("ModesTitle", modesPanel, {0.5f, 0.2f}, ui::kOneLine, "SELECT MODE", 72);
    ui::Label("Mode1Levels", modesPanel, {0.3f, 0.72f}, ui::kOneLine, "Levels 1-24", 36);
    ui::Label("Mode2Levels", modesPanel, {0.7f, 0.72f}, ui::kOneLine, "Levels 25-34", 36);
    m->ModeSelCashLabel = ui::Label("ModeSelCashLabel", modesPanel, {0.88f, 0.06f}, ui::kOneLine, "0", 44);
    ui::Button("Mode1Button", modesPanel, {0.3f, 0.5f}, {480, 300}, "CITY", modes, "Mode1Button",
               ui::kMenuButton);
    ui::Button("Mode2Button", modesPanel, {0.7f, 0.5f}, {480, 300}, "OFF-ROAD", modes, "Mode2Button",
               ui::kMenuButton);
    ui::Button("ModesBackButton", modesPanel, {0.07f, 0.09f}, {180, 80}, "BACK", levels, "BackToTruck",
               ui::kMenuButton);

    ui::Label("LevelsTitle", levelPanel, {0.5f, 0.16f}, ui::kOneLine, "SELECT LEVEL", 56);
    m->LevelSelCashLabel = ui::Label("LevelSelCashLabel", levelPanel, {0.88f, 0.06f}, ui::kOneLine, "0", 44);
    m->LevelSelCashLabel2 =
        ui::Label("LevelSelCashLabel2", levelPanel, {0.88f, 0.94f}, ui::kOneLine, "0", 36);
    hm::GameObject* panel1 = ui::Panel("Panel1", levelPanel, {0.5f, 0.6f}, {1600, 860}, {0, 0, 0, 0});
    hm::GameObject* panel2 = ui::Panel("Panel2", levelPanel, {0.5f, 0.6f}, {1600, 860}, {0, 0, 0, 0});
    BuildTiles(panel1, levels, m, 1, kCityLevels, kCityVideoPositions, 6, levels->watchVideoButtons_Mode1);
    BuildTiles(panel2, levels, m, kCityLevels + 1, kOffRoadLevels, kOffRoadVideoPositions, 5,
               levels->watchVideoButtons_Mode2);
    ui::Button("LevelsBackButton", levelPanel, {0.07f, 0.09f}, {180, 80}, "BACK", levels,
               "BackToModesSelection", ui::kMenuButton);
    ui::Button("LevelsGarageButton", levelPanel, {0.07f, 0.91f}, {200, 80}, "GARAGE", levels, "BackToTruck",
               ui::kMenuButton);

    modes->ModesSelectionPanel = modesPanel;
    modes->LevelSelectionPanel = levelPanel;
    modes->Panel1 = panel1;
    modes->Panel2 = panel2;
    levels->thisPanel = levelPanel;
    levels->ModesSelectionPanel = modesPanel;
    levels->truckPanel = s.garagePanel;
    s.garage->LevelsPanel = levelPanel;
    s.garage->ModesSelectionPanel = modesPanel;
    m->levelPanel = levelPanel;
    s.modesPanel = modesPanel;
    s.levelPanel = levelPanel;
    s.modes = modes;
    s.levels = levels;
    panel2->SetActive(false);
    modesPanel->SetActive(false);
    levelPanel->SetActive(false);
}

}  // namespace menu_content
