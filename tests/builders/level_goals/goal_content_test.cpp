// The goal content: which goal each level plays to, and zones built by the content builders
// playing to their end in the small gameplay scene.
#include "builders/level_goals/goal_builders.h"
#include "builders/level_goals/level_goals.h"
#include "gameplay/goals/final_collider_script.h"
#include "gameplay/goals/last_level_script.h"
#include "gameplay/goals/level_five_script.h"
#include "gameplay/goals/level_nine_script.h"
#include "gameplay/goals/tut_script.h"
#include "gameplay/triggers/change_next_des.h"
#include "platform/minimap.h"
#include "platform/preference_store.h"
#include "support/goal_scene.h"

// Compares GoalOfLevel with a hand-written sample of levels. The zone test below takes its
// expectations from GoalOfLevel itself, so a level mapped to the wrong goal can only be caught
// here, and only if it has a row.
TEST(LevelGoals, FollowTheObjectives) {
    struct Row {
        int level;
        LevelGoal goal;
    };
    const Row rows[] = {
        {1, LevelGoal::HitchTrailer},    {25, LevelGoal::HitchTrailer},   {2, LevelGoal::FillStation},
        {3, LevelGoal::FillStation},     {33, LevelGoal::FillStation},    {4, LevelGoal::Park},
        {24, LevelGoal::Park},           {34, LevelGoal::Park},           {5, LevelGoal::PickUpThenFill},
        {22, LevelGoal::PickUpThenFill}, {9, LevelGoal::FillThenPark},    {17, LevelGoal::FillThenPark},
        {10, LevelGoal::PickUpThenPark}, {21, LevelGoal::PickUpThenPark},
    };
    for (const Row& row : rows) EXPECT_EQ(GoalOfLevel(row.level), row.goal) << "level " << row.level;
}

// Each level's chain: the zone classes in it, the first one shown.
TEST_F(GoalScene, EveryLevelGetsTheZonesOfItsGoal) {
    // One rig and one HUD serve all 34 levels, so the builders run against shared panels rather
    // than a fresh set per level.
    ZoneRig rig;
    std::vector<hm::GameObject*> levels;
    Load(0, [&] {
        rig.hud = BuildZoneHud(Obj("Hud"));
        for (int level = 1; level <= 34; ++level) {
            levels.push_back(Obj("Level" + std::to_string(level), nullptr, false));
            // Both spots are passed whatever the goal, so the checks below also show that a goal
            // with one zone gets no zone of another kind from the second spot.
            BuildLevelGoalChain(levels.back(), level, {{{0, 0, 40}}, {{0, 0, 80}}}, rig);
        }
    });
    for (int level = 1; level <= 34; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        hm::GameObject* obj = levels[static_cast<size_t>(level - 1)];
        // A missing zone counts as not shown, which is why the cases below test the second zone's
        // pointer as well as !shown(...). activeSelf reads the zone's own flag, so the state of
        // its level object does not matter.
        auto shown = [](GoalZone* z) { return z && z->gameObject().activeSelf(); };
        auto* hitch = obj->GetComponentInChildren<TutScript>(true);
        auto* fill = obj->GetComponentInChildren<FinalColliderScript>(true);
        auto* nine = obj->GetComponentInChildren<LevelNineScript>(true);
        auto* park = obj->GetComponentInChildren<LastLevelScript>(true);
        auto* pickup = obj->GetComponentInChildren<LevelFiveScript>(true);
        // A new LevelGoal value needs its own case, since a goal without one would pass with
        // nothing checked.
        switch (GoalOfLevel(level)) {
            case LevelGoal::HitchTrailer:
                EXPECT_TRUE(shown(hitch) && !fill && !park && !pickup);
                break;
            case LevelGoal::FillStation:
                EXPECT_TRUE(shown(fill) && !nine && !park && !pickup);
                break;
            case LevelGoal::Park:
                EXPECT_TRUE(shown(park) && !fill && !pickup);
                break;
            case LevelGoal::FillThenPark:
                // ASSERT rather than EXPECT, because the next line dereferences both pointers; a
                // failure ends the test at this level.
                ASSERT_TRUE(shown(nine) && park && !shown(park));
                EXPECT_EQ(nine->NextCollider.get(), &park->gameObject());
                break;
            case LevelGoal::PickUpThenFill:
                ASSERT_TRUE(shown(pickup) && fill && !shown(fill));
                EXPECT_EQ(pickup->NextCollider.get(), &fill->gameObject());
                break;
            case LevelGoal::PickUpThenPark:
                ASSERT_TRUE(shown(pickup) && park && !shown(park));
                EXPECT_EQ(pickup->NextCollider.get(), &park->gameObject());
                break;
        }
    }
}

