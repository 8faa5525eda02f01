#include "frontend/desktop/input_bridge.h"

#include <algorithm>
#include <array>

#include "frontend/input_script.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "platform/widgets.h"
#include "runtime/service_backends/desktop_ads.h"

namespace hm::frontend {
namespace {

constexpr std::string_view kHorn[] = {"HornOn"};
constexpr std::string_view kHeadlights[] = {"HeadlightOnButton", "HeadlightOfButton"};
constexpr std::string_view kLeft[] = {"LeftIndicatorOnOfButton"};
constexpr std::string_view kRight[] = {"RightIndicatorOnOfButton"};
constexpr std::string_view kPause[] = {"PauseButton", "ResumeButton"};
constexpr std::string_view kPauseOnly[] = {"PauseButton"};
constexpr std::string_view kEngine[] = {"EngineStartButton", "EngineStopButton"};
constexpr std::string_view kCamera[] = {"CycleCameraView"};
// Pop-ups first, then the screens beneath them (a level's outcome goes back to the menu, its
// objective on to the road), and the exit question last.
constexpr std::string_view kBack[] = {
    "CloseSettings",      "CloseInsufficientPael", "NoQuitButton",   "CloseRewardedPanel",
    "CloseRateUsButton",  "CloseWeldone",          "CloseThisPanel", "CloseFreeCashButton",
    "CloseWeldoneButton", "CloseCongratsPanel",    "ResumeButton",   "BackToModesSelection",
    "BackToTruck",        "BacckToMain",           "MainMenuButton", "ContinueButton",
    "QuitButton"};
constexpr std::string_view kCloseAd[] = {"CloseAd"};

// The two enums share a name: unqualified it is the front end's, and with hm:: the engine's. A
// value outside the four cases becomes Canceled.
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

// The runtime counts screen pixels from the bottom-left corner, y up.
Vec2 EnginePixels(glm::vec2 windowPixels, int height) {
    // In a window 720 high, a pointer 100 pixels from the top is at 620 for the engine.
    return {windowPixels.x, static_cast<float>(height) - windowPixels.y};
}

void Shortcut(runtime::Runtime& runtime, bool pressed, Key key) {
    if (pressed) PressButtonRunning(runtime, ShortcutOperations(key));
}

void FeedAxes(runtime::Runtime& runtime, const DriveInput& drive, const InputFrame& input) {
    runtime::InputState& engineInput = runtime.input();
    engineInput.axes["Horizontal"] = drive.horizontal;
    engineInput.axes["Vertical"] = drive.vertical;
    engineInput.axes["Brake"] = drive.brake ? 1.0f : 0.0f;
    engineInput.axes["Mouse X"] = input.mouseDeltaPixels.x * kMouseAxisPerPixel;
    engineInput.axes["Mouse Y"] = -input.mouseDeltaPixels.y * kMouseAxisPerPixel;
    // Without an orientation sensor the steering keys stand in for the phone's gyroscope.
    engineInput.tilt = input.deviceTilt ? *input.deviceTilt : drive.horizontal;
}

void FeedPointers(runtime::Runtime& runtime, const InputFrame& input) {
    runtime::InputState& engineInput = runtime.input();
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

// The on-screen pedals, arrows and wheel, held by a pointer. The keys and pads drive through the axes
// on their own, in proportion: pressing the on-screen controls for them as well would turn a stick
// pushed past half-way into full lock, and the brake key into reverse.
void DriveOnScreenControls(const DriveInput& drive, const PointerResult& pointer, const SceneFrame& frame) {
    MobileControls* controls = MobileControls::Current();
    if (!controls) return;
    controls->gasPressed = controls->brakePressed = controls->leftPressed = controls->rightPressed = false;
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
    // A wheel let go follows the keys' and pads' steering (and so returns to the centre with it).
    if (!wheelHeld) controls->wheelAngle = drive.horizontal;
}

void MoveSliders(const PointerResult& pointer, const SceneFrame& frame) {
    for (const SliderMove& s : pointer.sliders) {
        auto it = frame.widgets.find(s.id);
        if (it == frame.widgets.end()) continue;
        // The fraction is mapped onto the slider's own range: 0.25 on a slider from 20 to 120 sets
        // 45. The cast gives null for a null target or another widget type, and the move is
        // dropped.
        if (auto* slider = dynamic_cast<Slider*>(it->second.target.get()))
            slider->SetValue(slider->minValue + s.fraction * (slider->maxValue - slider->minValue));
    }
}

// Sprites answer as the pointer goes down, buttons as it lifts over them.
void PressWidgets(const PointerResult& pointer, const SceneFrame& frame) {
    // The two lists are separate events: `pressed` drives sprites and `clicked` drives buttons.
    // The kind check keeps a button from firing when the pointer goes down on it.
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

void PressShortcuts(runtime::Runtime& runtime, const DriveInput& drive, bool inMenus) {
    const bool any = drive.horn || drive.headlights || drive.leftIndicator || drive.rightIndicator ||
                     drive.pause || drive.motor || drive.camera || drive.dismiss;
    if (!any) return;
    // A full-screen ad takes every key, as it takes every press: the keys that close it do so once
    // its close button shows, and nothing reaches the game under it.
    if (FindObjectOfType<runtime::AdCard>()) {
        if (drive.dismiss) PressButtonRunning(runtime, kCloseAd);
        return;
    }
    Shortcut(runtime, drive.horn, Key::H);
    Shortcut(runtime, drive.headlights, Key::L);
    Shortcut(runtime, drive.leftIndicator, Key::Q);
    Shortcut(runtime, drive.rightIndicator, Key::E);
    Shortcut(runtime, drive.camera, Key::C);
    if (inMenus) return;  // there Esc goes back and Enter presses the focus
    Shortcut(runtime, drive.pause, Key::Escape);
    Shortcut(runtime, drive.motor, Key::Enter);
}

// The keys as the player has bound them; a binding that names no key leaves the action's own.
KeyMap PlayersKeys(const runtime::Runtime& runtime) {
    KeyMap keys;
    for (const auto& [action, name] : runtime.settings().keys)
        if (Key* key = keys.Find(action))
            if (std::optional<Key> bound = KeyByName(name)) *key = *bound;
    return keys;
}

// While the settings wait for a key, the first one pressed is bound (Esc gives up) and nothing else
// of the frame's input counts. True while waiting.
bool BindWantedKey(runtime::Runtime& runtime, const InputFrame& input) {
    const std::string wanted = runtime.settings().keyWanted;
    if (wanted.empty()) return false;
    for (int k = 1; k < kKeyCount; ++k) {
        if (!input.pressed[static_cast<size_t>(k)]) continue;
        const Key key = static_cast<Key>(k);
        if (key != Key::Escape && !KeyName(key).empty()) runtime.SetKey(wanted, KeyName(key));
        runtime.SetKeyWanted("");
        break;
    }
    return true;
}

// Menus are what a scene without a rig shows, a paused or ended level, and a panel that asks the
// player to go on (the objective, the level's outcome).
bool InMenus(runtime::Runtime& runtime, const SceneFrame& frame) {
    return frame.menuPanelShown || CarController::FindInScene() == nullptr || runtime.time().timeScale < 0.5f;
}

FocusMove MoveAsked(const InputFrame& f) {
    auto pressed = [&](Key k, GamepadButton b) {
        if (f.Pressed(k)) return true;
        for (const Gamepad& g : f.gamepads)
            if (g.Pressed(b)) return true;
        return false;
    };
    if (pressed(Key::Up, GamepadButton::DpadUp)) return FocusMove::Up;
    if (pressed(Key::Down, GamepadButton::DpadDown)) return FocusMove::Down;
    if (pressed(Key::Left, GamepadButton::DpadLeft)) return FocusMove::Left;
    if (pressed(Key::Right, GamepadButton::DpadRight)) return FocusMove::Right;
    return FocusMove::None;
}

bool PadPressed(const InputFrame& f, GamepadButton b) {
    for (const Gamepad& g : f.gamepads)
        if (g.Pressed(b)) return true;
    return false;
}

// The buttons and sliders on the screen that a press at their centre would reach: a panel kept
// shown off the screen (one waiting to slide in) is nothing to focus or go back from.
std::vector<Hotspot> FocusableWidgets(const SceneFrame& frame) {
    const Rect& screen = frame.space.screen;
    std::vector<Hotspot> out;
    for (const Hotspot& h : ReachableButtons(frame.hotspots)) {
        auto it = frame.widgets.find(h.id);
        if (it == frame.widgets.end() || !screen.Contains({h.rect.x + h.rect.w / 2, h.rect.y + h.rect.h / 2}))
            continue;
        const Widget::Kind k = it->second.kind;
        if (k == Widget::Kind::Button || k == Widget::Kind::Sprite || k == Widget::Kind::Slider)
            out.push_back(h);
    }
    return out;
}

// The arrows and d-pad move the focus (or, on a slider, move the slider a tenth), Enter and A press
// it; the first of them only shows where the focus is, unless there is only one button to press. A
// pointer going down hides it again. A shown focus follows the screen: when its button goes, it
// moves to the screen's way on, or its first button.
void NavigateMenus(const InputFrame& input, const SceneFrame& frame, const std::vector<Hotspot>& focusable,
                   MenuFocus& focus) {
    if (input.MousePressed(MouseButton::Left) || !input.touches.empty()) focus.Hide();
    if (focus.shown()) focus.Update(focusable, FocusMove::None, frame.firstFocus);
    FocusMove move = MoveAsked(input);
    const bool press = input.Pressed(Key::Enter) || PadPressed(input, GamepadButton::A);
    if (move == FocusMove::None && !press) return;
    if (!focus.shown()) {
        focus.Show();
        focus.Update(focusable, FocusMove::None, frame.firstFocus);
        if (!(press && focusable.size() == 1)) return;
    }
    auto current = frame.widgets.find(focus.Update(focusable, FocusMove::None));
    auto* slider =
        current != frame.widgets.end() ? dynamic_cast<Slider*>(current->second.target.get()) : nullptr;
    if (slider && (move == FocusMove::Left || move == FocusMove::Right)) {
        const float step = (slider->maxValue - slider->minValue) / 10;
        slider->SetValue(slider->value() + (move == FocusMove::Right ? step : -step));
        move = FocusMove::None;
    }
    current = frame.widgets.find(focus.Update(focusable, move));
    if (press && current != frame.widgets.end()) {
        if (auto* button = dynamic_cast<Button*>(current->second.target.get()))
            button->Click();
        else if (auto* sprite = dynamic_cast<SpriteWidget*>(current->second.target.get()))
            sprite->Press();
    }
}

// Esc and B: the first of the ways back that a button on the screen runs.
void GoBack(const SceneFrame& frame, const std::vector<Hotspot>& focusable) {
    for (std::string_view op : kBack)
        for (const Hotspot& h : focusable)
            if (auto* b = dynamic_cast<Button*>(frame.widgets.at(h.id).target.get());
                b && b->interactable && b->onClick.Calls(op)) {
                b->Click();
                return;
            }
}

}  // namespace

std::span<const std::string_view> BackOperations() {
    return kBack;
}

// The spans point at the constant arrays above, so they stay valid. A key without a shortcut gives
// an empty span, for which PressButtonRunning returns false.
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

bool PressButtonRunning(runtime::Runtime& runtime, std::span<const std::string_view> operations) {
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

void FeedInput(runtime::Runtime& runtime, const InputFrame& input, const PointerResult& pointer,
               const SceneFrame& frame, KeysAndPads* held) {
    if (held && BindWantedKey(runtime, input)) return;
    DriveInput drive = MapDriveInput(input, 0.2f, PlayersKeys(runtime));
    const bool inMenus = held && InMenus(runtime, frame);
    if (held) {
        const CarController* car = CarController::FindInScene();
        const float wheel = held->steering.Step(drive.keySteer, car ? car->speedKmh() : 0.0f,
                                                static_cast<float>(runtime.time().deltaTime),
                                                runtime.settings().steeringSensitivity);
        drive.horizontal = std::abs(drive.padSteer) > std::abs(wheel) ? drive.padSteer : wheel;
    }
    FeedAxes(runtime, drive, input);
    FeedPointers(runtime, input);
    DriveOnScreenControls(drive, pointer, frame);
    MoveSliders(pointer, frame);
    PressWidgets(pointer, frame);
    if (held) {
        const bool pointed = input.MousePressed(MouseButton::Left) || !input.touches.empty();
        const bool drove = drive.keySteer != 0 || drive.padSteer != 0 || drive.vertical != 0 || drive.brake;
        if (pointed)
            held->touchControls = 1;
        else if (drove)
            held->touchControls = std::max(
                0.0f, held->touchControls -
                          KeysAndPads::kFadePerSecond * static_cast<float>(runtime.time().unscaledDeltaTime));
    }
    PressShortcuts(runtime, drive, inMenus);
    if (inMenus) {
        const std::vector<Hotspot> focusable = FocusableWidgets(frame);
        NavigateMenus(input, frame, focusable, held->focus);
        if (input.Pressed(Key::Escape) || PadPressed(input, GamepadButton::B)) GoBack(frame, focusable);
    }
    // A player who leaves the window finds the level paused on return, never resumed.
    if (input.focusLost) PressButtonRunning(runtime, kPauseOnly);
}

void FadeTouchControls(SceneFrame& frame, float shown) {
    const MobileControls* controls = MobileControls::Current();
    if (!controls || shown >= 1) return;
    const GameObject* root = &controls->gameObject();
    for (UiItem& item : frame.ui) {
        const GameObject* o = item.object;
        while (o && o != root) o = o->parent();
        if (o && item.object != root) item.color.a *= shown;
    }
}

void ShowFocus(SceneFrame& frame, const MenuFocus& focus) {
    if (!focus.shown()) return;
    auto w = frame.widgets.find(focus.focused());
    if (w == frame.widgets.end() || !w->second.target) return;
    const GameObject* face = &w->second.target->gameObject();
    for (size_t i = 0; i < frame.ui.size(); ++i) {
        if (frame.ui[i].object != face) continue;
        // A bright ring: a larger face drawn just under the button's own.
        UiItem ring = frame.ui[i];
        ring.kind = UiItemKind::Panel;
        constexpr float kRing = 7;
        ring.rect = {ring.rect.x - kRing, ring.rect.y - kRing, ring.rect.w + 2 * kRing,
                     ring.rect.h + 2 * kRing};
        ring.color = {1.0f, 0.95f, 0.55f, 1};
        ring.cornerRadius = frame.ui[i].cornerRadius + kRing;
        ring.text.clear();
        ring.fill = FillMethod::None;
        ring.fillAmount = 1;
        frame.ui.insert(frame.ui.begin() + static_cast<std::ptrdiff_t>(i), ring);
        return;
    }
}

}  // namespace hm::frontend
