/*
 * Holds the start scene until consent is stored, then runs a countdown and loads the menu scene.
 * The stored Consent value links the two halves: the panel's buttons write it and Update reads it
 * every frame. A player whose answer is already stored goes straight to the countdown.
 */
#include "state/splash_script.h"

#include "platform/app.h"
#include "platform/preference_store.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "state/saved_progress.h"
#include "state/scene_indices.h"

bool SplashScript::AppOpenShown = false;

namespace {

// A static outlives the scene's objects, so a later run in the same process would otherwise begin
// with the flag still set.
void ResetSplashStatics() {
    SplashScript::AppOpenShown = false;
}
bool ConsentGiven() {
    return hm::PreferenceStore::GetInt("Consent") == 1;
}
void AnswerConsent(const hm::Ref<hm::GameObject>& panel) {
    // Which button was pressed is never read: either answer lets the game go on.
    hm::PreferenceStore::SetInt("Consent", 1);
    if (panel) panel->SetActive(false);
}
}  // namespace
HM_RUN_RESET(ResetSplashStatics)

void SplashScript::Start() {
    if (testLevels)
        for (int level = 1; level <= kLevelCount; ++level)
            hm::PreferenceStore::SetInt(LevelCompletionKey(level), 1);
    if (!ConsentGiven() && Consent) Consent->SetActive(true);
    hm::Time::SetTimeScale(1);
    Timer = 5;
}

void SplashScript::Update() {
    // The countdown waits, without a limit, until the consent panel has been answered.
    if (ConsentGiven()) LoadNextScene();
}

void SplashScript::Yes() {
    AnswerConsent(Consent);
}
void SplashScript::No() {
    AnswerConsent(Consent);
}

void SplashScript::PP() {
    hm::Application::OpenURL(HAULMARK_PRIVACY_POLICY_URL);
}

void SplashScript::LoadNextScene() {
    if (Timer > 0)
        Timer -= hm::Time::deltaTime();
    else
        hm::SceneManager::LoadScene(kMenuScene);
}

void SplashScript::Reflect(hm::ClassBuilder<SplashScript>& c) {
    c.field(HM_NAME(SplashScript, Consent))
        .field(HM_NAME(SplashScript, Timer))
        .field(HM_NAME(SplashScript, AppOpenShown))
        .field(HM_NAME(SplashScript, testLevels))
        .op(HM_NAME(SplashScript, Yes))
        .op(HM_NAME(SplashScript, No))
        .op(HM_NAME(SplashScript, PP))
        .op(HM_NAME(SplashScript, LoadNextScene));
}
HM_REGISTER_CLASS(SplashScript)
