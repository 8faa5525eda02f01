// Several fingers on the driving HUD, sent as the window's own touch events (the browser sends a
// phone's touches as the same events): each finger is its own pointer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "frontend/desktop/input_bridge.h"
#include "frontend/desktop/scene_frame.h"
#include "frontend/pointer_router.h"
#include "frontend/sdl/window.h"
#include "gameplay/controller/general.h"
#include "menus/mode_selection.h"
#include "platform/preference_store.h"
#include "platform/vehicle.h"
#include "runtime/core/runtime.h"
#include "support/test_runtime.h"

namespace hm::frontend {
namespace {

class Fingers : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!DisplayAvailable()) GTEST_SKIP() << "no display";
        WindowOptions o;
        o.width = 1200;  // a 20:9 phone's shape, at a phone's density
        o.height = 540;
        o.hidden = true;
        o.vsync = false;
        std::string error;
        window_ = Window::Create(o, &error);
        ASSERT_TRUE(window_) << error;
        window_->SetDensity(1.5f);
        rt_ = std::make_unique<runtime::Runtime>(hm::testing::QuietHeadless(folder_));
        rt_->Launch();
        PreferenceStore::SetInt("Tutorial", 1);
        PreferenceStore::SetInt("LeveL", 3);
        ModeSelection::ModeSelected = 1;
        rt_->LoadNow(2);
        rt_->RunFrame();
        General::Instance()->ContinueButton();
        General::Instance()->EngineStartButton();
        Step();
        Step();
    }

    // One frame as the desktop loop runs it: the window's events, routed to last frame's widgets.
    void Step() {
        const InputFrame& input = window_->PollInput();
        FeedInput(*rt_, input, router_.Update(input, shown_.hotspots), shown_);
        rt_->RunFrame();
        shown_ = CollectScene(*rt_, input.Space());
    }

    // The centre of the pressable area of a button (by its object's name) or of a driving control,
    // in the window's 0..1 coordinates, as SDL gives a finger's place.
    glm::vec2 Centre(const std::string& name, Widget::Kind kind = Widget::Kind::Button) const {
        for (const Hotspot& h : shown_.hotspots) {
            auto w = shown_.widgets.find(h.id);
            if (w == shown_.widgets.end() || !w->second.target || w->second.kind != kind) continue;
            if (kind == Widget::Kind::Button && w->second.target->gameObject().name() != name) continue;
            const glm::vec2 px =
                shown_.space.ToPixels(glm::vec2{h.rect.x + h.rect.w / 2, h.rect.y + h.rect.h / 2});
            return {px.x / static_cast<float>(shown_.space.pixelWidth),
                    px.y / static_cast<float>(shown_.space.pixelHeight)};
        }
        ADD_FAILURE() << "nothing to press is named '" << name << "'";
        return {0.5f, 0.5f};
    }

    static void Finger(Uint32 type, SDL_FingerID finger, glm::vec2 at, glm::vec2 moved = {0, 0}) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = at.x;
        e.tfinger.y = at.y;
        e.tfinger.dx = moved.x;
        e.tfinger.dy = moved.y;
        e.tfinger.pressure = 1;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    hm::testing::TempFolder folder_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<runtime::Runtime> rt_;
    PointerRouter router_;
    SceneFrame shown_;
};

TEST_F(Fingers, AThumbHeldOnTheGasStaysPressedWhileAnotherFingerTurnsTheWheel) {
    General::Instance()->SteerControl();
    Step();
    Step();
    MobileControls* controls = MobileControls::Current();
    ASSERT_NE(controls, nullptr);
    const glm::vec2 gas = Centre("Gas", Widget::Kind::Gas),
                    wheel = Centre("SteeringWheel", Widget::Kind::Wheel);
    Finger(SDL_FINGERDOWN, 1, gas);
    Step();
    EXPECT_TRUE(controls->gasPressed);

    Finger(SDL_FINGERDOWN, 2, wheel);
    Step();
    Finger(SDL_FINGERMOTION, 2, wheel + glm::vec2{0.06f, 0});
    Step();
    EXPECT_TRUE(controls->gasPressed) << "the second finger let go of the gas";
    const float turned = controls->wheelAngle;
    EXPECT_GT(turned, 0.1f);

    // A third finger that lands on the wheel does not take it from the one that grabbed it.
    Finger(SDL_FINGERDOWN, 3, wheel);
    Step();
    Finger(SDL_FINGERMOTION, 3, wheel - glm::vec2{0.1f, 0});
    Step();
    EXPECT_FLOAT_EQ(controls->wheelAngle, turned);
    EXPECT_TRUE(controls->gasPressed);

    Finger(SDL_FINGERUP, 2, wheel + glm::vec2{0.06f, 0});
    Finger(SDL_FINGERUP, 3, wheel - glm::vec2{0.1f, 0});
    Step();
    EXPECT_FLOAT_EQ(controls->wheelAngle, 0) << "a wheel let go returns to the centre";
    EXPECT_TRUE(controls->gasPressed);
    Finger(SDL_FINGERUP, 1, gas);
    Step();
    EXPECT_FALSE(controls->gasPressed);
}

TEST_F(Fingers, AFingerThatSlidesOffAControlLetsItGo) {
    General::Instance()->ButtonsControl();
    Step();
    Step();
    MobileControls* controls = MobileControls::Current();
    ASSERT_NE(controls, nullptr);
    const glm::vec2 brake = Centre("BrakeButton", Widget::Kind::Brake),
                    left = Centre("Left", Widget::Kind::SteerLeft);
    Finger(SDL_FINGERDOWN, 7, left);
    Finger(SDL_FINGERDOWN, 8, brake);
    Step();
    EXPECT_TRUE(controls->leftPressed);
    EXPECT_TRUE(controls->brakePressed);
    Finger(SDL_FINGERMOTION, 8, {0.5f, 0.5f});  // the brake finger slides up into the road
    Step();
    EXPECT_FALSE(controls->brakePressed);
    EXPECT_TRUE(controls->leftPressed);
    Finger(SDL_FINGERUP, 8, {0.5f, 0.5f});
    Finger(SDL_FINGERUP, 7, left);
    Step();

    // A button clicks only when the finger lifts over it: sliding off the pause button cancels it.
    General* g = General::Instance();
    const glm::vec2 pause = Centre("PauseButton");
    Finger(SDL_FINGERDOWN, 9, pause);
    Step();
    Finger(SDL_FINGERMOTION, 9, {0.5f, 0.5f});
    Step();
    Finger(SDL_FINGERUP, 9, {0.5f, 0.5f});
    Step();
    EXPECT_FALSE(g->pausePanel->activeSelf()) << "a press slid off the pause button paused the game";
    Finger(SDL_FINGERDOWN, 9, pause);
    Step();
    Finger(SDL_FINGERUP, 9, pause);
    Step();
    EXPECT_TRUE(g->pausePanel->activeSelf());
}

}  // namespace
}  // namespace hm::frontend
