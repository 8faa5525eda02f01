// The menu scene: the 3D background, the three music objects, the main panel with its pop-ups and
// links, then the garage, the mode and level screens and the daily-bonus calendar.
#include "builders/menu_scene/menu_scene.h"

#include "builders/ui/settings_panel.h"
#include "builders/ui/ui_builder.h"
#include "gameplay/cameras/circling_camera_rotation_script.h"
#include "gameplay/cameras/orbit_camera_rotator.h"
#include "menus/hide_after.h"
#include "menus/main_menu_script.h"
#include "menus/settings_script.h"
#include "menus/share.h"
#include "platform/audio.h"
#include "platform/render.h"

namespace menu_content {
namespace {

// A looping music object, playing whenever it is shown.
hm::GameObject* Music(const std::string& name, const std::string& clip, bool shown) {
    hm::GameObject* obj = hm::GameObject::Create(name);
    auto* source = obj->AddComponent<hm::AudioSource>();
    source->clip = hm::MakeClip(clip, 120);
    source->loop = true;
    source->playOnAwake = true;
    obj->SetActive(shown);
    return obj;
}

// The showroom yard behind the menus; hidden until the controller shows it.
hm::GameObject* BuildEnvironment() {
    hm::GameObject* env = hm::GameObject::Create("Environment");
    hm::GameObject* yard = hm::GameObject::Create("ShowroomYard", env);
    yard->transform().localPosition = {0, 0, 4};  // the turntable under the showroom tanker
    BuildShowroomYard(yard);
    hm::GameObject* camera = hm::GameObject::Create("MenuCamera", env);
    // Ahead of the tanker and to its right, eight metres out: the first screen shows its front three
    // quarters, clear of the title above and leaving its cab beside the play button.
    camera->transform().localPosition = {8.69f, 3.2f, 1.67f};
    camera->transform().LookAt({0, 2.0f, 4});
    camera->AddComponent<hm::Camera>();
    // Behind the menus the camera circles the showroom tanker on its own.
    hm::GameObject* focus = hm::GameObject::Create("ShowroomFocus", env);
    focus->transform().localPosition = {0, 2.0f, 4};
    camera->AddComponent<CameraRotationScript>()->Target = focus;
    // An afternoon sun over the first screen's shoulder, lighting the tanker's face.
    hm::GameObject* sun = hm::GameObject::Create("Light", env);
    sun->transform().LookAt({-0.5f, -0.7f, 0.6f});
    auto* light = sun->AddComponent<hm::Light>();
    light->color = {1, 0.93f, 0.82f, 1};
    light->intensity = 1.05f;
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
    hm::GameObject* main = ui::Panel("MainPanel", s.canvas, {0.5f, 0.5f}, {1920, 1080}, {0, 0, 0, 0});
    Plate("TitlePlate", main, {0.5f, 0.22f}, {760, 136});
    ui::Label("Title", main, {0.5f, 0.22f}, ui::kOneLine, "HAULMARK", 96);
    Plate("CashPlate", main, {0.88f, 0.06f}, {240, 76});
    m->MainMenuSelCashLabel = ui::Label("MainMenuSelCashLabel", main, {0.88f, 0.06f}, ui::kOneLine, "0", 44);
    // Below the turntable, so that the tanker on it shows whole.
    ui::Button("PlayButton", main, {0.5f, 0.74f}, {420, 130}, "PLAY", m, "PlayButton", ui::kMenuButton);
    ui::Button("FreeCashButton", main, {0.12f, 0.9f}, {300, 90}, "FREE CASH", m, "RewardedPanel",
               ui::kMenuButton);
    ui::Button("RateUsButton", main, {0.3f, 0.9f}, {300, 90}, "RATE US", m, "RateUsButton", ui::kMenuButton);
    ui::Button("MoreGamesButton", main, {0.5f, 0.9f}, {300, 90}, "MORE GAMES", m, "MoreGamesButton",
               ui::kMenuButton);
    ui::Button("PrivacyPolicyButton", main, {0.7f, 0.9f}, {300, 90}, "PRIVACY", m, "PrivacyPolicyButton",
               ui::kMenuButton);
    ui::Button("ShareButton", main, {0.88f, 0.9f}, {300, 90}, "SHARE", m, "ShareButton", ui::kMenuButton);
    ui::Button("QuitButton", main, {0.07f, 0.09f}, {180, 80}, "EXIT", m, "QuitButton", ui::kMenuButton);
    m->thisPanel = main;
    SettingsScript* settings = ui::SettingsPanel(&m->gameObject(), true);
    settings->musicObjects = {m->MainSoundSource, m->TruckSelectionSound, m->LevelSelectionSound};
    ui::Button("SettingsButton", main, {0.2f, 0.09f}, {260, 80}, "SETTINGS", settings, "OpenSettings",
               ui::kMenuButton);
    s.mainPanel = main;
}

void BuildPopUps(MenuScene& s) {
    MainMenuScript* m = s.menu;

    hm::GameObject* quit = ui::Dialog("QuitPanel", s.canvas, "Do you want to exit?", {});
    auto* quitScript = quit->AddComponent<QuitScript>();
    quitScript->thisPanel = quit;
    ui::Button("YesQuitButton", quit, {0.33f, 0.74f}, {300, 90}, "YES", quitScript, "YesQuitButton",
               ui::kMenuButton);
    ui::Button("NoQuitButton", quit, {0.67f, 0.74f}, {300, 90}, "NO", quitScript, "NoQuitButton",
               ui::kMenuButton);
    m->quitPanel = quit;
    m->rewardedPanel = ui::Dialog("RewardedPanel", s.canvas, "Watch a video and get 1000 cash!",
                                  {{"WatchVideoButton", "WATCH", m, "adcash"},
                                   {"CloseRewardedButton", "CLOSE", m, "CloseRewardedPanel"}});
    m->RateUsPanel = ui::Dialog(
        "RateUsPanel", s.canvas, "Enjoying the game? Rate us!",
        {{"RateButton", "RATE", m, "RateUs"}, {"CloseRateUsButton", "LATER", m, "CloseRateUsButton"}});
    m->welDonePanel = ui::Dialog("WelDonePanel", s.canvas, "Well done! The cash is yours.",
                                 {{"CloseWeldoneButton", "OK", m, "CloseWeldone"}});

    hm::GameObject* black =
        ui::Hidden(ui::Panel("BlackScreen", s.canvas, {0.5f, 0.5f}, {1920, 1080}, {0, 0, 0, 1}));
    black->AddComponent<HideAfter>()->seconds = 0.5f;
    m->blackScreen = black;
}

}  // namespace

hm::GameObject* Plate(const std::string& name, hm::GameObject* parent, hm::Vec2 anchor, hm::Vec2 size) {
    hm::GameObject* plate = ui::Panel(name, parent, anchor, size, {0.05f, 0.08f, 0.12f, 0.55f});
    plate->GetComponent<hm::Image>()->sprite = "plate";  // drawn with rounded corners, as the buttons are
    return plate;
}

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
    m->MainSoundSource = Music("MainSoundSource", "MenuMusic", true);
    m->TruckSelectionSound = Music("TruckSelectionSound", "GarageMusic", false);
    m->LevelSelectionSound = Music("LevelSelectionSound", "LevelSelectionMusic", false);
    hm::GameObject* click = hm::GameObject::Create("ButtonSound", manager);
    m->ButtonSound = click->AddComponent<hm::AudioSource>();
    m->ButtonSound->clip = hm::MakeClip("ButtonClick", 0.2f);

    s.canvas = ui::ScreenCanvas("MenuCanvas");
    BuildMainPanel(s);
    BuildGarage(s);
    AddGarageOrbit(s.menu->truckPanel.get(), m->Environment.get());
    BuildModeAndLevelScreens(s);
    BuildPopUps(s);
    BuildDailyBonus();
}

}  // namespace menu_content
