#pragma once
// Keyboard and gamepad as driving: the two driving axes plus the HUD actions that have keys.
// Keys: arrows or WASD drive (S / Down brakes while rolling forward and reverses from a stand), space
// brakes and never reverses, H horn, L headlights, Q / E left / right indicator, Esc pause, Enter starts
// and stops the engine, C changes the camera. Pads: left stick steers, right / left trigger (or stick up
// / down) drive and reverse, B brakes, Y horn, X headlights, A the engine, Back the camera, the shoulder
// buttons indicate, Start pauses.
#include <string_view>

#include "frontend/input_frame.h"
#include "runtime/packages/keyboard_steering.h"

namespace hm::frontend {

struct DriveInput {
    float horizontal = 0;  // -1 full left .. 1 full right
    float keySteer = 0;    // the steering keys alone: -1, 0 or 1
    float padSteer = 0;    // the pads alone, in proportion
    float vertical = 0;    // -1 full reverse .. 1 full throttle
    bool brake = false;    // held
    // Went down this frame.
    bool horn = false, headlights = false, leftIndicator = false, rightIndicator = false, pause = false;
    bool motor = false, camera = false;  // start / stop the engine, the next camera view
    bool dismiss = false;                // Esc, Enter, a pad's A or B: closes a full-screen card
};

// The keys of the actions a player may bind anew, by the action names the settings store.
struct KeyMap {
    Key brake = Key::Space, horn = Key::H, headlights = Key::L, leftIndicator = Key::Q,
        rightIndicator = Key::E, engine = Key::Enter, camera = Key::C;
    // The action's key, by name ("Horn"); nullptr for a name that is no action.
    Key* Find(std::string_view action);
};

// Stick travel inside deadZone reads as 0; beyond it the axis is rescaled to reach 1 at the edge.
float ApplyDeadZone(float value, float deadZone);

// Keyboard and every connected pad combined; on each axis the input pushed furthest wins.
DriveInput MapDriveInput(const InputFrame& frame, float deadZone = 0.2f, const KeyMap& keys = {});

// The wheel the steering keys hold lives in the runtime, where the key-only test driver steers by it too.
using runtime::KeyboardSteering;

}  // namespace hm::frontend
