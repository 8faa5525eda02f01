#pragma once
// A placement on a UI panel: shows or hides a banner, or shows an interstitial, whenever the panel
// is shown or hidden.
#include "platform/ads.h"
#include "platform/object.h"
#include "platform/reflect.h"

enum class AdType : int { Banner = 0, hidebanner = 1, medium_react = 2, smartbanner = 3, interstital = 4 };

class Ads_Handler : public hm::Component {
  public:
    hm::ads::BannerPosition Enable_adposition = hm::ads::BannerPosition::Top;
    AdType adType = AdType::Banner;
    hm::ads::BannerPosition disable_adposition = hm::ads::BannerPosition::Top;
    AdType Disableadtype = AdType::hidebanner;
    bool Interstial = false;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(hm::ClassBuilder<Ads_Handler>& c);

  private:
    // `onShow` tells an interstitial placement (shown only when its panel is shown) from the others.
    static void Apply(AdType type, hm::ads::BannerPosition position, bool onShow);
};
