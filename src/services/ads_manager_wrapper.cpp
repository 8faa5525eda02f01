/*
 * Loads, shows and replaces the game's ads through a single manager that survives scene changes.
 * Awake claims the Instance slot, Start initialises the service, and its success answer opens the
 * InitSucceded gate and loads both interstitials and the app-open ad; banners and rewarded videos
 * wait for a caller. Service answers set atomic flags, and Update picks up the work they leave
 * behind. Show calls consult those flags and quietly do nothing when no ad is ready. Awake has to
 * run before any service call, because it records the thread that counts as the frame loop.
 */
#include "services/ads_manager_wrapper.h"

#include "platform/app.h"
#include "platform/preference_store.h"

using hm::ads::AdError;
using hm::ads::BannerPosition;
using hm::ads::BannerSize;

hm::Ref<AdsManagerWrapper> AdsManagerWrapper::Instance;

namespace {
hm::ads::AdRequest ConsentRequest(bool consent) {
    hm::ads::AdRequest request;
    request.AddExtra("npa", consent ? "1" : "0");
    return request;
}

// An event handler that reaches the manager while it exists (the service may outlive it).
template <void (AdsManagerWrapper::*Handler)()>
std::function<void()> To(AdsManagerWrapper* manager) {
    // The lambda holds a Ref instead of the raw pointer, and get() is asked again at each event,
    // so an event that comes after the manager is destroyed is dropped. Handler is a template
    // argument, which leaves the Ref as the only captured state.
    return [self = hm::Ref<AdsManagerWrapper>(manager)] {
        if (auto* m = self.get()) (m->*Handler)();
    };
}
template <void (AdsManagerWrapper::*Handler)(const AdError&)>
std::function<void(const AdError&)> To(AdsManagerWrapper* manager) {
    // Same guard as above, for the events that carry an error.
    return [self = hm::Ref<AdsManagerWrapper>(manager)](const AdError& e) {
        if (auto* m = self.get()) (m->*Handler)(e);
    };
}

// The main and the gameplay interstitial slots load, show and go the same way; each has its own unit,
// loaded flag and handlers.
template <void (AdsManagerWrapper::*Loaded)(), void (AdsManagerWrapper::*Failed)(const AdError&),
          void (AdsManagerWrapper::*Opening)(), void (AdsManagerWrapper::*Closed)()>
void LoadInterstitialInto(std::shared_ptr<hm::ads::InterstitialAd>& slot, AdsManagerWrapper* manager,
                          const std::string& unitId, const char* kind) {
    // The old ad is released before its slot is overwritten; afterwards the manager holds no
    // pointer through which to destroy it.
    if (slot) slot->Destroy();
    slot = std::make_shared<hm::ads::InterstitialAd>(unitId, kind);
    auto& ev = slot->events();
    // The handlers are attached before LoadAd because the answer may come on another thread as
    // soon as the load starts. An event without a handler at that moment would leave the loaded
    // flag unset.
    ev.loaded = To<Loaded>(manager);
    ev.loadFailed = To<Failed>(manager);
    ev.opening = To<Opening>(manager);
    ev.closed = To<Closed>(manager);
    slot->LoadAd(manager->CreateAdRequest());
}

// Needs both the flag and the object: the flag says that a load succeeded, and the slot is null
// until the first request. The caller gets no sign when nothing is shown.
void ShowIfLoaded(const std::atomic<bool>& loaded, const std::shared_ptr<hm::ads::InterstitialAd>& slot) {
    if (loaded && slot) slot->Show();
}

void DestroyIfAny(const std::shared_ptr<hm::ads::InterstitialAd>& slot) {
    if (slot) slot->Destroy();
}
}  // namespace

// ---- Creation and initialisation ----------------------------------------------------------------

