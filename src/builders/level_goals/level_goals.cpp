// Levels 1 and 25 hitch a trailer; the delivery levels that start by attaching a trailer pick it up
// first; levels 9 and 17 fill and then park; the "back to the refinery" and oil-base levels park.
#include "builders/level_goals/level_goals.h"

#include "builders/gameplay_scene/gameplay_scene.h"
#include "gameplay/controller/general.h"
#include "gameplay/goals/final_collider_script.h"
#include "gameplay/goals/last_level_script.h"
#include "platform/app.h"

// A level without a case of its own, such as 2 or 3, falls to the default and fills at a station,
// and so does a number outside 1..34.
LevelGoal GoalOfLevel(int level) {
    switch (level) {
        case 1:
        case 25:
            return LevelGoal::HitchTrailer;
        case 5:
        case 8:
        case 12:
        case 18:
        case 22:
            return LevelGoal::PickUpThenFill;
        case 9:
        case 17:
            return LevelGoal::FillThenPark;
        case 10:
        case 11:
        case 20:
        case 21:
            return LevelGoal::PickUpThenPark;
        case 4:
        case 7:
        case 14:
        case 19:
        case 24:
        case 29:
        case 34:
            return LevelGoal::Park;
        default:
            return LevelGoal::FillStation;
    }
}

// This count has to cover the highest entry of `spots` that BuildLevelGoalChain reads for the
// goal. A new goal with two zones must be listed here too, or the size check there would let a
// list of one through and spots[1] would be read past its end.
int ZoneCount(LevelGoal goal) {
    switch (goal) {
        case LevelGoal::PickUpThenFill:
        case LevelGoal::FillThenPark:
        case LevelGoal::PickUpThenPark:
            return 2;
        default:
            return 1;
    }
}

ZoneRig BuildZoneRig(GameplayScene& scene) {
    ZoneRig rig;
    // The zone panels belong to the driving HUD: they go when it goes (outcome, pause).
    hm::GameObject* drivingHud =
        scene.general && scene.general->mainPanel ? scene.general->mainPanel.get() : scene.hud;
    rig.hud = BuildZoneHud(drivingHud);
    // Needs rig.hud from the step above, because the button goes into the filling panel that was
    // just built.
    if (scene.general) PutFillNowInFillingPanel(scene.general->FillNowButton.get(), rig.hud);
    // Without a chase camera in the scene, driveCamera stays null.
    if (hm::ChaseCamera* chase = hm::FindObjectOfType<hm::ChaseCamera>(true))
        rig.driveCamera = &chase->gameObject();
    // The sensors keep the order of scene.tankers, so entry i belongs to tanker i.
    for (hm::GameObject* tanker : scene.tankers) rig.sensors.push_back(AddTankerSensors(tanker));
    return rig;
}

void BuildLevelGoalChain(hm::GameObject* levelObj, int level, const std::vector<ZoneSpot>& spots,
                         const ZoneRig& rig) {
    const LevelGoal goal = GoalOfLevel(level);
    // Checked before anything is built, so a short list leaves the level with no goal at all
    // rather than half a chain. Level 9 with one spot needs 2, and 1 < 2 logs the error and
    // returns. Spots beyond the count are ignored.
    if (static_cast<int>(spots.size()) < ZoneCount(goal)) {
        hm::Debug::LogError("Level " + std::to_string(level) + " needs " + std::to_string(ZoneCount(goal)) +
                            " goal zone places, got " + std::to_string(spots.size()));
        return;
    }
    switch (goal) {
        case LevelGoal::HitchTrailer:
            BuildHitchGoal(levelObj, spots[0], rig);
            break;
        case LevelGoal::FillStation:
            BuildFuelZone(levelObj, spots[0], rig);
            break;
        case LevelGoal::Park:
            BuildParkingZone(levelObj, spots[0], rig);
            break;
        case LevelGoal::FillThenPark:
            BuildStationThenRefinery(levelObj, spots[0], spots[1], rig);
            break;
        case LevelGoal::PickUpThenFill: {
            // Built in reverse of the driving order, since the pick-up needs the object it hands
            // over to. The spots stay in driving order: 0 is the trailer, 1 the delivery.
            FinalColliderScript* delivery = BuildFuelZone(levelObj, spots[1], rig);
            // BuildFuelZone has no `shown` parameter, so the zone is hidden here; otherwise both
            // goals would show from the start.
            delivery->gameObject().SetActive(false);
            BuildTrailerPickup(levelObj, spots[0], rig, &delivery->gameObject());
            break;
        }
        case LevelGoal::PickUpThenPark: {
            LastLevelScript* parking = BuildParkingZone(levelObj, spots[1], rig, false);
            BuildTrailerPickup(levelObj, spots[0], rig, &parking->gameObject());
            break;
        }
    }
}
