// The mode screen and the level screen: 24 city tiles and 10 off-road tiles, the 33 lock overlays
// (entry k over level k + 2) and the two watch-a-video lists (25 and 10 positions; position m stands
// on the mode's (m + 2)-th level and passes m + 1; the last positions are placeholders).
#include "content/menus/menu_scene.h"
#include "content/menus/menu_ui.h"
#include "content/ui/icons.h"
#include "menus/level_manager.h"
#include "menus/main_menu_script.h"
#include "menus/mode_selection.h"
#include "menus/oil_tankar_selection_ui.h"

namespace menu_content {
namespace {
// The counts drive both the tiles built and the level numbers: the off-road mode starts at
// kCityLevels + 1 = 25, so changing the city count renumbers every off-road level, its "L"
// operation and its lock entry.
constexpr int kCityLevels = 24;
constexpr int kOffRoadLevels = 10;
constexpr int kCityVideoPositions = 25;
constexpr int kOffRoadVideoPositions = 10;

// Hands both objects of one level back to BuildTiles. The lock is a child of the tile, so hiding
// the tile hides its lock as well.
struct Tile {
    hm::GameObject* tile;
    hm::GameObject* lock;  // nullptr for level 1
};

// Places the tile by its slot within the mode, not by its level number. City level 9 is slot 8 of
// 6 columns: column 2 gives x = 0.1 + 0.8 * 2 / 5 = 0.42, row 1 gives y = 0.34. The spacing
// divides by columns - 1, so a grid needs at least two columns.
Tile LevelTile(hm::GameObject* group, LevelManager* levels, int level, int slot, int columns) {
    const float x = 0.1f + 0.8f * static_cast<float>(slot % columns) / static_cast<float>(columns - 1);
    const float y = 0.12f + 0.22f * static_cast<float>(slot / columns);
    auto* button = menu_ui::Button("Level" + std::to_string(level), group, std::to_string(level), {x, y},
                                   levels, "L" + std::to_string(level), std::nullopt, {150, 150});
    Tile t{&button->gameObject(), nullptr};
    // Only level 1 starts without an overlay. Level 25 gets one too, although it is the first tile
    // of its mode.
    if (level > 1) {
        // The overlay lies over the tile and takes its taps while shown; the tile itself stays enabled.
        t.lock = menu_ui::Panel("Lock" + std::to_string(level), t.tile, {0.5f, 0.5f}, {150, 150}, true,
                                {0.05f, 0.05f, 0.05f, 0.85f});
        // No operation is wired to this button here; it is there to receive the tap in place of
        // the tile's own button.
        t.lock->AddComponent<hm::Button>();
        // A locked tile still reads: its number in light grey and a lock under it.
        menu_ui::Label("LockedNumber", t.lock, std::to_string(level), {0.5f, 0.4f}, 48)->color = {0.8f, 0.82f,
                                                                                                  0.86f, 1};
        menu_ui::Label("LockIcon", t.lock, icon::kLock, {0.5f, 0.75f}, 36)->color = {0.95f, 0.75f, 0.3f, 1};
    }
    return t;
}

// The index counts within the mode, so city level 6 and off-road level 30 both pass 5 to
// LevelUnlock; the number alone does not tell the modes apart.
hm::GameObject* VideoButton(hm::GameObject* tile, MainMenuScript* menu, int index) {
    auto* b =
        menu_ui::Button("WatchVideo", tile, "VIDEO", {0.5f, 0.82f}, menu, "LevelUnlock", index, {140, 50});
    return &b->gameObject();
}

// Stands where the counters can reach past the mode's last lockable level.
hm::GameObject* Placeholder(hm::GameObject* parent, const std::string& name) {
    // An inactive object keeps the list entry non-null while nothing shows on the screen.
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
        // The list is shared by both modes and has no gaps after level 1, which is what keeps
        // entry k on level k + 2.
        if (t.lock) levels->LevelLocked.push_back(t.lock);
        if (slot >= 1) videos.push_back(VideoButton(t.tile, menu, slot));  // position slot - 1 passes slot
    }
    // Fills up to the fixed length: the city list has 23 real buttons and gains placeholders 23
    // and 24, the off-road list has 9 and gains placeholder 9.
    while (static_cast<int>(videos.size()) < videoPositions)
        videos.push_back(Placeholder(group, "VideoPlaceholder" + std::to_string(videos.size())));
}

}  // namespace

