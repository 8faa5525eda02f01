// The first-run tutorial panels in the gameplay scene: the welcome screen, the instructions screen
// and the completion screen that the first win of level 1 shows.
#include "content/gameplay/gameplay_scene.h"
#include "content/menus/menu_ui.h"
#include "menus/tutorial.h"

// Takes nothing from the scene it is handed; the panels live on a canvas of their own. Sort order
// 20 puts that canvas above those that keep the default of 0.
void BuildTutorialPanels(GameplayScene&) {
    hm::GameObject* canvas = menu_ui::ScreenCanvas("TutorialCanvas", 20);
    hm::GameObject* panel =
        menu_ui::Panel("TutorialPanel", canvas, {0.5f, 0.5f}, {1920, 1080}, true, {0, 0, 0, 0.7f});
    // The script sits on the canvas rather than on the panel, so hiding the panel at the end does
    // not deactivate the object that has to show it again.
    auto* tutorial = canvas->AddComponent<Tutorial>();

    // The one screen of the three that starts active: showing the outer panel alone brings up the
    // welcome text, while the other two wait for their own activation.
    hm::GameObject* welcome = menu_ui::Panel("WelcomeScreen", panel, {0.5f, 0.5f}, {1200, 700});
    menu_ui::Label("WelcomeTitle", welcome, "Welcome, driver!", {0.5f, 0.2f}, 64);
    menu_ui::Label("WelcomeText", welcome, "Deliver fuel across the city before the timer runs out.",
                   {0.5f, 0.45f}, 36);
    menu_ui::Button("StartTutorialButton", welcome, "START", {0.5f, 0.8f}, tutorial, "StartTutorialButton");

    hm::GameObject* steps = menu_ui::Panel("TutorialScreen", panel, {0.5f, 0.5f}, {1400, 800}, false);
    menu_ui::Label("TutorialTitle", steps, "How to drive", {0.5f, 0.12f}, 56);
    menu_ui::Label("TutorialSteer", steps, "Steer with the arrows, the tilt or the wheel.", {0.5f, 0.3f}, 34);
    menu_ui::Label("TutorialPedals", steps, "Hold the pedals to speed up and brake.", {0.5f, 0.42f}, 34);
    menu_ui::Label("TutorialGoal", steps, "Follow the minimap route and park in the green zone.",
                   {0.5f, 0.54f}, 34);
    menu_ui::Label("TutorialCare", steps, "Avoid traffic and never touch people on the road.", {0.5f, 0.66f},
                   34);
    menu_ui::Button("TapToContinueButton", steps, "TAP TO CONTINUE", {0.5f, 0.86f}, tutorial,
                    "TapToContinueButton", std::nullopt, {480, 90});

    // A sibling of the welcome screen, not a child, so it can show while that one is hidden.
    hm::GameObject* complete = menu_ui::Panel("CompleteScreen", panel, {0.5f, 0.5f}, {1200, 700}, false);
    menu_ui::Label("CompleteTitle", complete, "Tutorial complete!", {0.5f, 0.25f}, 64);
    menu_ui::Label("CompleteText", complete, "You are ready for the next delivery.", {0.5f, 0.48f}, 36);
    menu_ui::Button("TutorialContinueButton", complete, "CONTINUE", {0.5f, 0.8f}, tutorial, "ContinueButton");

    // The script gets the outer panel as well as the three screens, because a screen is visible
    // only while the panel around it is active too.
    tutorial->TutorialPanel = panel;
    tutorial->WelcomeScreen = welcome;
    tutorial->TutorialScreen = steps;
    tutorial->CompleteScreen = complete;
    // The controller decides at scene start which screen shows.
    panel->SetActive(false);
}
