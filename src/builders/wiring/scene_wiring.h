#pragma once
// Where the services meet the scenes: each builder runs after the scene's own objects exist and finds
// the panels and buttons it wires by name.

struct GameplayScene;

namespace service_content {

// The service objects that last the whole run, and the consent panel's analytics moments.
void BuildStartServices();
// The menu's analytics moments and link clicks.
void BuildMenuServices();
// The repair offer, the gameplay scene's analytics moments and its banner placements.
void BuildGameplayServices(GameplayScene& scene);

}  // namespace service_content
