#include "menus/ad_calls.h"

// WIRING POINT: the ad and reward services are not in the build yet. Until their classes exist,
// every call below is a no-op, exactly as when the service's instance is absent at run time.

namespace menu_ads {

bool AdManagerExists() {
    return false;
}
void ShowInterstitial() {}
void ShowTopBanner() {}
void HideBanner() {}
void ShowAppOpenAd() {}
void ShowRewarded(std::function<void()>) {}
void ShowRewardedMainCash() {}
void ShowRewardedGarageCash() {}

}  // namespace menu_ads
