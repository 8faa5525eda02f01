// The desktop's reading of the runtime's objects and its feeding of input back into them.
#include <gtest/gtest.h>

#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/desktop/desktop_test_scene.h"
#include "frontend/desktop/input_bridge.h"
#include "frontend/desktop/scene_frame.h"
#include "platform/reflect.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

// Stands for a HUD controller: counts the operations its buttons run.
class HudProbe : public hm::Component {
  public:
    int horns = 0, pauses = 0, resumes = 0;
    void HornOn() { ++horns; }
    void PauseButton() { ++pauses; }
    void ResumeButton() { ++resumes; }
    static void Reflect(hm::ClassBuilder<HudProbe>& c) {
        c.op(HM_NAME(HudProbe, HornOn))
            .op(HM_NAME(HudProbe, PauseButton))
            .op(HM_NAME(HudProbe, ResumeButton));
    }
};
HM_REGISTER_CLASS(HudProbe)

namespace hm::frontend {
namespace {

using testing::SceneRuntime;

// Builds one HUD element. The anchor is a fraction of the parent's rect, with {0, 0} its top-left
// and {1, 1} its bottom-right corner; local is an offset from that point, and the result is where
// the widget's centre lands. The parent must therefore be a canvas or another widget for the
// anchor to have a rect to refer to.
GameObject* Widget(const char* name, GameObject* parent, Vec2 anchor, Vec2 size, Vec3 local = {}) {
    GameObject* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<UIRect>();
    r->anchor = anchor;
    r->size = size;
    go->transform().localPosition = local;
    return go;
}

// Returns the first match in the frame's item order, or null when there is none; an empty text
// matches any item of the kind. The pointer points into f.ui, so the frame has to outlive it and
// must not be changed meanwhile.
const UiItem* FindItem(const SceneFrame& f, UiItemKind kind, const std::string& text = "") {
    for (const UiItem& i : f.ui)
        if (i.kind == kind && (text.empty() || i.text == text)) return &i;
    return nullptr;
}

TEST(SceneFrame, LaysOutWidgetsFromTheirAnchorsAndSkipsHiddenOnes) {
    SceneRuntime rt([] {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // Centre at (150, 80) from the canvas's top-left, so the 200 by 100 rect starts at (150 -
        // 100, 80 - 50) = (50, 30).
        GameObject* panel = Widget("Panel", canvas, {0, 0}, {200, 100}, {150, 80, 0});
        panel->AddComponent<hm::Image>()->color = {1, 0, 0, 1};
        GameObject* label = Widget("Label", panel, {1, 1}, {40, 20});
        label->AddComponent<Text>()->text = "CASH";
        GameObject* big = Widget("Big", canvas, {0.5f, 0.5f}, {100, 100});
        // Only Big is scaled. Its 100 by 100 rect covers 200 by 200 around (960, 540), which puts
        // its top-left corner at (860, 440), and the scale must reach its child's size and offset
        // too.
        big->transform().localScale = {2, 2, 1};
        GameObject* inside = Widget("Inside", big, {0, 0}, {10, 10}, {10, 0, 0});
        inside->AddComponent<Text>()->text = "SCALED";
        GameObject* hidden = Widget("Hidden", canvas, {0.5f, 0.5f}, {10, 10});
        hidden->AddComponent<Text>()->text = "HIDDEN";
        hidden->SetActive(false);
    });
    SceneFrame f = CollectScene(*rt);
    const UiItem* panel = FindItem(f, UiItemKind::Panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rect, (Rect{50, 30, 200, 100}));
    const UiItem* label = FindItem(f, UiItemKind::Text, "CASH");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->rect, (Rect{230, 120, 40, 20}));  // centred on the panel's bottom-right corner
    const UiItem* scaled = FindItem(f, UiItemKind::Text, "SCALED");
    ASSERT_NE(scaled, nullptr);
    // Inside is anchored to Big's corner (860, 440). Its offset of 10 becomes 20, so its centre is
    // (880, 440), and half of its doubled size, 10, comes off both coordinates.
    EXPECT_EQ(scaled->rect, (Rect{860 + 20 - 10, 440 - 10, 20, 20}));  // size and offset doubled
    EXPECT_EQ(FindItem(f, UiItemKind::Text, "HIDDEN"), nullptr);
}

// A turned item keeps an unturned rect plus a rotation about a pivot. The child's rect must
// already be moved to its turned centre, while its own turn stays in the rotation; otherwise it
// would be turned in the wrong place.
TEST(SceneFrame, ATurnedWidgetCarriesItsChildrenRoundItsCentre) {
    SceneRuntime rt([] {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* bar = Widget("Bar", canvas, {0.5f, 0.5f}, {400, 100});
        bar->transform().localRotation = Quat::Euler(0, 0, 90);
        bar->AddComponent<hm::Image>();
        // The end anchor lies 200 to the right of the bar's centre. After the quarter turn that
        // offset points down, from (960, 540) to (960, 740), and the 40 by 20 rect around it
        // starts at (940, 730).
        Widget("End", bar, {1, 0.5f}, {40, 20})->AddComponent<Text>()->text = "END";
        Widget("Upright", canvas, {0, 0}, {10, 10})->AddComponent<Text>()->text = "UPRIGHT";
    });
    SceneFrame f = CollectScene(*rt);
    // Each item: where its rect's corner lands, and the quarter turn about its new centre.
    auto expectQuarterTurn = [](const UiItem* item, glm::vec2 corner, glm::vec2 pivot) {
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(item->rect.x, corner.x, 1e-3f);
        EXPECT_NEAR(item->rect.y, corner.y, 1e-3f);
        EXPECT_NEAR(item->rotation.radians, kDegToRad * 90, 1e-5f);
        EXPECT_NEAR(item->rotation.pivot.x, pivot.x, 1e-3f);
        EXPECT_NEAR(item->rotation.pivot.y, pivot.y, 1e-3f);
    };
    expectQuarterTurn(FindItem(f, UiItemKind::Panel), {760, 490}, {960, 540});
    // The label on the bar's right end swings a quarter turn clockwise with it, to below the centre.
    expectQuarterTurn(FindItem(f, UiItemKind::Text, "END"), {940, 730}, {960, 740});
    EXPECT_FALSE(FindItem(f, UiItemKind::Text, "UPRIGHT")->rotation.Turns());
}

TEST(SceneFrame, CanvasesDrawInSortOrderWithNestedOnesInsideTheirParent) {
    SceneRuntime rt([] {
        // Top is created before Bottom on purpose: drawing in creation order would fail the test.
        for (auto [name, order] : {std::pair{"Top", 5}, std::pair{"Bottom", -1}}) {
            GameObject* c = GameObject::Create(name);
            c->AddComponent<Canvas>()->sortOrder = order;
            Widget(name, c, {0.5f, 0.5f}, {10, 10})->AddComponent<Text>()->text = name;
            GameObject* nested = GameObject::Create(std::string(name) + "Nested", c);
            // The nested order of 100 is higher than both outer ones. BottomNested must still come
            // before Top, because a nested canvas's order does not lift it out of its root canvas.
            nested->AddComponent<Canvas>()->sortOrder = 100;
            Widget("N", nested, {0.5f, 0.5f}, {10, 10})->AddComponent<Text>()->text =
                std::string(name) + "Nested";
        }
    });
    SceneFrame f = CollectScene(*rt);
    std::vector<std::string> order;
    for (const UiItem& i : f.ui) order.push_back(i.text);
    EXPECT_EQ(order, (std::vector<std::string>{"Bottom", "BottomNested", "Top", "TopNested"}));
}

TEST(SceneFrame, MeshesFollowTheHierarchyAndBlinkingLightsBlink) {
    SceneRuntime rt([] {
        GameObject* cam = GameObject::Create("Camera");
        cam->AddComponent<hm::Camera>()->depth = 0;
        GameObject* other = GameObject::Create("Front camera");
        auto* front = other->AddComponent<hm::Camera>();
        front->depth = 3;
        front->fieldOfView = 40;
        other->transform().localPosition = {1, 2, 3};
        GameObject* truck = GameObject::Create("Truck");
        truck->transform().localPosition = {10, 0, 0};
        truck->transform().localRotation = Quat::Euler(0, 90, 0);
        GameObject* lamp = GameObject::Create("Indicator", truck);
        lamp->transform().localPosition = {0, 0, 2};  // 2 m ahead of the truck
        auto* r = lamp->AddComponent<MeshRenderer>();
        r->material = MakeMaterial("Amber", {1, 0.6f, 0, 1}, true);
        r->blink = true;
        GameObject* hidden = GameObject::Create("Hidden box");
        hidden->AddComponent<MeshRenderer>();
        hidden->SetActive(false);
    });
    EXPECT_TRUE(BlinkOn(0.1) && !BlinkOn(0.6) && BlinkOn(1.2));
    rt->RunFrame(0.25 - rt->time().unscaledTime);  // a quarter second in: lit
    SceneFrame f = CollectScene(*rt);
    ASSERT_TRUE(f.hasCamera);
    EXPECT_EQ(f.camera.position, glm::vec3(1, 2, 3));  // the deepest camera draws
    EXPECT_EQ(f.camera.verticalFovDegrees, 40);
    ASSERT_EQ(f.meshes.size(), 1u);
    glm::vec4 at = f.meshes[0].toWorld * glm::vec4(0, 0, 0, 1);
    EXPECT_NEAR(at.x, 12, 1e-4f);  // turned to face +x, so "ahead" is +x
    EXPECT_NEAR(at.z, 0, 1e-4f);
    EXPECT_GT(f.meshes[0].emissive, 0);
    rt->RunFrame(0.5);  // three quarters of a second in: dark
    EXPECT_TRUE(CollectScene(*rt).meshes.empty());
}

// A load prepares the models the scene may show later, not only those in its first picture.
TEST(SceneFrame, SceneModelsNameEveryModelOnceShownOrHidden) {
    SceneRuntime rt([] {
        auto model = [](const char* name, GameObject* parent = nullptr) {
            GameObject* o = GameObject::Create(name, parent);
            o->AddComponent<MeshRenderer>()->model = name;
            return o;
        };
        model("car.sedan");
        model("car.sedan");
        model("car.van")->SetActive(false);  // a parked car of the traffic's pool
        GameObject* off = model("person.body");
        off->GetComponent<MeshRenderer>()->SetEnabled(false);
        GameObject* hiddenParent = GameObject::Create("Pool");
        model("trailer.tank", hiddenParent);
        hiddenParent->SetActive(false);
        GameObject::Create("Plain box")->AddComponent<MeshRenderer>();  // a primitive: no model
    });
    const std::vector<std::string_view> names = SceneModels(*rt);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()),
              (std::vector<std::string>{"car.sedan", "car.van", "person.body", "trailer.tank"}));
}