void AdsManagerWrapper::Awake() {
    // Comes first because OnFrameLoopThread compares against this id. With the default id no
    // thread would match, and all work would wait for the next Update.
    frameLoopThread_ = std::this_thread::get_id();
    if (!Instance) {
        Instance = this;
        hm::DontDestroyOnLoad(&gameObject());
    } else if (Instance.get() != this) {
        // A second manager, for example from a scene loaded again, removes its whole object. The
        // first one keeps its loaded ads and stored reward handle.
        hm::Destroy(&gameObject());
        return;
    }
    // The unit ids are swapped in Awake, ahead of the first load, because each ad object takes its
    // id when it is created. Setting Test_ads later has no effect on the ids.
    if (Test_ads) {
        BanneradUnitId = kTestBannerId;
        BanneradUnitIdRect = kTestBannerId;
        interStitialadUnitId = kTestInterstitialId;
        interStitialadUnitIdStatic = kTestInterstitialId;
        OpenAdUnitId = kTestOpenAdId;
        RewardedadUnitId = kTestRewardedId;
    }
}

void AdsManagerWrapper::Start() {
    if (Instance.get() != this) return;  // a later copy, on its way out
    initialize(true);
}

void AdsManagerWrapper::initialize(bool agree) {
    // Consent may be set after this call even if the answer comes at once: the loads that
    // OnInitSuccess starts do not read it. Interstitials take their setting from the preference
    // store and the app-open load uses a plain request, while banners and rewarded videos read
    // Consent.
    hm::ads::MobileAds::Initialize(To<&AdsManagerWrapper::HandleInitializationComplete>(this));
    Consent = agree;
}

// May run on the service's thread, so the loads go through OnFrameLoop, which keeps the ad slots
// from being replaced while the frame loop uses them.
void AdsManagerWrapper::HandleInitializationComplete() {
    OnFrameLoop(initPending_, &AdsManagerWrapper::OnInitSuccess);
}

void AdsManagerWrapper::OnInitSuccess() {
    // Opens the gate that banner and rewarded calls check; before this they return without doing
    // anything.
    InitSucceded = true;
    RequestAndLoadInterstitialAd();
    RequestAndLoadGpInterstitialAd();
    LoadOpenAd();
}

// Reads the stored value anew for each request, so a changed preference counts from the next
// interstitial load on, not for an ad already loaded.
hm::ads::AdRequest AdsManagerWrapper::CreateAdRequest() const {
    hm::ads::AdRequest request;
    request.AddExtra("npa", hm::PreferenceStore::GetString("npa"));
    return request;
}

// ---- Frame step: the reward hand-over and work handed over from the service's thread ------------

void AdsManagerWrapper::Update() {
    if (Instance.get() != this) return;
    // Pending work runs before the reward callback, so a callback that asks for an ad already sees
    // this step's reloads.
    RunPendingWork();
    // exchange reads and clears the flag in one step, so one earned reward gives one call, and a
    // reward that arrives during the callback is kept for the next frame. Two rewards earned
    // within one frame count as one.
    if (rewardgiven.exchange(false)) {
        if (RewardHandle) RewardHandle();
    }
}

// The flag holds no count: three events from another thread before the next step lead to one run
// of the work. That suits reloads, where only the newest ad in the slot matters.
void AdsManagerWrapper::OnFrameLoop(std::atomic<bool>& pending, void (AdsManagerWrapper::*work)()) {
    if (OnFrameLoopThread())
        (this->*work)();
    else
        pending.store(true);
}

void AdsManagerWrapper::RunPendingWork() {
    // Each flag is cleared before its work runs. Clearing it afterwards would lose an event that
    // arrives while the work is under way.
    if (initPending_.exchange(false)) OnInitSuccess();
    if (reloadMainPending_.exchange(false)) RequestAndLoadInterstitialAd();
    if (reloadGpPending_.exchange(false)) RequestAndLoadGpInterstitialAd();
    if (rewardedFailurePending_.exchange(false)) LogRewardedLoadFailure();
    // Only looks at the state; ApplyLoadedOpenAd resets it to 0 itself once it has emptied the
    // slot. State 1 means the other thread is still writing, so the result is left for a later
    // frame.
    if (openAdResultState_.load(std::memory_order_acquire) == 2) ApplyLoadedOpenAd();
}

