#include "builders/ui/settings_panel.h"

#include <string>

#include "builders/ui/ui_builder.h"
#include "menus/settings_script.h"

namespace ui {
namespace {

// Four columns of four rows, each control under its caption: rows 150 design units apart leave
// every control a full fingertip's target on the smallest phone, whatever the screen's shape.
constexpr float kRowHeight = 0.15f;  // of the panel
constexpr int kRows = 4;
constexpr hm::Vec2 kChoiceSize{380, 76};
constexpr hm::Vec2 kSliderSize{380, 40};
constexpr hm::Vec2 kKeySize{300, 64};

hm::Vec2 Cell(int column, int row) {
    return {0.14f + 0.24f * static_cast<float>(column), 0.24f + kRowHeight * static_cast<float>(row)};
}

void Caption(hm::GameObject* panel, const std::string& name, hm::Vec2 cell, const std::string& text,
             float size = 30) {
    Label(name + "Caption", panel, {cell.x, cell.y - 0.058f}, {400, 44}, text, size);
}

// A button that shows the choice in force and moves to the next one when pressed.
hm::Text* ChoiceRow(hm::GameObject* panel, SettingsScript* s, const std::string& name, hm::Vec2 cell,
                    const std::string& caption, const std::string& op) {
    Caption(panel, name, cell, caption);
    hm::Button* b = Button(name + "Button", panel, cell, kChoiceSize, "", s, op, kMenuButton);
    return Label(name + "Value", &b->gameObject(), {0.5f, 0.5f}, kChoiceSize, "", 32);
}

hm::Slider* SliderRow(hm::GameObject* panel, const std::string& name, hm::Vec2 cell,
                      const std::string& caption) {
    Caption(panel, name, cell, caption);
    return Rect(name + "Slider", panel, cell, kSliderSize)->AddComponent<hm::Slider>();
}

}  // namespace

void KeysPanel(hm::GameObject* parent, hm::Vec2 anchor, SettingsScript* settings) {
    hm::GameObject* keys = Panel("KeysPanel", parent, anchor, {520, 560}, {0.1f, 0.13f, 0.18f, 1});
    Label("KeysTitle", keys, {0.5f, 0.08f}, {480, 60}, "KEYS", 36);
    hm::Text* list = Label("KeysList", keys, {0.5f, 0.56f}, {460, 460}, SettingsScript::KeyList(), 30);
    list->alignment = hm::TextAlign::Left;
    list->color = {0.85f, 0.88f, 0.92f, 1};
    settings->keyList = list;
}

SettingsScript* SettingsPanel(hm::GameObject* holder, bool withSound) {
    // Over the whole screen, so that nothing behind it takes a press or the focus, and on a modal
    // canvas of its own, so that a banner at the top of the screen stays under its title.
    hm::GameObject* canvas = ScreenCanvas("SettingsCanvas", hm::kModalCanvasOrder);
    hm::GameObject* screen =
        Hidden(Panel("SettingsPanel", canvas, {0.5f, 0.5f}, {1920, 1080}, {0, 0, 0, 0.6f}));
    hm::GameObject* panel = Panel("SettingsBox", screen, {0.5f, 0.5f}, {1800, 1000}, kMenuPanelColor);
    auto* s = holder->AddComponent<SettingsScript>();
    s->thisPanel = screen;
    Label("SettingsTitle", panel, {0.5f, 0.07f}, {600, 80}, "SETTINGS", 56);
    // The choices in the first column, the sliders and the minimap's in the second, the keys in the last
    // two.
    s->qualityLabel = ChoiceRow(panel, s, "Quality", Cell(0, 0), "GRAPHICS", "NextQuality");
    s->controlLabel = ChoiceRow(panel, s, "Control", Cell(0, 1), "CONTROLS", "NextControl");
    s->cameraLabel = ChoiceRow(panel, s, "Camera", Cell(0, 2), "CAMERA", "NextCameraView");
    s->fullScreenLabel = ChoiceRow(panel, s, "FullScreen", Cell(0, 3), "FULL SCREEN", "ToggleFullScreen");
    int sliderRow = 0;
    if (withSound) {
        s->volumeSlider = SliderRow(panel, "Volume", Cell(1, sliderRow++), "VOLUME");
        s->musicSlider = SliderRow(panel, "Music", Cell(1, sliderRow++), "MUSIC");
    }
    s->sensitivitySlider = SliderRow(panel, "Sensitivity", Cell(1, sliderRow), "STEERING");
    s->minimapLabel =
        ChoiceRow(panel, s, "Minimap", Cell(1, sliderRow + 1), "MINIMAP", "ToggleMinimapNorthUp");

    // The keys, each a button that waits for the player's own; driving and pausing keep theirs.
    for (int a = 0; a < SettingsScript::kActionCount; ++a) {
        const SettingsScript::Action& action = SettingsScript::kActions[a];
        const hm::Vec2 cell = Cell(2 + a / kRows, a % kRows);
        Caption(panel, std::string(action.name) + "Key", cell, action.caption, 26);
        hm::Button* b = Button(std::string(action.name) + "KeyButton", panel, cell, kKeySize, "", s,
                               "RebindKey", kMenuButton, a);
        s->keyLabels.push_back(
            Label(std::string(action.name) + "Key", &b->gameObject(), {0.5f, 0.5f}, kKeySize, "", 28));
    }
    hm::Text* fixed = Label("FixedKeys", panel, {0.5f, 0.8f}, {1400, 50},
                            "Arrows / W A S D drive, S / Down brakes then reverses, Esc pauses", 26);
    fixed->color = {0.7f, 0.74f, 0.8f, 1};
    Button("SettingsBackButton", panel, {0.5f, 0.91f}, {320, 90}, "BACK", s, "CloseSettings", kMenuButton);
    return s;
}

}  // namespace ui
