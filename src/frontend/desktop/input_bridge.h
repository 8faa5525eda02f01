#pragma once
// Feeds a frame of device input into the runtime's input layer and presses the widgets the pointer
// chose: the axes "Horizontal", "Vertical", "Brake", "Mouse X" and "Mouse Y", the mouse buttons and
// position, the touches, the tilt (the steering keys stand in for a phone's gyroscope), the
// on-screen pedals and wheel, and the keyboard's HUD shortcuts (Enter the engine, C the camera),
// which a full-screen ad takes for itself while it is up (Esc, Enter, a pad's A or B close it).
#include <span>
#include <string_view>

#include "frontend/desktop/scene_frame.h"
#include "frontend/input_frame.h"
#include "frontend/menu_focus.h"
#include "frontend/pointer_router.h"
#include "frontend/sdl/drive_input.h"
#include "runtime/core/runtime.h"

namespace hm::frontend {

// "Mouse X" / "Mouse Y" per pixel moved, as the usual engines scale them.
inline constexpr float kMouseAxisPerPixel = 0.1f;
// Wheel drag: reference units of sideways drag for a full turn of the on-screen wheel.
inline constexpr float kWheelDragForFullLock = 240.0f;

// The operations each keyboard shortcut presses the button for, in order of preference.
std::span<const std::string_view> ShortcutOperations(Key key);

// Presses the first shown, pressable button or sprite that runs the first of `operations` that has
// one; false if none.
bool PressButtonRunning(runtime::Runtime& runtime, std::span<const std::string_view> operations);

// What the window keeps between frames for the keys and pads: the wheel the steering keys hold, and
// the menus' focus.
struct KeysAndPads {
    KeyboardSteering steering;
    MenuFocus focus;
    // The on-screen pedals, arrows and wheel: 1 shown, fading to 0 while the player drives with keys
    // or a pad, back at once on a touch or click.
    float touchControls = 1;
    static constexpr float kFadePerSecond = 2;
};

// The menus' way back, in order of preference: Esc and a pad's B press the first shown button that
// runs one of these.
std::span<const std::string_view> BackOperations();

// With `held`, the steering keys turn a wheel that moves at its own rate, and in the menus (a scene
// without a rig, or a paused or ended level) the arrows and d-pad move a focus that Enter or A
// presses; without it the keys steer at once, as the tests of single frames expect.
void FeedInput(runtime::Runtime& runtime, const InputFrame& input, const PointerResult& pointer,
               const SceneFrame& frame, KeysAndPads* held = nullptr);

// Fades the on-screen driving controls by `shown` (0..1).
void FadeTouchControls(SceneFrame& frame, float shown);

// Draws a ring round the focused button, when the focus shows.
void ShowFocus(SceneFrame& frame, const MenuFocus& focus);

}  // namespace hm::frontend