// ---- Rewarded video -----------------------------------------------------------------------------

void AdsManagerWrapper::LoadRewarded() {
    if (!InitSucceded) return;
    // Replaces the previous video without any reload elsewhere: unlike the interstitials, a closed
    // or failed video is not followed by a new load here, so a caller has to run LoadRewarded
    // again.
    rewardedAd = std::make_shared<hm::ads::RewardedAd>(RewardedadUnitId);
    auto& ev = rewardedAd->events();
    ev.loaded = To<&AdsManagerWrapper::HandleRewardedAdLoaded>(this);
    ev.loadFailed = To<&AdsManagerWrapper::HandleRewardedAdFailedToLoad>(this);
    ev.opening = To<&AdsManagerWrapper::HandleRewardedAdOpening>(this);
    ev.showFailed = To<&AdsManagerWrapper::HandleRewardedAdFailedToShow>(this);
    ev.rewardEarned = To<&AdsManagerWrapper::RewardedCompleted>(this);
    ev.closed = To<&AdsManagerWrapper::HandleRewardedAdClosed>(this);
    rewardedAd->LoadAd(ConsentRequest(Consent));
}

// Shows the video without touching RewardHandle, so a reward earned this way runs whatever handle
// is stored, or nothing when there is none.
void AdsManagerWrapper::ShowRewardAdAdmob() {
    if (rewardedAd && isRewardAdLoadedAdmob()) rewardedAd->Show();
}

void AdsManagerWrapper::ShowRewardedVideo(std::function<void()> _Reward) {
    // When no video is ready, _Reward is dropped and will not be called. A caller that must react
    // to this should ask isRewardAdLoadedAdmob first.
    if (!InitSucceded || !isRewardAdLoadedAdmob() || !rewardedAd) return;
    rewardedAd->Show();
    // Storing the handle after Show is early enough on the frame loop: a reward event only raises
    // rewardgiven, and the handle is first read in a later Update. Each new handle replaces the
    // one before.
    RewardHandle = std::move(_Reward);
}

void AdsManagerWrapper::HandleRewardedAdLoaded() {
    setIsRewardAdLoadedAdmob(true);
}
// The flag is atomic and can be written on any thread, but the log line is handed to the frame
// loop.
void AdsManagerWrapper::HandleRewardedAdFailedToLoad(const AdError&) {
    setIsRewardAdLoadedAdmob(false);
    OnFrameLoop(rewardedFailurePending_, &AdsManagerWrapper::LogRewardedLoadFailure);
}
void AdsManagerWrapper::LogRewardedLoadFailure() {
    hm::Debug::LogError("failed to load rewarded");
}
void AdsManagerWrapper::HandleRewardedAdOpening() {}
void AdsManagerWrapper::HandleRewardedAdFailedToShow(const AdError&) {}
// Only records the reward. The game's callback changes frame-loop state, so Update calls it
// instead of this handler.
void AdsManagerWrapper::RewardedCompleted() {
    if (InitSucceded) rewardgiven = true;
}
// A shown video is used up, so further show calls are refused until another load succeeds.
void AdsManagerWrapper::HandleRewardedAdClosed() {
    setIsRewardAdLoadedAdmob(false);
}

// ---- Interstitials ------------------------------------------------------------------------------

void AdsManagerWrapper::RequestAndLoadInterstitialAd() {
    // The order of the handlers must match the template: loaded, failed, opening, closed. Loaded
    // and closed have the same signature, as does opening, so a swap would still compile.
    LoadInterstitialInto<&AdsManagerWrapper::HandleOnAdLoaded, &AdsManagerWrapper::HandleOnAdFailedToLoad,
                         &AdsManagerWrapper::HandleOnAdOpening,
                         &AdsManagerWrapper::HandleOnInterstitialAdClosed>(
        interstitialAd, this, interStitialadUnitId, "interstitial");
}

