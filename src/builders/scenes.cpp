// Every scene of the build and its builders, in the order they run. A builder finds what the ones
// before it made through the scene it is handed, or by object name.
#include "builders/gameplay_scene/gameplay_scene.h"
#include "builders/menu_scene/menu_scene.h"
#include "builders/startup_scenes/state_scenes.h"
#include "builders/wiring/scene_wiring.h"
#include "builders/world/world_scene.h"
#include "runtime/core/runtime.h"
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
    hm::runtime::RegisterScene(kStartScene, kStartSceneName, BuildStart);
    hm::runtime::RegisterScene(kMenuScene, kMenuSceneName, BuildMenu);
    hm::runtime::RegisterScene(kGameplayScene, kGameplaySceneName, BuildGameplay);
    hm::runtime::RegisterScene(kLoadingScene, kLoadingSceneName, BuildLoadingScene);
    hm::runtime::RegisterScene(kSecondLoaderTarget, kSecondLoaderTargetName, BuildSecondLoaderTarget);
    return true;
}();

}  // namespace
