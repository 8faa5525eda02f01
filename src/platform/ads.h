#pragma once
// The mobile ad service: initialisation, ad requests with extras, and the interstitial, rewarded,
// banner and app-open ads with their events.
//
// Threads: the service may call an ad's event handlers and the initialisation callback on a thread of
// its own, not only on the frame loop. Handlers should only touch state that is safe to share
// (atomics), and hand anything else to the frame loop.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace hm::ads {

// Where a banner sits on the screen; the integer values are the codes scenes store.
enum class BannerPosition : int {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

// The service's predefined banner sizes that the game uses.
enum class BannerSize : int { Standard = 0, MediumRectangle = 1, Smart = 2 };
// "banner", "medium_rectangle", "smart_banner".
const char* BannerSizeName(BannerSize size);
// Size in density-independent pixels (the smart banner is as wide as the screen: width 0).
struct BannerDimensions {
    int width, height;
};
BannerDimensions DimensionsOf(BannerSize size);

enum class Orientation { Portrait, LandscapeLeft, LandscapeRight };

// One ad request: the targeting extras sent with it.
class AdRequest {
  public:
    AdRequest& AddExtra(std::string key, std::string value) {
        extras_[std::move(key)] = std::move(value);
        return *this;
    }
    const std::map<std::string, std::string>& extras() const { return extras_; }
    // The value of one extra, or nullptr when the request does not carry it.
    const std::string* Extra(std::string_view key) const {
        auto it = extras_.find(std::string(key));
        return it == extras_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, std::string> extras_;
};

struct AdError {
    int code = 0;
    std::string message;
};

enum class AdKind { Interstitial, Rewarded, Banner, AppOpen };

// The handlers of one ad. Set them before loading; empty ones are skipped.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> loadFailed;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void(const AdError&)> showFailed;
    std::function<void()> rewardEarned;  // rewarded ads only
};

// What an ad object shares with the service, which may keep it while it still delivers events.
struct AdState {
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    std::string label;  // the name the app files this ad under ("interstitial", "gameplay", ...)
    BannerSize size = BannerSize::Standard;
    BannerPosition position = BannerPosition::Top;
    Orientation orientation = Orientation::LandscapeLeft;
    AdEvents events;
    std::atomic<bool> loaded{false};
    std::atomic<bool> destroyed{false};
};

// Base of the ad objects: a handle on one ad of the service.
class Ad {
  public:
    virtual ~Ad() = default;
    AdEvents& events() { return state_->events; }
    const std::string& unitId() const { return state_->unitId; }
    AdKind kind() const { return state_->kind; }
    bool IsLoaded() const { return state_->loaded.load(); }
    bool IsDestroyed() const { return state_->destroyed.load(); }
    // Requests the ad; the result arrives as the loaded or loadFailed event.
    void LoadAd(const AdRequest& request);
    void Show();
    // Frees the ad in the service; the object stays usable as an empty handle.
    void Destroy();
    const std::shared_ptr<AdState>& state() const { return state_; }

  protected:
    Ad(AdKind kind, std::string unitId, std::string label);
    explicit Ad(std::shared_ptr<AdState> state) : state_(std::move(state)) {}
    std::shared_ptr<AdState> state_;
};

class InterstitialAd : public Ad {
  public:
    explicit InterstitialAd(std::string unitId, std::string label = "interstitial")
        : Ad(AdKind::Interstitial, std::move(unitId), std::move(label)) {}
};

class RewardedAd : public Ad {
  public:
    explicit RewardedAd(std::string unitId) : Ad(AdKind::Rewarded, std::move(unitId), "rewarded") {}
};

class BannerView : public Ad {
  public:
    BannerView(std::string unitId, BannerSize size, BannerPosition position);
    BannerSize size() const { return state_->size; }
    BannerPosition position() const { return state_->position; }
    void Hide();
};

class AppOpenAd : public Ad {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;
    // Loads an app-open ad; `done` receives the loaded ad, or an error. It may be called on any thread.
    static void Load(std::string unitId, Orientation orientation, const AdRequest& request,
                     LoadCallback done);
    // Internal: the service hands a loaded ad over in this form.
    explicit AppOpenAd(std::shared_ptr<AdState> state) : Ad(std::move(state)) {}
};

class MobileAds {
  public:
    // Starts the service; `done` runs once initialisation has finished (on any thread).
    static void Initialize(std::function<void()> done);
};

}  // namespace hm::ads