void AdsManagerWrapper::RequestIntersitialOnCloseEvent() {
    RequestAndLoadInterstitialAd();
}

void AdsManagerWrapper::ShowInterstitial() {
    ShowIfLoaded(IsIntersitialLoaded, interstitialAd);
}

void AdsManagerWrapper::DestroyInterstitialAd() {
    DestroyIfAny(interstitialAd);
}

void AdsManagerWrapper::RequestAndLoadGpInterstitialAd() {
    LoadInterstitialInto<&AdsManagerWrapper::HandleOnGpAdLoaded, &AdsManagerWrapper::HandleOnGpAdFailedToLoad,
                         &AdsManagerWrapper::HandleOnGpAdOpening,
                         &AdsManagerWrapper::HandleOnGpInterstitialAdClosed>(
        GamePlayinterstitialAd, this, interStitialadUnitIdStatic, "gameplay");
}

void AdsManagerWrapper::RequestGpIntersitialOnCloseEvent() {
    RequestAndLoadGpInterstitialAd();
}

void AdsManagerWrapper::ShowGpInterstitial() {
    ShowIfLoaded(IsGpIntersitialLoaded, GamePlayinterstitialAd);
}

void AdsManagerWrapper::DestroyGpInterstitialAd() {
    DestroyIfAny(GamePlayinterstitialAd);
}

void AdsManagerWrapper::HandleOnAdLoaded() {
    IsIntersitialLoaded = true;
}
// A failed load is not tried again here; the slot waits for another request call.
void AdsManagerWrapper::HandleOnAdFailedToLoad(const AdError&) {
    IsIntersitialLoaded = false;
}
void AdsManagerWrapper::HandleOnAdOpening() {}
// Closing the ad starts the next load, so a fresh one is on its way before the following show. The
// reload replaces interstitialAd and therefore has to run on the frame loop.
void AdsManagerWrapper::HandleOnInterstitialAdClosed() {
    OnFrameLoop(reloadMainPending_, &AdsManagerWrapper::RequestAndLoadInterstitialAd);
}
void AdsManagerWrapper::HandleOnAdClosed() {}
void AdsManagerWrapper::HandleOnGpAdLoaded() {
    IsGpIntersitialLoaded = true;
}
void AdsManagerWrapper::HandleOnGpAdFailedToLoad(const AdError&) {
    IsGpIntersitialLoaded = false;
}
void AdsManagerWrapper::HandleOnGpAdOpening() {}
void AdsManagerWrapper::HandleOnGpInterstitialAdClosed() {
    OnFrameLoop(reloadGpPending_, &AdsManagerWrapper::RequestAndLoadGpInterstitialAd);
}
void AdsManagerWrapper::HandleOnGPAdClosed() {}

// ---- Banners ------------------------------------------------------------------------------------

void AdsManagerWrapper::LoadBanner(BannerPosition position, BannerSize size) {
    if (!InitSucceded) return;
    bannerView = std::make_shared<hm::ads::BannerView>(BanneradUnitId, size, position);
    bannerView->LoadAd(ConsentRequest(Consent));
    hm::Debug::Log("<color=red>===================Smart Banner Request==================</color>");
}

void AdsManagerWrapper::ShowBanner(BannerPosition position, BannerSize size) {
    if (!InitSucceded) return;
    // Runs before LoadBanner because that overwrites bannerView: the old banner is destroyed while
    // it can still be reached, and a visible rectangle banner is hidden so the two do not overlap.
    HideBanner();
    LoadBanner(position, size);
    if (bannerView) bannerView->Show();
}

