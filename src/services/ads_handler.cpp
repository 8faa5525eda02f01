/*
 * Turns a UI panel's enable and disable events into ad calls. Each event hands its own ad type and
 * banner position to one shared switch, which calls AdsManagerWrapper. This code keeps no ad
 * state, and without a manager both events do nothing.
 */
#include "services/ads_handler.h"

#include "services/ads_manager_wrapper.h"

using hm::ads::BannerPosition;
using hm::ads::BannerSize;

void Ads_Handler::OnEnable() {
    auto* ads = AdsManagerWrapper::Instance.get();
    if (!ads) return;
    // Comes on top of whatever adType asks for, so one panel can bring up both an interstitial and
    // a banner.
    if (Interstial) ads->ShowInterstitial();
    Apply(adType, Enable_adposition, true);
}

void Ads_Handler::OnDisable() {
    Apply(Disableadtype, disable_adposition, false);
}

void Ads_Handler::Apply(AdType type, BannerPosition position, bool onShow) {
    auto* ads = AdsManagerWrapper::Instance.get();
    if (!ads) return;
    switch (type) {
        case AdType::Banner:
            ads->ShowBanner(position, BannerSize::Standard);
            break;
        case AdType::hidebanner:
            ads->HideBanner();
            break;
        case AdType::medium_react:
            // Uses the manager's ordinary banner view and unit at a larger size, not its separate
            // rectangle view.
            ads->ShowBanner(position, BannerSize::MediumRectangle);
            break;
        case AdType::smartbanner:
            ads->ShowBanner(position, BannerSize::Smart);
            break;
        case AdType::interstital:
            // With Disableadtype set to interstital, hiding the panel does nothing.
            if (onShow) ads->ShowInterstitial();
            break;
    }
}

void Ads_Handler::Reflect(hm::ClassBuilder<Ads_Handler>& c) {
    c.field(HM_NAME(Ads_Handler, Enable_adposition))
        .field(HM_NAME(Ads_Handler, adType))
        .field(HM_NAME(Ads_Handler, disable_adposition))
        .field(HM_NAME(Ads_Handler, Disableadtype))
        .field(HM_NAME(Ads_Handler, Interstial));
}

HM_REGISTER_CLASS(Ads_Handler)
