// Scenario script commands and paths for the scripted ad and analytics services:
//   ads auto | manual | complete-init | earn | fail-show
//   ads load <interstitial|gameplay|rewarded|appopen|banner> ok|fail [<reason>]
//   ads close <interstitial|gameplay|rewarded|appopen>
//   analytics status <available|unavailable> | manual | auto | complete
// Paths: ads.shown.<kind>, ads.banner.visible|position|size|count, ads.request.<kind>.npa,
// ads.init.requested|completed, analytics.sent (for contains), analytics.sent.count,
// analytics.eventlog[<n>] (line n of the event log, from 0).
#include <sstream>
#include <string>

#include "runtime/prefs/data_files.h"
#include "runtime/scenario/context.h"
#include "runtime/service_backends/analytics_service.h"
#include "runtime/service_backends/scripted_ads.h"

namespace hm::runtime {
namespace {
using scenario::Command;
using scenario::Context;
using scenario::NeedArgs;
using scenario::Path;
using scenario::Reading;
using scenario::ScriptError;
using scenario::Slot;
using scenario::StateFailure;

// Arguments are counted after the command word, so index 0 is the subcommand. An index past the
// end gives an empty string instead of an out-of-range read, which lets a bare command reach the
// unknown-command error.
std::string Arg(const Command& c, size_t i) {
    return i < c.args.size() ? c.args[i].text : std::string();
}

// Checks the spelling before the service sees it: a misspelt kind is a ScriptError about the
// script's text, while a valid kind with nothing waiting becomes a StateFailure in AdsCommand.
std::string Kind(const Command& c, size_t i, const char* usage) {
    std::string kind = Arg(c, i);
    if (!ScriptedAds::IsKind(kind))
        throw ScriptError("'" + kind +
                          "' is not an ad kind (interstitial, gameplay, rewarded, appopen, banner); " +
                          c.word + " " + usage);
    return kind;
}

void AdsCommand(Context&, const Command& c) {
    auto& ads = ScriptedAds::Get();
    const std::string sub = Arg(c, 0);
    // Only AdScriptProblem is translated below. The ScriptErrors thrown for bad wording pass
    // through this try unchanged, so the two sorts of failure stay distinct for the scenario
    // runner.
    try {
        if (sub == "auto" || sub == "manual") {
            NeedArgs(c, 1, 1, sub.c_str());
            // Switching to manual leaves queued loads and closings where they are. They wait for a
            // script answer, or for the first frame after a return to auto.
            ads.automatic = sub == "auto";
        } else if (sub == "complete-init") {
            NeedArgs(c, 1, 1, "complete-init");
            ads.CompleteInit();
        } else if (sub == "load") {
            const char* usage = "load <interstitial|gameplay|rewarded|appopen|banner> ok|fail [<reason>]";
            // The counts include the subcommand itself: `ads load rewarded fail` has three
            // arguments and a reason makes four.
            NeedArgs(c, 3, 4, usage);
            std::string kind = Kind(c, 1, usage);
            std::string result = Arg(c, 2);
            if (result != "ok" && result != "fail")
                throw ScriptError("ads load: '" + result + "' is not ok or fail");
            // With three arguments the reason falls back to the default text. A reason given with
            // ok is accepted, but Answer does not use it.
            ads.AnswerLoad(kind, result == "ok", c.args.size() > 3 ? Arg(c, 3) : "No fill");
        } else if (sub == "earn") {
            NeedArgs(c, 1, 1, "earn");
            ads.Earn();
        } else if (sub == "close") {
            const char* usage = "close <interstitial|gameplay|rewarded|appopen>";
            NeedArgs(c, 2, 2, usage);
            // Kind lets banner through, but Show never enters a banner in the table of showing
            // ads, so `ads close banner` ends as a StateFailure.
            ads.Close(Kind(c, 1, usage));
        } else if (sub == "fail-show") {
            NeedArgs(c, 1, 1, "fail-show");
            ads.FailShow();
        } else {
            throw ScriptError("unknown ads command '" + sub +
                              "' (auto, manual, complete-init, load, earn, close, fail-show)");
        }
    } catch (const AdScriptProblem& e) {
        throw StateFailure(std::string("ads ") + sub + ": " + e.what());
    }
}

// Needs no try block like the one in AdsCommand: the one state check, for a waiting dependency
// check, is made here before Complete is called.
void AnalyticsCommand(Context&, const Command& c) {
    auto& service = AnalyticsService::Get();
    const std::string sub = Arg(c, 0);
    if (sub == "status") {
        NeedArgs(c, 2, 2, "status <available|unavailable>");
        std::string s = Arg(c, 1);
        if (s == "available")
            service.status = analytics::DependencyStatus::Available;
        else if (s == "unavailable")
            service.status = analytics::DependencyStatus::UnavailableOther;
        else
            throw ScriptError("analytics status: '" + s + "' is not available or unavailable");
    } else if (sub == "manual" || sub == "auto") {
        NeedArgs(c, 1, 1, sub.c_str());
        // One assignment serves both words: manual stores true and auto stores false.
        service.manual = sub == "manual";
    } else if (sub == "complete") {
        NeedArgs(c, 1, 1, "complete");
        if (!service.checkWaiting()) throw StateFailure("analytics complete: no dependency check is waiting");
        service.Complete();
    } else {
        throw ScriptError("unknown analytics command '" + sub + "' (status, manual, auto, complete)");
    }
}

// Wraps a single value; the paths that give a list or an absent reading fill in their Reading by
// hand.
Reading Of(Value v) {
    Reading r;
    r.value = std::move(v);
    return r;
}

// Fills in the getter alone and leaves the rest of the Slot at its defaults. The getter runs at
// each read, so a slot resolved early still reports the service's current state.
Slot ReadOnly(std::function<Reading()> get) {
    Slot s;
    s.get = std::move(get);
    return s;
}

// Used for the error text alone. AdsPath does its own matching, so a path added there has to be
// added here by hand as well.
std::string PathNames() {
    return "ads.shown.<kind>, ads.banner.visible, ads.banner.position, ads.banner.size, ads.banner.count, "
           "ads.request.<kind>.npa, ads.init.requested, ads.init.completed";
}

// Segment 0 is the root, so `ads.shown.rewarded` has n = 3, with a = "shown" and b = "rewarded".
// Matching the exact segment count makes a path with extra parts an error instead of ignoring
// them.
Slot AdsPath(Context&, const Path& p) {
    auto name = [&](size_t i) { return i < p.segments.size() ? p.segments[i].name : std::string(); };
    const size_t n = p.segments.size();
    // Builds the error without throwing it, so that the throw stands at the end of the function,
    // where every unmatched branch arrives.
    auto unknown = [&] {
        return ScriptError("unknown path '" + p.text + "' (ads paths: " + PathNames() + ")");
    };
    const std::string a = name(1), b = name(2);
    if (a == "shown" && n == 3 && ScriptedAds::IsKind(b))
        return ReadOnly([b] { return Of(ScriptedAds::Get().Shown(b)); });
    if (a == "banner" && n == 3) {
        if (b == "visible") return ReadOnly([] { return Of(ScriptedAds::Get().bannerVisible()); });
        if (b == "position") return ReadOnly([] { return Of(ScriptedAds::Get().bannerPosition()); });
        if (b == "size") return ReadOnly([] { return Of(ScriptedAds::Get().bannerSize()); });
        if (b == "count") return ReadOnly([] { return Of(ScriptedAds::Get().bannerCount()); });
    }
    if (a == "request" && n == 4 && ScriptedAds::IsKind(b) && name(3) == "npa") {
        return ReadOnly([b] {
            const std::string* npa = ScriptedAds::Get().LastNpa(b);
            // LastNpa returns null both when the last request had no such extra and when no
            // request of the kind was made, so both cases read as absent with the reason below.
            if (npa) return Of(*npa);
            Reading r;
            r.absent = "the last " + b + " request carried no npa extra";
            return r;
        });
    }
    if (a == "init" && n == 3) {
        if (b == "requested") return ReadOnly([] { return Of(ScriptedAds::Get().initRequested()); });
        if (b == "completed") return ReadOnly([] { return Of(ScriptedAds::Get().initCompleted()); });
    }
    throw unknown();
}

// Tells its paths apart by segment count: `analytics.sent` is the whole list,
// `analytics.sent.count` its length.
Slot AnalyticsPath(Context& ctx, const Path& p) {
    if (p.segments.size() == 2 && p.segments[1].name == "sent") {
        return ReadOnly([] {
            Reading r;
            r.isItems = true;
            // Set so that a contains check compares against entire items, not against parts of
            // their text.
            r.containsWholeItem = true;
            r.items = AnalyticsService::Get().sent();
            return r;
        });
    }
    if (p.segments.size() == 3 && p.segments[1].name == "sent" && p.segments[2].name == "count")
        return ReadOnly([] { return Of(static_cast<int>(AnalyticsService::Get().sent().size())); });
    // Exactly one index is required; `analytics.eventlog` without brackets falls through to the
    // error.
    if (p.segments.size() == 2 && p.segments[1].name == "eventlog" && p.segments[1].indexes.size() == 1) {
        long long index = p.segments[1].indexes[0];
        // The path is built now and captured as a string, so the getter holds no reference to the
        // context.
        std::string file = ctx.rt.dataDir() + "/EventLog.txt";
        return ReadOnly([file, index] {
            // The log is read again on each evaluation, so lines added since the last read are
            // seen. The read is bounded by kMaxReadLogBytes and refuses links.
            std::istringstream in(ReadRegularFile(file, kMaxReadLogBytes, Links::kRefused).bytes);
            std::string line;
            for (long long i = 0; std::getline(in, line); ++i)
                if (i == index) return Of(line);
            Reading r;
            r.absent = "the event log has no line " + std::to_string(index);
            return r;
        });
    }
    throw ScriptError(
        "unknown path '" + p.text +
        "' (analytics paths: analytics.sent, analytics.sent.count, analytics.eventlog[<line>])");
}

// The lambda runs during static initialisation, so linking this object file is enough to make the
// commands and paths known. The constant exists only to trigger it.
[[maybe_unused]] const bool kRegistered = [] {
    scenario::RegisterCommand("ads", AdsCommand);
    scenario::RegisterCommand("analytics", AnalyticsCommand);
    scenario::RegisterPathRoot("ads", AdsPath);
    scenario::RegisterPathRoot("analytics", AnalyticsPath);
    return true;
}();

}  // namespace
}  // namespace hm::runtime
