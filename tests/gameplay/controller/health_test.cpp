/*
 * Checks how the tanker loses health and how the health bar, its caption and the menu buttons
 * treat what is left. Health is a static value that outlives a scene; the fixture's SetUp puts it
 * back to 1 for each test. Some tests hand a made-up collision straight to OnCollisionEnter, which
 * gives exact control of the number of hits, while others drop a real body on the roof and let the
 * physics report the contacts. The bar and caption follow in the next frame, so a frame must run
 * before they are read.
 */
#include "controller_fixture.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/physics.h"

namespace {
// Fills in the other object alone, which is what these tests vary. The collision merely points at
// it, so the object must outlive the call.
hm::Collision HitBy(hm::GameObject& other) {
    hm::Collision c;
    c.gameObject = &other;
    return c;
}
}  // namespace

// Five calls with no frame between them count as five hits. Comparing bits catches a switch to
// double or another order of rounding, which a tolerance would hide.
TEST_F(ControllerTest, EachCarHitTakesAFifthIn32BitArithmetic) {
    StartLevel(3);
    hm::GameObject* car = hm::GameObject::Create("TrafficCar");
    car->SetTag("Car");
    OilTankarScript* tanker = OilTankarScript::Instance();
    // The exact single-precision results: 0.8, 0.6, 0.40000004, 0.20000003, 0.00000003.
    const uint32_t expected[] = {0x3f4ccccd, 0x3f19999a, 0x3eccccce, 0x3e4ccccf, 0x33000000};
    for (uint32_t bits : expected) {
        tanker->OnCollisionEnter(HitBy(*car));
        EXPECT_EQ(std::bit_cast<uint32_t>(OilTankarScript::health), bits) << OilTankarScript::health;
    }
    // The fifth hit does not reach zero: 0.20000003 lies two float steps above 0.2f, and those two
    // steps, 2^-25, are what remains. Code that waits for health to be zero or less does not
    // trigger here.
    EXPECT_TRUE(OilTankarScript::health > 0.0f);
    EXPECT_EQ(PlayedCount("CrashSound"), 5);
    EXPECT_TRUE(LogHas("Health"));
}

// The bar hides by having its x scale set to 0, while its fill goes on following the health. The
// third hit leaves a value one float step above 0.4f, so the bar is still shown and the fourth hit
// hides it.
TEST_F(ControllerTest, HealthBarDisappearsAtOrBelowPointFour) {
    StartLevel(3);
    General& g = G();
    hm::GameObject* car = hm::GameObject::Create("TrafficCar");
    car->SetTag("Car");
    OilTankarScript* tanker = OilTankarScript::Instance();
    const float scales[] = {1, 1, 1, 0};  // after hits 1-4: 0.8, 0.6, 0.40000004 (still above), 0.2
    for (float scale : scales) {
        tanker->OnCollisionEnter(HitBy(*car));
        rt_->RunFrame();
        EXPECT_FLOAT_EQ(g.healthBar->fill(), OilTankarScript::health);
        EXPECT_FLOAT_EQ(g.healthBar->transform().localScale.x, scale) << OilTankarScript::health;
    }
    // Four hits leave 0.20000003, just above the repair offer's 0.2.
    EXPECT_FALSE(OilTankarScript::health <= 0.2f);
}

// The tag must match exactly: "car" in lower case does no damage and plays no crash.
TEST_F(ControllerTest, OnlyCarsDamage) {
    StartLevel(3);
    for (const char* tag : {"Untagged", "Player", "car", "Open"}) {
        hm::GameObject* other = hm::GameObject::Create("Other");
        other->SetTag(tag);
        OilTankarScript::Instance()->OnCollisionEnter(HitBy(*other));
    }
    EXPECT_FLOAT_EQ(OilTankarScript::health, 1.0f);
    EXPECT_EQ(PlayedCount("CrashSound"), 0);
}

