// Scene 0, the start scene: the consent panel with its privacy-policy button, the five-second
// hand-over to the menu, and the automatic graphics quality with its three buttons.
#include "builders/startup_scenes/state_scenes.h"
#include "builders/ui/ui_builder.h"
#include "menus/settings_script.h"
#include "platform/render.h"
#include "state/quality_check_script.h"
#include "state/splash_script.h"

void BuildStartScene() {
    hm::GameObject::Create("Main Camera")->AddComponent<hm::Camera>()->background = {0.05f, 0.06f, 0.09f, 1};

    hm::GameObject* canvas = ui::ScreenCanvas("SplashCanvas");
    ui::Label("Title", canvas, {0.5f, 0.2f}, ui::kOneLine, "HAULMARK", 96);
    ui::Label("Subtitle", canvas, {0.5f, 0.34f}, ui::kOneLine, "Oil Tanker Transport", 44);

    auto* splash = hm::GameObject::Create("SplashScript")->AddComponent<SplashScript>();
    auto* quality = hm::GameObject::Create("QualityCheck")->AddComponent<QualityCheckScript>();
    // The player's full screen and steering sensitivity, from the first frame on.
    hm::GameObject::Create("StoredSettings")->AddComponent<SettingsScript>();

    hm::GameObject* graphics = ui::Panel("GraphicsButtons", canvas, {0.5f, 0.88f}, {1000, 110}, {0, 0, 0, 0});
    ui::Button("LowGraphicsButton", graphics, {0.18f, 0.5f}, {300, 90}, "LOW", quality, "LowGraphics",
               ui::kMenuButton);
    ui::Button("MediumGraphicsButton", graphics, {0.5f, 0.5f}, {300, 90}, "MEDIUM", quality, "MediumGraphics",
               ui::kMenuButton);
    ui::Button("HighGraphicsButton", graphics, {0.82f, 0.5f}, {300, 90}, "HIGH", quality, "HighGraphics",
               ui::kMenuButton);

    // Shown by the splash controller until the player has answered once: under the title at every
    // screen shape, over the subtitle, and clear of the quality row's fingertip targets.
    hm::GameObject* consent =
        ui::Hidden(ui::Panel("ConsentPanel", canvas, {0.5f, 0.5417f}, {1200, 570}, ui::kMenuPanelColor));
    ui::Label("ConsentTitle", consent, {0.5f, 0.1f}, ui::kOneLine, "Your privacy", 56);
    ui::Label("ConsentText", consent, {0.5f, 0.25f}, ui::kOneLine,
              "We use your data to show you ads that suit you better.", 34);
    ui::Label("ConsentQuestion", consent, {0.5f, 0.33f}, ui::kOneLine, "Can we continue to use your data?",
              34);
    // Keys and a pad start on YES, not on the quality row below the panel.
    consent->AddComponent<hm::MenuPanel>()->firstFocus =
        ui::Button("YesButton", consent, {0.3f, 0.53f}, {300, 90}, "YES", splash, "Yes", ui::kMenuButton);
    ui::Button("NoButton", consent, {0.7f, 0.53f}, {300, 90}, "NO", splash, "No", ui::kMenuButton);
    ui::Button("PrivacyPolicyButton", consent, {0.5f, 0.8f}, {420, 80}, "PRIVACY POLICY", splash, "PP",
               ui::kMenuButton);
    splash->Consent = consent;
}
