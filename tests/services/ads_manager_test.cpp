// The ad manager against the scripted service: start-up, requests and their extras, the interstitial
// machine, banners, the app-open ad and the hand-over of an earned reward to the frame loop.
#include "service_fixture.h"

using hm::ads::BannerPosition;
using hm::ads::BannerSize;

namespace {

// Plays the service by hand against one AdsManagerWrapper: CompleteInit answers its
// initialisation, AnswerLoad its load requests, and Earn and Close raise the events of a shown ad.
// Nothing is answered unasked, so a test can look at the manager's flags between a request and its
// answer. The order is fixed: make the manager, run a frame, complete the initialisation, and only
// then do show and load calls take effect. A test that needs a new manager for each case calls
// Fresh first, so counts and flags start again.
class AdsManagerTest : public ServiceFixture {};

// Six fields end on four units: the two banner fields share one and the two interstitial fields
// share another.
TEST_F(AdsManagerTest, TestModeSendsEveryRequestToTheSampleUnits) {
    AdsManagerWrapper* m = MakeManager(/*testAds=*/true);
    struct Case {
        // A reference into the manager, so the comparison reads the id the manager holds at that
        // moment and m has to outlive the array.
        const std::string& field;
        const char* expected;
    } cases[] = {
        {m->BanneradUnitId, "ca-app-pub-3940256099942544/6300978111"},
        {m->BanneradUnitIdRect, "ca-app-pub-3940256099942544/6300978111"},
        {m->interStitialadUnitId, "ca-app-pub-3940256099942544/1033173712"},
        {m->interStitialadUnitIdStatic, "ca-app-pub-3940256099942544/1033173712"},
        {m->OpenAdUnitId, "ca-app-pub-3940256099942544/3419835294"},
        {m->RewardedadUnitId, "ca-app-pub-3940256099942544/5224354917"},
    };
    for (auto& c : cases) EXPECT_EQ(c.field, c.expected);
    // The frame makes the manager ask for initialisation and the answer creates both
    // interstitials. The rewarded ad and the banner exist only after the two calls that follow,
    // which is why they are made before the unit ids are read.
    Frames(1);
    ads().CompleteInit();
    m->LoadRewarded();
    m->ShowBanner(BannerPosition::Bottom, BannerSize::Standard);
    EXPECT_EQ(m->interstitialAd->unitId(), "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(m->GamePlayinterstitialAd->unitId(), "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(m->rewardedAd->unitId(), "ca-app-pub-3940256099942544/5224354917");
    EXPECT_EQ(m->bannerView->unitId(), "ca-app-pub-3940256099942544/6300978111");
}

TEST_F(AdsManagerTest, SceneUnitsAreKeptOutsideTestMode) {
    AdsManagerWrapper* m = MakeManager(false);
    EXPECT_EQ(m->interStitialadUnitId, "scene/interstitial");
    EXPECT_EQ(m->OpenAdUnitId, "scene/open");
}

TEST_F(AdsManagerTest, InitialisationLoadsBothInterstitialsThenTheAppOpenAd) {
    AdsManagerWrapper* m = MakeManager();
    // Making the manager asks for nothing yet; the request goes out during its first frame.
    EXPECT_FALSE(ads().initRequested());
    Frames(1);
    EXPECT_TRUE(ads().initRequested());
    EXPECT_TRUE(m->Consent);
    // Consent is stored with the request, while InitSucceded waits for the answer. Until then no
    // load is waiting at the service.
    EXPECT_FALSE(m->InitSucceded);
    EXPECT_EQ(ads().WaitingLoads(), 0u);
    ads().CompleteInit();
    EXPECT_TRUE(m->InitSucceded);
    // No frame runs between CompleteInit and these counts, so the three loads leave from inside
    // the initialisation answer itself.
    EXPECT_EQ(ads().Requests("interstitial"), 1);
    EXPECT_EQ(ads().Requests("gameplay"), 1);
    EXPECT_EQ(ads().Requests("appopen"), 1);
    EXPECT_EQ(ads().Requests("rewarded"), 0);  // loaded on demand
    EXPECT_EQ(ads().Requests("banner"), 0);
}

TEST_F(AdsManagerTest, CallsBeforeInitialisationDoNothing) {
    AdsManagerWrapper* m = MakeManager();
    Frames(1);
    int runs = 0;
    m->ShowBanner(BannerPosition::Top, BannerSize::Standard);
    m->ShowRectBanner(BannerPosition::Top, BannerSize::MediumRectangle);
    m->LoadRewarded();
    m->setIsRewardAdLoadedAdmob(true);  // even a stale flag does not get a video shown
    m->ShowRewardedVideo([&] { ++runs; });
    m->ShowInterstitial();
    m->ShowGpInterstitial();
    m->HideBanner();
    EXPECT_EQ(ads().bannerCount(), 0);
    EXPECT_FALSE(m->bannerView);
    EXPECT_FALSE(m->rewardedAd);
    // A callback handed over too early is dropped rather than kept, so it cannot be paid by a
    // video shown later.
    EXPECT_FALSE(m->RewardHandle);
    EXPECT_EQ(ads().Shown("interstitial") + ads().Shown("gameplay") + ads().Shown("rewarded"), 0);
    EXPECT_FALSE(m->IsIntersitialLoaded);
    EXPECT_FALSE(m->IsGpIntersitialLoaded);
}

// The earned event only sets rewardgiven; the frame loop finds the flag, clears it and runs the
// callback. Two earns before one frame therefore set the same flag twice and pay once. The third
// case never closes the video, which shows that payment hangs on the earned event and not on the
// close.
TEST_F(AdsManagerTest, EarnedRewardRunsOnceOnTheNextFrame) {
    struct Case {
        const char* name;
        int earns;
        bool closeAfter;
    } cases[] = {
        {"earn then close", 1, true}, {"two earns before a frame", 2, true}, {"earn, still open", 1, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        AdsManagerWrapper* m = InitialisedManager();
        LoadedVideo(m);
        EXPECT_TRUE(m->isRewardAdLoadedAdmob());
        int runs = 0;
        m->ShowRewardedVideo([&] { ++runs; });
        EXPECT_EQ(ads().Shown("rewarded"), 1);
        for (int i = 0; i < c.earns; ++i) ads().Earn();
        if (c.closeAfter) ads().Close("rewarded");
        EXPECT_EQ(runs, 0) << "the reward never runs inside a service event";
        Frames(1);
        EXPECT_EQ(runs, 1);
        // Further frames would pay again if the flag were not cleared when the reward ran.
        Frames(3);
        EXPECT_EQ(runs, 1);
        // The loaded flag falls with the close and not with the earning, so it is still true in
        // the case that leaves the video open.
        EXPECT_EQ(m->isRewardAdLoadedAdmob(), !c.closeAfter);
        EXPECT_TRUE(m->RewardHandle) << "the callback is kept after it ran";
    }
}

TEST_F(AdsManagerTest, ClosingWithoutEarningRunsNothing) {
    AdsManagerWrapper* m = InitialisedManager();
    LoadedVideo(m);
    int runs = 0;
    m->ShowRewardedVideo([&] { ++runs; });
    // The close clears the loaded flag but leaves rewardgiven unset, so the frames that follow
    // find nothing to pay.
    ads().Close("rewarded");
    Frames(2);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(m->isRewardAdLoadedAdmob());
}

TEST_F(AdsManagerTest, ShowingWithNoVideoLoadedKeepsThePreviousCallback) {
    AdsManagerWrapper* m = InitialisedManager();
    LoadedVideo(m);
    int first = 0, second = 0;
    m->ShowRewardedVideo([&] { ++first; });
    ads().Close("rewarded");
    m->ShowRewardedVideo([&] { ++second; });  // nothing loaded now
    // Still one: the close had cleared the loaded flag, so the second request was turned down
    // before its callback could replace the stored one.
    EXPECT_EQ(ads().Shown("rewarded"), 1);
    // A later earned event (a service repeating itself) pays the callback that was accepted.
    m->rewardgiven = true;
    Frames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(AdsManagerTest, EarnedEventBeforeInitialisationIsIgnored) {
    AdsManagerWrapper* m = MakeManager();
    // The handler is called directly because no rewarded ad exists yet to raise the event. It must
    // leave the flag down, or the next frame would look for a reward nobody had asked for.
    m->RewardedCompleted();
    EXPECT_FALSE(m->rewardgiven);
}

TEST_F(AdsManagerTest, FailedRewardedLoadLogsAndTheNextRequestTriesAgain) {
    AdsManagerWrapper* m = InitialisedManager();
    m->LoadRewarded();
    ads().AnswerLoad("rewarded", false, "No fill");
    EXPECT_FALSE(m->isRewardAdLoadedAdmob());
    EXPECT_TRUE(Logged("failed to load rewarded", true));
    LoadedVideo(m);
    EXPECT_TRUE(m->isRewardAdLoadedAdmob());
    // One request for the failed load and one made by LoadedVideo, so the failure itself asks for
    // nothing.
    EXPECT_EQ(ads().Requests("rewarded"), 2);
}

TEST_F(AdsManagerTest, InterstitialCloseStartsANewLoadAtOnce) {
    AdsManagerWrapper* m = InitialisedManager();
    ads().AnswerLoad("interstitial", true);
    EXPECT_TRUE(m->IsIntersitialLoaded);
    // Held here so that the old ad can still be compared and asked about after the manager has
    // moved on to a new one.
    auto first = m->interstitialAd;
    m->ShowInterstitial();
    EXPECT_EQ(ads().Shown("interstitial"), 1);
    ads().Close("interstitial");
    // The count goes from 1 to 2 inside Close, with no frame in between, when the event comes on
    // the frame loop's own thread.
    EXPECT_EQ(ads().Requests("interstitial"), 2);
    EXPECT_NE(m->interstitialAd, first);
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_TRUE(m->IsIntersitialLoaded) << "the flag keeps its value until the new load answers";
    m->ShowInterstitial();  // goes to the new ad object
    // IsIntersitialLoaded is still true from the first load, so the call passes to the new ad and
    // is counted although that ad's load has not answered.
    EXPECT_EQ(ads().Shown("interstitial"), 2);
    ads().AnswerLoad("interstitial", false);
    EXPECT_FALSE(m->IsIntersitialLoaded);
}

TEST_F(AdsManagerTest, FailedFirstInterstitialLoadIsNeverRetried) {
    for (const char* kind : {"interstitial", "gameplay"}) {
        SCOPED_TRACE(kind);
        Fresh();
        AdsManagerWrapper* m = InitialisedManager();
        ads().AnswerLoad(kind, false, "No fill");
        // A reload is started by the close event, and an ad that failed to load is never shown and
        // so never closes. A hundred frames change nothing about that.
        Frames(100);
        m->ShowInterstitial();
        m->ShowGpInterstitial();
        EXPECT_EQ(ads().Shown(kind), 0);
        EXPECT_EQ(ads().Requests(kind), 1);
    }
}

TEST_F(AdsManagerTest, GameplayInterstitialHasItsOwnMachine) {
    AdsManagerWrapper* m = InitialisedManager();
    ads().AnswerLoad("gameplay", true);
    EXPECT_TRUE(m->IsGpIntersitialLoaded);
    EXPECT_FALSE(m->IsIntersitialLoaded);
    m->ShowInterstitial();
    m->ShowGpInterstitial();
    // ShowInterstitial looks at its own flag, so a loaded gameplay ad does not let it through.
    EXPECT_EQ(ads().Shown("interstitial"), 0);
    EXPECT_EQ(ads().Shown("gameplay"), 1);
    ads().Close("gameplay");
    // Closing reloads only the kind that closed: gameplay goes from 1 to 2 while the other stays
    // at its first request.
    EXPECT_EQ(ads().Requests("gameplay"), 2);
    EXPECT_EQ(ads().Requests("interstitial"), 1);
}

TEST_F(AdsManagerTest, RequestExtras) {
    struct Case {
        const char* name;
        const char* storedNpa;  // nullptr: key absent
        bool consent;
        // The value both interstitial requests carry: the stored one, or an empty string when the
        // key is absent. The next field is what the rewarded and banner requests carry, which
        // follows Consent as "1" or "0" and ignores the stored value.
        const char* interstitial;
        const char* consentBased;
    } cases[] = {
        {"standard start-up", nullptr, true, "", "1"},
        {"a stored npa value", "1", true, "1", "1"},
        {"no consent", nullptr, false, "", "0"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Has to be stored before the manager is initialised, because the interstitial requests
        // leave during initialisation and would miss a later write.
        if (c.storedNpa) hm::PreferenceStore::SetString("npa", c.storedNpa);
        AdsManagerWrapper* m = InitialisedManager();
        EXPECT_TRUE(m->Consent) << "the start-up always passes true";
        // Soon enough for the rewarded and banner requests, which read Consent when they are made
        // below. The interstitial requests have already gone.
        m->Consent = c.consent;  // as initialize(false) would store it
        m->LoadRewarded();
        m->ShowBanner(BannerPosition::Top, BannerSize::Standard);
        // LastNpa is null for a request without extras, which differs from an extra holding an
        // empty string, so the pointer is checked before it is read.
        ASSERT_NE(ads().LastNpa("interstitial"), nullptr);
        EXPECT_EQ(*ads().LastNpa("interstitial"), c.interstitial);
        EXPECT_EQ(*ads().LastNpa("gameplay"), c.interstitial);
        EXPECT_EQ(*ads().LastNpa("rewarded"), c.consentBased);
        EXPECT_EQ(*ads().LastNpa("banner"), c.consentBased);
        EXPECT_EQ(ads().LastNpa("appopen"), nullptr) << "the app-open request carries no extras";
    }
}

TEST_F(AdsManagerTest, ShowBannerRebuildsTheBannerEveryTime) {
    AdsManagerWrapper* m = InitialisedManager();
    m->ShowBanner(BannerPosition::Top, BannerSize::Standard);
    auto first = m->bannerView;
    EXPECT_TRUE(ads().bannerVisible());
    m->ShowBanner(BannerPosition::Bottom, BannerSize::Smart);
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_NE(m->bannerView, first);
    // Counts the banners made and not those still alive: two, although the first has been
    // destroyed.
    EXPECT_EQ(ads().bannerCount(), 2);
    EXPECT_EQ(ads().Requests("banner"), 2);
    EXPECT_TRUE(ads().bannerVisible());
    EXPECT_EQ(ads().bannerPosition(), 1);
    EXPECT_EQ(ads().bannerSize(), "smart_banner");
    EXPECT_TRUE(
        Logged("<color=red>===================Smart Banner Request==================</color>", false));
}

TEST_F(AdsManagerTest, HideAndShowTheCurrentBanner) {
    AdsManagerWrapper* m = InitialisedManager();
    m->HideOrShowCurrentBanner(false);  // no banner yet: nothing, and the caller goes on
    m->HideOrShowCurrentBanner(true);
    EXPECT_EQ(ads().bannerCount(), 0);
    m->ShowBanner(BannerPosition::BottomLeft, BannerSize::Standard);
    m->HideOrShowCurrentBanner(false);
    EXPECT_FALSE(ads().bannerVisible());
    m->HideOrShowCurrentBanner(true);
    EXPECT_TRUE(ads().bannerVisible());
    // Position 4 is BottomLeft, unchanged by hiding and showing.
    EXPECT_EQ(ads().bannerPosition(), 4);
    EXPECT_EQ(ads().bannerCount(), 1) << "toggling does not rebuild the banner";
}

TEST_F(AdsManagerTest, RectangleBannerIsLoadedFirstAndShownFromThenOn) {
    AdsManagerWrapper* m = InitialisedManager();
    m->ShowRectBanner(BannerPosition::Center, BannerSize::MediumRectangle);
    ASSERT_TRUE(m->RectbannerView);
    EXPECT_FALSE(ads().bannerVisible()) << "the first call only loads it";
    EXPECT_TRUE(Logged("Medium Rectangele Banner Request", false));
    m->ShowRectBanner(BannerPosition::Top, BannerSize::Standard);
    EXPECT_TRUE(ads().bannerVisible());
    // Position 6 is the Center of the first call; the Top passed the second time is not used,
    // because the view already exists.
    EXPECT_EQ(ads().bannerPosition(), 6) << "the existing view keeps its own position";
    m->ShowBanner(BannerPosition::Top, BannerSize::Standard);
    m->HideBanner();  // destroys the standard banner, only hides the rectangle
    // The manager goes on referring to the destroyed view after HideBanner, so a non-null
    // bannerView does not mean a live banner.
    EXPECT_TRUE(m->bannerView->IsDestroyed());
    EXPECT_FALSE(m->RectbannerView->IsDestroyed());
    EXPECT_FALSE(ads().bannerVisible());
}

TEST_F(AdsManagerTest, AppOpenAd) {
    AdsManagerWrapper* m = InitialisedManager();
    // Initialisation has requested the ad, but the service has not answered yet, so there is
    // nothing to show.
    EXPECT_FALSE(m->IsOpenAdAvailable());
    m->ShowAdIfAvailable();
    EXPECT_EQ(ads().Shown("appopen"), 0);
    ads().AnswerLoad("appopen", true);
    EXPECT_TRUE(m->IsOpenAdAvailable());
    m->ShowAdIfAvailable();
    ads().Close("appopen");
    m->ShowAdIfAvailable();  // the same ad object again, no reload
    // Unlike the rewarded flag, availability survives the close, so one load serves both shows.
    EXPECT_EQ(ads().Shown("appopen"), 2);
    EXPECT_EQ(ads().Requests("appopen"), 1);
    EXPECT_TRUE(m->IsOpenAdAvailable());
}

TEST_F(AdsManagerTest, FailedAppOpenLoadIsLoggedAndNothingIsShown) {
    AdsManagerWrapper* m = InitialisedManager();
    ads().AnswerLoad("appopen", false, "Request timed out");
    EXPECT_TRUE(Logged("Failed to load the ad. (reason: Request timed out)", false));
    m->ShowAdIfAvailable();
    EXPECT_FALSE(m->IsOpenAdAvailable());
    EXPECT_EQ(ads().Shown("appopen"), 0);
}

TEST_F(AdsManagerTest, ASecondManagerDestroysItsOwnObjectAndTheFirstSurvivesLoads) {
    AdsManagerWrapper* first = MakeManager();
    EXPECT_EQ(AdsManagerWrapper::Instance.get(), first);
    EXPECT_TRUE(first->gameObject().isPersistent());
    // A hm::Ref reads as false once its object is destroyed, where a plain pointer would be left
    // dangling after the next frame.
    hm::Ref<hm::GameObject> second(&MakeManager()->gameObject());
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(AdsManagerWrapper::Instance.get(), first);
    // Initialisation is never answered in this test, so not even the surviving manager has loaded
    // anything.
    EXPECT_EQ(ads().Requests("interstitial"), 0);
}

}  // namespace