void AdsManagerWrapper::LoadRectBanner(BannerPosition position, BannerSize size) {
    if (!InitSucceded) return;
    RectbannerView = std::make_shared<hm::ads::BannerView>(BanneradUnitIdRect, size, position);
    RectbannerView->LoadAd(ConsentRequest(Consent));
    hm::Debug::Log(
        "<color=red>===================Medium Rectangele Banner Request==================</color>");
}

void AdsManagerWrapper::ShowRectBanner(BannerPosition position, BannerSize size) {
    if (!InitSucceded) return;
    HideBanner();
    // An existing view is shown again as it was created, so position and size count only on the
    // first call.
    if (RectbannerView)
        RectbannerView->Show();
    else
        LoadRectBanner(position, size);
}

void AdsManagerWrapper::HideBanner() {
    if (!InitSucceded) return;
    // The two views are treated differently on purpose of reuse: ShowBanner builds a new view each
    // time, so the old one is destroyed, while ShowRectBanner shows its view again, so that one is
    // only hidden.
    if (bannerView) bannerView->Destroy();
    if (RectbannerView) RectbannerView->Hide();
}

void AdsManagerWrapper::HideOrShowCurrentBanner(bool status) {
    // Touches only the ordinary banner and keeps its loaded ad, so it can come back without a new
    // request. No gate check is needed, since LoadBanner creates the view only after
    // initialisation.
    if (!bannerView) return;
    if (status)
        bannerView->Show();
    else
        bannerView->Hide();
}

void AdsManagerWrapper::BannerFailed(const AdError&) {
    BannerisShowing = false;
}

// ---- App-open ad --------------------------------------------------------------------------------

bool AdsManagerWrapper::IsOpenAdAvailable() const {
    return ad != nullptr;
}

void AdsManagerWrapper::LoadOpenAd() {
    // Captured as a Ref for the same reason as in To; a separate lambda is needed because this
    // answer carries both an ad and an error.
    hm::Ref<AdsManagerWrapper> self(this);
    hm::ads::AppOpenAd::Load(OpenAdUnitId, hm::ads::Orientation::LandscapeLeft, hm::ads::AdRequest{},
                             [self](std::shared_ptr<hm::ads::AppOpenAd> loaded, const AdError* error) {
                                 if (auto* m = self.get()) m->HandleOpenAdLoaded(std::move(loaded), error);
                             });
}

void AdsManagerWrapper::HandleOpenAdLoaded(std::shared_ptr<hm::ads::AppOpenAd> loaded, const AdError* error) {
    // Claim the hand-over slot; a result that finds it taken (a second answer before the frame
    // loop took the first) is dropped, as only one app-open load is made in a run.
    int expected = 0;
    // Acquire pairs with the release store of 0 in ApplyLoadedOpenAd, so the previous result has
    // been fully taken before its fields are written again.
    if (!openAdResultState_.compare_exchange_strong(expected, 1, std::memory_order_acquire)) return;
    // The error's text is copied because the frame loop may read it after this callback has
    // returned.
    openAdFailed_ = error != nullptr;
    openAdError_ = error ? error->message : std::string();
    openAdResult_ = error ? nullptr : std::move(loaded);
    // Release publishes the three plain fields above: a thread that reads 2 with acquire sees them
    // complete. A result thus goes 0, 1, 2 and back to 0.
    openAdResultState_.store(2, std::memory_order_release);
    if (OnFrameLoopThread()) ApplyLoadedOpenAd();
}

void AdsManagerWrapper::ApplyLoadedOpenAd() {
    if (openAdResultState_.load(std::memory_order_acquire) != 2) return;
    if (openAdFailed_)
        hm::Debug::Log("Failed to load the ad. (reason: " + openAdError_ + ")");
    else
        ad = std::move(openAdResult_);
    // Must come before the store of 0, since from then on another thread may claim the slot and
    // write this field.
    openAdResult_ = nullptr;
    openAdResultState_.store(0, std::memory_order_release);
}

void AdsManagerWrapper::ShowAdIfAvailable() {
    if (ad) ad->Show();
}

// ---- Registry -----------------------------------------------------------------------------------