// The window has the same size as the 1920 by 1080 layout space, so a test can use one point for
// both the pixel and the UI position of the pointer.
InputFrame Frame() {
    InputFrame in;
    in.width = 1920;
    in.height = 1080;
    return in;
}

TEST(InputBridge, PointerPressesButtonsAndDragsSlidersOnlyWhenTheyCanBePressed) {
    int clicks = 0;
    SceneRuntime rt([&] {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto* play = Widget("Play", canvas, {0.5f, 0.5f}, {200, 100})->AddComponent<Button>();
        play->onClick.AddListener([&] { ++clicks; });
        Widget("Locked", canvas, {0, 0}, {100, 100}, {50, 50, 0})->AddComponent<Button>()->interactable =
            false;
        auto* volume = Widget("Volume", canvas, {0.5f, 1}, {400, 40}, {0, -100, 0})->AddComponent<Slider>();
        volume->minValue = 0;
        volume->maxValue = 10;
    });
    SceneFrame f = CollectScene(*rt);
    ASSERT_EQ(f.hotspots.size(), 2u);  // the locked button has none
    PointerRouter router;
    auto pointerAt = [&](glm::vec2 p, bool down, bool up) {
        InputFrame in = Frame();
        in.mouseUi = in.mousePixels = p;
        in.mouseHeld[0] = down && !up;
        in.mousePressed[0] = down;
        in.mouseReleased[0] = up;
        FeedInput(*rt, in, router.Update(in, f.hotspots), f);
    };
    pointerAt({960, 540}, true, true);
    EXPECT_EQ(clicks, 1);
    pointerAt({860, 960}, true, false);  // a quarter along the volume slider
    EXPECT_FLOAT_EQ(FindObjectOfType<Slider>()->value(), 2.5f);
    EXPECT_FLOAT_EQ(rt->input().mousePosition.y, 1080 - 960.0f);  // the runtime counts from the bottom
    EXPECT_TRUE(rt->input().mouseButtons[0]);
}

