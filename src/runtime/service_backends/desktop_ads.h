#pragma once
// The ad service of the desktop game, one a player can use: interstitial and app-open ads are a
// full-screen card that can be closed after a short wait, a rewarded video is a countdown the player
// sits through (reward earned) or closes early (no reward), banners are a labelled strip at their
// position and size, and loads succeed after a short delay. Its events arrive from a worker thread,
// as a real service's would (from a later frame where there are no threads, as in the browser); the
// cards and strips are ordinary UI objects the renderer draws.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/ui.h"
#include "runtime/service_backends/ad_backend.h"

namespace hm::runtime {

// On a full-screen card: its close button runs CloseAd, and so do the keys and pad buttons that
// close a card (the desktop's input finds the button by that operation).
class AdCard : public Component {
  public:
    void CloseAd() {
        if (close) close();
    }
    std::function<void()> close;
    static void Reflect(ClassBuilder<AdCard>& c);
};

struct DesktopAdTimings {
    std::chrono::milliseconds load{600};  // from a request to its loaded event
    double closableAfter = 2.0;           // seconds before a card's close button appears
    double videoSeconds = 5.0;            // length of a rewarded video
};

class DesktopAds : public AdBackend {
  public:
    explicit DesktopAds(DesktopAdTimings timings = {});
    ~DesktopAds() override;

    // Stops the worker; no handler runs after this returns. The app calls it before its runtime goes.
    void Stop();

    void Initialize(std::function<void()> done) override;
    void Load(const std::shared_ptr<ads::AdState>& ad, const ads::AdRequest& request) override;
    void Show(const std::shared_ptr<ads::AdState>& ad) override;
    void Hide(const std::shared_ptr<ads::AdState>& ad) override;
    void Destroy(const std::shared_ptr<ads::AdState>& ad) override;

    // For the desktop UI and its tests: the card on screen (empty when none) and its close button.
    GameObject* card() const { return card_.root.get(); }
    Button* cardCloseButton() const { return card_.close.get(); }
    GameObject* BannerStrip(const std::shared_ptr<ads::AdState>& ad) const;

  private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        std::shared_ptr<ads::AdState> ad;  // empty for the initialisation callback
        std::function<void()> run;
    };
    struct Card {
        Ref<GameObject> root;
        Ref<Text> label;
        Ref<Button> close;
        std::shared_ptr<ads::AdState> ad;
        double shownAt = 0;
        bool earned = false;
    };

    void Post(std::shared_ptr<ads::AdState> ad, std::function<void()> run,
              std::chrono::milliseconds delay = {});
    void WorkerLoop();
    void RunDueJobs();
    void OnFrame();
    void UpdateCard();  // the card's countdown and its close button
    // The canvas of the banners, under the game's modal panels, or of the cards, over everything.
    GameObject* Layer(Ref<GameObject>& layer, const char* name, int sortOrder);
    GameObject* BannerLayer() { return Layer(banners_, "DesktopAdBanners", kBannerCanvasOrder); }
    GameObject* CardLayer() { return Layer(cards_, "DesktopAds", kFullScreenAdCanvasOrder); }
    void OpenCard(const std::shared_ptr<ads::AdState>& ad);
    void CloseCard();

    DesktopAdTimings timings_;
    std::mutex queueMutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::mutex deliveryMutex_;  // held while a handler runs on the worker
    std::thread worker_;

    // Frame-loop state.
    FrameHookSlot hook_;
    Ref<GameObject> banners_, cards_;
    Card card_;
    std::map<std::shared_ptr<ads::AdState>, Ref<GameObject>> strips_;
};

// Makes the desktop service the one the game's ad calls reach; returns it for the app to stop at exit.
DesktopAds& UseDesktopAds(DesktopAdTimings timings = {});

}  // namespace hm::runtime