class BuiltGoals : public GoalScene {
  protected:
    // Builds the HUD, camera and route guide before calling `build`, so the builder receives a
    // filled rig. The callers' lambdas write to locals by reference, and the tests read those
    // right after this returns. `level` only reaches Load, so a caller building a chain must pass
    // the same number again.
    void LoadBuilt(int level, const std::function<void(hm::GameObject* levelObj, const ZoneRig&)>& build) {
        Load(level, [this, build] {
            hm::GameObject* hudCanvas = Obj("Hud");
            rig.hud = BuildZoneHud(hudCanvas);
            rig.driveCamera = driveCamera;
            route = Obj("MiniMapRoutesCity")->AddComponent<hm::RouteGuide>();
            hm::GameObject* levelObj = Obj("Level");
            build(levelObj, rig);
        });
    }
    // Reports the contact once and then only runs frames, so `frames` must cover the zone's whole
    // wait.
    void HoldIn(GoalZone& zone, int frames) {
        zone.OnTriggerStay(*tankerCollider);
        Frames(frames);
    }
    ZoneRig rig;
    hm::RouteGuide* route = nullptr;
};

TEST_F(BuiltGoals, StationZoneParksFillsAndCompletes) {
    FinalColliderScript* zone = nullptr;
    LoadBuilt(2, [&](hm::GameObject* level, const ZoneRig& r) {
        zone = BuildFuelZone(level, {{0, 0, 40}}, r);
    });
    // Checked first because the next line reads the marker's parent, which ties the route to this
    // zone and not just to some object.
    ASSERT_TRUE(route->destination) << "the zone's route marker";
    EXPECT_EQ(route->destination->parent(), &zone->gameObject());
    HoldIn(*zone, 61);
    EXPECT_TRUE(rig.hud.fillingPanel->activeSelf());
    EXPECT_TRUE(zone->OtherCamera->activeSelf());
    // The hold only brings up the filling panel; the click starts the fill, and the 100 frames
    // after it must take the counter to its end.
    fillNow->Click();
    Frames(100);
    EXPECT_EQ(rig.hud.fillingCounter->text, "100");
    EXPECT_TRUE(OutcomeStarted());
}

TEST_F(BuiltGoals, PickupHandsOverToTheDeliveryZoneWhichCompletes) {
    LevelFiveScript* pickup = nullptr;
    FinalColliderScript* delivery = nullptr;
    LoadBuilt(5, [&](hm::GameObject* level, const ZoneRig& r) {
        BuildLevelGoalChain(level, 5, {{{0, 0, 40}}, {{0, 0, 80}}}, r);
        pickup = level->GetComponentInChildren<LevelFiveScript>(true);
        delivery = level->GetComponentInChildren<FinalColliderScript>(true);
    });
    ASSERT_TRUE(pickup && delivery);
    EXPECT_FALSE(delivery->gameObject().activeSelf()) << "shown by the hand-over";
    EXPECT_EQ(route->destination->parent(), &pickup->gameObject());
    // The zone has two trailer objects: the one to attach is visible now and the attached one
    // hidden. After the hold the attached one must be showing.
    EXPECT_FALSE(pickup->OilTankarAttached->activeSelf());
    EXPECT_TRUE(pickup->OilTankarToAttach->activeSelf());
    HoldIn(*pickup, 152);
    EXPECT_FALSE(pickup->gameObject().activeSelf());
    EXPECT_TRUE(delivery->gameObject().activeSelf());
    EXPECT_TRUE(pickup->OilTankarAttached->activeSelf());
    EXPECT_EQ(route->destination->parent(), &delivery->gameObject()) << "the route leads on";
    // The delivery zone is reached only through the hand-over, then played like a lone station:
    // hold, click, fill.
    HoldIn(*delivery, 61);
    fillNow->Click();
    Frames(100);
    EXPECT_TRUE(OutcomeStarted());
}

TEST_F(BuiltGoals, StationThenRefineryCompletesAtTheRefinery) {
    LevelNineScript* station = nullptr;
    LoadBuilt(17, [&](hm::GameObject* level, const ZoneRig& r) {
        BuildLevelGoalChain(level, 17, {{{0, 0, 40}}, {{0, 0, 80}}}, r);
        station = level->GetComponentInChildren<LevelNineScript>(true);
    });
    ASSERT_TRUE(station);
    HoldIn(*station, 61);
    fillNow->Click();
    Frames(300);
    ASSERT_FALSE(station->gameObject().activeSelf());
    // Follows the station's own link instead of searching the level, so the zone played next is
    // the one the station hands over to.
    auto* refinery = station->NextCollider->GetComponent<LastLevelScript>();
    ASSERT_TRUE(refinery);
    // Without this check, an outcome started by the filling would make the last expectation pass
    // before the refinery had done anything.
    EXPECT_FALSE(OutcomeStarted());
    HoldIn(*refinery, 152);
    EXPECT_TRUE(OutcomeStarted());
}

TEST_F(BuiltGoals, HitchGoalCompletesWithTheTrailerHitched) {
    TutScript* goal = nullptr;
    LoadBuilt(1, [&](hm::GameObject* level, const ZoneRig& r) {
        goal = BuildHitchGoal(level, {{0, 0, 40}}, r);
    });
    // No click is needed here: the hold alone must both swap the trailer objects and start the
    // outcome.
    HoldIn(*goal, 152);
    EXPECT_TRUE(OutcomeStarted());
    EXPECT_TRUE(goal->OilTankarAttached->activeSelf());
    EXPECT_FALSE(goal->OilTankarToAttach->activeSelf());
}
