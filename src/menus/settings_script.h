#pragma once
// The settings screen, reached from the main menu and from the pause panel: graphics quality (applied
// at once, and kept as the player's choice over the start-up's guess), volume and music, the control
// scheme, steering sensitivity, the camera view, full screen, the minimap's turn and the keys. Every choice
// is stored the moment it is made and read back when the screen opens.
#include <iterator>
#include <string>
#include <vector>

#include "platform/minimap.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/ui.h"

class SettingsScript : public hm::Component {
  public:
    hm::Ref<hm::GameObject> thisPanel;
    hm::Ref<hm::Text> qualityLabel;
    hm::Ref<hm::Text> controlLabel;
    hm::Ref<hm::Text> cameraLabel;
    hm::Ref<hm::Text> fullScreenLabel;
    hm::Ref<hm::Text> minimapLabel;
    // The level's minimap, turned at once when the player chooses; absent in the menus.
    hm::Ref<hm::MinimapDisplay> minimap;
    // The sound sliders; absent on the pause panel's settings, where the pause panel's own sliders
    // set the sound.
    hm::Ref<hm::Slider> volumeSlider;
    hm::Ref<hm::Slider> musicSlider;
    hm::Ref<hm::Slider> sensitivitySlider;
    // The music players whose loudness the music slider sets at once.
    std::vector<hm::Ref<hm::GameObject>> musicObjects;
    // One label per rebindable action, in kActions' order: the key it has now.
    std::vector<hm::Ref<hm::Text>> keyLabels;
    // The pause panel's list of the keys, kept to the keys as bound while it shows.
    hm::Ref<hm::Text> keyList;

    // The actions a player may give keys of their own, with the keys they come with. Each is kept
    // under "Key" + its name ("KeyHorn"), as the key's name ("G").
    struct Action {
        const char* name;
        const char* caption;
        const char* standardKey;
    };
    static constexpr Action kActions[] = {
        {"Brake", "BRAKE", "Space"},
        {"Horn", "HORN", "H"},
        {"Headlights", "HEADLIGHTS", "L"},
        {"LeftIndicator", "LEFT INDICATOR", "Q"},
        {"RightIndicator", "RIGHT INDICATOR", "E"},
        {"Engine", "ENGINE", "Enter"},
        {"Camera", "CAMERA", "C"},
    };
    static constexpr int kActionCount = static_cast<int>(std::size(kActions));
    static std::string StoredKeyName(int action);  // "" when the action keeps its own
    // The key that works action `action` now: the player's own, else the one it comes with.
    static std::string BoundKey(int action);
    // Every desktop control, one a line ("H   horn"), with the keys as bound.
    static std::string KeyList();

    // The game's own stored keys.
    static constexpr const char* kSensitivityKey = "SteerSensitivity";
    static constexpr const char* kFullScreenKey = "FullScreen";
    static constexpr const char* kNorthUpKey = "MinimapNorthUp";
    // The minimap keeps north up (1) instead of turning with the rig; heading-up when absent.
    static bool NorthUp();
    static constexpr float kMinSensitivity = 0.5f, kMaxSensitivity = 1.5f;
    // The stored steering sensitivity, 1 when none was chosen; always within the slider's range.
    static float Sensitivity();

    // Hands the stored full screen and sensitivity to the app; run by every settings object as its
    // scene starts, the start scene's first.
    static void ApplyStoredChoices();
    void Start() override;
    void OpenSettings();
    void CloseSettings();
    void NextQuality();
    void NextControl();
    void NextCameraView();
    void ToggleFullScreen();
    void ToggleMinimapNorthUp();
    // Waits for the next key the player presses and gives it to action `action` (0..kActionCount-1).
    void RebindKey(int action);
    void Update() override;
    static void Reflect(hm::ClassBuilder<SettingsScript>& c);

  private:
    void ShowChoices();
};
