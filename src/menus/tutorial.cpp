#include "menus/tutorial.h"

#include "gameplay/controller/general.h"
#include "gameplay/controller/sound_manager.h"
#include "menus/menu_helpers.h"
#include "platform/app.h"
#include "platform/preference_store.h"
#include "platform/scene.h"

hm::Ref<Tutorial> Tutorial::instance;

using menu_helpers::Show;

namespace {
void ResetTutorialStatics() {
    Tutorial::instance = nullptr;
}

void ShowDriveCanvasObject(General& g, bool shown) {
    if (g.driveCanvas) g.driveCanvas->gameObject().SetActive(shown);
}
void DisableDriveCanvas(General& g) {
    if (g.driveCanvas) g.driveCanvas->SetEnabled(false);
}
}  // namespace
HM_RUN_RESET(ResetTutorialStatics)

Tutorial& Tutorial::Instance() {
    return menu_helpers::FindOrCreateInstance(instance, "Tutorial");
}

void Tutorial::Awake() {
    if (!instance) instance = this;
}

void Tutorial::Start() {
    General& g = *General::Instance();
    DisableDriveCanvas(g);
    Show(g.Minimap, false);
    ShowDriveCanvasObject(g, false);
    // Only presence counts here: a stored 0 still means done.
    if (hm::PreferenceStore::HasKey("Tutorial")) {
        Show(g.objectiveContaner, true);
        Show(TutorialPanel, false);
        Show(WelcomeScreen, false);
        Show(TutorialScreen, false);
        Show(CompleteScreen, false);
    } else {
        // The gameplay controller's own start has just shown the objective panel; on a first run it
        // waits behind the tutorial until the instructions are done.
        Show(g.objectiveContaner, false);
        Show(TutorialPanel, true);
        SoundManager* sounds = SoundManager::Instance();
        if (sounds->ObjectiveVoice && sounds->Welcome) {
            // Played as the source's clip so that the start button can stop it mid-sentence.
            sounds->ObjectiveVoice->clip = sounds->Welcome;
            sounds->ObjectiveVoice->loop = false;
            sounds->ObjectiveVoice->Play();
        }
        Show(WelcomeScreen, true);
    }
    ShowDriveCanvasObject(g, false);
    Show(g.Minimap, false);
}

void Tutorial::StartTutorialButton() {
    SoundManager* sounds = SoundManager::Instance();
    if (sounds->ObjectiveVoice) sounds->ObjectiveVoice->Stop();
    Show(WelcomeScreen, false);
    Show(TutorialScreen, true);
}

void Tutorial::TapToContinueButton() {
    General& g = *General::Instance();
    Show(TutorialScreen, false);
    Show(TutorialPanel, false);
    Show(g.Minimap, false);
    DisableDriveCanvas(g);
    ShowDriveCanvasObject(g, false);
    // The objective panel's own continue button brings back the controls and the minimap.
    Show(g.objectiveContaner, true);
}

void Tutorial::ContinueButton() {
    General& g = *General::Instance();
    hm::PreferenceStore::SetInt("Tutorial", 1);
    Show(CompleteScreen, false);
    Show(g.objectiveContaner, true);
    Show(TutorialPanel, false);
    // "LeveL" has already advanced, so the reloaded scene plays the next level.
    hm::SceneManager::LoadScene(hm::SceneManager::ActiveSceneName());
    ShowDriveCanvasObject(g, true);
    Show(g.Minimap, true);
}

void Tutorial::Reflect(hm::ClassBuilder<Tutorial>& c) {
    c.field("instance", &Tutorial::instance)
        .field("TutorialPanel", &Tutorial::TutorialPanel)
        .field("WelcomeScreen", &Tutorial::WelcomeScreen)
        .field("TutorialScreen", &Tutorial::TutorialScreen)
        .field("CompleteScreen", &Tutorial::CompleteScreen)
        .op("StartTutorialButton", &Tutorial::StartTutorialButton)
        .op("TapToContinueButton", &Tutorial::TapToContinueButton)
        .op("ContinueButton", &Tutorial::ContinueButton);
}
HM_REGISTER_CLASS(Tutorial)
