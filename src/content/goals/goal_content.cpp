// Until the worlds place each level's zones at its sites, every level's goal chain stands where its
// placeholder level object marks the goal, a second zone further along the same road. A few levels
// also get the world triggers on their road: a pedestrian at the roadside in level 3, a gate with
// its swap trigger in level 6 and a first-person stretch in level 13.
#include "content/gameplay/gameplay_scene.h"
#include "content/goals/level_goals.h"
#include "gameplay/spine/general.h"

namespace {
constexpr float kSecondZoneAhead = 40;

void AddRoadTriggers(GameplayScene& scene, const std::vector<TankerSensors>& sensors) {
    auto startOf = [&](int level) { return scene.startMarkers[static_cast<size_t>(level - 1)]->transform().position(); };
    auto levelObj = [&](int level) { return scene.levels[static_cast<size_t>(level - 1)]; };
    BuildPedestrian(levelObj(3), startOf(3) + hm::Vec3{7, -0.5f, 20});

    const hm::Vec3 gateAt = startOf(6) + hm::Vec3{0, -0.5f, 22};
    BuildGate(levelObj(6), gateAt, 0, 14, scene.general->audioSource.get());
    BuildSwapTrigger(levelObj(6), {gateAt + hm::Vec3{0, 0, 30}, 0, {14, 4, 2}}, sensors);

    hm::ChaseCamera* chase = hm::FindObjectOfType<hm::ChaseCamera>(true);
    const hm::Vec3 stretch = startOf(13) + hm::Vec3{0, -0.5f, 10};
    BuildCameraSwitch(levelObj(13), {stretch, 0, {14, 1, 2}}, CameraView::FirstPerson, chase);
    BuildCameraSwitch(levelObj(13), {stretch + hm::Vec3{0, 0, 15}, 0, {14, 1, 2}}, CameraView::ThirdPerson, chase);
}

void BuildPlaceholderGoals(GameplayScene& scene) {
    const ZoneRig rig = BuildZoneRig(scene);
    for (size_t i = 0; i < scene.levels.size() && i < scene.goals.size(); ++i) {
        const ZoneSpot first{scene.goals[i]->transform().position()};
        const ZoneSpot second{first.position + hm::Vec3{0, 0, kSecondZoneAhead}};
        BuildLevelGoalChain(scene.levels[i], static_cast<int>(i) + 1, {first, second}, rig);
    }
    if (scene.levels.size() >= 13 && scene.startMarkers.size() >= 13) AddRoadTriggers(scene, rig.sensors);
}

[[maybe_unused]] const bool registered = (AddGameplayContent(BuildPlaceholderGoals), true);
}  // namespace
