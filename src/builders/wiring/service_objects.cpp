#include "builders/wiring/service_objects.h"

#include "builders/ui/ui_builder.h"
#include "runtime/core/runtime.h"
#include "services/ads_manager_wrapper.h"
#include "services/fb_analytics.h"
#include "services/reward_manager.h"
#include "services/rewarded.h"

namespace service_content {
namespace {
// Opaque, as a video player waits on black: nothing of the panel that asked shows at the edges.
constexpr hm::Color kBackdrop{0.02f, 0.03f, 0.05f, 1};
}  // namespace

hm::GameObject* FindInBuild(const std::string& name) {
    hm::Scene* scene = hm::runtime::Runtime::Current().buildingScene();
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
    hm::GameObject* canvas = ui::ScreenCanvas("RewardManager", 100);
    auto* rewards = canvas->AddComponent<Reward_Manager>();
    // As large as the canvas, so it stretches over every screen shape; drawn first, under the panels.
    rewards->backdrop =
        ui::Hidden(ui::Panel("RewardBackdrop", canvas, {0.5f, 0.5f}, {1920, 1080}, kBackdrop));
    hm::GameObject* wait =
        ui::Hidden(ui::Panel("WaitPanel", canvas, {0.5f, 0.5f}, {700, 380}, ui::kMenuPanelColor));
    ui::Label("WaitTitle", wait, {0.5f, 0.3f}, ui::kOneLine, "Your video starts in", 40);
    rewards->waitText = ui::Label("WaitText", wait, {0.5f, 0.62f}, ui::kOneLine, "3", 96);
    rewards->waitpanel = wait;
    hm::GameObject* notAvailable =
        ui::Hidden(ui::Panel("AdsNotAvailablePanel", canvas, {0.5f, 0.5f}, {900, 300}, ui::kMenuPanelColor));
    ui::Label("AdsNotAvailableText", notAvailable, {0.5f, 0.5f}, ui::kOneLine,
              "No video is available right now. Try again later.", 38);
    rewards->ads_not_availabale_panel = notAvailable;

    hm::GameObject::Create("Rewarded")->AddComponent<rewarded>();
    hm::GameObject::Create("FbAnalytics")->AddComponent<FbAnalytics>();
}

}  // namespace service_content
