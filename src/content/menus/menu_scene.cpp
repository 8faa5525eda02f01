// The menu scene: the 3D background, the three music objects, the main panel with its pop-ups and
// links, then the garage, the mode and level screens and the daily-bonus calendar.
#include "content/menus/menu_scene.h"

#include "content/looks/mesh_part.h"
#include "content/menus/menu_ui.h"
#include "gameplay/cameras/camera_rotation_script.h"
#include "gameplay/cameras/camera_rotator.h"
#include "menus/hide_after.h"
#include "menus/main_menu_script.h"
#include "menus/share.h"
#include "platform/render.h"

namespace menu_content {
namespace {

hm::GameObject* Block(const std::string& name, hm::GameObject* parent, hm::Primitive mesh, hm::Vec3 position,
                      hm::Vec3 scale, hm::Color color) {
    return looks::MeshPart(name, parent, {position, scale}, hm::MakeMaterial(name, color), mesh);
}

// The showroom hall behind the menus; hidden until the controller shows it.
hm::GameObject* BuildEnvironment() {
    hm::GameObject* env = hm::GameObject::Create("Environment");
    Block("Floor", env, hm::Primitive::Plane, {0, 0, 0}, {60, 1, 60}, {0.35f, 0.36f, 0.38f, 1});
    Block("BackWall", env, hm::Primitive::Box, {0, 6, 18}, {60, 12, 0.5f}, {0.55f, 0.58f, 0.62f, 1});
    Block("LeftWall", env, hm::Primitive::Box, {-22, 6, 0}, {0.5f, 12, 40}, {0.5f, 0.53f, 0.57f, 1});
    Block("RightWall", env, hm::Primitive::Box, {22, 6, 0}, {0.5f, 12, 40}, {0.5f, 0.53f, 0.57f, 1});
    Block("Turntable", env, hm::Primitive::Cylinder, {0, 0.1f, 4}, {12, 0.2f, 12}, {0.2f, 0.2f, 0.22f, 1});
    for (int i = 0; i < 4; ++i)
        Block("Barrel" + std::to_string(i), env, hm::Primitive::Cylinder, {-16.0f + i * 1.6f, 0.75f, 14},
              {1.2f, 1.5f, 1.2f}, {0.8f, 0.25f, 0.1f, 1});
    hm::GameObject* camera = hm::GameObject::Create("MenuCamera", env);
    camera->transform().localPosition = {0, 3.6f, -6.5f};  // near enough that the tanker fills the showroom
    camera->transform().LookAt({0, 1.5f, 4});
    camera->AddComponent<hm::Camera>();
    // Behind the menus the camera circles the showroom tanker on its own.
    hm::GameObject* focus = hm::GameObject::Create("ShowroomFocus", env);
    focus->transform().localPosition = {0, 1.5f, 4};
    camera->AddComponent<CameraRotationScript>()->Target = focus;
    hm::GameObject* sun = hm::GameObject::Create("Light", env);
    sun->transform().LookAt({0.3f, -1, 0.5f});
    sun->AddComponent<hm::Light>();
    env->SetActive(false);
    return env;
}

// In the garage, dragging with the mouse or a finger orbits the same camera round the tanker: the
// orbit lives under the garage panel, so it runs only while the garage is shown, and its placement
// after the frame's updates wins over the circling.
void AddGarageOrbit(hm::GameObject* garagePanel, hm::GameObject* environment) {
    hm::GameObject* camera = environment->FindChild("MenuCamera");
    hm::GameObject* orbitObj = hm::GameObject::Create("GarageOrbit", garagePanel);
    CameraRotator* orbit = orbitObj->AddComponent<CameraRotator>();
    orbit->target = environment->FindChild("ShowroomFocus");
    orbit->mainCamera = camera->GetComponent<hm::Camera>();
    orbit->lowestHeight = 0.8f;  // above the floor and the turntable's top, which lies well inside the orbit
}

void BuildMainPanel(MenuScene& s) {
    MainMenuScript* m = s.menu;
    hm::GameObject* main =
        menu_ui::Panel("MainPanel", s.canvas, {0.5f, 0.5f}, {1920, 1080}, true, {0, 0, 0, 0});
    menu_ui::Label("Title", main, "HAULMARK", {0.5f, 0.22f}, 96);
    m->MainMenuSelCashLabel = menu_ui::Label("MainMenuSelCashLabel", main, "0", {0.88f, 0.06f}, 44);
    menu_ui::Button("PlayButton", main, "PLAY", {0.5f, 0.55f}, m, "PlayButton", std::nullopt, {420, 130});
    menu_ui::Button("FreeCashButton", main, "FREE CASH", {0.12f, 0.9f}, m, "RewardedPanel");
    menu_ui::Button("RateUsButton", main, "RATE US", {0.3f, 0.9f}, m, "RateUsButton");
    menu_ui::Button("MoreGamesButton", main, "MORE GAMES", {0.5f, 0.9f}, m, "MoreGamesButton");
    menu_ui::Button("PrivacyPolicyButton", main, "PRIVACY", {0.7f, 0.9f}, m, "PrivacyPolicyButton");
    menu_ui::Button("ShareButton", main, "SHARE", {0.88f, 0.9f}, m, "ShareButton");
    menu_ui::Button("QuitButton", main, "EXIT", {0.07f, 0.06f}, m, "QuitButton", std::nullopt, {180, 80});
    m->thisPanel = main;
    s.mainPanel = main;
}

void BuildPopUps(MenuScene& s) {
    MainMenuScript* m = s.menu;

    hm::GameObject* quit = menu_ui::Dialog("QuitPanel", s.canvas, "Do you want to exit?", {});
    auto* quitScript = quit->AddComponent<QuitScript>();
    quitScript->thisPanel = quit;
    menu_ui::Button("YesQuitButton", quit, "YES", {0.33f, 0.74f}, quitScript, "YesQuitButton");
    menu_ui::Button("NoQuitButton", quit, "NO", {0.67f, 0.74f}, quitScript, "NoQuitButton");
    m->quitPanel = quit;
    m->rewardedPanel = menu_ui::Dialog("RewardedPanel", s.canvas, "Watch a video and get 1000 cash!",
                                       {{"WatchVideoButton", "WATCH", m, "adcash"},
                                        {"CloseRewardedButton", "CLOSE", m, "CloseRewardedPanel"}});
    m->RateUsPanel = menu_ui::Dialog(
        "RateUsPanel", s.canvas, "Enjoying the game? Rate us!",
        {{"RateButton", "RATE", m, "RateUs"}, {"CloseRateUsButton", "LATER", m, "CloseRateUsButton"}});
    m->welDonePanel = menu_ui::Dialog("WelDonePanel", s.canvas, "Well done! The cash is yours.",
                                      {{"CloseWeldoneButton", "OK", m, "CloseWeldone"}});

    hm::GameObject* black =
        menu_ui::Panel("BlackScreen", s.canvas, {0.5f, 0.5f}, {1920, 1080}, false, {0, 0, 0, 1});
    black->AddComponent<HideAfter>()->seconds = 0.5f;
    m->blackScreen = black;
}

}  // namespace

void BuildMenuScene() {
    MenuScene s;
    hm::GameObject* manager = hm::GameObject::Create("MenuManager");
    s.menu = manager->AddComponent<MainMenuScript>();
    MainMenuScript* m = s.menu;
    m->Environment = BuildEnvironment();
    m->rateUsLink = StoreListingAddress();
    m->moreGamesLink = std::string(HAULMARK_STORE_HOST) + "/store/apps/developer?id=Haulmark+Games";
    m->privacyPolicyLink = HAULMARK_PRIVACY_POLICY_URL;
    // The main panel's music is the one playing when the scene loads.
    m->MainSoundSource = menu_ui::Music("MainSoundSource", "MenuMusic", true);
    m->TruckSelectionSound = menu_ui::Music("TruckSelectionSound", "GarageMusic", false);
    m->LevelSelectionSound = menu_ui::Music("LevelSelectionSound", "LevelSelectionMusic", false);
    hm::GameObject* click = hm::GameObject::Create("ButtonSound", manager);
    m->ButtonSound = click->AddComponent<hm::AudioSource>();
    m->ButtonSound->clip = hm::MakeClip("ButtonClick", 0.2f);

    s.canvas = menu_ui::ScreenCanvas("MenuCanvas");
    BuildMainPanel(s);
    BuildGarage(s);
    AddGarageOrbit(s.menu->truckPanel.get(), m->Environment.get());
    BuildModeAndLevelScreens(s);
    BuildPopUps(s);
    BuildDailyBonus();
}

}  // namespace menu_content
