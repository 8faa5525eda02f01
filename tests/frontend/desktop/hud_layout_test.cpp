// The gameplay HUD's layering as the player sees it: the panels a player must read are never
// covered, in the real gameplay scene at a fuel station level.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "frontend/desktop/desktop_test_scene.h"
#include "frontend/desktop/input_bridge.h"
#include "frontend/desktop/scene_frame.h"
#include "gameplay/controller/general.h"
#include "gameplay/goals/final_collider_script.h"
#include "menus/mode_selection.h"
#include "platform/preference_store.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "runtime/core/runtime.h"

namespace hm::frontend {
namespace {

using testing::Inside;
using testing::Overlap;

// The result points into the frame's own list, so it must not be used after that frame is gone.
// Null means the object is not drawn.
const UiItem* Drawn(const SceneFrame& f, const GameObject* obj) {
    for (const UiItem& i : f.ui)
        if (i.object == obj) return &i;
    return nullptr;
}

class FuelLevelHud : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("hm_hud_layout_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        rt_ = std::make_unique<runtime::Runtime>(runtime::RuntimeOptions{dir_.string(), false, true});
        rt_->Launch();
        PreferenceStore::SetInt("Tutorial", 1);
        PreferenceStore::SetInt("Truck2", 1);  // no congratulation over the outcome
        PreferenceStore::SetInt("LeveL", 2);
        ModeSelection::ModeSelected = 1;
        rt_->LoadNow(2);
        rt_->RunFrame();
        general_ = General::Instance();
        general_->ContinueButton();
        rt_->RunFrame();
        auto* station = FindObjectOfType<FinalColliderScript>(true);
        ASSERT_NE(station, nullptr);
        parking_ = station->ParkingSprite.get();
        filling_ = station->FillingSprite.get();
        ASSERT_TRUE(parking_ && filling_);
    }
    void TearDown() override {
        rt_.reset();
        std::filesystem::remove_all(dir_);
    }
    // The zone shows its panels every frame while the tanker stands in it.
    SceneFrame FrameWithZonePanels() {
        parking_->SetActive(true);
        filling_->SetActive(true);
        return CollectScene(*rt_);
    }

