/*
 * Builds the settings screen and a separate panel listing the keys. Each row's widgets are created
 * together, wired to one SettingsScript by operation name, and the labels and sliders whose
 * content changes are stored in that script. The texts start empty here, since the script holds
 * the values they display. Settings fill the left columns and rebindable keys the right ones, both
 * on the same row grid.
 */
#include "content/ui/settings_panel.h"

#include <string>

#include "content/ui/ui_builder.h"
#include "menus/settings_script.h"

namespace ui {
namespace {

constexpr float kRowHeight = 0.095f;  // of the panel
constexpr hm::Vec2 kChoiceSize{380, 76};
constexpr hm::Vec2 kSliderSize{380, 40};

// Row 0 stands at 0.19 and row 6 at 0.19 + 6 * 0.095 = 0.76, the last row above the fixed-keys
// note at 0.84. On the 900-pixel box a row is 85.5 pixels high, which leaves 9.5 between choice
// buttons of 76.
float RowY(int row) {
    return 0.19f + kRowHeight * static_cast<float>(row);
}

void Caption(hm::GameObject* panel, const std::string& name, int row, const std::string& text) {
    hm::Text* t = Label(name + "Caption", panel, {0.16f, RowY(row)}, {340, 60}, text, 34);
    t->alignment = hm::TextAlign::Left;
}

// A button that shows the choice in force and moves to the next one when pressed.
hm::Text* ChoiceRow(hm::GameObject* panel, SettingsScript* s, const std::string& name, int row,
                    const std::string& caption, const std::string& op) {
    Caption(panel, name, row, caption);
    hm::Button* b = Button(name + "Button", panel, {0.42f, RowY(row)}, kChoiceSize, "", s, op, kMenuButton);
    // The value is a label of its own on top of a button without a caption; the caller keeps the
    // pointer so the script can change the text.
    return Label(name + "Value", &b->gameObject(), {0.5f, 0.5f}, kChoiceSize, "", 32);
}

hm::Slider* SliderRow(hm::GameObject* panel, const std::string& name, int row, const std::string& caption) {
    Caption(panel, name, row, caption);
    // Range and value are not set here; the caller stores the slider in the script.
    return Rect(name + "Slider", panel, {0.42f, RowY(row)}, kSliderSize)->AddComponent<hm::Slider>();
}

}  // namespace

hm::GameObject* KeysPanel(hm::GameObject* parent, hm::Vec2 anchor) {
    hm::GameObject* keys = Panel("KeysPanel", parent, anchor, {520, 560}, {0.1f, 0.13f, 0.18f, 1});
    Label("KeysTitle", keys, {0.5f, 0.08f}, {480, 60}, "KEYS", 36);
    hm::Text* list = Label("KeysList", keys, {0.5f, 0.56f}, {460, 460}, kKeyList, 30);
    list->alignment = hm::TextAlign::Left;
    list->color = {0.85f, 0.88f, 0.92f, 1};
    return keys;
}

// The script goes on the caller's holder and not on the hidden screen, so it does not depend on
// the screen being active. The returned script is the caller's handle to the panel.
SettingsScript* SettingsPanel(hm::GameObject* parent, hm::GameObject* holder, bool withSound) {
    // Over the whole screen, so that nothing behind it takes a press or the focus.
    hm::GameObject* screen =
        Hidden(Panel("SettingsPanel", parent, {0.5f, 0.5f}, {1920, 1080}, {0, 0, 0, 0.6f}));
    hm::GameObject* panel = Panel("SettingsBox", screen, {0.5f, 0.5f}, {1560, 900}, kMenuPanelColor);
    auto* s = holder->AddComponent<SettingsScript>();
    s->thisPanel = screen;
    Label("SettingsTitle", panel, {0.5f, 0.08f}, {600, 80}, "SETTINGS", 56);
    // Rows are numbered as they are added, so leaving out the sound rows closes the gap: CONTROLS
    // is row 3 with sound and row 1 without. In the second case the two sound sliders are not
    // assigned.
    int row = 0;
    s->qualityLabel = ChoiceRow(panel, s, "Quality", row++, "GRAPHICS", "NextQuality");
    if (withSound) {
        s->volumeSlider = SliderRow(panel, "Volume", row++, "VOLUME");
        s->musicSlider = SliderRow(panel, "Music", row++, "MUSIC");
    }
    s->controlLabel = ChoiceRow(panel, s, "Control", row++, "CONTROLS", "NextControl");
    s->sensitivitySlider = SliderRow(panel, "Sensitivity", row++, "STEERING");
    s->cameraLabel = ChoiceRow(panel, s, "Camera", row++, "CAMERA", "NextCameraView");
    s->fullScreenLabel = ChoiceRow(panel, s, "FullScreen", row++, "FULL SCREEN", "ToggleFullScreen");

    // The keys, each a button that waits for the player's own; driving and pausing keep theirs.
    for (int a = 0; a < SettingsScript::kActionCount; ++a) {
        const SettingsScript::Action& action = SettingsScript::kActions[a];
        const float y = RowY(a);
        hm::Text* caption =
            Label(std::string(action.name) + "KeyCaption", panel, {0.66f, y}, {300, 56}, action.caption, 28);
        caption->alignment = hm::TextAlign::Left;
        hm::Button* b = Button(std::string(action.name) + "KeyButton", panel, {0.88f, y}, {220, 64}, "", s,
                               "RebindKey", kMenuButton, a);
        // Label a, action a and the RebindKey argument a must stay the same index, so add one
        // label per action, in table order.
        s->keyLabels.push_back(
            Label(std::string(action.name) + "Key", &b->gameObject(), {0.5f, 0.5f}, {220, 64}, "", 28));
    }
    hm::Text* fixed = Label("FixedKeys", panel, {0.77f, 0.84f}, {660, 80},
                            "Arrows / W A S D drive, S / Down brakes then reverses, Esc pauses", 24);
    fixed->color = {0.7f, 0.74f, 0.8f, 1};
    Button("SettingsBackButton", panel, {0.5f, 0.91f}, {320, 90}, "BACK", s, "CloseSettings", kMenuButton);
    return s;
}

}  // namespace ui
