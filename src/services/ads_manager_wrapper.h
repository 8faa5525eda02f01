#pragma once
// The game's one gateway to the ad service: it initialises the service, builds the requests, owns the
// two interstitials, the rewarded video, the two banner views and the app-open ad, and hands an earned
// reward to the frame loop. One manager lives for the whole run.
//
// Service events may arrive on another thread. Their handlers only write the atomic flags below; work
// that touches the frame loop's state (new loads, stored handles, log lines) runs at once when the
// event comes on the frame loop, and otherwise at the manager's next frame step.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/ads.h"
#include "platform/object.h"
#include "platform/reflect.h"

class AdsManagerWrapper : public hm::Component {
  public:
    std::string app_id;
    static hm::Ref<AdsManagerWrapper> Instance;
    std::function<void()> RewardHandle;
    std::string interStitialadUnitId;
    std::string interStitialadUnitIdStatic;
    std::string RewardedadUnitId;
    std::string BanneradUnitId;
    std::string BanneradUnitIdRect;
    std::string OpenAdUnitId;
    std::shared_ptr<hm::ads::InterstitialAd> interstitialAd;
    std::shared_ptr<hm::ads::InterstitialAd> CPinterstitial;
    std::shared_ptr<hm::ads::InterstitialAd> GamePlayinterstitialAd;
    std::shared_ptr<hm::ads::RewardedAd> rewardedAd;
    std::shared_ptr<hm::ads::BannerView> bannerView;
    std::shared_ptr<hm::ads::BannerView> RectbannerView;
    std::atomic<bool> IsIntersitialLoaded{false};
    std::atomic<bool> IsGpIntersitialLoaded{false};
    std::atomic<bool> InitSucceded{false};
    bool Test_ads = false;
    std::atomic<bool> rewardgiven{false};
    bool Consent = false;
    std::atomic<bool> BannerisShowing{false};
    bool isRewardAdLoadedAdmob() const { return rewardLoaded_.load(); }
    void setIsRewardAdLoadedAdmob(bool v) { rewardLoaded_.store(v); }
    std::shared_ptr<hm::ads::AppOpenAd> ad;

    static constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kTestOpenAdId = "ca-app-pub-3940256099942544/3419835294";
    static constexpr const char* kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";

    void Awake() override;
    void Start() override;
    void Update() override;

    void initialize(bool agree);
    hm::ads::AdRequest CreateAdRequest() const;
    void OnInitSuccess();

    void LoadRewarded();
    void ShowRewardAdAdmob();
    void ShowRewardedVideo(std::function<void()> _Reward);

    void RequestAndLoadInterstitialAd();
    void RequestIntersitialOnCloseEvent();
    void ShowInterstitial();
    void DestroyInterstitialAd();
    void RequestAndLoadGpInterstitialAd();
    void RequestGpIntersitialOnCloseEvent();
    void ShowGpInterstitial();
    void DestroyGpInterstitialAd();

    void LoadBanner(hm::ads::BannerPosition position, hm::ads::BannerSize size);
    void ShowBanner(hm::ads::BannerPosition position, hm::ads::BannerSize size);
    void LoadRectBanner(hm::ads::BannerPosition position, hm::ads::BannerSize size);
    void ShowRectBanner(hm::ads::BannerPosition position, hm::ads::BannerSize size);
    void HideBanner();
    void HideOrShowCurrentBanner(bool status);
    void BannerFailed(const hm::ads::AdError& error);

    bool IsOpenAdAvailable() const;
    void LoadOpenAd();
    void ShowAdIfAvailable();

    // Service event handlers.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const hm::ads::AdError& error);
    void HandleOnAdOpening();
    void HandleOnInterstitialAdClosed();
    void HandleOnAdClosed();
    void HandleOnGpAdLoaded();
    void HandleOnGpAdFailedToLoad(const hm::ads::AdError& error);
    void HandleOnGpAdOpening();
    void HandleOnGpInterstitialAdClosed();
    void HandleOnGPAdClosed();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const hm::ads::AdError& error);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const hm::ads::AdError& error);
    void RewardedCompleted();
    void HandleRewardedAdClosed();
    void HandleOpenAdLoaded(std::shared_ptr<hm::ads::AppOpenAd> loaded, const hm::ads::AdError* error);
    void HandleInitializationComplete();

    static void Reflect(hm::ClassBuilder<AdsManagerWrapper>& c);

  private:
    // Runs `work` now on the frame loop, or marks it for the next frame step when called elsewhere.
    void OnFrameLoop(std::atomic<bool>& pending, void (AdsManagerWrapper::*work)());
    void RunPendingWork();
    void ApplyLoadedOpenAd();
    void LogRewardedLoadFailure();
    bool OnFrameLoopThread() const { return std::this_thread::get_id() == frameLoopThread_; }

    std::atomic<bool> rewardLoaded_{false};
    std::thread::id frameLoopThread_;
    std::atomic<bool> initPending_{false};
    std::atomic<bool> reloadMainPending_{false};
    std::atomic<bool> reloadGpPending_{false};
    std::atomic<bool> rewardedFailurePending_{false};
    // The app-open load result, handed from the service's thread: 0 empty, 1 being written, 2 ready.
    std::atomic<int> openAdResultState_{0};
    std::shared_ptr<hm::ads::AppOpenAd> openAdResult_;
    std::string openAdError_;
    bool openAdFailed_ = false;
};