// A full-screen card (an ad over the pause panel) takes every press until it closes; only its own
// button answers, and a faint decorative panel lets presses through.
TEST(InputBridge, AFullScreenCardTakesEveryPressUntilItCloses) {
    int resumes = 0, closes = 0;
    SceneRuntime rt([&] {
        GameObject* hud = GameObject::Create("HUD");
        hud->AddComponent<Canvas>();
        // Covers the whole screen like the card does, but at an alpha of 0.02. Size alone must not
        // make a panel block presses.
        Widget("Glow", hud, {0.5f, 0.5f}, {1920, 1080})->AddComponent<hm::Image>()->color = {1, 1, 1, 0.02f};
        Widget("ResumeButton", hud, {0.5f, 0.5f}, {300, 100})
            ->AddComponent<Button>()
            ->onClick.AddListener([&] { ++resumes; });
        GameObject* overlay = GameObject::Create("AdOverlay");
        overlay->AddComponent<Canvas>()->sortOrder = 1000;
        GameObject* card = Widget("AdCard", overlay, {0.5f, 0.5f}, {1920, 1080});
        card->AddComponent<hm::Image>()->color = {0, 0, 0, 0.97f};
        Widget("AdCardClose", card, {0.5f, 0.8f}, {400, 100})
            ->AddComponent<Button>()
            ->onClick.AddListener([&] {
                ++closes;
                // Hiding the card hides its close button with it, so the next collected frame
                // offers neither as a target.
                GameObject::Find("AdCard")->SetActive(false);
            });
    });
    PointerRouter router;
    auto clickAt = [&](glm::vec2 p) {
        // Collected anew for each click, since the previous click may have opened or closed
        // something. The press and the release share this one frame, and the router outside the
        // lambda carries the press over to the release.
        SceneFrame f = CollectScene(*rt);
        for (bool down : {true, false}) {
            InputFrame in = Frame();
            in.mouseUi = in.mousePixels = p;
            in.mouseHeld[0] = down;
            in.mousePressed[0] = down;
            in.mouseReleased[0] = !down;
            FeedInput(*rt, in, router.Update(in, f.hotspots), f);
        }
    };
    clickAt({960, 540});  // where Resume is, under the card
    EXPECT_EQ(resumes, 0);
    // The close button's centre: 0.8 of the card's height is 864. Resume only spans y from 490 to
    // 590, so the two clicks cannot hit the same button.
    clickAt({960, 864});
    EXPECT_EQ(closes, 1);
    clickAt({960, 540});  // the card is gone; the glow does not stop the press
    EXPECT_EQ(resumes, 1);
}

