// The beacon over the goal in the real levels: whatever the objective names first (the trailer's
// yard, the station, the parking zone, in the city and off-road), the beacon stands over it and the
// HUD gives the distance.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gameplay/controller/general.h"
#include "gameplay/controller/oil_tankar_script.h"
#include "gameplay/goals/goal_zone.h"
#include "gameplay/goals/objective_beacon.h"
#include "gameplay/goals/plan_rect.h"
#include "platform/object.h"
#include "support/scenario_run.h"

namespace {

TEST(ObjectiveBeacon, StandsOverTheFirstGoalOfEachKind) {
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
        ASSERT_TRUE(beacon->distanceLabel);
        EXPECT_EQ(beacon->distanceLabel->text, ObjectiveBeacon::DistanceText(beacon->distanceMetres()));
        EXPECT_TRUE(beacon->beam->activeSelf()) << "level " << c.level;
    }
}

// The distance counts down to the zone's edge, not to its middle: it reads the gap still to drive
// and the zone takes the rig just as it reaches 0. The rig is set down on the zone's axis beyond
// its far end, facing it, a known gap short of its edge.
TEST(ObjectiveBeacon, DistanceFallsToZeroAsTheZoneTakesTheRig) {
    struct Case {
        const char* kind;
        int level;
        const char* zone;
    };
    const Case cases[] = {
        {"trailer", 5, "TrailerPickupZone"},
        {"station", 2, "FuelStationZone"},
        {"delivery", 30, "FuelStationZone"},
        {"parking", 4, "ParkingZone"},
    };
    for (const Case& c : cases) {
        for (float gap : {8.0f, 0.4f, -0.4f}) {
            SCOPED_TRACE(std::string(c.kind) + " zone, gap " + std::to_string(gap));
            hm::testing::ScenarioRun run;
            run.StartLevel(c.level);
            run.Play("frames 10\n");
            hm::GameObject* zone = hm::GameObject::Find(c.zone);
            hm::GameObject* rig = hm::GameObject::Find("Tanker0");
            const auto* beacon = hm::FindObjectOfType<ObjectiveBeacon>();
            ASSERT_TRUE(zone && rig && beacon);
            const auto* zoneBox = zone->GetComponent<hm::BoxCollider>();
            const auto* rigBox = rig->GetComponent<hm::BoxCollider>();
            const auto* goal = zone->GetComponent<GoalZone>();
            ASSERT_TRUE(zoneBox && rigBox && goal);
            const hm::Transform& z = zone->transform();
            const hm::Vec3 ahead = z.forward();
            hm::Vec3 at = z.position() + ahead * (zoneBox->size.z / 2 + rigBox->size.z / 2 + gap);
            at.y = z.position().y + 0.5f;
            const float yaw = std::atan2(-ahead.x, -ahead.z) * hm::kRadToDeg;  // facing the zone
            rig->transform().SetPositionAndRotation(at, hm::Quat::Euler(0, yaw, 0));
            rig->GetComponent<hm::Rigidbody>()->SetVelocity({});
            run.Play("frames 3\n");
            if (gap > 0) {
                EXPECT_FALSE(goal->HoldsTanker());
                EXPECT_NEAR(beacon->distanceMetres(), gap, 0.15f);
                EXPECT_EQ(beacon->distanceLabel->text, ObjectiveBeacon::DistanceText(gap));
            } else {
                EXPECT_TRUE(goal->HoldsTanker()) << "the zone did not take the rig at a reading of 0";
            }
        }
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

namespace {

PlanRect Box(float x, float z, float yawDegrees, float halfWidth, float halfLength) {
    const float a = yawDegrees * hm::kDegToRad;
    return {{x, z}, {std::cos(a), -std::sin(a)}, {std::sin(a), std::cos(a)}, {halfWidth, halfLength}};
}

TEST(PlanGap, MeasuresBetweenTheNearestEdgesOfTurnedFootprints) {
    struct Case {
        const char* what;
        PlanRect a, b;
        float gap;
    };
    const Case cases[] = {
        {"end to end", Box(0, 0, 0, 1, 3.5f), Box(0, 20, 0, 4, 11), 5.5f},
        {"overlapping", Box(0, 0, 0, 1, 3.5f), Box(0, 14, 0, 4, 11), 0},
        {"side by side, one turned round", Box(10, 0, 180, 1, 3.5f), Box(0, 0, 0, 4, 11), 5},
        {"corner to corner", Box(0, 0, 0, 1, 1), Box(5, 5, 0, 1, 1), std::hypot(3.0f, 3.0f)},
        // A square turned 45 degrees points its corner at the other's face.
        {"a turned corner", Box(0, 0, 45, 1, 1), Box(5, 0, 0, 1, 1), 4 - std::sqrt(2.0f)},
        // Their bounding squares overlap; the turned footprints do not.
        {"turned, apart across the diagonal", Box(0, 0, 45, 1, 1), Box(2.2f, 2.2f, 45, 1, 1),
         std::hypot(2.2f, 2.2f) - 2},
        {"a point inside", PlanRect::At({1, 2}), Box(0, 0, 30, 4, 11), 0},
        {"a point off a turned side", PlanRect::At({0, 0}), Box(0, 6, 90, 1, 4), 5},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PlanGap(c.a, c.b), c.gap, 1e-4f) << c.what;
        EXPECT_NEAR(PlanGap(c.b, c.a), c.gap, 1e-4f) << c.what << ", the other way round";
    }
}

}  // namespace
