/*
 * Plays a whole run through two hooks: the pilot's axes go to the key hands, and the keys those
 * hands hold are written into the game's input axes.
 */
#include "platform/vehicle.h"
#include "tools/autopilot/autopilot.h"
#include "tools/autopilot/key_hands.h"

namespace hm::autopilot {

int PlayThroughByKeys(runtime::Runtime& rt, std::ostream& out, int lastLevel, int firstLevel,
                      long long maxFrames) {
    PlayThroughRun run(rt, out, lastLevel, firstLevel, maxFrames);
    KeyHands hands;
    Ref<CarController> car;
    run.pilot().hands = [&](Axes meant) { hands.Mean(meant); };
    run.beforeFrame = [&] {
        // The truck is looked for again now and then: a scene's reload replaces it.
        if (!car || rt.time().frameCount % 60 == 0) car = CarController::FindInScene();
        // With no truck found the hands still step, at speed 0, where a pedal never counts as the
        // brake.
        const KeyAxes keys = hands.Frame(rt.time().time, static_cast<float>(rt.time().deltaTime),
                                         car ? car->speedKmh() : 0.0f, rt.settings().steeringSensitivity);
        runtime::InputState& input = rt.input();
        input.axes["Horizontal"] = keys.horizontal;
        input.axes["Vertical"] = keys.vertical;
        input.axes["Brake"] = keys.brake;
    };
    // The hooks refer to the locals above, so the run has to finish inside this function.
    while (run.Frame()) {
    }
    return run.won();
}

}  // namespace hm::autopilot