TEST(InputBridge, KeysDriveTheAxesAndPressTheShownButtonForTheirOperation) {
    SceneRuntime rt([] {
        GameObject* hud = GameObject::Create("HUD");
        hud->AddComponent<Canvas>();
        auto* probe = hud->AddComponent<HudProbe>();
        GameObject* horn = Widget("Horn", hud, {0.5f, 0.5f}, {10, 10});
        horn->AddComponent<Button>()->onClick.AddCall(probe, "HornOn");
        GameObject* pause = Widget("Pause", hud, {0.5f, 0.5f}, {10, 10});
        pause->AddComponent<Button>()->onClick.AddCall(probe, "PauseButton");
        pause->SetActive(false);  // the pause button is hidden: Esc does nothing
        GameObject* controls = Widget("Controls", hud, {0.5f, 0.5f}, {1920, 1080});
        controls->AddComponent<MobileControls>();
        Widget("GasPedal", controls, {1, 1}, {200, 200}, {-150, -150, 0});
    });
    SceneFrame f = CollectScene(*rt);
    InputFrame in = Frame();
    for (Key k : {Key::W, Key::A}) in.held[static_cast<int>(k)] = true;
    for (Key k : {Key::H, Key::Escape}) in.pressed[static_cast<int>(k)] = true;
    FeedInput(*rt, in, PointerResult{}, f);
    EXPECT_EQ(rt->input().axes["Vertical"], 1);
    EXPECT_EQ(rt->input().axes["Horizontal"], -1);
    EXPECT_EQ(rt->input().tilt, -1);
    auto* probe = FindObjectOfType<HudProbe>();
    EXPECT_EQ(probe->horns, 1);
    EXPECT_EQ(probe->pauses, 0);
    // The keys drive through the axes only: pressing the on-screen controls too would add to them.
    EXPECT_FALSE(MobileControls::Current()->gasPressed);
    EXPECT_FALSE(MobileControls::Current()->leftPressed);

    // A finger on the gas pedal, keys let go.
    PointerRouter router;
    InputFrame touch = Frame();
    touch.touches.push_back(Touch{1, TouchPhase::Began, {1800, 960}, {1800, 960}, {}});
    FeedInput(*rt, touch, router.Update(touch, f.hotspots), f);
    EXPECT_TRUE(MobileControls::Current()->gasPressed);
    EXPECT_FALSE(MobileControls::Current()->leftPressed);
    ASSERT_EQ(rt->input().touches.size(), 1u);
    EXPECT_EQ(rt->input().touches[0].phase, hm::TouchPhase::Began);
}

