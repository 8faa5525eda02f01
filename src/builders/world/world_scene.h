#pragma once
// Builds the two worlds into the gameplay scene's environments and the 34 levels into its level
// objects, start markers and minimap routes, from the content files.
#include <memory>
#include <vector>

#include "builders/world/world_data.h"
#include "builders/world/world_dressing.h"
#include "platform/minimap.h"
#include "platform/object.h"

struct GameplayScene;

namespace world {

// The road graph the minimap routes over: a lane each way unless the road is one-way.
std::shared_ptr<const hm::RoadGraph> RoadGraphOf(const World& w);
// Where a level's goal zone stands, on the ground.
hm::Vec3 GroundPoint(const World& w, hm::Vec3 p);

// Which worlds a gameplay scene builds: a load builds only what it can show, the world of the
// chosen mode and the world of the level it opens (the mode and the level stay for the scene's life).
struct WorldsToBuild {
    bool city = true, offroad = true;
};
WorldsToBuild WorldsFor(const Content& content, int mode, int level);

// Makes each street lamp, sign and traffic light a post of its own (a static collider that a hard
// hit knocks down), with one keeper for them all under `env`.
void BuildStreetPosts(hm::GameObject* env, const std::vector<Post>& posts);

void BuildWorlds(GameplayScene& scene, const Content& content, const WorldsToBuild& built = {});
// The same from the game's content files for the chosen mode and level; a file that does not load
// is logged.
void BuildGameContentWorlds(GameplayScene& scene);

}  // namespace world
