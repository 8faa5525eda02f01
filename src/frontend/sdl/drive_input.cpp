#include "frontend/sdl/drive_input.h"

#include <algorithm>
#include <cmath>

namespace hm::frontend {
namespace {

float KeyAxis(const InputFrame& f, Key negA, Key negB, Key posA, Key posB) {
    float v = 0;
    if (f.Held(negA) || f.Held(negB)) v -= 1;
    if (f.Held(posA) || f.Held(posB)) v += 1;
    return v;
}

float Furthest(float a, float b) {
    return std::abs(b) > std::abs(a) ? b : a;
}

}  // namespace

float ApplyDeadZone(float value, float deadZone) {
    float magnitude = std::abs(value);
    if (magnitude <= deadZone || deadZone >= 1) return 0;
    return std::copysign(std::min(1.0f, (magnitude - deadZone) / (1 - deadZone)), value);
}

DriveInput MapDriveInput(const InputFrame& f, float deadZone) {
    DriveInput d;
    d.horizontal = KeyAxis(f, Key::Left, Key::A, Key::Right, Key::D);
    d.vertical = KeyAxis(f, Key::Down, Key::S, Key::Up, Key::W);
    d.brake = f.Held(Key::Space);
    d.horn = f.Pressed(Key::H);
    d.headlights = f.Pressed(Key::L);
    d.leftIndicator = f.Pressed(Key::Q);
    d.rightIndicator = f.Pressed(Key::E);
    d.pause = f.Pressed(Key::Escape);
    d.engine = f.Pressed(Key::Enter);
    d.camera = f.Pressed(Key::C);
    d.dismiss = f.Pressed(Key::Escape) || f.Pressed(Key::Enter);
    for (const Gamepad& g : f.gamepads) {
        float steer = ApplyDeadZone(g.Axis(GamepadAxis::LeftX), deadZone);
        if (g.Held(GamepadButton::DpadLeft)) steer = Furthest(steer, -1);
        if (g.Held(GamepadButton::DpadRight)) steer = Furthest(steer, 1);
        // Triggers sit at 0 when let go, so they need only a small rest zone.
        float pedals = ApplyDeadZone(g.Axis(GamepadAxis::TriggerRight), 0.05f) -
                       ApplyDeadZone(g.Axis(GamepadAxis::TriggerLeft), 0.05f);
        float stick = -ApplyDeadZone(g.Axis(GamepadAxis::LeftY), deadZone);  // pads report down as +
        d.horizontal = Furthest(d.horizontal, steer);
        d.vertical = Furthest(d.vertical, Furthest(pedals, stick));
        d.brake = d.brake || g.Held(GamepadButton::A);
        d.horn = d.horn || g.Pressed(GamepadButton::Y);
        d.headlights = d.headlights || g.Pressed(GamepadButton::X);
        d.leftIndicator = d.leftIndicator || g.Pressed(GamepadButton::LeftShoulder);
        d.rightIndicator = d.rightIndicator || g.Pressed(GamepadButton::RightShoulder);
        d.pause = d.pause || g.Pressed(GamepadButton::Start);
        d.engine = d.engine || g.Pressed(GamepadButton::B);
        d.camera = d.camera || g.Pressed(GamepadButton::Back);
        d.dismiss = d.dismiss || g.Pressed(GamepadButton::A) || g.Pressed(GamepadButton::B);
    }
    return d;
}

}  // namespace hm::frontend
