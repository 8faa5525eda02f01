#pragma once
// Builds the two worlds into the gameplay scene's environments and the 34 levels into its level
// objects, start markers and minimap routes, from the content files.
#include <memory>

#include "content/world/world_data.h"
#include "platform/minimap.h"

struct GameplayScene;

namespace world {

// The road graph the minimap routes over: a lane each way unless the road is one-way.
std::shared_ptr<const hm::RoadGraph> RoadGraphOf(const World& w);
// Where a level's goal zone stands, on the ground.
hm::Vec3 GroundPoint(const World& w, hm::Vec3 p);

void BuildWorlds(GameplayScene& scene, const Content& content);
// The same from the game's content files; a file that does not load is logged.
void BuildGameContentWorlds(GameplayScene& scene);

}  // namespace world
