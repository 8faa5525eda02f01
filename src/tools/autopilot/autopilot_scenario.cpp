// Scenario script command for the autopilot:
//   autopilot on [<level>]   from the next frame on, the autopilot plays: it presses the shown
//                            buttons and drives; <level> is the level it is on (default: "LeveL",
//                            else 1). Each level it finishes is printed as a line.
//   autopilot off            hands off: the axes go back to 0
#include <memory>

#include "platform/preference_store.h"
#include "runtime/scenario/context.h"
#include "runtime/service_backends/ad_backend.h"
#include "tools/autopilot/autopilot.h"

namespace hm::autopilot {
namespace {

struct Seat {
    runtime::FrameHookSlot hook;
    std::unique_ptr<Autopilot> pilot;
    std::ostream* out = nullptr;
};
Seat& TheSeat() {
    static Seat seat;
    return seat;
}

void Command(scenario::Context& ctx, const scenario::Command& c) {
    const char* usage = "autopilot on [<level>] | autopilot off";
    if (c.args.empty() || c.args.size() > 2) throw scenario::ScriptError(usage);
    Seat& seat = TheSeat();
    const std::string& word = c.args[0].text;
    if (word == "off" && c.args.size() == 1) {
        seat.pilot.reset();
        ctx.rt.input().axes["Horizontal"] = ctx.rt.input().axes["Vertical"] = 0;
        return;
    }
    if (word != "on") throw scenario::ScriptError(usage);
    int level = PreferenceStore::HasKey("LeveL") ? PreferenceStore::GetInt("LeveL") : 1;
    if (c.args.size() == 2) {
        auto n = scenario::ParseInteger(c.args[1].text);
        if (!n || *n < 1 || *n > 34)
            throw scenario::ScriptError("autopilot on: the level is 1 to 34, got '" + c.args[1].text + "'");
        level = static_cast<int>(*n);
    }
    seat.pilot = std::make_unique<Autopilot>(ctx.rt);
    seat.pilot->level = level;
    seat.out = &ctx.out;
    seat.pilot->onResult = [](const LevelResult& r) {
        if (TheSeat().out) *TheSeat().out << DescribeResult(r) << "\n";
    };
    // One hook a runtime, added again for a new runtime (which may sit where an old one did); it
    // steps whichever autopilot is seated.
    seat.hook.Ensure([] {
        if (TheSeat().pilot) TheSeat().pilot->Step();
    });
}

[[maybe_unused]] const bool kRegistered = (scenario::RegisterCommand("autopilot", Command), true);

}  // namespace
}  // namespace hm::autopilot
