/*
 * Plays the ad service on the frame loop without any network or UI. Load and Show stamp what they
 * queue with the current frame; in automatic mode OnFrame answers entries from earlier frames, and
 * in manual mode the script controls do it through the same Answer and Finish steps. Waiting
 * loads, ads on screen and banners are held separately, and Destroy clears an ad from all of them.
 * Counters and the last npa values are kept per label for the readings until ResetRun. State is
 * changed before an event is delivered, because handlers may call straight back into the service.
 */
#include "runtime/service_backends/scripted_ads.h"

#include <algorithm>

#include "runtime/core/runtime.h"

namespace hm::runtime {
namespace {
// Script arguments are checked against these names, and the service compares them with each ad's
// label, so the spellings must agree. KindOf in the service controls repeats the list in the same
// order.
const char* const kKinds[] = {"interstitial", "gameplay", "rewarded", "appopen", "banner"};

void ResetScriptedAds() {
    ScriptedAds::Get().ResetRun();
}
HM_RUN_RESET(ResetScriptedAds)
}  // namespace

ScriptedAds& ScriptedAds::Get() {
    static ScriptedAds ads;
    return ads;
}

bool ScriptedAds::IsKind(std::string_view kind) {
    return std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds);
}

// Assigning a fresh object clears every member, including ones added later, so anything that must
// outlive a launch has to be saved and restored here. The object stays at the same address, which
// the script controls rely on for their pointer to `automatic`.
void ScriptedAds::ResetRun() {
    bool keepAutomatic = automatic;
    FrameHookSlot keepHook = hook_;
    *this = ScriptedAds();
    automatic = keepAutomatic;
    hook_ = keepHook;
}

// Falls back to 0 without a runtime, so requests can still be stamped before one exists.
long long ScriptedAds::Frame() const {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->time().frameCount : 0;
}

void ScriptedAds::Hook() {
    hook_.Ensure([] { ScriptedAds::Get().OnFrame(); });
}

// ---- The service ----------------------------------------------------------------------------------

void ScriptedAds::Initialize(std::function<void()> done) {
    Hook();
    // A second Initialize replaces the callback and makes completion pending again.
    initDone_ = std::move(done);
    initFrame_ = Frame();
    initCompleted_ = false;
}

void ScriptedAds::Load(const std::shared_ptr<ads::AdState>& ad, const ads::AdRequest& request) {
    Hook();
    ++requests_[ad->label];
    const std::string* npa = request.Extra("npa");
    // An empty optional is stored when the extra is missing, so a request without npa overwrites
    // the value of an earlier one.
    npa_[ad->label] = npa ? std::optional<std::string>(*npa) : std::nullopt;
    // Counts load requests, not distinct banners: loading one banner twice adds 2 here but a
    // single entry to banners_.
    if (ad->kind == ads::AdKind::Banner) ++bannerCount_;
    if (ad->kind == ads::AdKind::Banner &&
        std::none_of(banners_.begin(), banners_.end(), [&](const Banner& b) { return b.ad.lock() == ad; }))
        banners_.push_back({ad, false, 0});
    ad->loaded = false;
    loads_.push_back({ad, Frame()});
}

void ScriptedAds::Show(const std::shared_ptr<ads::AdState>& ad) {
    Hook();
    // Counted before the checks below, so a show that fails because the ad is not loaded still
    // raises Shown.
    ++shown_[ad->label];
    if (ad->destroyed) return;
    if (ad->kind == ads::AdKind::Banner) {
        for (auto& b : banners_)
            if (b.ad.lock() == ad) {
                b.visible = true;
                // The rising number lets LastShownBanner find the most recent one; showing a
                // visible banner again moves it to the front.
                b.shownOrder = ++showOrder_;
            }
        return;
    }
    if (!ad->loaded) {
        Deliver([&] { ad->events.showFailed(ads::AdError{1, "The ad is not ready to be shown."}); }, *ad);
        return;
    }
    // There is one slot per label, so a second ad shown under the same label takes the place of
    // the first.
    showing_[ad->label] = ad;
    Deliver(ad->events.opening, *ad);
    if (automatic) closing_.push_back({ad, Frame()});
}

void ScriptedAds::Hide(const std::shared_ptr<ads::AdState>& ad) {
    for (auto& b : banners_)
        if (b.ad.lock() == ad) b.visible = false;
}

void ScriptedAds::Destroy(const std::shared_ptr<ads::AdState>& ad) {
    Hide(ad);
    std::erase_if(loads_, [&](const Waiting& w) { return w.ad == ad; });
    std::erase_if(closing_, [&](const Waiting& w) { return w.ad == ad; });
    // Banners are held weakly, so entries whose ad has gone are swept out here too.
    std::erase_if(banners_, [&](const Banner& b) { return b.ad.expired() || b.ad.lock() == ad; });
    for (auto it = showing_.begin(); it != showing_.end();)
        it = it->second == ad ? showing_.erase(it) : std::next(it);
}

// ---- Answers --------------------------------------------------------------------------------------

void ScriptedAds::Answer(const std::shared_ptr<ads::AdState>& ad, bool ok, const std::string& reason) {
    if (ok) {
        // Set before delivery so that a loaded handler can show the ad at once.
        ad->loaded = true;
        Deliver(ad->events.loaded, *ad);
    } else {
        ad->loaded = false;
        ads::AdError error{3, reason};
        // The event is tested here because the lambda around it is never empty itself.
        if (ad->events.loadFailed) Deliver([&] { ad->events.loadFailed(error); }, *ad);
    }
}

