#pragma once
// What the player did since the previous frame, as plain data. Window::PollInput fills it.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "frontend/ui_space.h"

namespace hm::frontend {

enum class Key : uint8_t {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Left,
    Right,
    Up,
    Down,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

enum class MouseButton : uint8_t { Left, Middle, Right, Count };
inline constexpr int kMouseButtonCount = static_cast<int>(MouseButton::Count);

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
    int64_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 pixels{0.0f};       // window pixels, top-left origin
    glm::vec2 ui{0.0f};           // UI reference units
    glm::vec2 deltaPixels{0.0f};  // movement since the previous frame
};

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
enum class GamepadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);
inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

struct Gamepad {
    int32_t id = 0;  // stays the same while the pad is connected
    // Sticks -1..1 (right and down positive, as the pad reports them); triggers 0..1.
    std::array<float, kGamepadAxisCount> axes{};
    std::array<bool, kGamepadButtonCount> held{};
    std::array<bool, kGamepadButtonCount> pressed{};  // went down this frame
    float Axis(GamepadAxis a) const { return axes[static_cast<int>(a)]; }
    bool Held(GamepadButton b) const { return held[static_cast<int>(b)]; }
    bool Pressed(GamepadButton b) const { return pressed[static_cast<int>(b)]; }
};

struct InputFrame {
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> pressed{};   // went down this frame (key repeat does not count)
    std::array<bool, kKeyCount> released{};  // went up this frame
    bool Held(Key k) const { return held[static_cast<int>(k)]; }
    bool Pressed(Key k) const { return pressed[static_cast<int>(k)]; }
    bool Released(Key k) const { return released[static_cast<int>(k)]; }

    glm::vec2 mousePixels{0.0f};  // window pixels, top-left origin
    glm::vec2 mouseUi{0.0f};  // UI reference units (may lie outside the canvas in a portrait window's bars)
    glm::vec2 mouseDeltaPixels{0.0f};
    float wheel = 0;  // notches, positive away from the player
    std::array<bool, kMouseButtonCount> mouseHeld{};
    std::array<bool, kMouseButtonCount> mousePressed{};
    std::array<bool, kMouseButtonCount> mouseReleased{};
    bool MouseHeld(MouseButton b) const { return mouseHeld[static_cast<int>(b)]; }
    bool MousePressed(MouseButton b) const { return mousePressed[static_cast<int>(b)]; }
    bool MouseReleased(MouseButton b) const { return mouseReleased[static_cast<int>(b)]; }

    std::vector<Touch> touches;  // fingers that ended are listed once, in the frame they lifted
    std::vector<Gamepad> gamepads;
    // The device's tilt from its orientation sensor, -1 (left) .. 1 (right), where it has one (a
    // phone's browser); else the steering keys stand in for it.
    std::optional<float> deviceTilt;

    bool quitRequested = false;  // window closed or the system asked the app to quit
    bool resized = false;        // the drawable size changed; new size in width/height
    bool focusLost = false;      // the window lost the keyboard, was minimised or its tab was hidden
    int width = 0, height = 0;   // drawable size in pixels
    SafeInsets insets;           // drawable pixels content keeps clear of
    float density = 1.0f;        // drawable pixels per density-independent pixel
    UiSpace Space() const { return UiSpace::For({width, height, insets, density}); }
};

}  // namespace hm::frontend
