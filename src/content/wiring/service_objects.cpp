/*
 * Creates the objects behind ads, rewards and analytics, and offers a lookup by name in the scene
 * under construction. The reward script gets its countdown text and its two pop-ups by pointer,
 * and both pop-ups start hidden.
 */
#include "content/wiring/service_objects.h"

#include "content/menus/menu_ui.h"
#include "engine/core/runtime.h"
#include "services/ads_manager_wrapper.h"
#include "services/fb_analytics.h"
#include "services/reward_manager.h"
#include "services/rewarded.h"

namespace service_content {

// Searches the scene being built and returns the first living object with that name, so duplicates
// resolve to the earliest in the list. Inactive objects are found too. The result is null when no
// scene is being built or nothing matches, so callers must check it.
hm::GameObject* FindInBuild(const std::string& name) {
    hm::Scene* scene = hm::engine::Runtime::Current().buildingScene();
    if (!scene) return nullptr;
    for (auto& o : scene->objects)
        if (o && o->IsAlive() && o->name() == name) return o.get();
    return nullptr;
}

void BuildServiceObjects() {
    auto* ads = hm::GameObject::Create("AdsManager")->AddComponent<AdsManagerWrapper>();
    ads->app_id = "ca-app-pub-0000000000000000~0000000000";
    // No production units come with these scenes: every request goes to the sample units.
    ads->Test_ads = true;

    // The reward manager's own canvas, drawn above every scene's UI.
    hm::GameObject* canvas = menu_ui::ScreenCanvas("RewardManager", 100);
    // Placed on the canvas itself, so it stays active while its panels are hidden.
    auto* rewards = canvas->AddComponent<Reward_Manager>();
    hm::GameObject* wait = menu_ui::Panel("WaitPanel", canvas, {0.5f, 0.5f}, {700, 380}, false);
    menu_ui::Label("WaitTitle", wait, "Your video starts in", {0.5f, 0.3f}, 40);
    rewards->waitText = menu_ui::Label("WaitText", wait, "3", {0.5f, 0.62f}, 96);
    rewards->waitpanel = wait;
    hm::GameObject* notAvailable = menu_ui::Panel("AdsNotAvailablePanel", canvas, {0.5f, 0.5f}, {900, 300}, false);
    menu_ui::Label("AdsNotAvailableText", notAvailable, "No video is available right now. Try again later.",
                   {0.5f, 0.5f}, 38);
    rewards->ads_not_availabale_panel = notAvailable;

    hm::GameObject::Create("Rewarded")->AddComponent<rewarded>();
    hm::GameObject::Create("FbAnalytics")->AddComponent<FbAnalytics>();
}

}  // namespace service_content
