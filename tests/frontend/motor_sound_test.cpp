// The engine's sound follows the truck: its revolutions (the pitch) through the gears and under the
// throttle, its start and its stop, and the samples it makes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frontend/motor_sound.h"

namespace hm::frontend {
namespace {

TEST(EngineSound, RevolutionsClimbThroughEachGearAndDropAtTheChange) {
    EXPECT_FLOAT_EQ(TargetRpm(0, 0), kIdleRpm);
    EXPECT_GT(TargetRpm(0, 1), TargetRpm(0, 0) + 500);  // blipping the throttle at a standstill
    float last = TargetRpm(1, 1);
    int drops = 0;
    for (float kmh = 2; kmh <= 90; kmh += 1) {
        float rpm = TargetRpm(kmh, 1);
        EXPECT_LE(rpm, kTopRpm) << kmh;
        EXPECT_GE(rpm, kIdleRpm) << kmh;
        if (rpm < last - 200) ++drops;  // an up-shift
        last = rpm;
    }
    EXPECT_EQ(drops, kGears - 1);
    EXPECT_FLOAT_EQ(TargetRpm(-10, 0.5f), TargetRpm(10, 0.5f));  // reversing revs the same
    EXPECT_GT(TargetRpm(10, 1), TargetRpm(10, 0));               // pulling raises them a little
    EXPECT_FLOAT_EQ(FiringHz(1200), 60);
}

TEST(EngineSound, StartsWithACrankRunsWithTheThrottleAndRunsDownWhenStopped) {
    MotorModel engine;
    auto run = [&](float seconds, bool running, float kmh, float throttle) {
        for (float t = 0; t < seconds; t += 1.0f / 60) engine.Step(1.0f / 60, running, kmh, throttle);
    };
    run(1, false, 0, 0);
    EXPECT_EQ(engine.loudness(), 0);  // never started: silent
    engine.Step(1.0f / 60, true, 0, 0);
    EXPECT_TRUE(engine.cranking());
    EXPECT_GT(engine.loudness(), 0);
    run(1.5f, true, 0, 0);
    EXPECT_FALSE(engine.cranking());
    EXPECT_NEAR(engine.rpm(), kIdleRpm, 20);
    const float idleLoudness = engine.loudness();
    run(1, true, 30, 1);
    EXPECT_GT(engine.rpm(), kIdleRpm + 300);
    EXPECT_GT(engine.loudness(), idleLoudness + 0.3f);  // louder under load
    EXPECT_GT(engine.load(), 0.9f);
    run(0.3f, false, 30, 1);
    EXPECT_GT(engine.loudness(), 0);  // still running down
    run(kStopSeconds + 0.5f, false, 0, 0);
    EXPECT_EQ(engine.loudness(), 0);
    EXPECT_LT(engine.rpm(), 0.1f * kIdleRpm);
}

// The generator's pitch is the firing frequency: count the pulses in a second of samples.
TEST(EngineSound, TheGeneratorSoundsAtTheFiringFrequency) {
    for (float rpm : {700.0f, 1800.0f}) {
        SCOPED_TRACE(rpm);
        MotorGenerator g;
        g.Set(rpm, 0, 1, false);
        constexpr int kRate = 22050;
        std::vector<float> warm(kRate), second(kRate);
        g.Render(warm.data(), kRate, kRate);  // let the glide reach the revolutions
        g.Render(second.data(), kRate, kRate);
        int peaks = 0;
        float peak = 0;
        for (float s : second) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.0f);
        for (int i = 1; i < kRate; ++i)  // the pulse's sharp rise, once a firing
            if (second[i] - second[i - 1] > peak * 0.5f) ++peaks;
        EXPECT_NEAR(peaks, FiringHz(rpm), FiringHz(rpm) * 0.1f + 1);
    }
    MotorGenerator quiet;
    quiet.Set(900, 0, 0, false);
    std::vector<float> out(2048);
    quiet.Render(out.data(), 2048, 22050);
    for (float s : out) EXPECT_NEAR(s, 0, 1e-3f);
}

}  // namespace
}  // namespace hm::frontend
