// From devices to the game: key codes, driving from keyboard and pads, and pointers on widgets.
#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include "frontend/pointer_router.h"
#include "frontend/sdl/drive_input.h"
#include "frontend/sdl/sdl_keys.h"

namespace hm::frontend {
namespace {

// The digit rows take both ends and 0 separately, because SDL numbers that row 1 to 9 and then 0.
// Keypad Enter shares the main Enter's name, and a key without a name gives Unknown instead of
// failing.
TEST(KeyCodes, PhysicalKeysMapToTheirNames) {
    const std::pair<SDL_Scancode, Key> cases[] = {
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Num1},
        {SDL_SCANCODE_9, Key::Num9},
        {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_CAPSLOCK, Key::Unknown},
    };
    for (auto [code, key] : cases) EXPECT_EQ(KeyFromScancode(code), key) << SDL_GetScancodeName(code);
    // A signed 16-bit axis reaches further down than up. Both ends must still give exactly one:
    // dividing -32768 by 32767 would overshoot to about -1.00003.
    EXPECT_EQ(NormalizedAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768), -1.0f);
    EXPECT_EQ(NormalizedAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767), 1.0f);
    // Count is the answer for a pad button that has no counterpart, so it has to be told apart
    // from a real button before it is used as one.
    EXPECT_EQ(GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_MISC1), GamepadButton::Count);
}

// Sets only the held flags and leaves pressed clear, which is how a key looks when it went down on
// an earlier frame.
InputFrame Holding(std::initializer_list<Key> keys) {
    InputFrame f;
    for (Key k : keys) f.held[static_cast<int>(k)] = true;
    return f;
}

// The key list only views an array that lives as long as the table it is written in, so a copy of
// a case must not outlive that table.
struct DriveCase {
    const char* what;
    std::initializer_list<Key> held;
    float horizontal, vertical;
};

TEST(DriveInput, KeysDriveTheAxes) {
    // Opposite keys sum to zero, while two keys for the same direction still give 1 and not 2.
    // Exact comparison works because keys yield whole values.
    const DriveCase cases[] = {
        {"nothing", {}, 0, 0},
        {"arrow up", {Key::Up}, 0, 1},
        {"W", {Key::W}, 0, 1},
        {"S reverses", {Key::S}, 0, -1},
        {"A left", {Key::A}, -1, 0},
        {"right arrow", {Key::Right}, 1, 0},
        {"both directions cancel", {Key::Left, Key::D}, 0, 0},
        {"arrow and letter together stay at full", {Key::Up, Key::W, Key::Left}, -1, 1},
    };
    for (const DriveCase& c : cases) {
        DriveInput d = MapDriveInput(Holding(c.held));
        EXPECT_EQ(d.horizontal, c.horizontal) << c.what;
        EXPECT_EQ(d.vertical, c.vertical) << c.what;
    }
}

TEST(DriveInput, ActionKeysFireOnTheFrameTheyGoDown) {
    InputFrame f = Holding({Key::Space, Key::H});
    // The brake follows the held flag and stays on as long as Space is down; the horn needs the
    // pressed flag, which is set for one frame only.
    EXPECT_TRUE(MapDriveInput(f).brake);
    EXPECT_FALSE(MapDriveInput(f).horn);  // held from an earlier frame: no new honk
    for (Key k : {Key::H, Key::L, Key::Q, Key::E, Key::Escape}) f.pressed[static_cast<int>(k)] = true;
    DriveInput d = MapDriveInput(f);
    EXPECT_TRUE(d.horn && d.headlights && d.leftIndicator && d.rightIndicator && d.pause);
}

