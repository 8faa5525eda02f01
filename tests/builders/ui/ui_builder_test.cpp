// The UI builder: a wired operation is checked while the scene is built, one-line labels take the
// width their parent allows, and the HUD and menu buttons carry their own captions.
#include "builders/ui/ui_builder.h"
#include "support/goal_scene.h"

namespace {

// The small gameplay scene gives the buttons a live controller with real operations to call.
class UiBuilder : public GoalScene {};

// The two buttons differ in the operation name and the style. The check has to come from building
// the scene, because nothing in this test presses a button.
TEST_F(UiBuilder, AMisspeltOperationIsNamedWhileTheSceneIsBuiltAndAKnownOneIsNot) {
    Load(1, [&] {
        hm::GameObject* canvas = ui::ScreenCanvas("Canvas");
        ui::Button("Known", canvas, {0.5f, 0.5f}, {100, 100}, "", general, "PauseButton");
        ui::Button("Misspelt", canvas, {0.5f, 0.5f}, {100, 100}, "", general, "PuaseButton", ui::kMenuButton);
    });
    EXPECT_TRUE(hm::testing::Logged(rt, "'Misspelt' calls unknown operation 'PuaseButton'", true));
    // Searches for the quoted object name alone, so a message of another kind about this button
    // would fail the test too.
    EXPECT_FALSE(hm::testing::Logged(rt, "'Known'"));
}

TEST_F(UiBuilder, AOneLineLabelIsAsWideAsItsParentAllowsButNeverNarrowerThanItsFontAsks) {
    struct Row {
        float parentWidth, fontSize, width;
    };
    // Under the wide parent the label stays 80 short of 1000. Under the 200 one the font's minimum
    // wins: 560 is 14 times the font size of 40, so the label is wider than its parent.
    const Row rows[] = {{1000, 40, 920}, {200, 40, 560}};
    for (const Row& row : rows) {
        hm::Text* label = nullptr;
        Load(1, [&] {
            hm::GameObject* parent = ui::Rect("Parent", nullptr, {0.5f, 0.5f}, {row.parentWidth, 300});
            label = ui::Label("Line", parent, {0.5f, 0.5f}, ui::kOneLine, "text", row.fontSize);
        });
        const hm::UIRect* rect = label->gameObject().GetComponent<hm::UIRect>();
        EXPECT_FLOAT_EQ(rect->size.x, row.width) << "parent " << row.parentWidth;
        // The height follows the font alone: 40 * 1.5 = 60 in both rows, though the parent is 300
        // high.
        EXPECT_FLOAT_EQ(rect->size.y, row.fontSize * 1.5f);
    }
}

TEST_F(UiBuilder, HudCaptionsFillTheirButtonAndMenuCaptionsAreOneDarkLineNamedAfterIt) {
    hm::Button* hud = nullptr;
    hm::Button* menu = nullptr;
    Load(1, [&] {
        hm::GameObject* canvas = ui::ScreenCanvas("Canvas");
        hud = ui::Button("Hud", canvas, {0.5f, 0.5f}, {200, 80}, "GO", general, "PauseButton",
                         ui::WithCaptionSize(ui::kHudButton, 56));
        menu = ui::Button("Menu", canvas, {0.5f, 0.5f}, {200, 80}, "GO", general, "PauseButton",
                          ui::kMenuButton);
    });
    // The child's name tells the two styles apart: a HUD button's caption is "Caption", a menu
    // button's is "MenuText".
    hm::GameObject* hudCaption = hud->gameObject().FindChild("Caption");
    ASSERT_NE(hudCaption, nullptr);
    EXPECT_FLOAT_EQ(hudCaption->GetComponent<hm::UIRect>()->size.x, 200);
    EXPECT_FLOAT_EQ(hudCaption->GetComponent<hm::Text>()->fontSize, 56);
    hm::GameObject* menuCaption = menu->gameObject().FindChild("MenuText");
    ASSERT_NE(menuCaption, nullptr);
    // One line at font size 34 is 51 high, not the button's 80.
    EXPECT_FLOAT_EQ(menuCaption->GetComponent<hm::UIRect>()->size.y, 34 * 1.5f);
    EXPECT_FLOAT_EQ(menuCaption->GetComponent<hm::Text>()->color.r, 0.1f);
    // Asks the click event which operation it holds, without clicking.
    EXPECT_TRUE(menu->onClick.Calls("PauseButton"));
}

}  // namespace
