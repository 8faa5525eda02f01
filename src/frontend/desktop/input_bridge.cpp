#include "frontend/desktop/input_bridge.h"

#include <algorithm>
#include <array>

#include "engine/service_backends/desktop_ads.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "platform/widgets.h"

namespace hm::frontend {
namespace {

constexpr std::string_view kHorn[] = {"HornOn"};
constexpr std::string_view kHeadlights[] = {"HeadlightOnButton", "HeadlightOfButton"};
constexpr std::string_view kLeft[] = {"LeftIndicatorOnOfButton"};
constexpr std::string_view kRight[] = {"RightIndicatorOnOfButton"};
constexpr std::string_view kPause[] = {"PauseButton", "ResumeButton"};
constexpr std::string_view kEngine[] = {"EngineStartButton", "EngineStopButton"};
constexpr std::string_view kCamera[] = {"CycleCameraView"};
constexpr std::string_view kCloseAd[] = {"CloseAd"};

hm::TouchPhase ToEngine(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return hm::TouchPhase::Began;
        case TouchPhase::Moved:
            return hm::TouchPhase::Moved;
        case TouchPhase::Stationary:
            return hm::TouchPhase::Stationary;
        case TouchPhase::Ended:
            return hm::TouchPhase::Ended;
    }
    return hm::TouchPhase::Canceled;
}

// The engine counts screen pixels from the bottom-left corner, y up.
Vec2 EnginePixels(glm::vec2 windowPixels, int height) {
    return {windowPixels.x, static_cast<float>(height) - windowPixels.y};
}

void Shortcut(engine::Runtime& runtime, bool pressed, Key key) {
    if (pressed) PressButtonRunning(runtime, ShortcutOperations(key));
}

void FeedAxes(engine::Runtime& runtime, const DriveInput& drive, const InputFrame& input) {
    engine::InputState& engineInput = runtime.input();
    engineInput.axes["Horizontal"] = drive.horizontal;
    engineInput.axes["Vertical"] = drive.vertical;
    engineInput.axes["Brake"] = drive.brake ? 1.0f : 0.0f;
    engineInput.axes["Mouse X"] = input.mouseDeltaPixels.x * kMouseAxisPerPixel;
    engineInput.axes["Mouse Y"] = -input.mouseDeltaPixels.y * kMouseAxisPerPixel;
    // Without an orientation sensor the steering keys stand in for the phone's gyroscope.
    engineInput.tilt = input.deviceTilt ? *input.deviceTilt : drive.horizontal;
}

void FeedPointers(engine::Runtime& runtime, const InputFrame& input) {
    engine::InputState& engineInput = runtime.input();
    for (int b = 0; b < 3; ++b) engineInput.mouseButtons[b] = input.mouseHeld[b];
    engineInput.mousePosition = EnginePixels(input.mousePixels, input.height);
    engineInput.touches.clear();
    for (const Touch& t : input.touches) {
        hm::Touch e;
        e.fingerId = static_cast<int>(t.fingerId);
        e.position = EnginePixels(t.pixels, input.height);
        e.deltaPosition = {t.deltaPixels.x, -t.deltaPixels.y};
        e.phase = ToEngine(t.phase);
        engineInput.touches.push_back(e);
    }
}

// The on-screen pedals, arrows and wheel: held by a pointer or by the keys, so every control scheme
// answers the keyboard too.
void DriveOnScreenControls(const DriveInput& drive, const PointerResult& pointer, const SceneFrame& frame) {
    MobileControls* controls = MobileControls::Current();
    if (!controls) return;
    controls->gasPressed = drive.vertical > 0.5f;
    controls->brakePressed = drive.vertical < -0.5f || drive.brake;
    controls->leftPressed = drive.horizontal < -0.5f;
    controls->rightPressed = drive.horizontal > 0.5f;
    bool wheelHeld = false;
    for (uint64_t id : pointer.held) {
        auto it = frame.widgets.find(id);
        if (it == frame.widgets.end() || it->second.target.get() != controls) continue;
        switch (it->second.kind) {
            case Widget::Kind::Gas:
                controls->gasPressed = true;
                break;
            case Widget::Kind::Brake:
                controls->brakePressed = true;
                break;
            case Widget::Kind::SteerLeft:
                controls->leftPressed = true;
                break;
            case Widget::Kind::SteerRight:
                controls->rightPressed = true;
                break;
            case Widget::Kind::Wheel:
                wheelHeld = true;
                break;
            default:
                break;
        }
    }
    for (const DragMove& d : pointer.drags) {
        auto it = frame.widgets.find(d.id);
        if (it != frame.widgets.end() && it->second.kind == Widget::Kind::Wheel)
            controls->wheelAngle =
                std::clamp(controls->wheelAngle + d.delta.x / kWheelDragForFullLock, -1.0f, 1.0f);
    }
    // A wheel let go returns to the centre; the steering keys turn it in the wheel scheme.
    if (!wheelHeld) controls->wheelAngle = drive.horizontal;
}

void MoveSliders(const PointerResult& pointer, const SceneFrame& frame) {
    for (const SliderMove& s : pointer.sliders) {
        auto it = frame.widgets.find(s.id);
        if (it == frame.widgets.end()) continue;
        if (auto* slider = dynamic_cast<Slider*>(it->second.target.get()))
            slider->SetValue(slider->minValue + s.fraction * (slider->maxValue - slider->minValue));
    }
}

// Sprites answer as the pointer goes down, buttons as it lifts over them.
void PressWidgets(const PointerResult& pointer, const SceneFrame& frame) {
    for (uint64_t id : pointer.pressed) {
        auto it = frame.widgets.find(id);
        if (it == frame.widgets.end() || it->second.kind != Widget::Kind::Sprite) continue;
        if (auto* sprite = dynamic_cast<SpriteWidget*>(it->second.target.get())) sprite->Press();
    }
    for (uint64_t id : pointer.clicked) {
        auto it = frame.widgets.find(id);
        if (it == frame.widgets.end() || it->second.kind != Widget::Kind::Button) continue;
        if (auto* button = dynamic_cast<Button*>(it->second.target.get())) button->Click();
    }
}

void PressShortcuts(engine::Runtime& runtime, const DriveInput& drive) {
    const bool any = drive.horn || drive.headlights || drive.leftIndicator || drive.rightIndicator ||
                     drive.pause || drive.engine || drive.camera || drive.dismiss;
    if (!any) return;
    // A full-screen ad takes every key, as it takes every press: the keys that close it do so once
    // its close button shows, and nothing reaches the game under it.
    if (FindObjectOfType<engine::AdCard>()) {
        if (drive.dismiss) PressButtonRunning(runtime, kCloseAd);
        return;
    }
    Shortcut(runtime, drive.horn, Key::H);
    Shortcut(runtime, drive.headlights, Key::L);
    Shortcut(runtime, drive.leftIndicator, Key::Q);
    Shortcut(runtime, drive.rightIndicator, Key::E);
    Shortcut(runtime, drive.pause, Key::Escape);
    Shortcut(runtime, drive.engine, Key::Enter);
    Shortcut(runtime, drive.camera, Key::C);
}

}  // namespace