TEST(DriveInput, PadsSteerPastTheDeadZoneAndTheFurthestInputWins) {
    // Past the dead zone the rest of the travel is stretched to the full range, sign kept: (0.6 -
    // 0.2) / (1 - 0.2) = 0.5. Steering therefore starts from zero at the edge instead of jumping.
    EXPECT_EQ(ApplyDeadZone(0.15f, 0.2f), 0);
    EXPECT_NEAR(ApplyDeadZone(-0.6f, 0.2f), -0.5f, 1e-6f);
    EXPECT_EQ(ApplyDeadZone(1.0f, 0.2f), 1);

    InputFrame f;
    Gamepad pad;
    pad.axes[static_cast<int>(GamepadAxis::LeftX)] = 0.6f;
    pad.axes[static_cast<int>(GamepadAxis::LeftY)] = 0.1f;  // resting stick drift
    pad.axes[static_cast<int>(GamepadAxis::TriggerRight)] = 1.0f;
    pad.axes[static_cast<int>(GamepadAxis::TriggerLeft)] = 0.25f;
    pad.held[static_cast<int>(GamepadButton::B)] = true;  // B brakes; A starts the engine
    pad.pressed[static_cast<int>(GamepadButton::Start)] = true;
    f.gamepads.push_back(pad);
    f.held[static_cast<int>(Key::Left)] = true;
    DriveInput d = MapDriveInput(f);
    // Key and stick are not added together: -1 from the key and a positive push from the stick
    // give -1, the one further from centre.
    EXPECT_EQ(d.horizontal, -1);  // the key outweighs the half-pushed stick
    // The right trigger drives forward and the left is taken off it, after a dead zone of 0.05:
    // 0.25 becomes 0.2 / 0.95, about 0.21, leaving about 0.79. The stick's 0.1 adds nothing.
    EXPECT_NEAR(d.vertical, 1.0f - (0.25f - 0.05f) / 0.95f, 1e-5f);
    EXPECT_TRUE(d.brake);
    EXPECT_TRUE(d.pause);
    EXPECT_FALSE(d.horn);
}

// A little pointer script: frames of mouse state at reference positions (1920 x 1080 window).
class PointerTest : public ::testing::Test {
  protected:
    // Movement is measured from the position of the previous call, so build one frame per update
    // and in order; the first is measured from 0, 0. The window has the reference size, so UI and
    // pixel positions are equal.
    InputFrame Mouse(glm::vec2 at, bool held, bool pressed = false, bool released = false) {
        InputFrame f;
        f.width = 1920;
        f.height = 1080;
        f.mouseDeltaPixels = at - last_;
        last_ = at;
        f.mouseUi = f.mousePixels = at;
        f.mouseHeld[0] = held;
        f.mousePressed[0] = pressed;
        f.mouseReleased[0] = released;
        return f;
    }
    // The current spots are handed over on every update, so a test can change the list between two
    // frames.
    PointerResult Down(glm::vec2 at) { return router.Update(Mouse(at, true, true), spots); }
    PointerResult Move(glm::vec2 at) { return router.Update(Mouse(at, true), spots); }
    PointerResult Up(glm::vec2 at) { return router.Update(Mouse(at, false, false, true), spots); }

    // Carries a press from one frame to the next. Each test gets a fresh fixture, so no press
    // leaks into another test.
    PointerRouter router;
    // Later entries lie on top. Button 2 covers x 150 to 200 and y 120 to 160, so 110, 110 hits
    // button 1 alone, while 160, 130 lies in both and goes to 2.
    std::vector<Hotspot> spots = {
        {1, Rect{100, 100, 200, 80}, HotspotKind::Button},
        {2, Rect{150, 120, 50, 40}, HotspotKind::Button},  // drawn over button 1
        {3, Rect{500, 500, 400, 40}, HotspotKind::Slider},
        {4, Rect{1000, 600, 300, 300}, HotspotKind::Drag},
    };
    glm::vec2 last_{0.0f};
};

