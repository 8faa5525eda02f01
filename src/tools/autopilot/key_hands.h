#pragma once
// Hands on a keyboard: they carry out what the autopilot means to do (its two axes) with the keys a
// player has, W / S, A / D and the space bar, each all or nothing. Like a player's, they act only
// every reaction time: each time they pick which keys to hold and for how long until the next
// look, by trying each choice on the wheel they feel (the same wheel the window's keys turn).
#include <ostream>

#include "runtime/core/runtime.h"
#include "runtime/packages/keyboard_steering.h"
#include "tools/autopilot/driver.h"

namespace hm::autopilot {

// The keys held down: steering -1 (A), 0 or 1 (D); the pedal key -1 (S), 0 or 1 (W); the brake (space).
struct KeysHeld {
    int steer = 0, pedal = 0;
    bool brake = false;
};

// What the keys give the game: the axes the window's keyboard path writes.
struct KeyAxes {
    float horizontal = 0, vertical = 0, brake = 0;
};

class KeyHands {
  public:
    static constexpr double kReactionSeconds = 0.25;
    // The shortest press a player makes on purpose; presses come in steps of kPressStep.
    static constexpr double kShortestPress = 0.1, kPressStep = 0.05;

    // What the driver means to do now: the hands act on it at their next look.
    void Mean(Axes meant) { meant_ = meant; }
    // One frame at game time `now`, lasting `dt`: looks again once a reaction time has passed,
    // then holds the keys as planned and turns the wheel by them.
    KeyAxes Frame(double now, float dt, float speedKmh, float sensitivity = 1);
    const KeysHeld& keys() const { return keys_; }

  private:
    void Decide(double now, float dt, float speedKmh, float sensitivity);
    Axes meant_{}, lastMeant_{};  // now, and at the last look
    runtime::KeyboardSteering wheel_;
    KeysHeld keys_;
    double nextLook_ = -1, steerUntil_ = 0, pedalUntil_ = 0;
    KeysHeld planned_;  // the keys pressed at the last look, each held until its time
};

// PlayThrough (see autopilot.h) with the autopilot's hands on the keys: the same run, the same
// lines, but every turn of the wheel and touch of a pedal is a key a player could press.
int PlayThroughByKeys(runtime::Runtime& rt, std::ostream& out, int lastLevel = 34, int firstLevel = 1,
                      long long maxFrames = 34LL * 12000);

}  // namespace hm::autopilot