// A pad drives in proportion, the brake key brakes without touching the pedal that reverses, and a
// window that loses focus pauses the level (and never resumes it).
TEST(InputBridge, PadsSteerInProportionTheBrakeKeyOnlyBrakesAndFocusLossPauses) {
    SceneRuntime rt([] {
        GameObject* hud = GameObject::Create("HUD");
        hud->AddComponent<Canvas>();
        auto* probe = hud->AddComponent<HudProbe>();
        Widget("Pause", hud, {0.5f, 0.5f}, {10, 10})
            ->AddComponent<Button>()
            ->onClick.AddCall(probe, "PauseButton");
        Widget("Controls", hud, {0.5f, 0.5f}, {1920, 1080})->AddComponent<MobileControls>();
    });
    SceneFrame f = CollectScene(*rt);
    InputFrame in = Frame();
    Gamepad pad;
    pad.axes[static_cast<int>(GamepadAxis::LeftX)] = -0.68f;  // -0.6 past the dead zone
    pad.axes[static_cast<int>(GamepadAxis::TriggerRight)] = 0.43f;
    pad.held[static_cast<int>(GamepadButton::B)] = true;
    in.gamepads.push_back(pad);
    in.held[static_cast<int>(Key::Space)] = true;
    FeedInput(*rt, in, PointerResult{}, f);
    EXPECT_NEAR(rt->input().axes["Horizontal"], -0.6f, 1e-5f);
    EXPECT_NEAR(rt->input().axes["Vertical"], 0.4f, 1e-5f);
    EXPECT_EQ(rt->input().axes["Brake"], 1);
    const MobileControls* controls = MobileControls::Current();
    EXPECT_FALSE(controls->leftPressed || controls->rightPressed || controls->gasPressed ||
                 controls->brakePressed);

    auto* probe = FindObjectOfType<HudProbe>();
    FeedInput(*rt, Frame(), PointerResult{}, f);
    EXPECT_EQ(probe->pauses, 0);
    InputFrame away = Frame();
    away.focusLost = true;
    FeedInput(*rt, away, PointerResult{}, f);
    EXPECT_EQ(probe->pauses, 1);
}

