/*
 * Steps a headless runtime a set number of frames at a time, then reads back where tweens have put
 * their objects, what scripts see in named fields, and which presses a sprite passes on. The
 * fixture gives each test its own runtime and a newly loaded scene, so objects made by one test
 * don't reach the next. Progress depends on frames run, not on the wall clock: 30 frames make one
 * second. Playing a tween only sets its direction; the movement shows after frames have run.
 */
#include <gtest/gtest.h>

#include "platform/reflect.h"
#include "platform/time.h"
#include "platform/widgets.h"
#include "support/test_runtime.h"

namespace {

using hm::TweenDirection;
using hm::Vec3;

class PackagesTest : public ::testing::Test {
  protected:
    // The scene must be registered before LoadNow asks for it by number. dir_ is declared ahead of
    // rt, so the folder exists when the runtime is built and outlives it.
    PackagesTest() : rt(hm::testing::QuietHeadless(dir_)) {
        hm::runtime::RegisterScene(kScene, "packages-test", [] { hm::GameObject::Create("Root"); });
        rt.LoadNow(kScene);
    }
    void Frames(int n) { hm::testing::RunFrames(rt, n); }
    // With a linear ease over one second, x reads as the percentage played: 15 frames give 50.
    hm::PositionTween* Slider() {
        auto* t = hm::GameObject::Create("Panel")->AddComponent<hm::PositionTween>();
        t->from = {0, 0, 0};
        t->to = {100, 0, 0};
        t->duration = 1;
        t->ease = hm::Ease::Linear;
        return t;
    }
    static constexpr int kScene = 230;
    hm::testing::TempFolder dir_;
    hm::runtime::Runtime rt;
};

TEST_F(PackagesTest, ATweenPlaysForwardToItsEndAndReverseFromWhereItStands) {
    hm::PositionTween* t = Slider();
    Frames(3);
    EXPECT_EQ(t->direction(), TweenDirection::None);
    EXPECT_EQ(t->transform().localPosition, (Vec3{0, 0, 0})) << "nothing moves before it is played";
    t->PlayForward();
    Frames(15);  // half a second at 30 frames a second
    EXPECT_NEAR(t->transform().localPosition.x, 50, 0.01f);
    t->PlayReverse();
    Frames(1);
    // One frame takes off 100 / 30, about 3.33, leaving 46.67. A reverse that began at the far end
    // would read 96.67.
    EXPECT_NEAR(t->transform().localPosition.x, 50 - 100.0f / 30, 0.01f) << "reverse starts where it stood";
    Frames(40);
    EXPECT_EQ(t->transform().localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(t->direction(), TweenDirection::Reverse);
    t->PlayForward();
    // Forty frames outlast the one-second run, so the tween stops exactly on its end value and
    // equality can be tested without a tolerance.
    Frames(40);
    EXPECT_EQ(t->transform().localPosition, (Vec3{100, 0, 0}));
    EXPECT_EQ(t->progress(), 1.0f);
}

TEST_F(PackagesTest, ScriptsReadTheDirectionLastPlayedAndWhetherATouchColliderIsOn) {
    // Goes through the registered class as a script does. The field pointer is used unchecked, so
    // the name must be registered, and std::get throws if the value has another type.
    auto read = [](hm::Component& c, const char* field) {
        return hm::ClassRegistry::Get().Of(c)->FindField(field)->get(&c);
    };
    hm::PositionTween* slide = Slider();
    auto* turn = hm::GameObject::Create("Tile")->AddComponent<hm::RotationTween>();
    EXPECT_EQ(std::get<std::string>(read(*slide, "tween")), "none");
    slide->PlayForward();
    turn->PlayReverse();
    EXPECT_EQ(std::get<std::string>(read(*slide, "tween")), "forward");
    EXPECT_EQ(std::get<std::string>(read(*turn, "tween")), "reverse");
    auto* sprite = hm::GameObject::Create("Day1")->AddComponent<hm::SpriteWidget>();
    EXPECT_TRUE(std::get<bool>(read(*sprite, "collider")));
    sprite->colliderEnabled = false;
    EXPECT_FALSE(std::get<bool>(read(*sprite, "collider")));
}

TEST_F(PackagesTest, UiTweensRunInRealTimeWhileTheGameIsPaused) {
    hm::PositionTween* ui = Slider();
    hm::PositionTween* world = Slider();
    world->ignoreTimeScale = false;
    hm::Time::SetTimeScale(0);
    ui->PlayForward();
    world->PlayForward();
    Frames(15);
    EXPECT_NEAR(ui->transform().localPosition.x, 50, 0.01f);
    EXPECT_EQ(world->transform().localPosition.x, 0.0f);
    // The scale is set through a static call, not on this runtime, so it is put back for later
    // tests.
    hm::Time::SetTimeScale(1);
}

TEST_F(PackagesTest, ARotationTweenTurnsBetweenItsAngles) {
    auto* t = hm::GameObject::Create("Tile")->AddComponent<hm::RotationTween>();
    t->from = {0, 0, 0};
    t->to = {0, 180, 0};
    t->duration = 0.5f;
    t->PlayForward();
    Frames(20);
    // Turning a vector avoids comparing quaternions, where q and -q are the same rotation.
    const Vec3 facing = t->transform().localRotation * Vec3{0, 0, 1};
    EXPECT_NEAR(facing.z, -1, 1e-4f);
    t->PlayReverse();
    Frames(20);
    EXPECT_NEAR((t->transform().localRotation * Vec3{0, 0, 1}).z, 1, 1e-4f);
}

TEST_F(PackagesTest, ASwitchedOffTouchColliderOrAHiddenSpriteIgnoresAPress) {
    auto* sprite = hm::GameObject::Create("EngineStop")->AddComponent<hm::SpriteWidget>();
    int pressed = 0;
    sprite->onPress.AddListener([&] { ++pressed; });
    sprite->Press();
    EXPECT_EQ(pressed, 1);
    sprite->colliderEnabled = false;
    sprite->Press();
    EXPECT_EQ(pressed, 1);
    sprite->colliderEnabled = true;
    sprite->gameObject().SetActive(false);
    sprite->Press();
    EXPECT_EQ(pressed, 1);
    sprite->gameObject().SetActive(true);
    sprite->Press();
    // One press before and one now: the two refused presses were dropped, not saved up.
    EXPECT_EQ(pressed, 2);
}

}  // namespace
