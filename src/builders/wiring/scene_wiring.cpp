// Where the services meet the scenes: the service objects in the start scene, the analytics moments
// of the start, menu and gameplay scenes, the gameplay scene's banner placements and its repair offer.
#include "builders/wiring/scene_wiring.h"

#include <initializer_list>
#include <string>

#include "builders/gameplay_scene/gameplay_scene.h"
#include "builders/ui/ui_builder.h"
#include "builders/wiring/service_objects.h"
#include "gameplay/controller/general.h"
#include "gameplay/triggers/show_hide_relay.h"
#include "platform/app.h"
#include "platform/ui.h"
#include "services/ads_handler.h"
#include "services/firebase_listener.h"
#include "services/rewarded_ad_script.h"

namespace service_content {
namespace {

FireBaseListener* Listener() {
    return hm::GameObject::Create("FireBaseListener")->AddComponent<FireBaseListener>();
}

// Sends `shown` when the object is shown and `hidden` when it is hidden.
void OnShowAndHide(hm::GameObject* panel, FireBaseListener* listener, const char* shown, const char* hidden) {
    if (!panel) {
        hm::Debug::LogError(std::string("analytics wiring: no panel for ") + shown);
        return;
    }
    auto* relay = panel->AddComponent<ShowHideRelay>();
    relay->call_OnShow.AddCall(listener, shown);
    relay->call_OnHide.AddCall(listener, hidden);
}

// Adds the listener's operation to the clicks of the named buttons.
void OnClick(FireBaseListener* listener, std::initializer_list<std::pair<const char*, const char*>> buttons) {
    for (auto& [name, op] : buttons) {
        hm::GameObject* obj = FindInBuild(name);
        hm::Button* button = obj ? obj->GetComponent<hm::Button>() : nullptr;
        if (button)
            button->onClick.AddCall(listener, op);
        else
            hm::Debug::LogError(std::string("analytics wiring: no button ") + name);
    }
}

}  // namespace

void BuildStartServices() {
    BuildServiceObjects();
    FireBaseListener* l = Listener();
    OnShowAndHide(FindInBuild("ConsentPanel"), l, "UserConsent_Panel_Opened", "UserConsent_Panel_Closed");
    OnClick(l, {{"YesButton", "UserConsentYes_BtnClick"}, {"NoButton", "UserConsentNo_BtnClick"}});
}

void BuildMenuServices() {
    FireBaseListener* l = Listener();
    OnShowAndHide(FindInBuild("MainPanel"), l, "MenuScreenOpen", "MenuScreenClose");
    OnShowAndHide(FindInBuild("QuitPanel"), l, "Exit_Panel_Opened", "Exit_Panel_Closed");
    OnShowAndHide(FindInBuild("GaragePanel"), l, "TruckSelectionOpen", "TruckSelectionClose");
    OnShowAndHide(FindInBuild("ModesSelectionPanel"), l, "ModeSelectionOpen", "ModeSelectionClose");
    OnShowAndHide(FindInBuild("LevelSelectionPanel"), l, "LevelSelectionOpen", "LevelSelectionClose");
    OnClick(l, {{"MoreGamesButton", "MoreApps_BtnClick"},
                {"RateUsButton", "RateUs_BtnClick"},
                {"PrivacyPolicyButton", "PrivacyBtnClick"},
                {"YesQuitButton", "Exit_Panel_Yes_BtnClick"},
                {"NoQuitButton", "Exit_Panel_No_BtnClick"}});
}

namespace {
// A top banner while the panel is shown, gone when it is hidden.
void TopBannerWhileShown(const hm::Ref<hm::GameObject>& panel) {
    if (!panel) return;
    auto* placement = panel->AddComponent<Ads_Handler>();
    placement->adType = AdType::Banner;
    placement->Enable_adposition = hm::ads::BannerPosition::Top;
    placement->Disableadtype = AdType::hidebanner;
}

void BuildRepairOffer(GameplayScene& s) {
    General* g = s.general;
    auto* offer = hm::GameObject::Create("RewardedAdScript")->AddComponent<RewardedAdScript>();
    hm::GameObject* panel = ui::Hidden(ui::Panel("RewardedAdHealth", s.hud, {0.5f, 0.5f}, {1000, 560}));
    ui::Label("RepairTitle", panel, {0.5f, 0.25f}, {900, 80}, "Your tanker is badly damaged!", 44);
    ui::Label("RepairText", panel, {0.5f, 0.45f}, {900, 60}, "Watch a video to repair it and drive on.", 34);
    ui::Button("RepairWatchButton", panel, {0.3f, 0.78f}, {380, 100}, "WATCH VIDEO", g, "addamage");
    ui::Button("RepairCloseButton", panel, {0.7f, 0.78f}, {380, 100}, "NO THANKS", offer, "CloseButton");
    offer->RewardedAdHealth = panel;
}

}  // namespace

void BuildGameplayServices(GameplayScene& s) {
    General* g = s.general;
    BuildRepairOffer(s);
    FireBaseListener* l = Listener();
    // An object that lives as long as the scene: shown at its start, hidden when the scene is left. A
    // child of the listener's object goes before its parent, so the listener still hears it.
    OnShowAndHide(hm::GameObject::Create("GameplaySceneMoments", &l->gameObject()), l,
                  "GamePlay_Scene_Opened", "GamePlay_Scene_Closed");
    OnShowAndHide(g->pausePanel.get(), l, "Pause_Panel_Opened", "Pause_Panel_Closed");
    OnShowAndHide(g->gameCompletePanel.get(), l, "LevelComplete_Panel_Opened", "LevelComplete_Panel_Closed");
    OnShowAndHide(g->gameOverPanel.get(), l, "LevelFailed_Panel_Opened", "LevelFailed_Panel_Closed");
    TopBannerWhileShown(g->pausePanel);
    TopBannerWhileShown(g->gameCompletePanel);
    TopBannerWhileShown(g->gameOverPanel);
}

}  // namespace service_content
