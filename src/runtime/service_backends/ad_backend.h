#pragma once
// The ad service behind the game's ad interface: a scripted one for tests and headless runs (the
// default) and a desktop one a player can use.
#include <functional>
#include <memory>

#include "platform/ads.h"

namespace hm::runtime {

class AdBackend {
  public:
    virtual ~AdBackend() = default;
    virtual void Initialize(std::function<void()> done) = 0;
    virtual void Load(const std::shared_ptr<ads::AdState>& ad, const ads::AdRequest& request) = 0;
    virtual void Show(const std::shared_ptr<ads::AdState>& ad) = 0;
    virtual void Hide(const std::shared_ptr<ads::AdState>& ad) = 0;
    virtual void Destroy(const std::shared_ptr<ads::AdState>& ad) = 0;
};

// The service the game's ad calls reach. Setting nullptr goes back to the scripted service.
AdBackend& CurrentAdBackend();
void SetAdBackend(std::unique_ptr<AdBackend> backend);

// Calls one event handler of an ad unless the ad has been destroyed. A fault in the handler never
// escapes: it goes to the debug log on the frame loop, and to standard error from another thread
// (`onFrameLoop` false), where the log may not be written.
void Deliver(const std::function<void()>& handler, const ads::AdState& ad, bool onFrameLoop = true);

// A hook run at the end of every frame of the current runtime, registered again for each new
// runtime. The owner keeps `token`; the hook stops with the runtime it was added to.
class FrameHookSlot {
  public:
    // Adds `hook` to the current runtime unless it is already there; false when none is running.
    bool Ensure(const std::function<void()>& hook);

  private:
    std::weak_ptr<void> token_;
};

}  // namespace hm::runtime
