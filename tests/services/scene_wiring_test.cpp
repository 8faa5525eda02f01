// The services in the game's own scenes: the service objects of the start scene, the analytics
// moments wired to the scenes' buttons, and the gameplay scene's placements and repair offer.
#include "platform/ui.h"
#include "runtime/service_backends/analytics_service.h"
#include "service_fixture.h"
#include "services/ads_handler.h"
#include "services/reward_manager.h"
#include "services/rewarded.h"
#include "services/rewarded_ad_script.h"

namespace {

// Each test drives the game's own scenes by index: Launch opens the start scene, and Load moves on
// to another within the same run.
class SceneWiringTest : public ServiceFixture {
  protected:
    void Launch() {
        // ServiceFixture leaves the ad service in manual mode, where a test has to answer each
        // request itself. Switching to automatic before the launch lets initialisation finish
        // within the three frames below.
        ads().automatic = true;
        rt->Launch();
        Frames(3);
    }
    void Load(int index) {
        rt->LoadNow(index);
        Frames(2);
    }
    // Hidden buttons are searched too, and the first match wins. A missing name records a
    // non-fatal failure and returns null, so callers must check the result.
    hm::Button* ButtonNamed(const std::string& name) {
        for (hm::Button* b : hm::FindObjectsOfType<hm::Button>(true))
            if (b->gameObject().name() == name) return b;
        ADD_FAILURE() << "no button " << name;
        return nullptr;
    }
    // Shows the button's panels and presses it, as a player would once it is on screen.
    void Press(const std::string& name) {
        hm::Button* b = ButtonNamed(name);
        if (!b) return;
        // Activates the button and each ancestor up to the root. Nothing is hidden again
        // afterwards, so later presses in the same scene run with these panels still open.
        for (hm::GameObject* o = &b->gameObject(); o; o = o->parent()) o->SetActive(true);
        b->Click();
    }
    const std::vector<std::string>& Sent() { return hm::runtime::AnalyticsService::Get().sent(); }
    bool WasSent(const std::string& name) {
        auto& s = Sent();
        return std::find(s.begin(), s.end(), name) != s.end();
    }
};

TEST_F(SceneWiringTest, TheStartSceneCreatesTheFourServicesOnce) {
    Launch();
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    Reward_Manager* rewardManager = Reward_Manager::instance.get();
    rewarded* rewards = rewarded::Instance.get();
    FbAnalytics* analytics = FbAnalytics::Instance();
    ASSERT_TRUE(ads && rewardManager && rewards);
    EXPECT_TRUE(ads->InitSucceded);
    EXPECT_TRUE(ads->Test_ads);
    EXPECT_TRUE(analytics->InitSuccessful);
    // Persistence is what carries these objects through the scene loads below. The list type is
    // spelled out because the four pointers have different classes.
    for (hm::Component* c : std::initializer_list<hm::Component*>{ads, rewardManager, rewards, analytics})
        EXPECT_TRUE(c->gameObject().isPersistent()) << c->className();
    EXPECT_FALSE(rewardManager->waitpanel->activeSelf());
    Load(0);  // the start scene again: its copies go, the first services stay
    Load(1);
    EXPECT_EQ(AdsManagerWrapper::Instance.get(), ads);
    EXPECT_EQ(Reward_Manager::instance.get(), rewardManager);
    EXPECT_EQ(rewarded::Instance.get(), rewards);
    EXPECT_EQ(FbAnalytics::Instance(), analytics);
    // Counts inactive objects as well, so a leftover second manager is caught even when Instance
    // still points at the first.
    EXPECT_EQ(hm::FindObjectsOfType<AdsManagerWrapper>(true).size(), 1u);
}

TEST_F(SceneWiringTest, ButtonsSendTheirMoments) {
    Launch();
    // This button belongs to the start scene, so it is pressed before scene 1 replaces it.
    Press("NoButton");
    EXPECT_TRUE(WasSent("UserConsent_Panel_No_BtnClick"));
    Load(1);
    struct Case {
        const char* button;
        const char* event;
    } cases[] = {
        {"MoreGamesButton", "MainMenu_MoreApps_BtnClick"},
        {"RateUsButton", "MainMenu_RateUs_BtnClick"},
        {"PrivacyPolicyButton", "MainMenu_PrivacyPlcy_BtnClick"},
        {"NoQuitButton", "GameExit_0Level"},
    };
    for (auto& c : cases) {
        // WasSent searches everything sent so far, so the count is compared as well: with 5 events
        // before the press, at least 6 must follow.
        size_t before = Sent().size();
        Press(c.button);
        EXPECT_TRUE(WasSent(c.event)) << c.button;
        EXPECT_GT(Sent().size(), before) << c.button;
    }
}

TEST_F(SceneWiringTest, GameplaySceneHasTheRepairOfferAndBannerPlacements) {
    Launch();
    hm::PreferenceStore::SetInt("Tutorial", 1);
    // Stored before the load because the scene picks its level as it starts; the 4 comes back in
    // the event names below.
    hm::PreferenceStore::SetInt("LeveL", 4);
    Load(2);
    EXPECT_TRUE(WasSent("Mode_1_Level_No_4_Started"));
    RewardedAdScript* offer = RewardedAdScript::instance.get();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->RewardedAdHealth);
    EXPECT_FALSE(offer->RewardedAdHealth->activeSelf());
    General* g = General::Existing();
    ASSERT_NE(g, nullptr);
    for (auto* panel : {g->pausePanel.get(), g->gameCompletePanel.get(), g->gameOverPanel.get()})
        EXPECT_NE(panel->GetComponent<Ads_Handler>(), nullptr) << panel->name();
    g->PauseButton();
    EXPECT_TRUE(WasSent("Mode_1_Level_No_4_Paused"));
    EXPECT_TRUE(ads().bannerVisible());
    // No button is pressed here: leaving the gameplay scene is itself what sends the closing
    // event.
    Load(1);
    EXPECT_TRUE(WasSent("Mode_1_Level_No_4_closed"));
}

}  // namespace
