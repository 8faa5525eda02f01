/*
 * Forwards menu requests to the ad and reward services. Each call looks its service up afresh, so
 * one that appears later is used from then on, and a missing one makes the call a no-op.
 */
#include "menus/ad_calls.h"

#include <utility>

#include "platform/ads.h"
#include "services/ads_manager_wrapper.h"
#include "services/reward_manager.h"
#include "services/rewarded.h"

namespace menu_ads {
namespace {
AdsManagerWrapper* Ads() {
    return AdsManagerWrapper::Instance.get();
}
}  // namespace

bool AdManagerExists() {
    return Ads() != nullptr;
}
void ShowInterstitial() {
    if (auto* ads = Ads()) ads->ShowInterstitial();
}
void ShowTopBanner() {
    if (auto* ads = Ads()) ads->ShowBanner(hm::ads::BannerPosition::Top, hm::ads::BannerSize::Standard);
}
void HideBanner() {
    if (auto* ads = Ads()) ads->HideBanner();
}
void ShowAppOpenAd() {
    if (auto* ads = Ads()) ads->ShowAdIfAvailable();
}
void ShowRewarded(std::function<void()> reward) {
    // Without a manager the callback is dropped and never runs, so no reward is given.
    if (auto* manager = Reward_Manager::instance.get()) manager->show_rewarded(std::move(reward));
}
void ShowRewardedMainCash() {
    ShowRewarded(rewards::rewarded_main);
}
void ShowRewardedGarageCash() {
    ShowRewarded(rewards::adcash);
}

}  // namespace menu_ads