void AdsManagerWrapper::Reflect(hm::ClassBuilder<AdsManagerWrapper>& c) {
    // Builds a getter that tells whether a pointer member is set, so the registry sees the ad
    // objects as yes or no and not as pointers.
    auto has = [](auto member) { return [member](AdsManagerWrapper& m) { return (m.*member) != nullptr; }; };
    c.field(HM_NAME(AdsManagerWrapper, app_id))
        .property("RewardHandle", [](AdsManagerWrapper& m) { return static_cast<bool>(m.RewardHandle); })
        .field(HM_NAME(AdsManagerWrapper, interStitialadUnitId))
        .field(HM_NAME(AdsManagerWrapper, interStitialadUnitIdStatic))
        .field(HM_NAME(AdsManagerWrapper, RewardedadUnitId))
        .field(HM_NAME(AdsManagerWrapper, BanneradUnitId))
        .field(HM_NAME(AdsManagerWrapper, BanneradUnitIdRect))
        .field(HM_NAME(AdsManagerWrapper, OpenAdUnitId))
        .property("interstitialAd", has(&AdsManagerWrapper::interstitialAd))
        .property("CPinterstitial", has(&AdsManagerWrapper::CPinterstitial))
        .property("GamePlayinterstitialAd", has(&AdsManagerWrapper::GamePlayinterstitialAd))
        .property("rewardedAd", has(&AdsManagerWrapper::rewardedAd))
        .property("bannerView", has(&AdsManagerWrapper::bannerView))
        .property("RectbannerView", has(&AdsManagerWrapper::RectbannerView))
        .field(HM_NAME(AdsManagerWrapper, IsIntersitialLoaded))
        .field(HM_NAME(AdsManagerWrapper, IsGpIntersitialLoaded))
        .field(HM_NAME(AdsManagerWrapper, InitSucceded))
        .field(HM_NAME(AdsManagerWrapper, Test_ads))
        .field(HM_NAME(AdsManagerWrapper, rewardgiven))
        .field(HM_NAME(AdsManagerWrapper, Consent))
        .field(HM_NAME(AdsManagerWrapper, BannerisShowing))
        .property(
            "isRewardAdLoadedAdmob", [](AdsManagerWrapper& m) { return m.isRewardAdLoadedAdmob(); },
            [](AdsManagerWrapper& m, bool v) { m.setIsRewardAdLoadedAdmob(v); })
        .property("ad", has(&AdsManagerWrapper::ad))
        .property("IsOpenAdAvailable", [](AdsManagerWrapper& m) { return m.IsOpenAdAvailable(); })
        .op(HM_NAME(AdsManagerWrapper, LoadRewarded))
        .op(HM_NAME(AdsManagerWrapper, ShowRewardAdAdmob))
        .op(HM_NAME(AdsManagerWrapper, RequestAndLoadInterstitialAd))
        .op(HM_NAME(AdsManagerWrapper, RequestIntersitialOnCloseEvent))
        .op(HM_NAME(AdsManagerWrapper, ShowInterstitial))
        .op(HM_NAME(AdsManagerWrapper, DestroyInterstitialAd))
        .op(HM_NAME(AdsManagerWrapper, RequestAndLoadGpInterstitialAd))
        .op(HM_NAME(AdsManagerWrapper, RequestGpIntersitialOnCloseEvent))
        .op(HM_NAME(AdsManagerWrapper, ShowGpInterstitial))
        .op(HM_NAME(AdsManagerWrapper, DestroyGpInterstitialAd))
        .op(HM_NAME(AdsManagerWrapper, HideBanner))
        .op(HM_NAME(AdsManagerWrapper, LoadOpenAd))
        .op(HM_NAME(AdsManagerWrapper, ShowAdIfAvailable))
        .op(HM_NAME(AdsManagerWrapper, OnInitSuccess));
}

HM_REGISTER_CLASS(AdsManagerWrapper)
