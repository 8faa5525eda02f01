/*
 * Choices live in the preference store and are read through helpers that turn missing or
 * out-of-range values into usable ones. A cycling or toggling button works out the next value,
 * stores and applies it, then calls ShowChoices to rewrite the labels. Sliders are polled instead:
 * OpenSettings loads them, and Update saves and applies their values while the panel is active.
 * Rebinding spans frames: RebindKey starts the wait, and Update later finds the new binding and
 * stores it.
 */
#include "menus/settings_script.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "gameplay/cameras/driving_view_switch.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/preference_store.h"
#include "platform/vehicle.h"
#include "state/quality_check_script.h"

namespace {
// Indexed directly by QualityCheckScript::CurrentChoice(), so the order must follow its choices
// and there must be a name for each of its kChoiceCount values.
constexpr const char* kQualityNames[] = {"LOW", "MEDIUM", "HIGH"};
constexpr const char* kControlNames[] = {"BUTTONS", "TILT", "STEERING WHEEL"};
constexpr const char* kViewNames[] = {"CHASE", "CAB", "HIGH"};
// Shared by OpenSettings and Keep: with the same fallback in both, a slider the player never moved
// compares equal and writes nothing.
constexpr float kSoundFallback = 0.5f;

// Presence is tested rather than the value, so a stored 0, such as a muted volume, is not replaced
// by the fallback.
float StoredOr(const char* key, float fallback) {
    return hm::PreferenceStore::HasKey(key) ? hm::PreferenceStore::GetFloat(key) : fallback;
}
// "Control" 1..3; anything else reads as the touch buttons, which the gameplay scene starts with.
int StoredControl() {
    const int c = hm::PreferenceStore::GetInt("Control");
    return c >= 1 && c <= 3 ? c : 1;
}
// An index outside the camera's views falls back to 0, which also keeps the lookup in kViewNames
// within its bounds.
int StoredView() {
    const int v = hm::PreferenceStore::GetInt(CameraViewSwitch::kKey);
    return v >= 0 && v < hm::ChaseCamera::kViewCount ? v : 0;
}
void SetSlider(hm::Slider* slider, float value) {
    if (slider) slider->SetValue(value);
}
// Writes a slider's value when it moved: the store is not written every frame for nothing.
void Keep(const hm::Slider* slider, const char* key, float fallback) {
    // With no "VOLUME" key, a slider at 0.5 equals the fallback and leaves the key absent; moved
    // to 0.7, it differs and is written.
    if (slider && slider->value() != StoredOr(key, fallback))
        hm::PreferenceStore::SetFloat(key, slider->value());
}
}  // namespace

float SettingsScript::Sensitivity() {
    const float s = StoredOr(kSensitivityKey, 1.0f);
    // The finite test comes first because clamp would pass a NaN straight through. A stored 3.0
    // becomes 1.5, while an infinity becomes 1.
    return std::isfinite(s) ? std::clamp(s, kMinSensitivity, kMaxSensitivity) : 1.0f;
}

std::string SettingsScript::StoredKeyName(int action) {
    if (action < 0 || action >= kActionCount) return {};
    return hm::PreferenceStore::GetString(std::string("Key") + kActions[action].name);
}

bool SettingsScript::NorthUp() {
    return hm::PreferenceStore::GetInt(kNorthUpKey) == 1;
}

std::string SettingsScript::BoundKey(int action) {
    if (action < 0 || action >= kActionCount) return {};
    // Asks the app for the live binding, not the store, so a newly pressed key shows even before
    // Update has saved it.
    const std::string bound = hm::Application::keyBinding(kActions[action].name);
    return bound.empty() ? kActions[action].standardKey : bound;
}

std::string SettingsScript::KeyList() {
    // Looks actions up by name, so reordering kActions leaves the text right; a name missing from
    // the table gives an empty key.
    auto key = [](std::string_view name) {
        for (int a = 0; a < kActionCount; ++a)
            if (name == kActions[a].name) return BoundKey(a);
        return std::string();
    };
    return "Arrows / W A S D   drive\nS / Down   brake / reverse\n" + key("Brake") + "   brake\n" +
           key("Engine") + "   engine on / off\n" + key("Horn") + "   horn\n" + key("Headlights") +
           "   headlights\n" + key("LeftIndicator") + " / " + key("RightIndicator") + "   indicators\n" +
           key("Camera") + "   camera\nEsc   pause / resume";
}

