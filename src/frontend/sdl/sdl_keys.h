#pragma once
// SDL's key and game-controller codes as the front end's own, so nothing past the window sees SDL.
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include "frontend/input_frame.h"

namespace hm::frontend {

// Scancodes name physical keys, so WASD stays under the left hand on any keyboard layout.
Key KeyFromScancode(SDL_Scancode code);
// Key::Count for buttons the game does not use.
GamepadButton GamepadButtonFromSdl(SDL_GameControllerButton button);
// Sticks in -1..1, triggers in 0..1 (SDL reports -32768..32767 and 0..32767).
float NormalizedAxis(SDL_GameControllerAxis axis, int raw);

}  // namespace hm::frontend