// Needs the canvas, the menu script, the garage script and the garage panel already in the scene
// struct, so it runs after BuildGarage. Both panels and their scripts come first because buttons
// on one panel can target the script on the other.
void BuildModeAndLevelScreens(MenuScene& s) {
    MainMenuScript* m = s.menu;

    hm::GameObject* modesPanel =
        menu_ui::Panel("ModesSelectionPanel", s.canvas, {0.5f, 0.5f}, {1920, 1080}, true, {0, 0, 0, 0.4f});
    hm::GameObject* levelPanel =
        menu_ui::Panel("LevelSelectionPanel", s.canvas, {0.5f, 0.5f}, {1920, 1080}, true, {0, 0, 0, 0.6f});
    auto* modes = modesPanel->AddComponent<ModeSelection>();
    auto* levels = levelPanel->AddComponent<LevelManager>();

    menu_ui::Label("ModesTitle", modesPanel, "SELECT MODE", {0.5f, 0.2f}, 72);
    menu_ui::Label("Mode1Levels", modesPanel, "Levels 1-24", {0.3f, 0.72f}, 36);
    menu_ui::Label("Mode2Levels", modesPanel, "Levels 25-34", {0.7f, 0.72f}, 36);
    m->ModeSelCashLabel = menu_ui::Label("ModeSelCashLabel", modesPanel, "0", {0.88f, 0.06f}, 44);
    menu_ui::Button("Mode1Button", modesPanel, "CITY", {0.3f, 0.5f}, modes, "Mode1Button", std::nullopt,
                    {480, 300});
    menu_ui::Button("Mode2Button", modesPanel, "OFF-ROAD", {0.7f, 0.5f}, modes, "Mode2Button", std::nullopt,
                    {480, 300});
    // The target is the script on the level panel, even though this button stands on the mode
    // panel.
    menu_ui::Button("ModesBackButton", modesPanel, "BACK", {0.07f, 0.06f}, levels, "BackToTruck",
                    std::nullopt, {180, 80});

    menu_ui::Label("LevelsTitle", levelPanel, "SELECT LEVEL", {0.5f, 0.16f}, 56);
    m->LevelSelCashLabel = menu_ui::Label("LevelSelCashLabel", levelPanel, "0", {0.88f, 0.06f}, 44);
    m->LevelSelCashLabel2 = menu_ui::Label("LevelSelCashLabel2", levelPanel, "0", {0.88f, 0.94f}, 36);
    hm::GameObject* panel1 =
        menu_ui::Panel("Panel1", levelPanel, {0.5f, 0.6f}, {1600, 760}, true, {0, 0, 0, 0});
    hm::GameObject* panel2 =
        menu_ui::Panel("Panel2", levelPanel, {0.5f, 0.6f}, {1600, 760}, true, {0, 0, 0, 0});
    // The city call must come first: its 23 locks take entries 0 to 22, so level 25 lands on entry
    // 23. Swapped calls would put every lock under the wrong level.
    BuildTiles(panel1, levels, m, 1, kCityLevels, kCityVideoPositions, 6, levels->watchVideoButtons_Mode1);
    BuildTiles(panel2, levels, m, kCityLevels + 1, kOffRoadLevels, kOffRoadVideoPositions, 5,
               levels->watchVideoButtons_Mode2);
    menu_ui::Button("LevelsBackButton", levelPanel, "BACK", {0.07f, 0.06f}, levels, "BackToModesSelection",
                    std::nullopt, {180, 80});
    menu_ui::Button("LevelsGarageButton", levelPanel, "GARAGE", {0.07f, 0.94f}, levels, "BackToTruck",
                    std::nullopt, {200, 80});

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
    // Both tile panels occupy the same rectangle, so only one may show at a time; the city tiles
    // are the ones left active inside the hidden level panel.
    panel2->SetActive(false);
    modesPanel->SetActive(false);
    levelPanel->SetActive(false);
}

}  // namespace menu_content