    std::filesystem::path dir_;
    std::unique_ptr<runtime::Runtime> rt_;
    General* general_ = nullptr;
    GameObject* parking_ = nullptr;
    GameObject* filling_ = nullptr;
};

TEST_F(FuelLevelHud, ZonePanelsLeaveTheControlChoiceUncovered) {
    SceneFrame f = FrameWithZonePanels();
    const UiItem* parking = Drawn(f, parking_);
    const UiItem* filling = Drawn(f, filling_);
    ASSERT_TRUE(parking && filling);
    for (const GameObject* scheme : {general_->ButtonsUnSelected.get(), general_->TiltUnSelected.get(),
                                     general_->SteeringUnSelected.get(), general_->ButtonsSelected.get()}) {
        const UiItem* look = Drawn(f, scheme);
        // A look that is not drawn has no rectangle to compare.
        if (!look) continue;
        SCOPED_TRACE(scheme->name());
        EXPECT_FALSE(Overlap(look->rect, parking->rect));
        EXPECT_FALSE(Overlap(look->rect, filling->rect));
    }
}

TEST_F(FuelLevelHud, NothingIsDrawnOverTheLevelCompletePanel) {
    general_->_GameComplete = true;
    const GameObject* panel = general_->gameCompletePanel.get();
    // The flag set above only starts the ending, and the panel may come up many frames later. The
    // loop stops as soon as it shows and gives up after 600 frames.
    for (int frame = 0; frame < 600 && !panel->activeInHierarchy(); ++frame) rt_->RunFrame();
    for (int frame = 0; frame < 120; ++frame) rt_->RunFrame();  // the amounts count, the buttons show
    SceneFrame f = FrameWithZonePanels();
    const UiItem* shown = Drawn(f, panel);
    ASSERT_NE(shown, nullptr) << "the complete panel never showed";
    for (const UiItem& item : f.ui) {
        // Draw order is not looked at: an item from outside the panel's tree counts as soon as the
        // rectangles overlap.
        if (Inside(item.object, panel) || !Overlap(item.rect, shown->rect)) continue;
        ADD_FAILURE() << "'" << (item.object ? item.object->name() : "?") << "' is drawn over the panel";
    }
}

// The minimap draws the streets round the rig from the first frame of driving, before the route
// is planned, and the route joins them on top once it shows.
TEST_F(FuelLevelHud, TheMinimapShowsTheStreetsBeforeTheRouteAndTheRouteOverThem) {
    auto minimap = [&]() -> MinimapData {
        for (const UiItem& i : CollectScene(*rt_).ui)
            if (i.kind == UiItemKind::Minimap) return i.minimap;
        ADD_FAILURE() << "the minimap is not drawn";
        return {};
    };
    const MinimapData first = minimap();
    EXPECT_GT(first.roads.size(), 10u) << "no streets on the minimap before the route";
    EXPECT_TRUE(first.route.empty()) << "the route shows before it is planned";
    for (int frame = 0; frame < 90; ++frame) rt_->RunFrame();
    const MinimapData later = minimap();
    EXPECT_GE(later.route.size(), 2u) << "the route never showed";
    EXPECT_EQ(later.roads, first.roads) << "the streets change when the route shows";
}

// The touch controls as a desktop player meets them: the indicator buttons stand clear of the
// steering wheel, and the pedals and wheel fade while the keys drive, back at the first click.
TEST_F(FuelLevelHud, TheIndicatorsClearTheWheelAndTheTouchControlsStepAsideForTheKeys) {
    general_->EngineStartButton();  // the driving controls show once the engine runs
    general_->SteerControl();
    rt_->RunFrame();
    SceneFrame f = CollectScene(*rt_);
    auto drawn = [&](const SceneFrame& frame, const char* name) -> const UiItem* {
        for (const UiItem& i : frame.ui)
            if (i.object && i.object->name() == name) return &i;
        return nullptr;
    };
    const UiItem* wheel = drawn(f, "SteeringWheel");
    ASSERT_NE(wheel, nullptr);
    for (const char* indicator : {"LeftIndicator", "RightIndicator"}) {
        const UiItem* button = drawn(f, indicator);
        ASSERT_NE(button, nullptr) << indicator;
        EXPECT_FALSE(Overlap(button->rect, wheel->rect)) << indicator << " overlaps the wheel";
    }

    KeysAndPads held;
    for (int i = 0; i < 30; ++i) {
        InputFrame in;
        in.width = 1920;
        in.height = 1080;
        in.held[static_cast<int>(Key::W)] = true;
        FeedInput(*rt_, in, PointerResult{}, CollectScene(*rt_), &held);
        rt_->RunFrame();
    }
    SceneFrame faded = CollectScene(*rt_);
    FadeTouchControls(faded, held.touchControls);
    EXPECT_LT(drawn(faded, "Gas")->color.a, 0.05f);
    EXPECT_LT(drawn(faded, "SteeringWheel")->color.a, 0.05f);
    EXPECT_EQ(drawn(faded, "PauseButton")->color.a, drawn(f, "PauseButton")->color.a)
        << "only the touch controls";

    InputFrame click;
    click.width = 1920;
    click.height = 1080;
    click.mousePressed[0] = click.mouseHeld[0] = true;
    FeedInput(*rt_, click, PointerResult{}, faded, &held);
    EXPECT_EQ(held.touchControls, 1);
}

// The camera button as the player meets it: drawn over nothing else of the HUD, a click on it and
// the C key each step to the next view, and neither does anything while the driving HUD is hidden.
TEST_F(FuelLevelHud, TheCameraButtonSitsClearAndItsClickOrCCyclesTheView) {
    const Button* cameraButton = nullptr;
    // The button is found by what its click calls, so renaming or moving it in the scene does not
    // break the test.
    for (const Button* b : FindObjectsOfType<Button>(true))
        if (b->onClick.Calls("CycleCameraView")) cameraButton = b;
    ASSERT_NE(cameraButton, nullptr) << "no HUD button cycles the camera view";
    SceneFrame f = FrameWithZonePanels();
    const UiItem* shown = Drawn(f, &cameraButton->gameObject());
    ASSERT_NE(shown, nullptr) << "the camera button is not drawn while driving";
    for (const UiItem& item : f.ui) {
        if (Inside(item.object, &cameraButton->gameObject()) || !Overlap(item.rect, shown->rect)) continue;
        ADD_FAILURE() << "'" << (item.object ? item.object->name() : "?") << "' overlaps the camera button";
    }

    const ChaseCamera* camera = ChaseCamera::FindInScene();
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->view, ChaseCamera::Chase);
    auto input = [] {
        InputFrame in;
        in.width = 1920;
        in.height = 1080;
        return in;
    };
    PointerRouter router;
    // A click is two frames at the button's centre, first pressed and then released. Both go
    // through the same router, so the release can be matched with its press.
    for (bool down : {true, false}) {
        InputFrame in = input();
        in.mouseUi = in.mousePixels = {shown->rect.x + shown->rect.w / 2, shown->rect.y + shown->rect.h / 2};
        in.mouseHeld[0] = in.mousePressed[0] = down;
        in.mouseReleased[0] = !down;
        FeedInput(*rt_, in, router.Update(in, f.hotspots), f);
    }
    EXPECT_EQ(camera->view, ChaseCamera::Cab);
    EXPECT_EQ(PreferenceStore::GetInt("CameraView"), ChaseCamera::Cab);

    // The scene is collected anew on each press, so the key is judged against the HUD as it is at
    // that moment, with or without the pause panel.
    auto pressC = [&] {
        InputFrame in = input();
        in.pressed[static_cast<int>(Key::C)] = true;
        const SceneFrame now = CollectScene(*rt_);
        FeedInput(*rt_, in, PointerResult{}, now);
    };
    pressC();
    EXPECT_EQ(camera->view, ChaseCamera::High);
    general_->PauseButton();
    pressC();
    EXPECT_EQ(camera->view, ChaseCamera::High) << "C changed the view under the pause panel";
    EXPECT_EQ(Drawn(CollectScene(*rt_), &cameraButton->gameObject()), nullptr);
}

}  // namespace
}  // namespace hm::frontend