void SettingsScript::ApplyStoredChoices() {
    // Without a stored choice the window mode is left as it is, rather than forced to windowed.
    if (hm::PreferenceStore::HasKey(kFullScreenKey))
        hm::Application::SetFullScreen(hm::PreferenceStore::GetInt(kFullScreenKey) == 1);
    hm::Application::SetSteeringSensitivity(Sensitivity());
    for (int a = 0; a < kActionCount; ++a)
        if (const std::string key = StoredKeyName(a); !key.empty())
            hm::Application::SetKeyBinding(kActions[a].name, key);
}

void SettingsScript::RebindKey(int action) {
    if (action < 0 || action >= kActionCount) return;
    hm::Application::WaitForKey(kActions[action].name);
    ShowChoices();
}

void SettingsScript::Start() {
    ApplyStoredChoices();
    // Done here and not in ApplyStoredChoices, which is static and has no minimap to reach.
    if (minimap) minimap->northUp = NorthUp();
}

void SettingsScript::OpenSettings() {
    if (volumeSlider) volumeSlider->minValue = 0, volumeSlider->maxValue = 1;
    if (musicSlider) musicSlider->minValue = 0, musicSlider->maxValue = 1;
    if (sensitivitySlider) {
        sensitivitySlider->minValue = kMinSensitivity;
        sensitivitySlider->maxValue = kMaxSensitivity;
    }
    // Values are loaded before the panel is shown, because once it is active Update saves whatever
    // the sliders hold.
    SetSlider(volumeSlider.get(), StoredOr("VOLUME", kSoundFallback));
    SetSlider(musicSlider.get(), StoredOr("MUSIC", kSoundFallback));
    SetSlider(sensitivitySlider.get(), Sensitivity());
    ShowChoices();
    if (thisPanel) thisPanel->SetActive(true);
}

void SettingsScript::CloseSettings() {
    // Replaces a wait begun by RebindKey before the panel goes, since Update stores no bindings
    // while the panel is inactive.
    hm::Application::WaitForKey("");
    if (thisPanel) thisPanel->SetActive(false);
}

void SettingsScript::NextQuality() {
    const int next = (QualityCheckScript::CurrentChoice() + 1) % QualityCheckScript::kChoiceCount;
    QualityCheckScript::ApplyChoice(next);
    hm::PreferenceStore::SetInt(QualityCheckScript::kChoiceKey, next);
    ShowChoices();
}

void SettingsScript::NextControl() {
    // The gameplay scene applies the stored scheme every frame, so a change there takes at once.
    const int next = StoredControl() % 3 + 1;
    // The store counts schemes from 1, the controller from 0: from 3, 3 % 3 + 1 gives 1, so 1 is
    // stored and 0 handed over.
    hm::PreferenceStore::SetInt("Control", next);
    hm::CarController::SetMobileController(next - 1);
    ShowChoices();
}

void SettingsScript::NextCameraView() {
    const int next = (StoredView() + 1) % hm::ChaseCamera::kViewCount;
    hm::PreferenceStore::SetInt(CameraViewSwitch::kKey, next);
    // Where the scene has no chase camera, only the stored index changes.
    if (hm::ChaseCamera* camera = hm::ChaseCamera::FindInScene()) camera->view = next;
    ShowChoices();
}

void SettingsScript::ToggleFullScreen() {
    // Anything other than a stored 1 counts as off, so the next press turns full screen on.
    const bool on = hm::PreferenceStore::GetInt(kFullScreenKey) != 1;
    hm::PreferenceStore::SetInt(kFullScreenKey, on ? 1 : 0);
    hm::Application::SetFullScreen(on);
    ShowChoices();
}

void SettingsScript::ToggleMinimapNorthUp() {
    const bool northUp = !NorthUp();
    hm::PreferenceStore::SetInt(kNorthUpKey, northUp ? 1 : 0);
    if (minimap) minimap->northUp = northUp;
    ShowChoices();
}

