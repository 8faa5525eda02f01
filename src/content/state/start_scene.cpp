// Scene 0, the start scene: the consent panel with its privacy-policy button, the five-second
// hand-over to the menu, and the automatic graphics quality with its three buttons.
#include "content/menus/menu_ui.h"
#include "content/state/state_scenes.h"
#include "platform/render.h"
#include "state/quality_check_script.h"
#include "state/splash_script.h"

// Both scripts are created before the widgets, since each button takes its target as a pointer
// when it is built.
void BuildStartScene() {
    hm::GameObject::Create("Main Camera")->AddComponent<hm::Camera>()->background = {0.05f, 0.06f, 0.09f, 1};

    hm::GameObject* canvas = menu_ui::ScreenCanvas("SplashCanvas");
    menu_ui::Label("Title", canvas, "HAULMARK", {0.5f, 0.3f}, 96);
    menu_ui::Label("Subtitle", canvas, "Oil Tanker Transport", {0.5f, 0.42f}, 44);

    auto* splash = hm::GameObject::Create("SplashScript")->AddComponent<SplashScript>();
    auto* quality = hm::GameObject::Create("QualityCheck")->AddComponent<QualityCheckScript>();

    // A transparent holder, so the three anchors are fractions of its 1000 pixels and not of the
    // screen. Steps of 0.32 put the buttons 320 pixels apart; at the default width of 300 that
    // leaves 20 pixels between neighbours.
    hm::GameObject* graphics =
        menu_ui::Panel("GraphicsButtons", canvas, {0.5f, 0.88f}, {1000, 110}, true, {0, 0, 0, 0});
    menu_ui::Button("LowGraphicsButton", graphics, "LOW", {0.18f, 0.5f}, quality, "LowGraphics");
    menu_ui::Button("MediumGraphicsButton", graphics, "MEDIUM", {0.5f, 0.5f}, quality, "MediumGraphics");
    menu_ui::Button("HighGraphicsButton", graphics, "HIGH", {0.82f, 0.5f}, quality, "HighGraphics");

    // Shown by the splash controller until the player has answered once.
    hm::GameObject* consent = menu_ui::Panel("ConsentPanel", canvas, {0.5f, 0.5f}, {1200, 640}, false);
    menu_ui::Label("ConsentTitle", consent, "Your privacy", {0.5f, 0.15f}, 56);
    menu_ui::Label("ConsentText", consent, "We use your data to show you ads that suit you better.",
                   {0.5f, 0.35f}, 34);
    menu_ui::Label("ConsentQuestion", consent, "Can we continue to use your data?", {0.5f, 0.47f}, 34);
    // Both answers and the policy button go to the same script, which also holds the panel they
    // stand on and so can close it.
    menu_ui::Button("YesButton", consent, "YES", {0.3f, 0.68f}, splash, "Yes");
    menu_ui::Button("NoButton", consent, "NO", {0.7f, 0.68f}, splash, "No");
    menu_ui::Button("PrivacyPolicyButton", consent, "PRIVACY POLICY", {0.5f, 0.88f}, splash, "PP",
                    std::nullopt, {420, 80});
    // The panel starts hidden, so without this reference the script would have nothing to show and
    // the question would not appear.
    splash->Consent = consent;
}