void ScriptedAds::Finish(const std::shared_ptr<ads::AdState>& ad, bool earned) {
    auto it = showing_.find(ad->label);
    // The slot is freed only if it still holds this ad; a later ad with the same label keeps its
    // place.
    if (it != showing_.end() && it->second == ad) showing_.erase(it);
    ad->loaded = false;
    // The reward comes before the closed event, so a closed handler already knows whether it was
    // earned.
    if (earned) Deliver(ad->events.rewardEarned, *ad);
    Deliver(ad->events.closed, *ad);
}

void ScriptedAds::OnFrame() {
    if (!automatic) return;
    long long now = Frame();
    if (initDone_ && !initCompleted_ && now > initFrame_) CompleteInit();
    // Answers may start new requests; those wait for a later frame.
    std::vector<Waiting> due;
    // Due entries are moved out before any is answered, since a handler may add to loads_ during
    // the loop. A load requested in frame 10 is answered in frame 11; if its handler shows the ad,
    // the closing is stamped 11 and happens in frame 12.
    std::erase_if(loads_, [&](const Waiting& w) {
        if (now <= w.frame) return false;
        due.push_back(w);
        return true;
    });
    for (auto& w : due) Answer(w.ad, true, "");
    due.clear();
    std::erase_if(closing_, [&](const Waiting& w) {
        if (now <= w.frame) return false;
        due.push_back(w);
        return true;
    });
    for (auto& w : due) Finish(w.ad, w.ad->kind == ads::AdKind::Rewarded);
}

void ScriptedAds::CompleteInit() {
    if (!initDone_) throw AdScriptProblem("the ad service has not been asked to initialise");
    if (initCompleted_) throw AdScriptProblem("the ad service has already initialised");
    // Marked and copied before the call: the callback sees initialisation as completed, and may
    // call Initialize, which overwrites initDone_, without destroying the function being run.
    initCompleted_ = true;
    auto done = initDone_;
    done();
}

void ScriptedAds::AnswerLoad(std::string_view kind, bool ok, const std::string& reason) {
    for (auto it = loads_.rbegin(); it != loads_.rend(); ++it)
        if (it->ad->label == kind) {
            auto ad = it->ad;
            // Converts the reverse iterator to a forward one for the same element: with loads A
            // and B, rbegin() is B and next(rbegin()).base() points at B too. The ad is copied
            // first because erasing destroys the entry.
            loads_.erase(std::next(it).base());
            Answer(ad, ok, reason);
            return;
        }
    throw AdScriptProblem("no " + std::string(kind) + " load is waiting for an answer");
}

void ScriptedAds::Earn() {
    auto it = showing_.find("rewarded");
    if (it == showing_.end()) throw AdScriptProblem("no rewarded video is showing");
    auto ad = it->second;
    // The video stays on screen, so a script sends the reward with Earn and then ends it with
    // Close, which gives none itself.
    Deliver(ad->events.rewardEarned, *ad);
}

void ScriptedAds::Close(std::string_view kind) {
    auto it = showing_.find(kind);
    if (it == showing_.end()) throw AdScriptProblem("no " + std::string(kind) + " ad is showing");
    auto ad = it->second;
    // Drops the automatic closing, or OnFrame would finish the same ad a second time.
    std::erase_if(closing_, [&](const Waiting& w) { return w.ad == ad; });
    Finish(ad, false);
}

void ScriptedAds::FailShow() {
    auto it = showing_.find("rewarded");
    if (it == showing_.end()) throw AdScriptProblem("no rewarded video is showing");
    auto ad = it->second;
    showing_.erase(it);
    std::erase_if(closing_, [&](const Waiting& w) { return w.ad == ad; });
    ads::AdError error{2, "The ad failed to show."};
    if (ad->events.showFailed) Deliver([&] { ad->events.showFailed(error); }, *ad);
}

// ---- Readings -------------------------------------------------------------------------------------

int ScriptedAds::Shown(std::string_view kind) const {
    auto it = shown_.find(kind);
    return it == shown_.end() ? 0 : it->second;
}

int ScriptedAds::Requests(std::string_view kind) const {
    auto it = requests_.find(kind);
    return it == requests_.end() ? 0 : it->second;
}

const std::string* ScriptedAds::LastNpa(std::string_view kind) const {
    auto it = npa_.find(kind);
    // The pointer leads into the stored map, so copy the text if it must survive the next Load of
    // this kind or a reset.
    return it == npa_.end() || !it->second ? nullptr : &*it->second;
}

// With A shown first and B second, B is the answer; once B is hidden it is A again. The pointer is
// into banners_ and is valid only until that list changes.
const ScriptedAds::Banner* ScriptedAds::LastShownBanner() const {
    const Banner* best = nullptr;
    for (auto& b : banners_) {
        auto ad = b.ad.lock();
        if (!ad || ad->destroyed || !b.visible) continue;
        if (!best || b.shownOrder > best->shownOrder) best = &b;
    }
    return best;
}

bool ScriptedAds::bannerVisible() const {
    return LastShownBanner() != nullptr;
}
int ScriptedAds::bannerPosition() const {
    const Banner* b = LastShownBanner();
    return b ? static_cast<int>(b->ad.lock()->position) : -1;
}
std::string ScriptedAds::bannerSize() const {
    const Banner* b = LastShownBanner();
    return b ? ads::BannerSizeName(b->ad.lock()->size) : "";
}

}  // namespace hm::runtime