std::span<const std::string_view> ShortcutOperations(Key key) {
    switch (key) {
        case Key::H:
            return kHorn;
        case Key::L:
            return kHeadlights;
        case Key::Q:
            return kLeft;
        case Key::E:
            return kRight;
        case Key::Escape:
            return kPause;
        case Key::Enter:
            return kEngine;
        case Key::C:
            return kCamera;
        default:
            return {};
    }
}

bool PressButtonRunning(engine::Runtime& runtime, std::span<const std::string_view> operations) {
    // The operations in the order given: Enter starts the engine while its start button shows.
    for (std::string_view op : operations) {
        Button* button = nullptr;
        SpriteWidget* sprite = nullptr;  // the engine-stop control is a sprite
        runtime.ForEachComponent(
            [&](Component* c) {
                if (auto* b = dynamic_cast<Button*>(c);
                    b && b->enabled() && b->interactable && b->onClick.Calls(op))
                    button = b;
                else if (auto* s = dynamic_cast<SpriteWidget*>(c);
                         s && s->enabled() && s->colliderEnabled && s->onPress.Calls(op))
                    sprite = s;
                return button == nullptr && sprite == nullptr;
            },
            false);
        if (button) button->Click();
        if (sprite) sprite->Press();
        if (button || sprite) return true;
    }
    return false;
}

void FeedInput(engine::Runtime& runtime, const InputFrame& input, const PointerResult& pointer,
               const SceneFrame& frame) {
    DriveInput drive = MapDriveInput(input);
    FeedAxes(runtime, drive, input);
    FeedPointers(runtime, input);
    DriveOnScreenControls(drive, pointer, frame);
    MoveSliders(pointer, frame);
    PressWidgets(pointer, frame);
    PressShortcuts(runtime, drive);
}

}  // namespace hm::frontend
