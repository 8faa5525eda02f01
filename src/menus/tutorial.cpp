#include "menus/tutorial.h"

#include "gameplay/controller/general.h"
#include "gameplay/controller/show_if_set.h"
#include "gameplay/controller/sound_manager.h"
#include "menus/menu_helpers.h"
#include "platform/app.h"
#include "platform/preference_store.h"
#include "platform/scene.h"

hm::Ref<Tutorial> Tutorial::instance;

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
    SetShown(g.Minimap, false);
    ShowDriveCanvasObject(g, false);
    // Only presence counts here: a stored 0 still means done.
    if (hm::PreferenceStore::HasKey("Tutorial")) {
        SetShown(g.objectiveContaner, true);
        SetShown(TutorialPanel, false);
        SetShown(WelcomeScreen, false);
        SetShown(TutorialScreen, false);
        SetShown(CompleteScreen, false);
    } else {
        // The gameplay controller's own start has just shown the objective panel; on a first run it
        // waits behind the tutorial until the instructions are done.
        SetShown(g.objectiveContaner, false);
        SetShown(TutorialPanel, true);
        SoundManager* sounds = SoundManager::Instance();
        if (sounds->ObjectiveVoice && sounds->Welcome) {
            // Played as the source's clip so that the start button can stop it mid-sentence.
            sounds->ObjectiveVoice->clip = sounds->Welcome;
            sounds->ObjectiveVoice->loop = false;
            sounds->ObjectiveVoice->Play();
        }
        SetShown(WelcomeScreen, true);
    }
    ShowDriveCanvasObject(g, false);
    SetShown(g.Minimap, false);
}

void Tutorial::StartTutorialButton() {
    SoundManager* sounds = SoundManager::Instance();
    if (sounds->ObjectiveVoice) sounds->ObjectiveVoice->Stop();
    SetShown(WelcomeScreen, false);
    SetShown(TutorialScreen, true);
}

void Tutorial::TapToContinueButton() {
    General& g = *General::Instance();
    SetShown(TutorialScreen, false);
    SetShown(TutorialPanel, false);
    SetShown(g.Minimap, false);
    DisableDriveCanvas(g);
    ShowDriveCanvasObject(g, false);
    // The objective panel's own continue button brings back the controls and the minimap.
    SetShown(g.objectiveContaner, true);
}

void Tutorial::ContinueButton() {
    General& g = *General::Instance();
    hm::PreferenceStore::SetInt("Tutorial", 1);
    SetShown(CompleteScreen, false);
    SetShown(g.objectiveContaner, true);
    SetShown(TutorialPanel, false);
    // "LeveL" has already advanced, so the reloaded scene plays the next level.
    hm::SceneManager::LoadScene(hm::SceneManager::ActiveSceneName());
    ShowDriveCanvasObject(g, true);
    SetShown(g.Minimap, true);
}

void Tutorial::Reflect(hm::ClassBuilder<Tutorial>& c) {
    c.field(HM_NAME(Tutorial, instance))
        .field(HM_NAME(Tutorial, TutorialPanel))
        .field(HM_NAME(Tutorial, WelcomeScreen))
        .field(HM_NAME(Tutorial, TutorialScreen))
        .field(HM_NAME(Tutorial, CompleteScreen))
        .op(HM_NAME(Tutorial, StartTutorialButton))
        .op(HM_NAME(Tutorial, TapToContinueButton))
        .op(HM_NAME(Tutorial, ContinueButton));
}
HM_REGISTER_CLASS(Tutorial)
