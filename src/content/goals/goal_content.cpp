// Puts each level's goal zones into its level object in the gameplay scene, gives the HUD its
// parking and filling panels and the tankers their trigger sensors. The zones stand where the
// level object marks its goal; a second zone lies further along the same road.
#include "content/gameplay/gameplay_scene.h"
#include "content/goals/goal_builders.h"
#include "content/goals/level_goals.h"
#include "gameplay/goals/level_five_script.h"
#include "gameplay/goals/final_collider_script.h"
#include "gameplay/goals/last_level_script.h"

namespace {
constexpr float kSecondZoneAhead = 40;

void BuildLevelGoals(GameplayScene& scene) {
    ZoneRig rig;
    rig.hud = BuildZoneHud(scene.hud);
    if (hm::ChaseCamera* chase = hm::FindObjectOfType<hm::ChaseCamera>(true)) rig.driveCamera = &chase->gameObject();
    for (hm::GameObject* tanker : scene.tankers) AddTankerSensors(tanker);

    for (size_t i = 0; i < scene.levels.size() && i < scene.goals.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        hm::GameObject* levelObj = scene.levels[i];
        ZoneSpot first{scene.goals[i]->transform().position()};
        ZoneSpot second{first.position + hm::Vec3{0, 0, kSecondZoneAhead}};
        switch (GoalOfLevel(level)) {
            case LevelGoal::HitchTrailer: BuildHitchGoal(levelObj, first, rig); break;
            case LevelGoal::FillStation: BuildFuelZone(levelObj, first, rig); break;
            case LevelGoal::Park: BuildParkingZone(levelObj, first, rig); break;
            case LevelGoal::FillThenPark: BuildStationThenRefinery(levelObj, first, second, rig); break;
            case LevelGoal::PickUpThenFill: {
                FinalColliderScript* delivery = BuildFuelZone(levelObj, second, rig);
                delivery->gameObject().SetActive(false);
                BuildTrailerPickup(levelObj, first, rig, &delivery->gameObject());
                break;
            }
            case LevelGoal::PickUpThenPark: {
                LastLevelScript* parking = BuildParkingZone(levelObj, second, rig, false);
                BuildTrailerPickup(levelObj, first, rig, &parking->gameObject());
                break;
            }
        }
    }
}

[[maybe_unused]] const bool registered = (AddGameplayContent(BuildLevelGoals), true);
}  // namespace
