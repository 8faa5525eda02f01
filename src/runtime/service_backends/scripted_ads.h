#pragma once
// The scripted ad service of tests and headless runs. Automatic (the default): initialisation
// finishes and every load succeeds on the next frame, every rewarded video is watched to the end and
// every other ad closes on the next frame. Manual: nothing happens until a test or script says so.
// Everything runs on the frame loop.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/service_backends/ad_backend.h"

namespace hm::runtime {

// A script asked for something that is not waiting (no load to answer, no video showing).
struct AdScriptProblem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScriptedAds : public AdBackend {
  public:
    static ScriptedAds& Get();

    // A property of the device: kept across app launches.
    bool automatic = true;

    // Forgets everything of the app run (done at every launch).
    void ResetRun();

    // Script controls; each throws AdScriptProblem when there is nothing to act on.
    void CompleteInit();
    // `kind`: interstitial, gameplay, rewarded, appopen or banner; answers the newest waiting load.
    void AnswerLoad(std::string_view kind, bool ok, const std::string& reason = "No fill");
    void Earn();
    void Close(std::string_view kind);
    void FailShow();

    // Readings.
    bool initRequested() const { return static_cast<bool>(initDone_) || initCompleted_; }
    bool initCompleted() const { return initCompleted_; }
    int Shown(std::string_view kind) const;
    bool bannerVisible() const;
    int bannerPosition() const;      // of the banner shown last; -1 when none is visible
    std::string bannerSize() const;  // likewise; "" when none is visible
    int bannerCount() const { return bannerCount_; }
    // The "npa" extra of the last request of `kind`; nullptr when that request had none (or no
    // request was made).
    const std::string* LastNpa(std::string_view kind) const;
    int Requests(std::string_view kind) const;
    size_t WaitingLoads() const { return loads_.size(); }
    static bool IsKind(std::string_view kind);

    // AdBackend.
    void Initialize(std::function<void()> done) override;
    void Load(const std::shared_ptr<ads::AdState>& ad, const ads::AdRequest& request) override;
    void Show(const std::shared_ptr<ads::AdState>& ad) override;
    void Hide(const std::shared_ptr<ads::AdState>& ad) override;
    void Destroy(const std::shared_ptr<ads::AdState>& ad) override;

  private:
    struct Waiting {
        std::shared_ptr<ads::AdState> ad;
        long long frame;  // requested during or after this frame; answered automatically after it
    };
    struct Banner {
        std::weak_ptr<ads::AdState> ad;
        bool visible = false;
        long long shownOrder = 0;
    };
    void OnFrame();
    void Hook();
    void Finish(const std::shared_ptr<ads::AdState>& ad, bool earned);
    void Answer(const std::shared_ptr<ads::AdState>& ad, bool ok, const std::string& reason);
    long long Frame() const;
    const Banner* LastShownBanner() const;

    FrameHookSlot hook_;
    std::function<void()> initDone_;
    long long initFrame_ = 0;
    bool initCompleted_ = false;
    std::vector<Waiting> loads_;
    std::vector<Waiting> closing_;  // shown ads that close by themselves (automatic)
    std::map<std::string, std::shared_ptr<ads::AdState>, std::less<>> showing_;
    std::map<std::string, int, std::less<>> shown_;
    std::map<std::string, int, std::less<>> requests_;
    std::map<std::string, std::optional<std::string>, std::less<>> npa_;
    std::vector<Banner> banners_;
    int bannerCount_ = 0;
    long long showOrder_ = 0;
};

}  // namespace hm::runtime