void SettingsScript::ShowChoices() {
    if (qualityLabel) qualityLabel->text = kQualityNames[QualityCheckScript::CurrentChoice()];
    if (controlLabel) controlLabel->text = kControlNames[StoredControl() - 1];
    if (cameraLabel) cameraLabel->text = kViewNames[StoredView()];
    if (fullScreenLabel)
        fullScreenLabel->text = hm::PreferenceStore::GetInt(kFullScreenKey) == 1 ? "ON" : "OFF";
    if (minimapLabel) minimapLabel->text = NorthUp() ? "NORTH UP" : "HEADING UP";
    const std::string wanted = hm::Application::keyWanted();
    // Stops at the shorter of the two lists, so a screen with fewer labels than actions is fine;
    // null entries are skipped below.
    for (int a = 0; a < kActionCount && a < static_cast<int>(keyLabels.size()); ++a) {
        hm::Text* label = keyLabels[static_cast<size_t>(a)].get();
        if (!label) continue;
        label->text = wanted == kActions[a].name ? "PRESS A KEY" : BoundKey(a);
    }
}

void SettingsScript::Update() {
    // Handled before the panel test because the key list can be on show while the settings panel
    // is closed.
    if (keyList && keyList->gameObject().activeInHierarchy())
        if (std::string keys = KeyList(); keys != keyList->text) keyList->text = std::move(keys);
    if (!thisPanel || !thisPanel->activeInHierarchy()) return;
    // A key the window bound since the last frame is kept at once.
    for (int a = 0; a < kActionCount; ++a) {
        const std::string bound = hm::Application::keyBinding(kActions[a].name);
        if (!bound.empty() && bound != StoredKeyName(a))
            hm::PreferenceStore::SetString(std::string("Key") + kActions[a].name, bound);
    }
    // Repeated each frame so that "PRESS A KEY" gives way to the new key without another button
    // press.
    ShowChoices();
    Keep(volumeSlider.get(), "VOLUME", kSoundFallback);
    Keep(musicSlider.get(), "MUSIC", kSoundFallback);
    Keep(sensitivitySlider.get(), kSensitivityKey, 1.0f);
    // Applied from the slider itself, whether or not Keep had anything to write, so dragging is
    // felt at once.
    if (sensitivitySlider) hm::Application::SetSteeringSensitivity(sensitivitySlider->value());
    if (volumeSlider) hm::AudioListener::SetVolume(volumeSlider->value());
    if (musicSlider)
        for (const hm::Ref<hm::GameObject>& music : musicObjects)
            if (music)
                if (auto* source = music->GetComponent<hm::AudioSource>())
                    source->volume = musicSlider->value();
}

void SettingsScript::Reflect(hm::ClassBuilder<SettingsScript>& c) {
    c.field(HM_NAME(SettingsScript, thisPanel))
        .field(HM_NAME(SettingsScript, qualityLabel))
        .field(HM_NAME(SettingsScript, controlLabel))
        .field(HM_NAME(SettingsScript, cameraLabel))
        .field(HM_NAME(SettingsScript, fullScreenLabel))
        .field(HM_NAME(SettingsScript, minimapLabel))
        .field(HM_NAME(SettingsScript, minimap))
        .field(HM_NAME(SettingsScript, volumeSlider))
        .field(HM_NAME(SettingsScript, musicSlider))
        .field(HM_NAME(SettingsScript, sensitivitySlider))
        .field(HM_NAME(SettingsScript, keyLabels))
        .field(HM_NAME(SettingsScript, keyList))
        .op(HM_NAME(SettingsScript, OpenSettings))
        .op(HM_NAME(SettingsScript, CloseSettings))
        .op(HM_NAME(SettingsScript, NextQuality))
        .op(HM_NAME(SettingsScript, NextControl))
        .op(HM_NAME(SettingsScript, NextCameraView))
        .op(HM_NAME(SettingsScript, ToggleFullScreen))
        .op(HM_NAME(SettingsScript, ToggleMinimapNorthUp))
        .op(HM_NAME(SettingsScript, RebindKey));
}
HM_REGISTER_CLASS(SettingsScript)