// Going on to the next level keeps the damage, while restarting or leaving for the menu repairs
// it. All five operations also clear once2, and both effects are checked before another frame
// runs.
TEST_F(ControllerTest, NextCarriesHealthRestartAndMenuResetIt) {
    struct Case {
        const char* op;
        float health;
    };
    const Case cases[] = {{"NextButton", 0.6f},
                          {"RestartButton", 1},
                          {"RestartFailButton", 1},
                          {"RestartCompletePanelButton", 1},
                          {"MainMenuButton", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        StartLevel(3);
        // Set after loading, so the operation is the one step between this value and the check.
        OilTankarScript::health = 0.6f;
        General::once2 = true;
        hm::CallOperation(G(), c.op);
        EXPECT_FLOAT_EQ(OilTankarScript::health, c.health);
        EXPECT_FALSE(General::once2);
        rt_->RunFrame();
    }
}

TEST_F(ControllerTest, ACarRestingOnTheTankerHitsOnce) {
    StartLevel(3);
    Frames(30);  // the tanker settles on its wheels
    hm::GameObject* tanker = &OilTankarScript::Instance()->gameObject();
    ASSERT_NE(tanker, nullptr);
    hm::GameObject* car = hm::GameObject::Create("TrafficCar");
    car->SetTag("Car");
    // Starts the car above the tanker so that it falls on it. The physics reports this contact,
    // unlike the tests that call OnCollisionEnter themselves, and three seconds of resting must
    // still cost a single fifth.
    car->transform().localPosition = tanker->transform().position() + hm::Vec3{0, 4.5f, 0};
    car->AddComponent<hm::Rigidbody>()->mass = 200;
    car->AddComponent<hm::BoxCollider>()->size = {1.5f, 0.8f, 1.5f};
    Frames(90);  // falls onto the roof and stays there
    EXPECT_FLOAT_EQ(OilTankarScript::health, 0.8f);
    EXPECT_EQ(PlayedCount("CrashSound"), 1);
}

// A car grinding on the tanker loses and finds its contact again and again (here: knocked up off the
// roof every 0.2 s and falling back): to the player that is one hit. Taken away for a second and
// dropped on again, it hits again.
TEST_F(ControllerTest, AGrindingCarHitsOnceAndAKnockASecondLaterHitsAgain) {
    StartLevel(3);
    Frames(30);
    hm::GameObject* tanker = &OilTankarScript::Instance()->gameObject();
    hm::GameObject* car = hm::GameObject::Create("TrafficCar");
    car->SetTag("Car");
    const hm::Vec3 above = tanker->transform().position() + hm::Vec3{0, 4.5f, 0};
    car->transform().localPosition = above;
    car->AddComponent<hm::Rigidbody>()->mass = 200;
    car->AddComponent<hm::BoxCollider>()->size = {1.5f, 0.8f, 1.5f};
    Frames(45);  // on the roof
    ASSERT_FLOAT_EQ(OilTankarScript::health, 0.8f);
    // Five knocks, each lifting the car 5 cm and giving it six frames to come down again. The
    // health must stay at 0.8 through all of them.
    for (int i = 0; i < 5; ++i) {
        car->transform().localPosition = car->transform().position() + hm::Vec3{0, 0.05f, 0};
        Frames(6);
    }
    EXPECT_FLOAT_EQ(OilTankarScript::health, 0.8f) << "one scrape, one hit";
    // Thirty metres to the side is well clear of the tanker, and thirty frames there make a gap of
    // one second. Together with the loop this bounds the pause that separates two hits: 0.2
    // seconds is too short, a second is enough.
    car->transform().localPosition = above + hm::Vec3{30, 0, 0};
    Frames(30);
    car->transform().localPosition = above;
    Frames(45);
    EXPECT_FLOAT_EQ(OilTankarScript::health, 0.6f) << "a second knock is a hit of its own";
    EXPECT_EQ(PlayedCount("CrashSound"), 2);
}

TEST_F(ControllerTest, TheNextLevelsHealthBarShowsTheHealthCarriedOver) {
    hm::PreferenceStore::SetInt("Tutorial", 1);
    StartLevel(5);
    OilTankarScript::health = 0.4f;
    G().NextButton();
    // The frames let the next scene come up. G() is called again afterwards because the General
    // used for the press belonged to the previous level.
    Frames(2);
    EXPECT_FLOAT_EQ(G().healthBar->fill(), 0.4f);
    EXPECT_FLOAT_EQ(G().healthBar->transform().localScale.x, 0);  // at or below 0.4 the bar is gone
}

// With the bar gone the caption warns in red, and pulses; repaired, it is its own colour again.
TEST_F(ControllerTest, TheHealthCaptionTurnsRedAndPulsesWhileTheBarIsHidden) {
    StartLevel(3);
    General& g = G();
    ASSERT_TRUE(g.healthCaption);
    rt_->RunFrame();
    // Taken at full health, after a frame has run, as the colour the caption must return to.
    const hm::Color normal = g.healthCaption->color;
    OilTankarScript::health = 0.4f;
    // Health was changed without a hit, so the fill is set by hand to agree with it.
    g.healthBar->SetFill(0.4f);
    // The starting values are the wrong way round so that the first sample replaces them both.
    float lowestAlpha = 1, highestAlpha = 0;
    for (int i = 0; i < 30; ++i) {
        rt_->RunFrame();
        const hm::Color c = g.healthCaption->color;
        EXPECT_GE(c.r, 0.8f);
        EXPECT_LT(c.g, 0.4f);
        EXPECT_LT(c.b, 0.4f);
        lowestAlpha = std::min(lowestAlpha, c.a);
        highestAlpha = std::max(highestAlpha, c.a);
    }
    EXPECT_GT(highestAlpha - lowestAlpha, 0.2f) << "it pulses";
    OilTankarScript::health = 1;  // as the rewarded repair leaves it
    g.healthBar->SetFill(1);
    rt_->RunFrame();
    // An exact match, alpha included, so the pulse must leave no trace once the bar is back.
    EXPECT_EQ(g.healthCaption->color, normal);
}
