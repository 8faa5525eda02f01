// The desktop ad service: events from its worker thread, the cards a player closes, the video that
// pays only when sat through, and the banner strips.
#include <chrono>
#include <thread>

#include "platform/ui.h"
#include "runtime/service_backends/desktop_ads.h"
#include "service_fixture.h"

namespace {

// Puts the desktop service in place of the fixture's ad backend for one test. Its worker answers
// in real time while frames advance game time, so waits on the worker go through FramesUntil and
// waits on cards can count frames.
class DesktopAdsTest : public ServiceFixture {
  protected:
    DesktopAdsTest() : desktop(hm::runtime::UseDesktopAds({std::chrono::milliseconds(2), 2.0, 5.0})) {}
    ~DesktopAdsTest() override {
        // The worker is stopped first, so it raises no event while the backend is being taken
        // away.
        desktop.Stop();
        hm::runtime::SetAdBackend(nullptr);
    }
    // Runs frames until `done` holds (the worker answers within milliseconds); false after 5 s.
    template <class F>
    bool FramesUntil(F done) {
        // Up to 2500 rounds with a sleep of 2 ms make the 5 s limit. The condition is tested
        // before each frame and once more after the loop, so the effect of the last frame still
        // counts.
        for (int i = 0; i < 2500 && !done(); ++i) {
            rt->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Waits for initialisation, the interstitial and the open ad. A rewarded video is not part of
    // this, so tests that need one call LoadRewarded themselves.
    AdsManagerWrapper* Ready() {
        AdsManagerWrapper* m = MakeManager();
        EXPECT_TRUE(
            FramesUntil([m] { return m->InitSucceded && m->IsIntersitialLoaded && m->IsOpenAdAvailable(); }));
        return m;
    }
    hm::runtime::DesktopAds& desktop;
};

TEST_F(DesktopAdsTest, EventsArriveFromTheWorkerThread) {
    hm::ads::InterstitialAd ad("unit");
    std::atomic<bool> loaded{false};
    std::thread::id from;
    ad.events().loaded = [&] {
        // The id is written before the atomic flag is set and read only after the flag was seen,
        // so the plain variable needs no lock.
        from = std::this_thread::get_id();
        loaded = true;
    };
    ad.LoadAd({});
    ASSERT_TRUE(FramesUntil([&] { return loaded.load(); }));
    EXPECT_NE(from, std::this_thread::get_id());
    EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(DesktopAdsTest, InterstitialCardClosesAfterTheWaitAndTheNextLoadStarts) {
    AdsManagerWrapper* m = Ready();
    // Kept so that the old ad can still be compared and questioned after the manager has replaced
    // it.
    auto first = m->interstitialAd;
    m->ShowInterstitial();
    ASSERT_NE(desktop.card(), nullptr);
    EXPECT_FALSE(desktop.cardCloseButton()->gameObject().activeSelf()) << "not closable at once";
    // At 30 frames a second, 61 frames are 2.03 s, just past the wait.
    Frames(61);  // two seconds of frames
    ASSERT_TRUE(desktop.cardCloseButton()->gameObject().activeSelf());
    desktop.cardCloseButton()->Click();
    EXPECT_EQ(desktop.card(), nullptr);
    EXPECT_TRUE(FramesUntil([&] { return m->interstitialAd != first; })) << "closing reloads";
    EXPECT_TRUE(first->IsDestroyed());
}

// The first pass closes the video after 30 frames, one second, and earns nothing; the second waits
// for rewardgiven. The counter runs across both passes, so it must read 0 and then 1. Closing
// clears the loaded flag, hence the new load in each pass.
TEST_F(DesktopAdsTest, VideoPaysOnlyWhenSatThrough) {
    AdsManagerWrapper* m = Ready();
    int runs = 0;
    for (bool sitThrough : {false, true}) {
        SCOPED_TRACE(sitThrough);
        m->LoadRewarded();
        ASSERT_TRUE(FramesUntil([m] { return m->isRewardAdLoadedAdmob(); }));
        m->ShowRewardedVideo([&] { ++runs; });
        ASSERT_NE(desktop.card(), nullptr);
        if (sitThrough)
            ASSERT_TRUE(FramesUntil([m] { return m->rewardgiven.load(); }));
        else
            Frames(30);
        desktop.cardCloseButton()->Click();
        EXPECT_TRUE(FramesUntil([m] { return !m->isRewardAdLoadedAdmob(); }));
        // The reward callback runs on the frame loop, so it gets frames to run before the count is
        // checked.
        Frames(2);
        EXPECT_EQ(runs, sitThrough ? 1 : 0);
    }
}

TEST_F(DesktopAdsTest, BannerIsAStripAtItsPositionAndSize) {
    AdsManagerWrapper* m = Ready();
    m->ShowBanner(hm::ads::BannerPosition::Bottom, hm::ads::BannerSize::Standard);
    hm::GameObject* strip = desktop.BannerStrip(m->bannerView->state());
    ASSERT_NE(strip, nullptr);
    auto* rect = strip->GetComponent<hm::UIRect>();
    EXPECT_FLOAT_EQ(rect->size.x, 800);
    EXPECT_FLOAT_EQ(rect->size.y, 125);
    // The bottom position gives an anchor near 1, so y counts downwards from the top of the
    // screen.
    EXPECT_GT(rect->anchor.y, 0.9f);
    EXPECT_NE(strip->GetComponentInChildren<hm::Text>()->text.find("banner"), std::string::npos);
    m->HideOrShowCurrentBanner(false);
    EXPECT_FALSE(strip->activeSelf());
    m->HideOrShowCurrentBanner(true);
    EXPECT_TRUE(strip->activeSelf());
    // HideOrShowCurrentBanner only switches the strip off and on, while HideBanner destroys it.
    // After that only this Ref may be asked, not the plain pointer.
    hm::Ref<hm::GameObject> shown(strip);
    m->HideBanner();
    Frames(1);
    EXPECT_FALSE(shown) << "hiding the banner destroys its view";
}

}  // namespace
