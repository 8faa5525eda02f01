#pragma once
// Keyboard and gamepad as driving: the two driving axes plus the HUD actions that have keys.
// Keys: arrows or WASD drive, space brakes, H horn, L headlights, Q / E left / right indicator,
// Esc pause, Enter starts and stops the engine, C changes the camera. Pads: left stick steers, right / left
// trigger (or stick up / down) drive and reverse, A brakes, Y horn, X headlights, B the engine, Back the
// camera, the shoulder buttons indicate, Start pauses.
#include "frontend/input_frame.h"

namespace hm::frontend {

struct DriveInput {
    float horizontal = 0;  // -1 full left .. 1 full right
    float vertical = 0;    // -1 full reverse .. 1 full throttle
    bool brake = false;    // held
    // Went down this frame.
    bool horn = false, headlights = false, leftIndicator = false, rightIndicator = false, pause = false;
    bool engine = false, camera = false;  // start / stop the engine, the next camera view
    bool dismiss = false;                 // Esc, Enter, a pad's A or B: closes a full-screen card
};

// Stick travel inside deadZone reads as 0; beyond it the axis is rescaled to reach 1 at the edge.
float ApplyDeadZone(float value, float deadZone);

// Keyboard and every connected pad combined; on each axis the input pushed furthest wins.
DriveInput MapDriveInput(const InputFrame& frame, float deadZone = 0.2f);

}  // namespace hm::frontend
