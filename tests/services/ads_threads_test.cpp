// Service events arriving on the service's own thread while the frame loop runs. Built with
// -fsanitize=thread this shows that the handlers share only atomics with the frame loop.
#include <atomic>
#include <thread>

#include "service_fixture.h"

namespace {

class AdsThreadsTest : public ServiceFixture {};

TEST_F(AdsThreadsTest, EventsFromAnotherThreadReachTheFrameLoopSafely) {
    AdsManagerWrapper* m = InitialisedManager();
    m->LoadRewarded();
    m->LoadOpenAd();
    int runs = 0;
    // The handlers as the service holds them, taken on the frame loop before the thread starts.
    hm::ads::AdEvents rewardedEvents = m->rewardedAd->events();
    hm::ads::AdEvents interstitialEvents = m->interstitialAd->events();
    hm::ads::AdEvents gameplayEvents = m->GamePlayinterstitialAd->events();
    auto firstInterstitial = m->interstitialAd;

    std::atomic<int> stage{0};
    std::thread service([&] {
        rewardedEvents.loaded();
        interstitialEvents.loaded();
        gameplayEvents.loadFailed(hm::ads::AdError{3, "No fill"});
        interstitialEvents.closed();
        hm::ads::AdError network{0, "Network error"};
        m->HandleOpenAdLoaded(nullptr, &network);
        stage = 1;
        while (stage.load() != 2) std::this_thread::yield();  // the frame loop shows the video
        rewardedEvents.opening();
        rewardedEvents.rewardEarned();
        rewardedEvents.rewardEarned();
        rewardedEvents.closed();
        rewardedEvents.loadFailed(hm::ads::AdError{3, "No fill"});
        stage = 3;
    });
    // Frames run while the first events arrive.
    while (stage.load() != 1) {
        rt->RunFrame();
        m->ShowInterstitial();
    }
    Frames(1);
    EXPECT_TRUE(m->isRewardAdLoadedAdmob());
    m->ShowRewardedVideo([&] { ++runs; });
    stage = 2;
    // While the video plays the frame loop keeps reading the flags the service writes.
    int polls = 0;
    while (stage.load() != 3) polls += m->rewardgiven.load() + m->isRewardAdLoadedAdmob();
    (void)polls;
    service.join();
    Frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(m->isRewardAdLoadedAdmob());
    EXPECT_FALSE(m->IsGpIntersitialLoaded);
    EXPECT_NE(m->interstitialAd, firstInterstitial)
        << "the close on the service's thread reloaded on the frame loop";
    EXPECT_EQ(ads().Requests("interstitial"), 2);
    EXPECT_TRUE(Logged("failed to load rewarded", true));
    EXPECT_TRUE(Logged("Failed to load the ad. (reason: Network error)", false));
}

}  // namespace
