// What every goal zone shares: outside the zone it lets the tanker go each frame, but it never takes
// the driving controls or the minimap back from a panel that holds them.
#include <functional>
#include <string>

#include "gameplay/controller/oil_tankar_script.h"
#include "gameplay/goals/final_collider_script.h"
#include "gameplay/goals/last_level_script.h"
#include "services/rewarded_ad_script.h"
#include "zone_scene.h"

template <class Zone>
class ZoneUnderPanels : public ZoneScene<Zone> {
  protected:
    void TearDown() override { OilTankarScript::health = 1.0f; }
    void LoadUnderPanels() {
        this->LoadZoneWith(4, [this] {
            this->general->pausePanel = pausePanel = Obj("PausePanel", nullptr, false);
            auto* offer = Obj("RepairOffer")->template AddComponent<RewardedAdScript>();
            offer->RewardedAdHealth = repairPanel = Obj("RepairPanel", nullptr, false);
        });
    }
    hm::GameObject* pausePanel = nullptr;
    hm::GameObject* repairPanel = nullptr;
};
using ZoneKinds = ::testing::Types<LastLevelScript, FinalColliderScript>;
TYPED_TEST_SUITE(ZoneUnderPanels, ZoneKinds);

TYPED_TEST(ZoneUnderPanels, OutsideTheZoneNoPanelLosesTheHudItHolds) {
    struct Case {
        const char* panel;
        std::function<void(General&)> raise;
    } cases[] = {
        {"pause", [](General& g) { g.PauseButton(); }},
        {"game over", [](General& g) { g._GameOver = true; }},
        {"level complete", [](General& g) { g._GameComplete = true; }},
        {"repair offer", [](General&) { OilTankarScript::health = 0.1f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        General::once2 = false;
        OilTankarScript::health = 1.0f;
        this->LoadUnderPanels();
        this->Frames(2);
        this->ExpectReleased();  // driving, outside the zone
        c.raise(*this->general);
        this->Frames(10);
        EXPECT_FALSE(this->driveCanvas->enabled());
        EXPECT_FALSE(this->minimap->activeSelf());
        // The rest of the release step still runs.
        EXPECT_TRUE(this->driveCamera->activeSelf());
        EXPECT_FALSE(this->otherCamera->activeSelf());
        EXPECT_TRUE(this->child->activeSelf());
    }
}

TYPED_TEST(ZoneUnderPanels, ResumingFromThePauseGivesTheHudBackForTheZoneToKeep) {
    this->LoadUnderPanels();
    this->general->PauseButton();
    this->Frames(2);
    this->general->ResumeButton();
    this->Frames(2);
    this->ExpectReleased();
}
