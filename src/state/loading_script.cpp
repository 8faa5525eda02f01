#include "state/loading_script.h"

#include "menus/main_menu_script.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {
constexpr int kSecondLoaderTarget = 5;

// The previous scene may have left the time scale at 0 or 0.001, so counting starts from 1.
void StartCountdown(float& timer) {
    hm::Time::SetTimeScale(1);
    timer = 5;
}
// True once the timer has run out.
bool CountDown(float& timer) {
    if (timer > 0) {
        timer -= hm::Time::deltaTime();
        return false;
    }
    return true;
}
}  // namespace

void LoadingScript::Start() {
    StartCountdown(Timer);
}
void LoadingScript::Update() {
    if (CountDown(Timer)) hm::SceneManager::LoadScene(MainMenuScript::levelToLoad);
}
void LoadingScript::Reflect(hm::ClassBuilder<LoadingScript>& c) {
    c.field("Timer", &LoadingScript::Timer);
}
HM_REGISTER_CLASS(LoadingScript)

void loading2::Start() {
    StartCountdown(Timer);
}
void loading2::Update() {
    if (CountDown(Timer)) hm::SceneManager::LoadScene(kSecondLoaderTarget, MainMenuScript::levelToLoad);
}
void loading2::Reflect(hm::ClassBuilder<loading2>& c) {
    c.field("Timer", &loading2::Timer);
}
HM_REGISTER_CLASS(loading2)
