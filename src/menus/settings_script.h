#pragma once
// The settings screen, reached from the main menu and from the pause panel: graphics quality (applied
// at once, and kept as the player's choice over the start-up's guess), volume and music, the control
// scheme, steering sensitivity, the camera view and full screen. Every choice is stored the moment it
// is made and read back when the screen opens.
#include <vector>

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
    // The sound sliders; absent on the pause panel's settings, where the pause panel's own sliders
    // set the sound.
    hm::Ref<hm::Slider> volumeSlider;
    hm::Ref<hm::Slider> musicSlider;
    hm::Ref<hm::Slider> sensitivitySlider;
    // The music players whose loudness the music slider sets at once.
    std::vector<hm::Ref<hm::GameObject>> musicObjects;

    // The game's own stored keys.
    static constexpr const char* kSensitivityKey = "SteerSensitivity";
    static constexpr const char* kFullScreenKey = "FullScreen";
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
    void Update() override;
    static void Reflect(hm::ClassBuilder<SettingsScript>& c);

  private:
    void ShowChoices();
};
