/*
 * Counts down five seconds and then loads a scene; TimedHandOver keeps the time and each
 * subclass's HandOver picks the scene.
 */
#include "state/loading_script.h"

#include "menus/main_menu_script.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "state/scene_indices.h"

void TimedHandOver::Start() {
    hm::Time::SetTimeScale(1);
    Timer = 5;
}

void TimedHandOver::Update() {
    // The frame that takes Timer to 0 or below only subtracts; the hand-over comes in the next
    // one.
    if (Timer > 0)
        Timer -= hm::Time::deltaTime();
    else
        HandOver();
}

void LoadingScript::HandOver() {
    hm::SceneManager::LoadScene(MainMenuScript::levelToLoad);
}
void LoadingScript::Reflect(hm::ClassBuilder<LoadingScript>& c) {
    c.field(HM_NAME(LoadingScript, Timer));
}
HM_REGISTER_CLASS(LoadingScript)

void loading2::HandOver() {
    hm::SceneManager::LoadScene(kSecondLoaderTarget, MainMenuScript::levelToLoad);
}
void loading2::Reflect(hm::ClassBuilder<loading2>& c) {
    c.field(HM_NAME(loading2, Timer));
}
HM_REGISTER_CLASS(loading2)
