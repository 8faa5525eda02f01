// The scripted services' controls as a registered class, so that scenario scripts can set them and
// call them by name: `set AdService.automatic false`, `call AdService.LoadOk 2`, `call
// AnalyticsService.Complete`. Kind codes: 0 interstitial, 1 gameplay, 2 rewarded, 3 appopen, 4 banner.
#include <stdexcept>

#include "platform/reflect.h"
#include "runtime/core/runtime.h"
#include "runtime/service_backends/analytics_service.h"
#include "runtime/service_backends/scripted_ads.h"

namespace hm::runtime {
namespace {

// The code is an index into this list, so reordering it would change what existing scripts mean: 2
// gives "rewarded". The range is checked before indexing, and the returned text is static, so
// callers may keep the pointer.
const char* KindOf(int code) {
    static const char* const kinds[] = {"interstitial", "gameplay", "rewarded", "appopen", "banner"};
    if (code < 0 || code > 4)
        throw std::invalid_argument(
            "ad kind " + std::to_string(code) +
            " is not one of 0 interstitial, 1 gameplay, 2 rewarded, 3 appopen, 4 banner");
    return kinds[code];
}

// Gives a visible word where the scenario path `ads.request.<kind>.npa` would read as absent; it
// covers both a request without the extra and no request at all.
std::string NpaOf(const char* kind) {
    const std::string* npa = ScriptedAds::Get().LastNpa(kind);
    return npa ? *npa : "(none)";
}

// LoadFail takes only a kind, so the reason travels through this variable: a script sets
// `failReason` first, and the value stays for later failures until it is set again.
std::string g_failReason = "No fill";

// Holds no state of its own; each operation forwards to the one ScriptedAds, so it does not matter
// which instance a script reaches. An AdScriptProblem from the service passes through as it is,
// unlike in the `ads` command, which turns it into a StateFailure.
class AdServiceControls : public Component {
  public:
    void CompleteInit() { ScriptedAds::Get().CompleteInit(); }
    // LoadOk(2) answers the newest waiting rewarded load. A bad code throws std::invalid_argument
    // from KindOf before the service is touched.
    void LoadOk(int kind) { ScriptedAds::Get().AnswerLoad(KindOf(kind), true); }
    void LoadFail(int kind) { ScriptedAds::Get().AnswerLoad(KindOf(kind), false, g_failReason); }
    void Earn() { ScriptedAds::Get().Earn(); }
    // Code 4 is a valid kind, but banners are never entered as showing, so closing one throws
    // AdScriptProblem.
    void Close(int kind) { ScriptedAds::Get().Close(KindOf(kind)); }
    void FailShow() { ScriptedAds::Get().FailShow(); }

    static void Reflect(ClassBuilder<AdServiceControls>& c) {
        auto& ads = ScriptedAds::Get();
        // Binds to the address of the member inside the static service object. ResetRun assigns to
        // that object in place, so the pointer stays good across launches. The properties below
        // have no such storage and ask the service at each read.
        c.field("automatic", &ads.automatic)
            .field("failReason", &g_failReason)
            .property("initCompleted", [](AdServiceControls&) { return ScriptedAds::Get().initCompleted(); })
            .property("shownInterstitial",
                      [](AdServiceControls&) { return ScriptedAds::Get().Shown("interstitial"); })
            .property("shownGameplay",
                      [](AdServiceControls&) { return ScriptedAds::Get().Shown("gameplay"); })
            .property("shownRewarded",
                      [](AdServiceControls&) { return ScriptedAds::Get().Shown("rewarded"); })
            .property("shownAppOpen", [](AdServiceControls&) { return ScriptedAds::Get().Shown("appopen"); })
            .property("bannerVisible", [](AdServiceControls&) { return ScriptedAds::Get().bannerVisible(); })
            .property("bannerPosition",
                      [](AdServiceControls&) { return ScriptedAds::Get().bannerPosition(); })
            .property("bannerSize", [](AdServiceControls&) { return ScriptedAds::Get().bannerSize(); })
            .property("bannerCount", [](AdServiceControls&) { return ScriptedAds::Get().bannerCount(); })
            .property("npaInterstitial", [](AdServiceControls&) { return NpaOf("interstitial"); })
            .property("npaGameplay", [](AdServiceControls&) { return NpaOf("gameplay"); })
            .property("npaRewarded", [](AdServiceControls&) { return NpaOf("rewarded"); })
            .property("npaBanner", [](AdServiceControls&) { return NpaOf("banner"); })
            .property("npaAppOpen", [](AdServiceControls&) { return NpaOf("appopen"); })
            .op(HM_NAME(AdServiceControls, CompleteInit))
            .op(HM_NAME(AdServiceControls, LoadOk))
            .op(HM_NAME(AdServiceControls, LoadFail))
            .op(HM_NAME(AdServiceControls, Earn))
            .op(HM_NAME(AdServiceControls, Close))
            .op(HM_NAME(AdServiceControls, FailShow));
    }
};

// The same arrangement for analytics: `status` and `manual` are the service's own variables, and
// setting them here has the same effect as the `analytics` command.
class AnalyticsServiceControls : public Component {
  public:
    // Calls the service directly, without the check for a waiting dependency check that `analytics
    // complete` makes first.
    void Complete() { AnalyticsService::Get().Complete(); }
    static void Reflect(ClassBuilder<AnalyticsServiceControls>& c) {
        auto& a = AnalyticsService::Get();
        c.field("status", &a.status)
            .field("manual", &a.manual)
            .property("sentCount",
                      [](AnalyticsServiceControls&) {
                          return static_cast<int>(AnalyticsService::Get().sent().size());
                      })
            .property("lastSent",
                      [](AnalyticsServiceControls&) {
                          auto& s = AnalyticsService::Get().sent();
                          // back() on an empty list is undefined behaviour, so nothing sent yet
                          // reads as an empty string.
                          return s.empty() ? std::string() : s.back();
                      })
            .op(HM_NAME(AnalyticsServiceControls, Complete));
    }
};

// Scripts use the name given here, not the C++ class name, so renaming the string breaks `call
// AdService.LoadOk 2`. Registration runs during static initialisation.
[[maybe_unused]] const bool kAdControlsRegistered = RegisterClass<AdServiceControls>("AdService");
[[maybe_unused]] const bool kAnalyticsControlsRegistered =
    RegisterClass<AnalyticsServiceControls>("AnalyticsService");

// Every app launch puts the controls on an object that lasts the run, so scripts can call them.
void CreateControlObject() {
    // One object carries both components; they share nothing beyond its lifetime.
    auto* obj = GameObject::Create("ScriptedServices");
    obj->AddComponent<AdServiceControls>();
    obj->AddComponent<AnalyticsServiceControls>();
    // Without this the object would go with the first scene change, and later script calls would
    // find no controls.
    DontDestroyOnLoad(obj);
}
// Runs at each launch, so every run gets a new control object, while the services behind it are
// the same static ones.
HM_RUN_RESET(CreateControlObject)

}  // namespace
}  // namespace hm::runtime
