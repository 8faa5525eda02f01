// Every scene of the build and its builders, in the order they run. A builder finds what the ones
// before it made through the scene it is handed, or by object name.
#include "content/gameplay/gameplay_scene.h"
#include "content/menus/menu_scene.h"
#include "content/state/state_scenes.h"
#include "content/wiring/scene_wiring.h"
#include "content/world/world_scene.h"
#include "engine/core/runtime.h"
#include "state/scene_indices.h"

namespace {

void BuildStart() {
    BuildStartScene();
    service_content::BuildStartServices();
}

void BuildMenu() {
    menu_content::BuildMenuScene();
    service_content::BuildMenuServices();
}

void BuildGameplay() {
    GameplayScene scene;
    BuildGameplayController(scene);
    BuildEnvironments(scene);
    BuildMinimapRoutes(scene);
    BuildTankers(scene);
    BuildGameplayHud(scene);
    BuildTutorialPanels(scene);
    service_content::BuildGameplayServices(scene);
    // The worlds and the levels last: the goal zones share the HUD's panels and the tankers' sensors.
    world::BuildGameContentWorlds(scene);
}

[[maybe_unused]] const bool registered = [] {
    hm::engine::RegisterScene(kStartScene, kStartSceneName, BuildStart);
    hm::engine::RegisterScene(kMenuScene, kMenuSceneName, BuildMenu);
    hm::engine::RegisterScene(kGameplayScene, kGameplaySceneName, BuildGameplay);
    hm::engine::RegisterScene(kLoadingScene, kLoadingSceneName, BuildLoadingScene);
    hm::engine::RegisterScene(kSecondLoaderTarget, kSecondLoaderTargetName, BuildSecondLoaderTarget);
    return true;
}();

}  // namespace
