/*
 * Turns a request for a rewarded video into a short countdown and then one of two outcomes.
 * StartRequest asks for a load, opens the waiting panel and stores the reward; Update counts down
 * while that panel is active. Decide then either passes the reward to the ads manager or shows the
 * not-available panel, whose coroutine runs the cancel handler.
 */
#include "services/reward_manager.h"

#include <string>

#include "platform/time.h"
#include "services/ads_manager_wrapper.h"

hm::Ref<Reward_Manager> Reward_Manager::instance;

void Reward_Manager::Awake() {
    if (!instance) {
        instance = this;
        hm::DontDestroyOnLoad(&gameObject());
    } else if (instance.get() != this) {
        hm::Destroy(&gameObject());
    }
}

void Reward_Manager::show_rewarded(std::function<void()> _Reward) {
    StartRequest(std::move(_Reward));
}

void Reward_Manager::show_rewarded(std::function<void()> _Reward1, std::function<void()> onCancel) {
    StartRequest(std::move(_Reward1));
    onNotAvailable = std::move(onCancel);
}

void Reward_Manager::StartRequest(std::function<void()> reward) {
    if (auto* ads = AdsManagerWrapper::Instance.get()) ads->LoadRewarded();
    if (waitpanel) waitpanel->SetActive(true);
    rewardToGive = std::move(reward);
    // The extra 1 suits the cut-off in Update: with delay 3 the count runs from 4 down to 1, three
    // seconds, and the whole-number text reads 3, 2, 1.
    timepassed = delay + 1;
}

void Reward_Manager::Update() {
    if (!waitpanel || !waitpanel->activeInHierarchy()) return;
    timepassed -= hm::Time::deltaTime();
    if (waitText) waitText->text = std::to_string(static_cast<int>(timepassed));
    if (timepassed <= 1) Decide();
}

void Reward_Manager::LateUpdate() {
    if (!backdrop) return;
    // Worked out afresh each frame from both panels, so code that opens or closes either need not
    // switch the shade.
    auto shown = [](const hm::Ref<hm::GameObject>& panel) { return panel && panel->activeSelf(); };
    backdrop->SetActive(shown(waitpanel) || shown(ads_not_availabale_panel));
}

void Reward_Manager::Decide() {
    timepassed = delay + 1;
    waitpanel->SetActive(false);
    auto* ads = AdsManagerWrapper::Instance.get();
    // The load asked for in StartRequest had the whole countdown to finish; a video that becomes
    // ready after this test is not shown for this request.
    if (ads && ads->isRewardAdLoadedAdmob()) {
        ads->ShowRewardedVideo(rewardToGive);
        return;
    }
    if (ads_not_availabale_panel) ads_not_availabale_panel->SetActive(true);
    StartCoroutine(wait_to_disbale());
}

hm::Task Reward_Manager::wait_to_disbale() {
    co_await hm::WaitForSecondsRealtime(3);
    if (ads_not_availabale_panel) ads_not_availabale_panel->SetActive(false);
    if (onNotAvailable) onNotAvailable();
}

hm::Task Reward_Manager::Delay(float wait) {
    co_await hm::WaitForSeconds(wait);
    gameObject().SetActive(false);
}

void Reward_Manager::Reflect(hm::ClassBuilder<Reward_Manager>& c) {
    c.field(HM_NAME(Reward_Manager, waitpanel))
        .field(HM_NAME(Reward_Manager, ads_not_availabale_panel))
        .field(HM_NAME(Reward_Manager, delay))
        .field(HM_NAME(Reward_Manager, waitText))
        .field(HM_NAME(Reward_Manager, timepassed))
        .property("rewardToGive", [](Reward_Manager& m) { return static_cast<bool>(m.rewardToGive); })
        .property("onNotAvailable", [](Reward_Manager& m) { return static_cast<bool>(m.onNotAvailable); })
        .field(HM_NAME(Reward_Manager, instance))
        .field(HM_NAME(Reward_Manager, backdrop))
        .op(HM_NAME(Reward_Manager, wait_to_disbale));
}

HM_REGISTER_CLASS(Reward_Manager)
