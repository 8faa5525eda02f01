/*
 * Checks the gameplay scene's data against the controller: its operations must be called by some
 * button, and its references must be filled in. Operations are matched by name and fields are
 * walked through the class registry, so renaming either without updating the scene shows up here
 * rather than in play. Level 3 is loaded only to have a complete scene to inspect.
 */
#include "controller_fixture.h"

#include <set>

#include "platform/ui.h"
#include "platform/widgets.h"

// Every button operation of the controller is reachable from a button of the gameplay scene.
TEST_F(ControllerTest, EveryControllerButtonIsWiredInTheScene) {
    StartLevel(3);
    const char* operations[] = {"ContinueButton",
                                "PauseButton",
                                "ResumeButton",
                                "RestartButton",
                                "RestartFailButton",
                                "RestartCompletePanelButton",
                                "NextButton",
                                "MainMenuButton",
                                "FreeCashButton",
                                "CloseFreeCashButton",
                                "adcash",
                                "CloseWeldoneButton",
                                "ViewVideoAdForDoubleReward",
                                "CongratsContinue",
                                "CloseCongratsPanel",
                                "ButtonsControl",
                                "TiltControl",
                                "SteerControl",
                                "EngineStartButton",
                                "EngineStopButton",
                                "HeadlightOnButton",
                                "HeadlightOfButton",
                                "HazardOnButton",
                                "HazaradOfButton",
                                "RightIndicatorOnOfButton",
                                "LeftIndicatorOnOfButton",
                                "HornOn"};
    // Panels such as the level-complete buttons are hidden after scene start, so the lookup has to
    // reach inactive objects too.
    const auto buttons = hm::FindObjectsOfType<hm::Button>(true);
    const auto widgets = hm::FindObjectsOfType<hm::SpriteWidget>(true);
    for (const char* op : operations) {
        // One caller is enough, and it may be a UI button or a sprite widget. A missing one does
        // not end the loop, so a single run names every unwired operation.
        bool wired = false;
        for (hm::Button* b : buttons) wired = wired || b->onClick.Calls(op);
        for (hm::SpriteWidget* w : widgets) wired = wired || w->onPress.Calls(op);
        EXPECT_TRUE(wired) << op;
    }
}

TEST_F(ControllerTest, EverySceneSetReferenceOfTheControllerIsFilled) {
    StartLevel(3);
    const hm::ClassInfo* info = hm::ClassRegistry::Get().Find("General");
    // The scene leaves these to the code or to nobody.
    const std::set<std::string> leftEmpty = {"Player"};
    for (const hm::FieldInfo& f : info->fields) {
        // Statics do not belong to the scene, and lists are checked by their sizes below.
        if (f.isStatic || f.isList || leftEmpty.count(f.name)) continue;
        // Only object and component references can be null here; numbers, flags and text match
        // neither branch and pass.
        const hm::Value v = f.get(&G());
        if (auto* obj = std::get_if<hm::GameObject*>(&v)) {
            EXPECT_NE(*obj, nullptr) << f.name;
        } else if (auto* c = std::get_if<hm::Component*>(&v)) {
            EXPECT_NE(*c, nullptr) << f.name;
        }
    }
    // Level n uses entry n - 1 of Levels and TruckPosition, so 34 entries cover levels 1 to 34.
    // The rewards reach entry 33, which levels 33 and 34 share.
    EXPECT_EQ(G().Levels.size(), 34u);
    EXPECT_EQ(G().TruckPosition.size(), 34u);
    EXPECT_EQ(G().LevelsRewards.size(), 34u);
}
