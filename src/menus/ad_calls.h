#pragma once
// The menu screens' calls into the ad manager and the reward manager. Each call does nothing while
// that service does not exist, so the menus run without ads.
#include <functional>

namespace menu_ads {

bool AdManagerExists();
void ShowInterstitial();
void ShowTopBanner();
void HideBanner();
void ShowAppOpenAd();
// Asks the reward manager for a rewarded video; `reward` runs on the frame loop once it is earned.
void ShowRewarded(std::function<void()> reward);
// The reward operations held by `rewarded` that the menus hand to the reward manager.
void ShowRewardedMainCash();
void ShowRewardedGarageCash();

}  // namespace menu_ads
