/*
 * Shows ads as objects in the game's own scene and reports their events after a delay. Show builds
 * a banner strip or a full-screen card, and a frame hook drives the card's countdown, reward and
 * close button. Events go through Post into a queue sorted by due time, which a worker thread
 * empties, or the frame loop in builds without threads. queueMutex_ guards that queue, while
 * deliveryMutex_ is held during a handler so that Destroy can wait for it. The queued jobs
 * themselves touch ad state and handlers, not strips_ or card_.
 */
#include "runtime/service_backends/desktop_ads.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/runtime.h"

namespace hm::runtime {
namespace {

// Gives 0 when no runtime exists. Card timing uses only differences between two readings.
double RealNow() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->time().realTime : 0;
}

// Anchors are fractions of the parent, with y growing downwards: the card title sits at 0.06 and
// the close button at 0.88.
GameObject* Placed(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 offset = {}) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rect = o->AddComponent<UIRect>();
    rect->anchor = anchor;
    rect->size = size;
    o->transform().localPosition = {offset.x, offset.y, 0};
    return o;
}

Text* AddLabel(GameObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
               float fontSize) {
    // The box grows with the font: size 30 gives 480 x 48.
    GameObject* o = Placed(name, parent, anchor, {fontSize * 16, fontSize * 1.6f});
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    return t;
}

// Where a banner of a position code sits (anchor of its centre) in the 1920 x 1080 screen.
Vec2 BannerAnchor(ads::BannerPosition p, Vec2 size) {
    // Half the banner's size as a fraction of the screen, which puts its edge flush with the
    // screen's. A standard banner of 800 x 125 gives about 0.208 and 0.058, so Bottom is centred
    // at y 0.942.
    const float halfW = size.x / 2 / 1920, halfH = size.y / 2 / 1080;
    switch (p) {
        case ads::BannerPosition::Top:
            return {0.5f, halfH};
        case ads::BannerPosition::Bottom:
            return {0.5f, 1 - halfH};
        case ads::BannerPosition::TopLeft:
            return {halfW, halfH};
        case ads::BannerPosition::TopRight:
            return {1 - halfW, halfH};
        case ads::BannerPosition::BottomLeft:
            return {halfW, 1 - halfH};
        case ads::BannerPosition::BottomRight:
            return {1 - halfW, 1 - halfH};
        case ads::BannerPosition::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, halfH};
}

// A banner's size on the 1920 x 1080 screen: the service's size at 2.5 reference pixels a unit.
Vec2 BannerPixels(ads::BannerSize s) {
    // Standard becomes 800 x 125 and the medium rectangle 750 x 625; the smart banner has width 0
    // and becomes 1920 x 125.
    ads::BannerDimensions d = ads::DimensionsOf(s);
    return {d.width == 0 ? 1920.0f : static_cast<float>(d.width) * 2.5f, static_cast<float>(d.height) * 2.5f};
}

}  // namespace

// OpenCard wires the close button to this operation by the string "CloseAd", so the two names must
// stay the same.
void AdCard::Reflect(ClassBuilder<AdCard>& c) {
    c.op(HM_NAME(AdCard, CloseAd));
}
HM_REGISTER_CLASS(AdCard)

DesktopAds::DesktopAds(DesktopAdTimings timings) : timings_(timings) {
#ifndef HAULMARK_NO_THREADS
    // Started in the constructor body, when the queue, the mutexes and the flag that the loop uses
    // are already constructed.
    worker_ = std::thread([this] { WorkerLoop(); });
#endif
}

// The worker uses this object's members, so it must be joined before they are destroyed.
DesktopAds::~DesktopAds() {
    Stop();
}

