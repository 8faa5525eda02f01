// The desktop's ads as the player meets them in the real menu scene: a banner never covers a
// full-screen ad, a modal panel or the settings screen, and a card that may be closed closes by the keys and
// pad buttons as by a click.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "frontend/desktop/desktop_test_scene.h"
#include "frontend/desktop/input_bridge.h"
#include "frontend/desktop/scene_frame.h"
#include "menus/daily_bonus_script.h"
#include "menus/settings_script.h"
#include "platform/ads.h"
#include "platform/ui.h"
#include "runtime/core/runtime.h"
#include "runtime/service_backends/desktop_ads.h"
#include "state/scene_indices.h"
#include "support/test_runtime.h"

namespace hm::frontend {
namespace {

using testing::Inside;
using testing::Overlap;

class AdsOnScreen : public ::testing::Test {
  protected:
    AdsOnScreen()
        : rt_(hm::testing::QuietHeadless(dir_)),
          ads_(runtime::UseDesktopAds({std::chrono::milliseconds(1), 0.0, 5.0})) {
        rt_.LoadNow(kMenuScene);
        rt_.RunFrame();
    }
    ~AdsOnScreen() override {
        ads_.Stop();
        runtime::SetAdBackend(nullptr);
    }

    // Runs frames until `done` holds (the service answers within milliseconds).
    bool FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            rt_.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void Loaded(ads::Ad& ad) {
        ad.LoadAd({});
        ASSERT_TRUE(FramesUntil([&] { return ad.IsLoaded(); }));
    }
    GameObject* TopBanner() {
        banner_ =
            std::make_unique<ads::BannerView>("banner", ads::BannerSize::Standard, ads::BannerPosition::Top);
        Loaded(*banner_);
        banner_->Show();
        return ads_.BannerStrip(banner_->state());
    }
    GameObject* Card() {
        interstitial_ = std::make_unique<ads::InterstitialAd>("interstitial");
        Loaded(*interstitial_);
        interstitial_->Show();
        return ads_.card();
    }
    // Every item that is drawn after `panel`, over it, and is none of its own.
    void ExpectNothingDrawnOver(const GameObject* panel) {
        SceneFrame f = CollectScene(rt_);
        const UiItem* shown = nullptr;
        for (const UiItem& item : f.ui) {
            if (item.object == panel) {
                shown = &item;
                continue;
            }
            if (shown && !Inside(item.object, panel) && Overlap(item.rect, shown->rect))
                ADD_FAILURE() << "'" << (item.object ? item.object->name() : "?") << "' is drawn over '"
                              << panel->name() << "'";
        }
        EXPECT_NE(shown, nullptr) << panel->name() << " is not drawn";
    }

    hm::testing::TempFolder dir_;
    runtime::Runtime rt_;
    runtime::DesktopAds& ads_;
    std::unique_ptr<ads::BannerView> banner_;
    std::unique_ptr<ads::InterstitialAd> interstitial_;
};

TEST_F(AdsOnScreen, ABannerIsDrawnUnderTheCardsAndTheModalPanels) {
    GameObject* card = Card();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(TopBanner(), nullptr);  // asked for while the card is up
    ExpectNothingDrawnOver(card);
    ads_.cardCloseButton()->Click();
    rt_.RunFrame();

    // The daily bonus slid in under the top banner.
    auto* calendar = FindObjectOfType<BB_DailyBonusScript>(true);
    ASSERT_TRUE(calendar && calendar->dailyBonusPanel);
    GameObject* bonus = &calendar->dailyBonusPanel->gameObject();
    for (GameObject* o = bonus; o; o = o->parent()) o->SetActive(true);
    bonus->transform().localPosition = {0, 0, 0};
    ExpectNothingDrawnOver(bonus);
    bonus->SetActive(false);

    // The settings screen fills the screen: its title stays clear of the banner.
    auto* settings = FindObjectOfType<SettingsScript>();
    ASSERT_NE(settings, nullptr);
    settings->OpenSettings();
    rt_.RunFrame();
    ExpectNothingDrawnOver(GameObject::Find("SettingsBox"));
}

TEST_F(AdsOnScreen, ACardThatMayBeClosedClosesByTheKeysAndPadButtonsThatCloseThings) {
    struct Case {
        const char* press;
        std::function<void(InputFrame&)> set;
    } cases[] = {
        {"Esc", [](InputFrame& in) { in.pressed[static_cast<int>(Key::Escape)] = true; }},
        {"Enter", [](InputFrame& in) { in.pressed[static_cast<int>(Key::Enter)] = true; }},
        {"pad A", [](InputFrame& in) { in.gamepads[0].pressed[static_cast<int>(GamepadButton::A)] = true; }},
        {"pad B", [](InputFrame& in) { in.gamepads[0].pressed[static_cast<int>(GamepadButton::B)] = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        ASSERT_NE(Card(), nullptr);
        InputFrame in;
        in.width = 1920;
        in.height = 1080;
        in.gamepads.emplace_back();
        c.set(in);
        FeedInput(rt_, in, PointerResult{}, CollectScene(rt_));
        EXPECT_EQ(ads_.card(), nullptr);
        rt_.RunFrame();
    }
}

}  // namespace
}  // namespace hm::frontend
