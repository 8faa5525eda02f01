/*
 * Plays one scripted drive in two runtimes, one after the other, and demands that the truck's
 * final position and rotation match bit for bit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "platform/vehicle.h"
#include "runtime/core/runtime.h"
#include "runtime/scenario/runner.h"
#include "support/test_runtime.h"

namespace {

// A drive through the city level in the real gameplay scene, from a fresh app start.
constexpr const char* kDrive = R"(pref int Tutorial 1
launch
set ModeSelection.ModeSelected 1
pref int LeveL 3
load 2
frames 1
call General.ContinueButton
call General.EngineStartButton
drive 1 0 90
drive 0.4 0.8 60
drive -1 0 30
)";

// Compared as raw bytes, so a member that brings padding could make equal poses differ.
struct EndPose {
    hm::Vec3 position;
    hm::Quat rotation;
};

EndPose RunDrive() {
    const hm::testing::TempFolder dir;
    EndPose pose;
    {
        hm::runtime::Runtime rt(hm::testing::QuietHeadless(dir));
        std::ostringstream out, err;
        EXPECT_EQ(hm::scenario::RunScriptText(rt, kDrive, "drive.scenario", out, err), 0) << err.str();
        const hm::CarController* car = hm::CarController::FindInScene();
        EXPECT_NE(car, nullptr);
        // EXPECT_NE records a failure but carries on, so a null car must still be kept from the
        // dereference.
        if (car) pose = {car->transform().position(), car->transform().rotation()};
    }
    return pose;
}

TEST(GameDeterminism, TheSameScriptTwiceEndsBitwiseInTheSamePlace) {
    const EndPose a = RunDrive();
    const EndPose b = RunDrive();
    EXPECT_GT(std::abs(a.position.z) + std::abs(a.position.x), 1.0f) << "the tanker drove";
    // Stricter than comparing floats with ==: 0.0 and -0.0 count as different here.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0)
        << a.position.x << " " << a.position.z << " vs " << b.position.x << " " << b.position.z;
}

}  // namespace