// A menu by keys: the arrows show and move the focus, a ring is drawn round it, Enter presses it and
// Esc runs the screen's way back; a mouse press hides the focus.
TEST(InputBridge, MenusAreWorkedByTheArrowsEnterAndEsc) {
    int played = 0;
    SceneRuntime rt([&] {
        GameObject* menu = GameObject::Create("Menu");
        menu->AddComponent<Canvas>();
        Widget("Play", menu, {0.5f, 0.3f}, {300, 100})->AddComponent<Button>()->onClick.AddListener([&] {
            ++played;
        });
        // A button that runs nothing is no button to focus, so this one runs something.
        Widget("Options", menu, {0.5f, 0.6f}, {300, 100})->AddComponent<Button>()->onClick.AddListener([] {});
        auto* probe = menu->AddComponent<HudProbe>();
        Widget("Back", menu, {0.1f, 0.1f}, {100, 100})
            ->AddComponent<Button>()
            ->onClick.AddCall(probe, "ResumeButton");
    });
    KeysAndPads held;
    auto feed = [&](std::initializer_list<Key> pressed) {
        SceneFrame f = CollectScene(*rt);
        InputFrame in = Frame();
        for (Key k : pressed) in.pressed[static_cast<int>(k)] = true;
        FeedInput(*rt, in, PointerResult{}, f, &held);
        return f;
    };
    feed({});
    EXPECT_FALSE(held.focus.shown()) << "no focus until a key asks for it";
    feed({Key::Down});
    ASSERT_TRUE(held.focus.shown());
    SceneFrame f = CollectScene(*rt);
    auto focusedName = [&] { return f.widgets.at(held.focus.focused()).target->gameObject().name(); };
    const size_t before = f.ui.size();
    ShowFocus(f, held.focus);
    EXPECT_EQ(f.ui.size(), before + 1) << "a ring round the focused button";
    f = feed({Key::Down});
    EXPECT_EQ(focusedName(), "Options");
    f = feed({Key::Up});
    EXPECT_EQ(focusedName(), "Play");
    feed({Key::Enter});
    EXPECT_EQ(played, 1);
    feed({Key::Escape});
    EXPECT_EQ(FindObjectOfType<HudProbe>()->resumes, 1) << "Esc: the way back";
    EXPECT_EQ(FindObjectOfType<HudProbe>()->pauses, 0);

    SceneFrame menu = CollectScene(*rt);
    InputFrame click = Frame();
    click.mousePressed[0] = click.mouseHeld[0] = true;
    FeedInput(*rt, click, PointerResult{}, menu, &held);
    EXPECT_FALSE(held.focus.shown());
}

// The on-screen controls as the player sees them: a pedal held by a finger lights, and the steering mode
// decides between the arrows and a wheel that turns.
TEST(SceneFrame, HeldPedalsLightAndTheSchemeShowsItsSteeringControl) {
    SceneRuntime rt([] {
        GameObject* hud = GameObject::Create("HUD");
        hud->AddComponent<Canvas>();
        GameObject* controls = Widget("Controls", hud, {0.5f, 0.5f}, {1920, 1080});
        controls->AddComponent<MobileControls>();
        Widget("Gas", controls, {0.9f, 0.8f}, {160, 240})->AddComponent<hm::Image>()->color = {0.2f, 0.6f,
                                                                                               0.2f, 0.8f};
        Widget("Left", controls, {0.1f, 0.8f}, {160, 160})->AddComponent<hm::Image>()->color = {0.3f, 0.3f,
                                                                                                0.3f, 0.8f};
        Widget("SteeringWheel", controls, {0.2f, 0.8f}, {300, 300})->AddComponent<hm::Image>();
    });
    auto colourOf = [](const SceneFrame& f, const char* name) -> std::optional<glm::vec4> {
        for (const UiItem& i : f.ui)
            if (i.object && i.object->name() == name) return i.color;
        return std::nullopt;
    };
    CarController::SetMobileController(0);
    SceneFrame idle = CollectScene(*rt);
    ASSERT_TRUE(colourOf(idle, "Gas") && colourOf(idle, "Left"));
    EXPECT_FALSE(colourOf(idle, "SteeringWheel"));  // the arrows' scheme has no wheel
    MobileControls::Current()->gasPressed = true;   // a finger holds it
    SceneFrame held = CollectScene(*rt);
    EXPECT_GT(colourOf(held, "Gas")->g, colourOf(idle, "Gas")->g + 0.1f);
    EXPECT_EQ(colourOf(held, "Gas")->a, 1);
    EXPECT_EQ(*colourOf(held, "Left"), *colourOf(idle, "Left"));

    CarController::SetMobileController(2);
    MobileControls::Current()->wheelAngle = 0;
    SceneFrame wheel = CollectScene(*rt);
    EXPECT_FALSE(colourOf(wheel, "Left"));
    auto grip = [](const SceneFrame& f) {  // the last disc drawn for the wheel is the grip on its rim
        glm::vec2 at{};
        for (const UiItem& i : f.ui)
            if (i.object && i.object->name() == "SteeringWheel")
                at = {i.rect.x + i.rect.w / 2, i.rect.y + i.rect.h / 2};
        return at;
    };
    const glm::vec2 centred = grip(wheel);
    MobileControls::Current()->wheelAngle = 0.5f;
    const glm::vec2 turned = grip(CollectScene(*rt));
    EXPECT_GT(turned.x, centred.x + 30);  // turned right: the grip goes round to the right
    EXPECT_GT(turned.y, centred.y);
    CarController::SetMobileController(0);
}

}  // namespace
}  // namespace hm::frontend
