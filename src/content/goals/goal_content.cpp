// Until the worlds place each level's zones at its sites, every level's goal chain stands where its
// placeholder level object marks the goal, a second zone further along the same road.
#include "content/gameplay/gameplay_scene.h"
#include "content/goals/level_goals.h"

namespace {
constexpr float kSecondZoneAhead = 40;

void BuildPlaceholderGoals(GameplayScene& scene) {
    const ZoneRig rig = BuildZoneRig(scene);
    for (size_t i = 0; i < scene.levels.size() && i < scene.goals.size(); ++i) {
        const ZoneSpot first{scene.goals[i]->transform().position()};
        const ZoneSpot second{first.position + hm::Vec3{0, 0, kSecondZoneAhead}};
        BuildLevelGoalChain(scene.levels[i], static_cast<int>(i) + 1, {first, second}, rig);
    }
}

[[maybe_unused]] const bool registered = (AddGameplayContent(BuildPlaceholderGoals), true);
}  // namespace
