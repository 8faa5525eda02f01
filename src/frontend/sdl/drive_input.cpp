/*
 * Turns one frame's key and pad state into a single DriveInput. The keyboard fills the result
 * first, then the pads are folded in one after another: axes by largest deflection, switches by
 * logical or, so a resting pad does not cancel a key. Nothing is kept between calls; edges such as
 * horn come from the frame's own pressed flags.
 */
#include "frontend/sdl/drive_input.h"

#include <algorithm>
#include <cmath>

namespace hm::frontend {
namespace {

// Opposite keys held together add up to 0, and two keys for the same direction still count once.
float KeyAxis(const InputFrame& f, Key negA, Key negB, Key posA, Key posB) {
    float v = 0;
    if (f.Held(negA) || f.Held(negB)) v -= 1;
    if (f.Held(posA) || f.Held(posB)) v += 1;
    return v;
}

// Compares size and keeps the sign; on a tie the first argument stays, so Furthest(1, -1) is 1 and
// the earlier source wins.
float Furthest(float a, float b) {
    return std::abs(b) > std::abs(a) ? b : a;
}

}  // namespace

// With a dead zone of 0.2, -0.6 becomes -(0.6 - 0.2) / 0.8 = -0.5. Growing from 0 at the zone's
// edge avoids a jump there, and the test for deadZone >= 1 keeps the divisor above 0.
float ApplyDeadZone(float value, float deadZone) {
    float magnitude = std::abs(value);
    if (magnitude <= deadZone || deadZone >= 1) return 0;
    return std::copysign(std::min(1.0f, (magnitude - deadZone) / (1 - deadZone)), value);
}

// The pointer leads into this map, so writing through it rebinds the key; names match exactly,
// case included.
Key* KeyMap::Find(std::string_view action) {
    if (action == "Brake") return &brake;
    if (action == "Horn") return &horn;
    if (action == "Headlights") return &headlights;
    if (action == "LeftIndicator") return &leftIndicator;
    if (action == "RightIndicator") return &rightIndicator;
    if (action == "Engine") return &engine;
    if (action == "Camera") return &camera;
    return nullptr;
}

DriveInput MapDriveInput(const InputFrame& f, float deadZone, const KeyMap& keys) {
    DriveInput d;
    d.horizontal = d.keySteer = KeyAxis(f, Key::Left, Key::A, Key::Right, Key::D);
    d.vertical = KeyAxis(f, Key::Down, Key::S, Key::Up, Key::W);
    d.brake = f.Held(keys.brake);
    d.horn = f.Pressed(keys.horn);
    d.headlights = f.Pressed(keys.headlights);
    d.leftIndicator = f.Pressed(keys.leftIndicator);
    d.rightIndicator = f.Pressed(keys.rightIndicator);
    d.pause = f.Pressed(Key::Escape);
    d.motor = f.Pressed(keys.engine);
    d.camera = f.Pressed(keys.camera);
    d.dismiss = f.Pressed(Key::Escape) || f.Pressed(Key::Enter);
    for (const Gamepad& g : f.gamepads) {
        float steer = ApplyDeadZone(g.Axis(GamepadAxis::LeftX), deadZone);
        if (g.Held(GamepadButton::DpadLeft)) steer = Furthest(steer, -1);
        if (g.Held(GamepadButton::DpadRight)) steer = Furthest(steer, 1);
        // Triggers sit at 0 when let go, so they need only a small rest zone.
        float pedals = ApplyDeadZone(g.Axis(GamepadAxis::TriggerRight), 0.05f) -
                       ApplyDeadZone(g.Axis(GamepadAxis::TriggerLeft), 0.05f);
        float stick = -ApplyDeadZone(g.Axis(GamepadAxis::LeftY), deadZone);  // pads report down as +
        d.padSteer = Furthest(d.padSteer, steer);
        d.horizontal = Furthest(d.horizontal, steer);
        // Both triggers fully pulled cancel to 0, which lets the stick decide.
        d.vertical = Furthest(d.vertical, Furthest(pedals, stick));
        d.brake = d.brake || g.Held(GamepadButton::B);
        d.horn = d.horn || g.Pressed(GamepadButton::Y);
        d.headlights = d.headlights || g.Pressed(GamepadButton::X);
        d.leftIndicator = d.leftIndicator || g.Pressed(GamepadButton::LeftShoulder);
        d.rightIndicator = d.rightIndicator || g.Pressed(GamepadButton::RightShoulder);
        d.pause = d.pause || g.Pressed(GamepadButton::Start);
        d.motor = d.motor || g.Pressed(GamepadButton::A);
        d.camera = d.camera || g.Pressed(GamepadButton::Back);
        d.dismiss = d.dismiss || g.Pressed(GamepadButton::A) || g.Pressed(GamepadButton::B);
    }
    return d;
}

}  // namespace hm::frontend