TEST_F(PointerTest, AButtonClicksWhenReleasedOverItAndTheTopmostTakesThePress) {
    EXPECT_TRUE(Down({110, 110}).Pressed(1));
    EXPECT_TRUE(Move({120, 110}).Held(1));
    EXPECT_TRUE(Up({120, 110}).Clicked(1));

    PointerResult r = Down({160, 130});
    EXPECT_TRUE(r.Pressed(2));
    EXPECT_FALSE(r.Pressed(1));
    EXPECT_TRUE(Up({160, 130}).Clicked(2));
}

TEST_F(PointerTest, SlidingOffAButtonCancelsTheClickAndPressingElsewhereNeverClicks) {
    Down({110, 110});
    // Held turns false as soon as the pointer leaves, although the mouse button is still down.
    EXPECT_FALSE(Move({700, 700}).Held(1));
    PointerResult r = Up({700, 700});
    EXPECT_TRUE(r.clicked.empty());

    Down({10, 10});                               // empty space
    EXPECT_TRUE(Up({110, 110}).clicked.empty());  // lifted over a button it did not press
}

TEST_F(PointerTest, ASliderFollowsThePointerWithinItsEnds) {
    // The track starts at 500 and is 400 wide, so 600 gives 100 / 400 = 0.25.
    PointerResult r = Down({600, 520});
    ASSERT_EQ(r.sliders.size(), 1u);
    EXPECT_FLOAT_EQ(r.sliders[0].fraction, 0.25f);
    r = Move({2000, 900});  // far off the track still drives it, clamped
    ASSERT_EQ(r.sliders.size(), 1u);
    EXPECT_FLOAT_EQ(r.sliders[0].fraction, 1.0f);
    // The frame of the release still reports the slider, so its final position is not lost: (400 -
    // 500) / 400 = -0.25, clamped to 0.
    r = Up({400, 900});
    ASSERT_EQ(r.sliders.size(), 1u);
    EXPECT_FLOAT_EQ(r.sliders[0].fraction, 0.0f);
    EXPECT_TRUE(Move({700, 520}).sliders.empty());  // hovering moves nothing
}

TEST_F(PointerTest, ADragReportsMovementAndAVanishedWidgetLetsGo) {
    Down({1100, 700});
    PointerResult r = Move({1130, 690});
    ASSERT_EQ(r.drags.size(), 1u);
    EXPECT_EQ(r.drags[0].delta, glm::vec2(30, -10));
    // Id 4 is the last entry, so this removes the drag area while the mouse button stays down.
    spots.pop_back();  // the panel holding the drag area was hidden
    EXPECT_TRUE(Move({1140, 690}).drags.empty());
    spots.push_back({4, Rect{1000, 600, 300, 300}, HotspotKind::Drag});
    EXPECT_TRUE(Move({1150, 690}).drags.empty());  // shown again: the old press does not come back
}

TEST_F(PointerTest, FingersAndTheMouseEachHoldTheirOwnWidget) {
    InputFrame f = Mouse({110, 110}, true, true);
    // Finger 7 starts on the slider in the same frame as the mouse presses button 1, and neither
    // takes the other's widget.
    f.touches.push_back(Touch{7, TouchPhase::Began, {600, 520}, {600, 520}, {}});
    PointerResult r = router.Update(f, spots);
    EXPECT_TRUE(r.Pressed(1));
    ASSERT_EQ(r.sliders.size(), 1u);

    f = Mouse({110, 110}, true);
    // A finger that lifts still sets the slider from where it left: (700 - 500) / 400 = 0.5.
    f.touches.push_back(Touch{7, TouchPhase::Ended, {700, 520}, {700, 520}, {100, 0}});
    r = router.Update(f, spots);
    EXPECT_TRUE(r.Held(1));
    ASSERT_EQ(r.sliders.size(), 1u);
    EXPECT_FLOAT_EQ(r.sliders[0].fraction, 0.5f);

    f = Mouse({110, 110}, true);  // the finger is gone: the slider no longer moves
    EXPECT_TRUE(router.Update(f, spots).sliders.empty());
}

}  // namespace
}  // namespace hm::frontend
