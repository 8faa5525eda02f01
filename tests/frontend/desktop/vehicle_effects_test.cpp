// The rig's effects on the real levels: smoke from the stacks thicker with the throttle, dust behind
// the wheels only on dirt (the off-road world's, the city's bare ground), tyre marks under a hard brake, a
// knock read from a blow and never from driving; and none of it changes how the game plays.
#include <gtest/gtest.h>

#include <string>

#include "frontend/desktop/vehicle_effects.h"
#include "frontend/desktop/vehicle_knock.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "support/scenario_run.h"

namespace hm::frontend {
namespace {

// A level whose rig's effects follow it every frame, as in the window (or not, with `withEffects`
// false).
class Drive : public hm::testing::ScenarioRun {
  public:
    explicit Drive(int level, bool withEffects = true) {
        StartLevel(level);
        // The hook keeps a bare `this`, so a Drive has to stay at the address it was built at. It
        // is added after StartLevel, once the level whose frames it follows exists.
        if (withEffects) runtime().AddFrameHook([this] { effects.Update(QualityPreset::Medium); });
    }
    // Holds the pedal and the wheel for `frames`.
    void Hold(float throttle, float steer, int frames) {
        // The input goes in as one line of scenario script: Hold(1, 0, 150) plays "drive 1.000000
        // 0.000000 150".
        Play("drive " + std::to_string(throttle) + " " + std::to_string(steer) + " " +
             std::to_string(frames) + "\n");
    }
    VehicleEffects effects;
};

size_t Count(const VehicleEffects& effects, ParticleKind kind) {
    return effects.particles().Of(kind).size();
}

// Averages the end size over the smoke particles alive now, old and new alike, as a measure of how
// thick the smoke is. With no smoke it gives 0 instead of dividing by zero, so a check for thicker
// smoke then fails.
float MeanEndSize(const VehicleEffects& effects) {
    const auto& smoke = effects.particles().Of(ParticleKind::Smoke);
    float sum = 0;
    for (const Particle& p : smoke) sum += p.endSize;
    return smoke.empty() ? 0 : sum / static_cast<float>(smoke.size());
}

TEST(VehicleEffectsTest, TheStacksSmokeByThrottleAndOnlyDirtRaisesDust) {
    struct Case {
        int level;
        const char* place;  // where the rig starts from, when not the level's own start
        bool dusty;
    } cases[] = {{3, "", false},
                 // The grass inside a city block, clear of its roads, pavements and buildings.
                 {3, "place Tanker0 225 0.5 22 0\nframes 5\n", true},
                 {25, "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " " + c.place);
        Drive game(c.level);
        // An empty script means the level's own start; otherwise the rig is moved before the first
        // pedal input.
        if (*c.place) game.Play(c.place);
        const VehicleEffects& effects = game.effects;
        game.Hold(0, 0, 60);
        ASSERT_GT(Count(effects, ParticleKind::Smoke), 0u) << "the idling engine smokes";
        const float idle = MeanEndSize(effects);
        // Smoke left from idling still counts in the mean while it lives, so the throttle is held
        // for 150 frames before measuring again.
        game.Hold(1, 0, 150);
        EXPECT_GT(MeanEndSize(effects), idle + 0.4f) << "full throttle blows thicker smoke";
        // Comparing the two flags checks both directions: dust has to appear on dirt and has to be
        // absent on the road.
        EXPECT_EQ(Count(effects, ParticleKind::Dust) > 0, c.dusty);
        EXPECT_EQ(Count(effects, ParticleKind::Puff), 0u) << "driving is no knock";
    }
}

TEST(VehicleEffectsTest, AHardBrakeLeavesTyreMarksAndEasingOffLeavesNone) {
    Drive game(3);
    const VehicleEffects& effects = game.effects;
    game.Hold(1, 0, 150);
    // Without real speed the brake below would have nothing to skid, so a rig that failed to get
    // going stops the test here.
    ASSERT_GT(CarController::FindInScene()->speedKmh(), 20);
    EXPECT_EQ(Count(effects, ParticleKind::Mark), 0u);
    // Easing off comes before the brake, so that marks found later can be put down to the brake
    // and not to the loss of throttle.
    game.Hold(0, 0, 20);
    EXPECT_EQ(Count(effects, ParticleKind::Mark), 0u) << "rolling on without the throttle";
    game.Hold(-1, 0, 40);
    EXPECT_GT(Count(effects, ParticleKind::Mark), 2u);
    for (const Particle& mark : effects.particles().Of(ParticleKind::Mark))
        EXPECT_LT(mark.startSize, 1.0f) << "a mark is a short strip of road";
}

TEST(VehicleEffectsTest, DrivingIntoABuildingRaisesAPuffAtTheRigsFront) {
    Drive game(3);
    const VehicleEffects& effects = game.effects;
    // Across the street from the side of the block 22 m square at (170, 34), heading at it.
    game.Play("place Tanker0 200 0.5 34 270\nframes 5\n");
    // A reference, so it follows the rig as it drives, while `start` is a copy that keeps the
    // position from before the run.
    const Transform& rig = CarController::FindInScene()->transform();
    const Vec3 start = rig.position();
    // Goes one frame at a time and stops on the frame that brings the first puff, so the positions
    // compared below belong to the moment of the blow. The limit of 300 frames ends the loop if no
    // wall is met.
    for (int i = 0; i < 300 && Count(effects, ParticleKind::Puff) == 0; ++i) game.Hold(1, 0, 1);
    ASSERT_GT(Count(effects, ParticleKind::Puff), 0u);
    EXPECT_LT(rig.position().x, start.x - 5) << "it has driven towards the block";
    const glm::vec3 puff = effects.particles().Of(ParticleKind::Puff).front().position;
    // Both heights are set to 0, so the dot product with the forward direction measures how far
    // ahead along the ground the puff is, whatever height it rises from.
    const Vec3 offset = Vec3{puff.x, 0, puff.z} - Vec3{rig.position().x, 0, rig.position().z};
    EXPECT_GT(Dot(offset, rig.forward()), 2.0f) << "the wall is ahead of the rig";
    EXPECT_GT(effects.shake().Swing(), 0.0f) << "the blow shakes the view";
    game.Hold(0, 0, 30);
    EXPECT_EQ(effects.shake().Swing(), 0.0f) << "for a moment only";
}

TEST(VehicleEffectsTest, TheGameRunsTheSameWithTheEffectsAsWithout) {
    // Plays the same inputs on a fresh level each time and returns where the rig ends and how fast
    // it moves. The pair holds copies, which outlive the Drive destroyed on return.
    auto play = [](bool withEffects) {
        Drive game(25, withEffects);
        game.Hold(1, 0.4f, 120);
        game.Hold(-1, -0.6f, 60);
        const auto& car = *CarController::FindInScene();
        return std::pair{car.transform().position(), car.gameObject().GetComponent<Rigidbody>()->velocity()};
    };
    const auto [pa, va] = play(true);
    const auto [pb, vb] = play(false);
    // Exact equality on purpose: after 180 frames of physics even a tiny disturbance by the
    // effects would show, and a tolerance could hide it.
    EXPECT_EQ(pa.x, pb.x);
    EXPECT_EQ(pa.y, pb.y);
    EXPECT_EQ(pa.z, pb.z);
    EXPECT_EQ(va.x, vb.x);
    EXPECT_EQ(va.z, vb.z);
}

TEST(VehicleKnockTest, ABlowKnocksAsHardAsItIsAndDrivingNever) {
    // The expected strengths fit the length of the velocity change divided by 8 and capped at 1:
    // 2.5 / 8 = 0.3125, 3 / 8 = 0.375, and the wall's change of 22 is cut to 1. Braking's 0.3 has
    // to count as nothing, not as 0.0375.
    struct Case {
        const char* what;
        Vec3 before, after;
        float strength;
    } cases[] = {
        {"a frame of hard braking", {0, 0, 20}, {0, 0, 19.7f}, 0},
        {"a touch", {0, 0, 5}, {0, 0, 2.5f}, 0.3125f},
        {"a blow into a wall", {0, 0, 20}, {0, 0, -2}, 1},
        {"a car from the side", {0, 0, 10}, {3, 0, 10}, 0.375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new detector for each case, because it remembers the last velocity and would otherwise
        // compare one case with the one before.
        KnockDetector knock;
        EXPECT_EQ(knock.Update(c.before).strength, 0) << "the first frame has nothing to compare with";
        const Knock k = knock.Update(c.after);
        EXPECT_NEAR(k.strength, c.strength, 1e-4f);
        const Vec3 change = c.after - c.before;
        // The push is the velocity change itself, not scaled by the strength: the wall gives -22
        // along z although its strength stops at 1.
        if (k.strength > 0) {
            EXPECT_NEAR(k.push.x, change.x, 1e-4f);
            EXPECT_NEAR(k.push.z, change.z, 1e-4f);
        }
    }
    KnockDetector reset;
    reset.Update({0, 0, 20});
    // Without the reset, the drop from 20 to 0 would read as a knock of full strength.
    reset.Reset();
    EXPECT_EQ(reset.Update({0, 0, 0}).strength, 0) << "after a reset the next velocity starts afresh";
}

TEST(CameraShakeTest, AHarderBlowShakesFurtherAndEveryShakeDiesAway) {
    CameraShake touch, blow;
    touch.Knock(0.2f);
    blow.Knock(1);
    EXPECT_NEAR(blow.Swing(), CameraShake::kFullMetres, 1e-6f);
    EXPECT_NEAR(touch.Swing(), 0.2f * CameraShake::kFullMetres, 1e-6f);
    Camera still, shaken;
    blow.Step(0.05f);
    blow.Apply(shaken);
    EXPECT_GT(glm::length(shaken.position - still.position), 0.01f);
    EXPECT_LT(glm::length(shaken.position - still.position), CameraShake::kFullMetres);
    // Knocks do not replace or add up blindly: the weaker one must not pull the swing down to 0.2
    // of full, and below, the stronger one must give exactly full, not 1.2 times it.
    blow.Knock(0.2f);
    EXPECT_GT(blow.Swing(), 0.5f * CameraShake::kFullMetres)
        << "a touch during a blow leaves the blow's shake";
    touch.Knock(1);
    EXPECT_NEAR(touch.Swing(), CameraShake::kFullMetres, 1e-6f) << "a blow during a touch shakes in full";
    // Half a second of steps has to bring the swing to exactly 0, so that Apply then leaves the
    // camera precisely where it was.
    for (int i = 0; i < 30; ++i) blow.Step(1 / 60.0f);
    EXPECT_EQ(blow.Swing(), 0.0f);
    Camera after;
    blow.Apply(after);
    EXPECT_EQ(after.position, still.position);
}

}  // namespace
}  // namespace hm::frontend
