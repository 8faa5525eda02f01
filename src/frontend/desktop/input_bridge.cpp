#include "frontend/desktop/input_bridge.h"

#include <algorithm>
#include <array>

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
        default:
            return {};
    }
}

bool PressButtonRunning(engine::Runtime& runtime, std::span<const std::string_view> operations) {
    Button* found = nullptr;
    runtime.ForEachComponent(
        [&](Component* c) {
            auto* b = dynamic_cast<Button*>(c);
            if (!b || !b->enabled() || !b->interactable) return true;
            for (std::string_view op : operations)
                if (b->onClick.Calls(op)) found = b;
            return found == nullptr;
        },
        false);
    if (found) found->Click();
    return found != nullptr;
}

void FeedInput(engine::Runtime& runtime, const InputFrame& input, const PointerResult& pointer,
               const SceneFrame& frame) {
    DriveInput drive = MapDriveInput(input);
    runtime.axes["Horizontal"] = drive.horizontal;
    runtime.axes["Vertical"] = drive.vertical;
    runtime.axes["Brake"] = drive.brake ? 1.0f : 0.0f;
    runtime.axes["Mouse X"] = input.mouseDeltaPixels.x * kMouseAxisPerPixel;
    runtime.axes["Mouse Y"] = -input.mouseDeltaPixels.y * kMouseAxisPerPixel;
    runtime.tilt = drive.horizontal;
    for (int b = 0; b < 3; ++b) runtime.mouseButtons[b] = input.mouseHeld[b];
    runtime.mousePosition = EnginePixels(input.mousePixels, input.height);
    runtime.touches.clear();
    for (const Touch& t : input.touches) {
        hm::Touch e;
        e.fingerId = static_cast<int>(t.fingerId);
        e.position = EnginePixels(t.pixels, input.height);
        e.deltaPosition = {t.deltaPixels.x, -t.deltaPixels.y};
        e.phase = ToEngine(t.phase);
        runtime.touches.push_back(e);
    }

    // The on-screen controls; the keys drive them too, so every control scheme answers the keyboard.
    MobileControls* controls = MobileControls::Current();
    if (controls) {
        controls->gasPressed = drive.vertical > 0.5f;
        controls->brakePressed = drive.vertical < -0.5f || drive.brake;
        controls->leftPressed = drive.horizontal < -0.5f;
        controls->rightPressed = drive.horizontal > 0.5f;
    }
    bool wheelHeld = false;
    for (uint64_t id : pointer.held) {
        auto it = frame.widgets.find(id);
        if (it == frame.widgets.end() || it->second.target.get() != controls || !controls) continue;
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
    if (controls) {
        for (const DragMove& d : pointer.drags) {
            auto it = frame.widgets.find(d.id);
            if (it != frame.widgets.end() && it->second.kind == Widget::Kind::Wheel)
                controls->wheelAngle =
                    std::clamp(controls->wheelAngle + d.delta.x / kWheelDragForFullLock, -1.0f, 1.0f);
        }
        // A wheel let go returns to the centre; the steering keys turn it in the wheel scheme.
        if (!wheelHeld) controls->wheelAngle = drive.horizontal;
    }

    for (const SliderMove& s : pointer.sliders) {
        auto it = frame.widgets.find(s.id);
        if (it == frame.widgets.end()) continue;
        if (auto* slider = dynamic_cast<Slider*>(it->second.target.get()))
            slider->SetValue(slider->minValue + s.fraction * (slider->maxValue - slider->minValue));
    }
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

    Shortcut(runtime, drive.horn, Key::H);
    Shortcut(runtime, drive.headlights, Key::L);
    Shortcut(runtime, drive.leftIndicator, Key::Q);
    Shortcut(runtime, drive.rightIndicator, Key::E);
    Shortcut(runtime, drive.pause, Key::Escape);
}

}  // namespace hm::frontend
