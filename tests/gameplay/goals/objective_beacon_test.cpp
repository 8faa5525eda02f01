// The beacon over the goal in the real levels: whatever the objective names first (the trailer's
// yard, the station, the parking zone, in the city and off-road), the beacon stands over it and the
// HUD gives the distance.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/controller/general.h"
#include "gameplay/controller/oil_tankar_script.h"
#include "gameplay/goals/objective_beacon.h"
#include "platform/object.h"
#include "support/scenario_run.h"

namespace {

TEST(ObjectiveBeacon, StandsOverTheFirstGoalOfEachKindAndGivesItsDistance) {
    struct Case {
        int level;
        const char* zone;  // the shown zone the objective names first
    };
    const Case cases[] = {
        {1, "HitchZone"},         {2, "FuelStationZone"},  {4, "ParkingZone"},
        {5, "TrailerPickupZone"}, {26, "FuelStationZone"},
    };
    for (const Case& c : cases) {
        hm::testing::ScenarioRun run;
        run.StartLevel(c.level);
        run.Play("frames 10\n");
        const auto* beacon = hm::FindObjectOfType<ObjectiveBeacon>();
        hm::GameObject* zone = hm::GameObject::Find(c.zone);
        ASSERT_TRUE(beacon && zone) << "level " << c.level;
        ASSERT_TRUE(beacon->pointing()) << "level " << c.level;
        const hm::Vec3 at = beacon->transform().position(), goal = zone->transform().position();
        EXPECT_LT(std::hypot(at.x - goal.x, at.z - goal.z), 0.5f) << "level " << c.level;
        const hm::Vec3 rig = hm::GameObject::Find("Tanker0")->transform().position();
        const float distance = std::hypot(goal.x - rig.x, goal.z - rig.z);
        EXPECT_NEAR(beacon->distanceMetres(), distance, 1.0f) << "level " << c.level;
        ASSERT_TRUE(beacon->distanceLabel);
        EXPECT_EQ(beacon->distanceLabel->text, ObjectiveBeacon::DistanceText(beacon->distanceMetres()));
        EXPECT_EQ(beacon->beam->activeSelf(), distance > beacon->hideWithinMetres) << "level " << c.level;
    }
}

// The repair offer hides the minimap over a wrecked rig; the distance box under it goes too.
TEST(ObjectiveBeacon, DistanceBoxHidesWithTheMinimap) {
    hm::testing::ScenarioRun run;
    run.StartLevel(8);
    run.Play("frames 10\n");
    const auto* beacon = hm::FindObjectOfType<ObjectiveBeacon>();
    General* general = General::Existing();
    ASSERT_TRUE(beacon && beacon->distancePanel && general && general->Minimap);
    EXPECT_TRUE(beacon->distancePanel->activeSelf());
    OilTankarScript::health = 0.2f;
    run.Play("frames 2\n");
    EXPECT_FALSE(general->Minimap->activeSelf()) << "the repair offer did not come";
    EXPECT_TRUE(beacon->pointing());
    EXPECT_FALSE(beacon->distancePanel->activeSelf());
    // Both outlive the scene, as a restart would clear them; the next test must not start wrecked.
    OilTankarScript::health = 1.0f;
    General::once2 = false;
}

TEST(ObjectiveBeacon, DistanceReadsInRoundMetresThenKilometres) {
    const std::pair<float, const char*> cases[] = {
        {0, "0 m"}, {12, "10 m"}, {13, "15 m"}, {994, "995 m"}, {995, "1.0 km"}, {2460, "2.5 km"},
    };
    for (auto [metres, text] : cases) EXPECT_EQ(ObjectiveBeacon::DistanceText(metres), text) << metres;
}

}  // namespace
