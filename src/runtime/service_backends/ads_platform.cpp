// The game's ad interface, forwarding to the current ad service.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "runtime/core/runtime.h"
#include "runtime/service_backends/ad_backend.h"
#include "runtime/service_backends/scripted_ads.h"

namespace hm::runtime {
namespace {
// A function-local static is built on first use, so the slot exists even for calls made during
// static initialization.
std::unique_ptr<AdBackend>& Installed() {
    static std::unique_ptr<AdBackend> backend;
    return backend;
}
}  // namespace

AdBackend& CurrentAdBackend() {
    if (auto& b = Installed()) return *b;
    return ScriptedAds::Get();
}
// Replacing a service destroys the previous one here, so references obtained from CurrentAdBackend
// earlier end with this call.
void SetAdBackend(std::unique_ptr<AdBackend> backend) {
    Installed() = std::move(backend);
}

void Deliver(const std::function<void()>& handler, const ads::AdState& ad, bool onFrameLoop) {
    // The destroyed flag is read just before the call, so an event queued before the ad was
    // destroyed is dropped.
    if (!handler || ad.destroyed.load()) return;
    auto report = [onFrameLoop](const std::string& what) {
        if (onFrameLoop)
            Debug::LogError("ad event handler failed: " + what);
        else
            std::fprintf(stderr, "[error] ad event handler failed: %s\n", what.c_str());
    };
    try {
        handler();
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report("unknown error");
    }
}

// The hook's lambda carries the strong token and the slot keeps a weak one. When a runtime lets go
// of its hooks the token expires, and the next call registers again.
bool FrameHookSlot::Ensure(const std::function<void()>& hook) {
    if (!token_.expired()) return true;
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return false;
    auto token = std::make_shared<int>(0);
    token_ = token;
    rt->AddFrameHook([hook, token] { hook(); });
    return true;
}

}  // namespace hm::runtime

namespace hm::ads {

const char* BannerSizeName(BannerSize size) {
    switch (size) {
        case BannerSize::Standard:
            return "banner";
        case BannerSize::MediumRectangle:
            return "medium_rectangle";
        case BannerSize::Smart:
            return "smart_banner";
    }
    return "banner";
}

// A width of 0 stands for the full screen width; the desktop service turns it into 1920 pixels.
BannerDimensions DimensionsOf(BannerSize size) {
    switch (size) {
        case BannerSize::Standard:
            return {320, 50};
        case BannerSize::MediumRectangle:
            return {300, 250};
        case BannerSize::Smart:
            return {0, 50};
    }
    return {320, 50};
}

Ad::Ad(AdKind kind, std::string unitId, std::string label) : state_(std::make_shared<AdState>()) {
    state_->kind = kind;
    state_->unitId = std::move(unitId);
    state_->label = std::move(label);
}

void Ad::LoadAd(const AdRequest& request) {
    if (state_->destroyed) return;
    runtime::CurrentAdBackend().Load(state_, request);
}
void Ad::Show() {
    runtime::CurrentAdBackend().Show(state_);
}
void Ad::Destroy() {
    // The exchange lets only the first call through. The flag must be set before the service is
    // told, because the desktop service waits for a running handler and relies on later ones
    // seeing the flag.
    if (state_->destroyed.exchange(true)) return;
    runtime::CurrentAdBackend().Destroy(state_);
}

BannerView::BannerView(std::string unitId, BannerSize size, BannerPosition position)
    : Ad(AdKind::Banner, std::move(unitId), "banner") {
    state_->size = size;
    state_->position = position;
}
void BannerView::Hide() {
    runtime::CurrentAdBackend().Hide(state_);
}

void AppOpenAd::Load(std::string unitId, Orientation orientation, const AdRequest& request,
                     LoadCallback done) {
    auto state = std::make_shared<AdState>();
    state->kind = AdKind::AppOpen;
    state->unitId = std::move(unitId);
    state->label = "appopen";
    state->orientation = orientation;
    // The handlers hold the state weakly: the service owns it until the answer.
    std::weak_ptr<AdState> weak = state;
    // Both handlers share one callback, as either may be the one to answer.
    auto shared = std::make_shared<LoadCallback>(std::move(done));
    // The handler is stored inside the state, so a strong capture would make the state keep itself
    // alive.
    state->events.loaded = [weak, shared] {
        if (auto s = weak.lock()) (*shared)(std::make_shared<AppOpenAd>(s), nullptr);
    };
    // The error pointer refers to the service's argument and is valid only during the callback.
    state->events.loadFailed = [shared](const AdError& e) { (*shared)(nullptr, &e); };
    // Comes last, since the service may answer from another thread as soon as it has the state.
    runtime::CurrentAdBackend().Load(state, request);
}

void MobileAds::Initialize(std::function<void()> done) {
    runtime::CurrentAdBackend().Initialize(std::move(done));
}

}  // namespace hm::ads