// Drops the jobs still queued, lets a running one finish and joins the worker. It must not be
// called from a handler on the worker, since a thread cannot join itself. A second call finds
// nothing to join.
void DesktopAds::Stop() {
    {
        // Setting the flag under the lock keeps it from slipping in between the worker's test and
        // its wait, where the wake-up would be lost.
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// ---- The worker: every event of this service is delivered from here -----------------------------

void DesktopAds::Post(std::shared_ptr<ads::AdState> ad, std::function<void()> run,
                      std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(queueMutex_);
        if (stopping_) return;
        Job job{Clock::now() + delay, std::move(ad), std::move(run)};
        // upper_bound places a job after those with the same due time, so events posted for the
        // same moment keep their order.
        auto at = std::upper_bound(jobs_.begin(), jobs_.end(), job.due,
                                   [](Clock::time_point t, const Job& j) { return t < j.due; });
        jobs_.insert(at, std::move(job));
    }
    // The new job may be due before the one the worker is waiting for, so the worker has to look
    // at the front again.
    wake_.notify_all();
}

void DesktopAds::WorkerLoop() {
    std::unique_lock lock(queueMutex_);
    // Each wait leads back to this test, so the flag and the front job are read afresh after every
    // wake-up, including a spurious one.
    while (!stopping_) {
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        if (Clock::now() < jobs_.front().due) {
            wake_.wait_until(lock, jobs_.front().due);
            continue;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Released while the job runs, because a handler may call back into the service and Post
        // takes this mutex.
        lock.unlock();
        {
            // The destroyed test and the handler share one hold of the mutex. Otherwise Destroy
            // could return between them and the handler would still run. Jobs without an ad, such
            // as the one from Initialize, always run.
            std::lock_guard delivering(deliveryMutex_);
            if (!job.ad || !job.ad->destroyed.load()) job.run();
        }
        lock.lock();
    }
}

// A build without threads (the browser's) has no worker: the frame loop runs what is due instead,
// so the events still arrive later than the call that caused them.
void DesktopAds::RunDueJobs() {
    // Read once for the whole pass: a job that a handler posts with a delay is due after this
    // moment and waits for a later frame.
    const Clock::time_point now = Clock::now();
    while (!stopping_ && !jobs_.empty() && jobs_.front().due <= now) {
        // Taken off the queue before it runs, as its handler may post new jobs and change the
        // deque.
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        if (!job.ad || !job.ad->destroyed.load()) job.run();
    }
}

// ---- The service ----------------------------------------------------------------------------------

void DesktopAds::Initialize(std::function<void()> done) {
    hook_.Ensure([this] { OnFrame(); });
    Post(
        nullptr,
        [done] {
            // Deliver needs an ad to test for destruction, and initialization belongs to none.
            ads::AdState none;
            runtime::Deliver(done, none, false);
        },
        timings_.load);
}

// The request is ignored and loading succeeds after timings_.load unless the ad is destroyed
// first. loaded is set before the handler runs, so the handler already sees the ad as ready.
void DesktopAds::Load(const std::shared_ptr<ads::AdState>& ad, const ads::AdRequest&) {
    hook_.Ensure([this] { OnFrame(); });
    ad->loaded = false;
    Post(
        ad,
        [ad] {
            ad->loaded = true;
            runtime::Deliver(ad->events.loaded, *ad, false);
        },
        timings_.load);
}

void DesktopAds::Show(const std::shared_ptr<ads::AdState>& ad) {
    hook_.Ensure([this] { OnFrame(); });
    if (ad->destroyed) return;
    if (ad->kind == ads::AdKind::Banner) {
        auto it = strips_.find(ad);
        // A hidden strip is switched on again. If the entry's object is gone, a new strip is built
        // below and replaces it in the map.
        if (it != strips_.end() && it->second) {
            it->second->SetActive(true);
            return;
        }
        Vec2 size = BannerPixels(ad->size);
        GameObject* strip = Placed("AdBanner", BannerLayer(), BannerAnchor(ad->position, size), size);
        strip->AddComponent<Image>()->color = {0.15f, 0.15f, 0.18f, 0.95f};
        AddLabel(strip, "AdBannerText", std::string("Advertisement · ") + ads::BannerSizeName(ad->size),
                 {0.5f, 0.5f}, std::min(40.0f, size.y * 0.45f));
        strips_[ad] = strip;
        return;
    }
    // One card can be open at a time, so a second full-screen ad fails just like one that is not
    // loaded. Banners return above and need no load.
    if (!ad->loaded || card_.root) {
        Post(ad, [ad] {
            auto& failed = ad->events.showFailed;
            // Tested here because Deliver would see the wrapping lambda, which is never empty, and
            // not the missing handler inside it.
            if (failed)
                runtime::Deliver(
                    [&] {
                        failed(ads::AdError{1, "The ad is not ready to be shown."});
                    },
                    *ad, false);
        });
        return;
    }
    OpenCard(ad);
    Post(ad, [ad] { runtime::Deliver(ad->events.opening, *ad, false); });
}

void DesktopAds::Hide(const std::shared_ptr<ads::AdState>& ad) {
    auto it = strips_.find(ad);
    // The strip stays in the map, so the next Show only has to activate it.
    if (it != strips_.end() && it->second) it->second->SetActive(false);
}

// Relies on Ad::Destroy having set the destroyed flag already. For the same reason CloseCard posts
// no closed event for this ad.
void DesktopAds::Destroy(const std::shared_ptr<ads::AdState>& ad) {
    {
        // Waits for a handler of this ad that the worker is running; none starts after this.
        std::lock_guard delivering(deliveryMutex_);
    }
    auto it = strips_.find(ad);
    if (it != strips_.end()) {
        if (it->second) hm::Destroy(it->second.get());
        strips_.erase(it);
    }
    if (card_.ad == ad) CloseCard();
}

// ---- The cards ------------------------------------------------------------------------------------

GameObject* DesktopAds::Layer(Ref<GameObject>& layer, const char* name, int sortOrder) {
    // Built on first use and again whenever the reference no longer holds an object.
    if (!layer) {
        GameObject* o = Placed(name, nullptr, {0.5f, 0.5f}, {1920, 1080});
        o->AddComponent<Canvas>()->sortOrder = sortOrder;
        DontDestroyOnLoad(o);
        layer = o;
    }
    return layer.get();
}

void DesktopAds::OpenCard(const std::shared_ptr<ads::AdState>& ad) {
    GameObject* root = Placed("AdCard", CardLayer(), {0.5f, 0.5f}, {1920, 1080});
    root->AddComponent<Image>()->color = {0.04f, 0.05f, 0.08f, 1};
    // Decides the title, the close button's text and whether that button is visible from the
    // start.
    const bool video = ad->kind == ads::AdKind::Rewarded;
    AddLabel(root, "AdCardTitle", video ? "Advertisement \u00b7 rewarded video" : "Advertisement",
             {0.5f, 0.06f}, 30)
        ->color = {0.6f, 0.63f, 0.7f, 1};
    // The house ad: one of the game's tankers (the icon font's truck) with a line for the game.
    GameObject* art = Placed("AdArt", root, {0.5f, 0.4f}, {1200, 580});
    auto* artFace = art->AddComponent<Image>();
    artFace->color = {0.96f, 0.56f, 0.12f, 1};
    artFace->sprite = "house_ad";
    AddLabel(art, "AdArtTanker", "\uf0d1", {0.27f, 0.5f}, 330)->color = {0.12f, 0.1f, 0.1f, 1};
    AddLabel(art, "AdArtName", "HAULMARK", {0.7f, 0.28f}, 96)->color = {1, 1, 1, 1};
    AddLabel(art, "AdArtLine", "Haul the fuel. Beat the clock.", {0.7f, 0.5f}, 40)->color = {0.15f, 0.1f,
                                                                                             0.05f, 1};
    GameObject* pill = Placed("AdArtPlay", art, {0.7f, 0.75f}, {380, 100});
    pill->AddComponent<Image>()->color = {0.12f, 0.1f, 0.1f, 1};
    pill->GetComponent<Image>()->sprite = "pill";
    AddLabel(pill, "AdArtPlayText", "PLAY FREE", {0.5f, 0.5f}, 40)->color = {1, 0.8f, 0.3f, 1};
    Text* label = AddLabel(root, "AdCardText", "", {0.5f, 0.75f}, 40);
    GameObject* closeObj = Placed("AdCardClose", root, {0.5f, 0.88f}, {520, 110});
    closeObj->AddComponent<Image>()->color = {0.95f, 0.62f, 0.1f, 1};
    AddLabel(closeObj, "AdCardCloseText", video ? "CLOSE (NO REWARD)" : "CLOSE", {0.5f, 0.5f}, 36)->color = {
        0.1f, 0.1f, 0.1f, 1};
    auto* closer = root->AddComponent<AdCard>();
    // A click reaches CloseCard through this component: the button calls CloseAd on it by name.
    closer->close = [this] { CloseCard(); };
    auto* close = closeObj->AddComponent<Button>();
    close->onClick.AddCall(closer, "CloseAd");
    // An interstitial can be closed only after a short wait; a video can be left at any moment.
    closeObj->SetActive(video);
    card_ = Card{root, label, close, ad, RealNow(), false};
    // Fills the label, created empty above, without waiting for the next frame. It reads card_, so
    // card_ must be set first.
    UpdateCard();
}

void DesktopAds::CloseCard() {
    if (!card_.root && !card_.ad) return;
    // card_ is emptied before anything is destroyed, so a nested call finds no card and returns.
    Card closing = std::move(card_);
    card_ = Card{};
    if (closing.root) hm::Destroy(closing.root.get());
    if (closing.ad && !closing.ad->destroyed) {
        auto ad = closing.ad;
        // One load is good for one showing: the next Show fails until Load has run again.
        ad->loaded = false;
        Post(ad, [ad] { runtime::Deliver(ad->events.closed, *ad, false); });
    }
}

void DesktopAds::OnFrame() {
#ifdef HAULMARK_NO_THREADS
    RunDueJobs();
#endif
    UpdateCard();
}

void DesktopAds::UpdateCard() {
    if (!card_.root) return;
    const double elapsed = RealNow() - card_.shownAt;
    const auto& ad = card_.ad;
    if (ad->kind != ads::AdKind::Rewarded) {
        // The remaining wait is rounded up: with closableAfter at 5 and 3.2 seconds elapsed, 1.8
        // is left and the label says 2. At 0 the text is cleared and the button appears.
        const double wait = timings_.closableAfter - elapsed;
        if (card_.label)
            card_.label->text =
                wait > 0 ? "You can close this in " + std::to_string(static_cast<int>(std::ceil(wait))) : "";
        if (wait <= 0 && card_.close) card_.close->gameObject().SetActive(true);
        return;
    }
    // A video closed before this reaches 0 earns nothing, because CloseCard empties card_ and the
    // method then returns at its first line.
    const double left = timings_.videoSeconds - elapsed;
    if (left > 0) {
        if (card_.label)
            card_.label->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
        return;
    }
    // This point is reached on every frame after the video ends; the flag makes the reward go out
    // once per showing.
    if (!card_.earned) {
        card_.earned = true;
        Post(ad, [ad] { runtime::Deliver(ad->events.rewardEarned, *ad, false); });
        if (card_.label) card_.label->text = "Reward earned!";
        if (card_.close)
            if (auto* t = card_.close->gameObject().GetComponentInChildren<Text>()) t->text = "CLOSE";
    }
}

// Null when the banner was never shown or its object no longer exists.
GameObject* DesktopAds::BannerStrip(const std::shared_ptr<ads::AdState>& ad) const {
    auto it = strips_.find(ad);
    return it == strips_.end() ? nullptr : it->second.get();
}

DesktopAds& UseDesktopAds(DesktopAdTimings timings) {
    auto backend = std::make_unique<DesktopAds>(timings);
    // Taken before the move. The reference holds until another service is installed.
    DesktopAds& ref = *backend;
    SetAdBackend(std::move(backend));
    return ref;
}

}  // namespace hm::runtime
