// The first-run tutorial panels in the gameplay scene: the welcome screen, the instructions screen
// and the completion screen that the first win of level 1 shows.
#include "builders/gameplay_scene/gameplay_scene.h"
#include "builders/ui/ui_builder.h"
#include "menus/tutorial.h"
#include "platform/ui.h"

void BuildTutorialPanels(GameplayScene&) {
    hm::GameObject* canvas = ui::ScreenCanvas("TutorialCanvas", 20);
    hm::GameObject* panel = ui::Panel("TutorialPanel", canvas, {0.5f, 0.5f}, {1920, 1080}, {0, 0, 0, 0.7f});
    auto* tutorial = canvas->AddComponent<Tutorial>();
    // Each screen has one button, the way on, which the keys and pads press as in a menu.
    panel->AddComponent<hm::MenuPanel>();

    hm::GameObject* welcome =
        ui::Panel("WelcomeScreen", panel, {0.5f, 0.5f}, {1200, 700}, ui::kMenuPanelColor);
    ui::Label("WelcomeTitle", welcome, {0.5f, 0.2f}, ui::kOneLine, "Welcome, driver!", 64);
    ui::Label("WelcomeText", welcome, {0.5f, 0.45f}, ui::kOneLine,
              "Deliver fuel across the city before the timer runs out.", 36);
    ui::Button("StartTutorialButton", welcome, {0.5f, 0.8f}, {300, 90}, "START", tutorial,
               "StartTutorialButton", ui::kMenuButton);

    hm::GameObject* steps =
        ui::Hidden(ui::Panel("TutorialScreen", panel, {0.5f, 0.5f}, {1400, 800}, ui::kMenuPanelColor));
    ui::Label("TutorialTitle", steps, {0.5f, 0.12f}, ui::kOneLine, "How to drive", 56);
    ui::Label("TutorialSteer", steps, {0.5f, 0.3f}, ui::kOneLine,
              "Steer with the arrows, the tilt or the wheel.", 34);
    ui::Label("TutorialPedals", steps, {0.5f, 0.42f}, ui::kOneLine, "Hold the pedals to speed up and brake.",
              34);
    ui::Label("TutorialGoal", steps, {0.5f, 0.54f}, ui::kOneLine,
              "Follow the minimap route and park in the green zone.", 34);
    ui::Label("TutorialCare", steps, {0.5f, 0.66f}, ui::kOneLine,
              "Avoid traffic and never touch people on the road.", 34);
    ui::Button("TapToContinueButton", steps, {0.5f, 0.86f}, {480, 90}, "TAP TO CONTINUE", tutorial,
               "TapToContinueButton", ui::kMenuButton);

    hm::GameObject* complete =
        ui::Hidden(ui::Panel("CompleteScreen", panel, {0.5f, 0.5f}, {1200, 700}, ui::kMenuPanelColor));
    ui::Label("CompleteTitle", complete, {0.5f, 0.25f}, ui::kOneLine, "Tutorial complete!", 64);
    ui::Label("CompleteText", complete, {0.5f, 0.48f}, ui::kOneLine, "You are ready for the next delivery.",
              36);
    ui::Button("TutorialContinueButton", complete, {0.5f, 0.8f}, {300, 90}, "CONTINUE", tutorial,
               "ContinueButton", ui::kMenuButton);

    tutorial->TutorialPanel = panel;
    tutorial->WelcomeScreen = welcome;
    tutorial->TutorialScreen = steps;
    tutorial->CompleteScreen = complete;
    // The controller decides at scene start which screen shows.
    panel->SetActive(false);
}
