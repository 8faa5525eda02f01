// The reward manager's countdown and its two endings, the rewards themselves, the panel placements
// and the low-health repair offer.
#include <set>

#include "gameplay/controller/number_counter.h"
#include "menus/level_manager.h"
#include "menus/main_menu_script.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "service_fixture.h"
#include "services/ads_handler.h"
#include "services/reward_manager.h"
#include "services/rewarded.h"
#include "services/rewarded_ad_script.h"

using hm::GameObject;

namespace {

// Builds the few scene objects that the reward code touches, each on request, so a test can also
// leave one out and check what happens without it.
class RewardsTest : public ServiceFixture {
  protected:
    // The tests only look at whether a panel is active, so a bare named object is enough.
    GameObject* Panel(const char* name, bool shown) {
        auto* o = GameObject::Create(name);
        o->SetActive(shown);
        return o;
    }
    // Both panels start hidden. The manager opens waitpanel for the countdown and the other one
    // when no video could be shown.
    Reward_Manager* MakeRewardManager() {
        return Build<Reward_Manager>("RewardManager", [this](Reward_Manager& r) {
            r.waitpanel = Panel("WaitPanel", false);
            r.ads_not_availabale_panel = Panel("NotAvailablePanel", false);
            r.waitText = GameObject::Create("WaitText")->AddComponent<hm::Text>();
        });
    }
    rewarded* MakeRewards() {
        auto* r = Build<rewarded>("Rewarded", [](rewarded&) {});
        Frames(1);  // it registers when its scene starts
        return r;
    }
    // A gameplay controller that is never woken: only its scene-set fields matter here.
    General* MakeGeneral() {
        auto* go = GameObject::Create("General");
        // The object has to be inactive before the component is added; on an active object the
        // controller would be woken at once.
        go->SetActive(false);
        auto* g = go->AddComponent<General>();
        g->welDonePanel = Panel("WelDone", false);
        g->RewardedButton = Panel("RewardedButton", true);
        g->SoundSource = Panel("SoundSource", true);
        g->Minimap = Panel("Minimap", true);
        g->mainContainer = Panel("MainContainer", false);
        g->LevelsRewards = {2000, 2100, 2200};
        // Gives 34 entries: three distinct ones, 3000 for indexes 3 to 32, and 4000 at index 33. A
        // wrong index near either end therefore shows up as a wrong sum.
        g->LevelsRewards.resize(34, 3000);
        g->LevelsRewards[33] = 4000;
        auto* label = GameObject::Create("TotalLabel");
        label->AddComponent<hm::Text>();
        // The counter sits on the same object as the label, because it is reached from the label
        // through GetComponent.
        label->AddComponent<NumberCounter>();
        g->TotalEarnedRewardCompleteLabel = label->GetComponent<hm::Text>();
        g->healthBar = GameObject::Create("HealthBar")->AddComponent<hm::Image>();
        g->driveCanvas = GameObject::Create("DriveCanvas")->AddComponent<hm::Canvas>();
        auto* player = GameObject::Create("Player");
        player->AddComponent<hm::Rigidbody>();
        g->Player = player;
        g->audioSource = GameObject::Create("Audio")->AddComponent<hm::AudioSource>();
        g->Over = hm::MakeClip("Over");
        return g;
    }
    // A kinematic body is not moved by physics, which is how the repair offer holds the tanker
    // still.
    static bool Kinematic(const General* g) {
        return g->Player->GetComponent<hm::Rigidbody>()->isKinematic();
    }
    int Cash() const { return hm::PreferenceStore::GetInt("CASH"); }
};

// ---- Reward manager -------------------------------------------------------------------------------

TEST_F(RewardsTest, CountdownShowsThreeTwoOneAndDecidesAfterThreeSeconds) {
    Reward_Manager* r = MakeRewardManager();
    r->show_rewarded([] {});
    EXPECT_TRUE(r->waitpanel->activeSelf());
    // The count starts at 4 and ends on reaching 1. The label shows its whole part, so the first
    // frame already reads 3, and the way from 4 to 1 takes three seconds.
    EXPECT_FLOAT_EQ(r->timepassed, 4);
    std::vector<std::string> labels;
    int frames = 0;
    // The cap of 200 frames ends the loop if the countdown never does.
    while (r->waitpanel->activeSelf() && frames < 200) {
        rt->RunFrame();
        ++frames;
        // The panel is checked again after the frame, so the text of the frame that closes it is
        // not collected. A label is added only when it changes.
        if (r->waitpanel->activeSelf() && (labels.empty() || labels.back() != r->waitText->text))
            labels.push_back(r->waitText->text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_NEAR(frames, 90, 1);  // 3 s at 30 frames a second
    EXPECT_FLOAT_EQ(r->timepassed, 4) << "reset for the next request";
}

// The countdown uses scaled time, unlike the wait on the not-available panel. The 200 frames are
// more than twice what it normally needs.
TEST_F(RewardsTest, CountdownStandsStillAtTimeScaleZero) {
    Reward_Manager* r = MakeRewardManager();
    r->show_rewarded([] {});
    hm::Time::SetTimeScale(0);
    Frames(200);
    EXPECT_TRUE(r->waitpanel->activeSelf());
    EXPECT_FLOAT_EQ(r->timepassed, 4);
}

// No ad manager exists here, so the countdown always ends without a video. The not-available
// handler runs when its panel closes, not when it opens.
TEST_F(RewardsTest, NoVideoShowsTheNotAvailablePanelForThreeRealSeconds) {
    Reward_Manager* r = MakeRewardManager();
    int cancelled = 0, rewardedRuns = 0;
    r->show_rewarded([&] { ++rewardedRuns; }, [&] { ++cancelled; });
    // The countdown takes 90 frames; one more covers rounding.
    Frames(91);
    EXPECT_FALSE(r->waitpanel->activeSelf());
    EXPECT_TRUE(r->ads_not_availabale_panel->activeSelf());
    hm::Time::SetTimeScale(0);  // paused: the wait runs in real time all the same
    // 88 frames are 2.93 s, so the panel is still open; the three that follow pass the
    // three-second mark.
    Frames(88);
    EXPECT_TRUE(r->ads_not_availabale_panel->activeSelf());
    EXPECT_EQ(cancelled, 0);
    Frames(3);
    EXPECT_FALSE(r->ads_not_availabale_panel->activeSelf());
    EXPECT_EQ(cancelled, 1);
    // A one-argument request keeps the earlier not-available handler, which runs again.
    hm::Time::SetTimeScale(1);
    r->show_rewarded([&] { ++rewardedRuns; });
    // One span for the countdown and one for the three seconds of the panel.
    Frames(91 + 91);
    EXPECT_EQ(cancelled, 2);
    EXPECT_EQ(rewardedRuns, 0);
}

// show_rewarded asks for a video at once and uses the countdown as time for it to load. What
// happens at the end depends on whether it has loaded by then.
TEST_F(RewardsTest, ReadyVideoIsShownAndItsRewardRunsOnceEarned) {
    AdsManagerWrapper* m = InitialisedManager();
    Reward_Manager* r = MakeRewardManager();
    int runs = 0;
    r->show_rewarded([&] { ++runs; });
    EXPECT_EQ(ads().Requests("rewarded"), 1) << "every request loads a new video";
    // Has to come before the countdown ends, or the not-available panel would open instead.
    ads().AnswerLoad("rewarded", true);
    Frames(91);
    EXPECT_EQ(ads().Shown("rewarded"), 1);
    EXPECT_FALSE(r->ads_not_availabale_panel->activeSelf());
    ads().Earn();
    ads().Close("rewarded");
    // Earning only marks the reward; the callback itself runs on the next frame.
    Frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(m->isRewardAdLoadedAdmob());
}

// The second request puts the count back to 4 and replaces the stored callback. 120 frames after
// the first request the panel is still open, as only 60 have passed since the second; 31 more
// finish it.
TEST_F(RewardsTest, ANewRequestDuringTheCountdownReplacesTheRewardAndStartsAgain) {
    InitialisedManager();
    Reward_Manager* r = MakeRewardManager();
    int first = 0, second = 0;
    r->show_rewarded([&] { ++first; });
    Frames(60);
    r->show_rewarded([&] { ++second; });
    ads().AnswerLoad("rewarded", true);
    Frames(60);
    EXPECT_TRUE(r->waitpanel->activeSelf()) << "the countdown started again";
    Frames(31);
    ads().Earn();
    // One frame after earning is enough; the reward does not wait for the video to be closed.
    Frames(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(RewardsTest, AVideoThatLoadedTooLateIsTakenForTheNextRequestsOwnVideo) {
    AdsManagerWrapper* m = InitialisedManager();
    Reward_Manager* r = MakeRewardManager();
    int runs = 0;
    r->show_rewarded([&] { ++runs; });
    Frames(91);
    EXPECT_TRUE(r->ads_not_availabale_panel->activeSelf());
    ads().AnswerLoad("rewarded", true);  // too late for its own request
    EXPECT_TRUE(m->isRewardAdLoadedAdmob());
    r->show_rewarded([&] { ++runs; });  // requests a new video, which has not loaded yet
    Frames(91);
    EXPECT_EQ(ads().Shown("rewarded"), 1) << "the new, unloaded video is the one asked for";
    EXPECT_EQ(runs, 0);
}

// ---- Rewards --------------------------------------------------------------------------------------

TEST_F(RewardsTest, CashRewardsAddToTheStoredCash) {
    MakeRewards();
    hm::PreferenceStore::SetInt("CASH", 500);
    // Each call adds 1000: 500 becomes 2500 after two calls, and 3500 after the third one below.
    rewards::adcash();  // no gameplay controller here (the garage): cash only
    rewards::adcash();
    EXPECT_EQ(Cash(), 2500);
    // With a controller present the same call also opens its welDonePanel. It is found although
    // its object is inactive.
    General* g = MakeGeneral();
    rewards::adcash();
    EXPECT_EQ(Cash(), 3500);
    EXPECT_TRUE(g->welDonePanel->activeSelf());
}

// The entry is the stored "LeveL" minus one: 2 pays index 1, which is 2100, 3 pays index 2, which
// is 2200, and 34 pays index 33, which is 4000.
TEST_F(RewardsTest, DoubleRewardPaysTheEntryThePanelShowed) {
    struct Case {
        int storedLevel;  // "LeveL" after the win
        int paid;
    } cases[] = {{2, 2100}, {3, 2200}, {34, 4000}};  // a win of 34 leaves "LeveL" at 34: entry 33
    for (auto& c : cases) {
        SCOPED_TRACE(c.storedLevel);
        // Stored cash, banners and controllers must not carry over from one row to the next.
        Fresh();
        AdsManagerWrapper* m = InitialisedManager();
        MakeRewards();
        General* g = MakeGeneral();
        m->ShowBanner(hm::ads::BannerPosition::Top, hm::ads::BannerSize::Standard);
        // Hidden first, so that the visible banner at the end can only come from double_reward.
        m->HideOrShowCurrentBanner(false);
        hm::PreferenceStore::SetInt("LeveL", c.storedLevel);
        hm::PreferenceStore::SetInt("CASH", 10000);
        rewards::double_reward();
        EXPECT_EQ(Cash(), 10000 + c.paid);
        // The counter is given the new total, not just the amount added.
        EXPECT_EQ(g->TotalEarnedRewardCompleteLabel->GetComponent<NumberCounter>()->Value(), 10000 + c.paid);
        EXPECT_FALSE(g->RewardedButton->activeSelf());
        EXPECT_TRUE(ads().bannerVisible());
    }
}

// A stored level of 0 leads to index -1, outside the list. Nothing is paid and an error is logged,
// but the button still disappears, so the reward cannot be asked for again.
TEST_F(RewardsTest, DoubleRewardWithoutAnEntryPaysNothing) {
    MakeRewards();
    General* g = MakeGeneral();
    hm::PreferenceStore::SetInt("LeveL", 0);
    hm::PreferenceStore::SetInt("CASH", 100);
    rewards::double_reward();
    EXPECT_EQ(Cash(), 100);
    EXPECT_FALSE(g->RewardedButton->activeSelf());
    EXPECT_TRUE(Logged("no reward entry", true));
}

// The key is LEVEL followed by the selected index in at least two digits. The rows 9 and 10 stand
// on both sides of the point where the leading zero ends.
TEST_F(RewardsTest, UnlockNextLevelWritesTheCompletionKeyOfTheSelectedLevel) {
    MakeRewards();
    auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    struct Case {
        int i;
        const char* key;
    } cases[] = {{0, "LEVEL00"}, {7, "LEVEL07"}, {9, "LEVEL09"}, {10, "LEVEL10"}, {12, "LEVEL12"}};
    for (auto& c : cases) {
        levels->i = c.i;
        rewards::UnlockNextLevel();
        EXPECT_EQ(hm::PreferenceStore::GetInt(c.key), 1) << c.key;
    }
}

// Both rewards close rewardedPanel and open welDonePanel, but only rewarded_main adds 1000, taking
// 250 to 1250.
TEST_F(RewardsTest, MenuRewards) {
    MakeRewards();
    rewards::rewarded_Insufficent();  // no menu controller here: nothing
    auto* go = GameObject::Create("MenuManager");
    // Kept inactive for the same reason as the controller in MakeGeneral: the menu script must not
    // wake here.
    go->SetActive(false);
    auto* menu = go->AddComponent<MainMenuScript>();
    menu->welDonePanel = Panel("WelDonePanel", false);
    menu->rewardedPanel = Panel("RewardedPanel", true);
    hm::PreferenceStore::SetInt("CASH", 250);
    rewards::rewarded_Insufficent();
    EXPECT_TRUE(menu->welDonePanel->activeSelf());
    EXPECT_FALSE(menu->rewardedPanel->activeSelf());
    EXPECT_EQ(Cash(), 250) << "no cash for this one";
    // Both panels go back to their starting state, so the second swap is seen on its own.
    menu->welDonePanel->SetActive(false);
    menu->rewardedPanel->SetActive(true);
    rewards::rewarded_main();
    EXPECT_TRUE(menu->welDonePanel->activeSelf());
    EXPECT_FALSE(menu->rewardedPanel->activeSelf());
    EXPECT_EQ(Cash(), 1250);
}

// MakeRewards is left out on purpose: the reward functions work through the registered object and
// return without touching the cash when there is none.
TEST_F(RewardsTest, RewardsDoNothingWithoutTheRewardsObject) {
    hm::PreferenceStore::SetInt("CASH", 7);
    rewards::adcash();
    rewards::rewarded_Insufficent();
    EXPECT_EQ(Cash(), 7);
}

TEST_F(RewardsTest, ASecondRewardsObjectDestroysItself) {
    rewarded* first = MakeRewards();
    // The Ref is taken before the frame in which the second object destroys itself, and turns
    // false afterwards. The first one must remain registered.
    hm::Ref<GameObject> second(&Build<rewarded>("Rewarded", [](rewarded&) {})->gameObject());
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(rewarded::Instance.get(), first);
}

// ---- Repair offer ---------------------------------------------------------------------------------

class RepairOfferTest : public RewardsTest {
  protected:
    // The controller and the offer have to exist before MakeRewards, which runs a frame: from then
    // on the offer script acts on the controller.
    void SetUp() override {
        general = MakeGeneral();
        offer = Build<RewardedAdScript>("RewardedAdScript", [this](RewardedAdScript& s) {
            s.RewardedAdHealth = Panel("RepairOffer", false);
        });
        MakeRewards();
    }
    bool Offered() const { return offer->RewardedAdHealth->activeSelf(); }
    General* general = nullptr;
    RewardedAdScript* offer = nullptr;
};

// The limit is inclusive, so exactly 0.2 already brings the offer. General::once2 is set together
// with it and holds back further offers until it is cleared.
TEST_F(RepairOfferTest, OfferedAtOrBelowTwoTenths) {
    struct Case {
        float health;
        bool offered;
    } cases[] = {{0.21f, false}, {0.2f, true}, {0.0f, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.health);
        // The flag is static and stays set after a row that made the offer, which would block the
        // next row.
        General::once2 = false;
        offer->RewardedAdHealth->SetActive(false);
        OilTankarScript::health = c.health;
        Frames(1);
        EXPECT_EQ(Offered(), c.offered);
        EXPECT_EQ(General::once2, c.offered);
    }
}

// Everything the offer switches off is checked in both directions, so a part added to the freeze
// also needs its counterpart in ad_damage.
TEST_F(RepairOfferTest, OfferFreezesTheTankerAndTheRepairUndoesIt) {
    OilTankarScript::health = 0.2f;
    Frames(1);
    EXPECT_TRUE(Kinematic(general));
    EXPECT_FALSE(general->driveCanvas->enabled());
    EXPECT_FALSE(general->driveCanvas->gameObject().activeSelf());
    EXPECT_FALSE(general->Minimap->activeSelf());
    EXPECT_FALSE(general->SoundSource->activeSelf());
    EXPECT_TRUE(general->mainContainer->activeSelf());
    rewards::ad_damage();
    EXPECT_FALSE(Offered());
    EXPECT_FLOAT_EQ(OilTankarScript::health, 1.0f);
    EXPECT_FLOAT_EQ(general->healthBar->fill(), 1.0f);
    EXPECT_FALSE(Kinematic(general));
    EXPECT_TRUE(general->driveCanvas->gameObject().activeSelf());
    EXPECT_TRUE(general->Minimap->activeSelf());
    EXPECT_TRUE(general->SoundSource->activeSelf());
    // Clearing this flag is what allows a second offer after a repair; declining leaves it set.
    EXPECT_FALSE(General::once2);
    // Hit down to 0.2 again in the same level: offered again.
    OilTankarScript::health = 0.2f;
    Frames(1);
    EXPECT_TRUE(Offered());
}

// CloseButton releases the tanker and restores the time scale at once, but _GameOver follows a
// frame later. The health stays at 0.1, so only the flag that is still set keeps the offer from
// coming back.
TEST_F(RepairOfferTest, DecliningEndsTheLevelAsFailed) {
    OilTankarScript::health = 0.1f;
    Frames(1);
    // Set away from 1 so that the check below shows CloseButton restoring it.
    hm::Time::SetTimeScale(0.001f);
    offer->CloseButton();
    EXPECT_FALSE(Offered());
    EXPECT_FALSE(Kinematic(general));
    EXPECT_FLOAT_EQ(hm::Time::timeScale(), 1.0f);
    EXPECT_TRUE(general->alreadyPlayed);
    EXPECT_FALSE(general->_GameOver) << "set after the short delay";
    // Switched on by hand, so that finding it off after the next frame proves that the delayed
    // step hides it.
    general->Minimap->SetActive(true);
    Frames(1);
    EXPECT_TRUE(general->_GameOver);
    EXPECT_FALSE(general->Minimap->activeSelf());
    Frames(5);
    EXPECT_FALSE(Offered()) << "the offer is made once per attempt, declined or not";
    // A second press must not start the ending again; the clip count below would then be 2.
    offer->CloseButton();
    EXPECT_EQ(std::count(rt->audio().playedClips.begin(), rt->audio().playedClips.end(), "Over"), 1)
        << "Over plays once";
}

// ---- Placements -----------------------------------------------------------------------------------

class PlacementTest : public RewardsTest {
  protected:
    // The placement for showing is applied while the panel is being built, before this returns,
    // and the one for hiding when its object is deactivated. Positions are passed as plain numbers
    // and cast here.
    Ads_Handler* Placement(AdType shown, int shownAt, AdType hidden, int hiddenAt,
                           bool interstitial = false) {
        return Build<Ads_Handler>("Panel", [=](Ads_Handler& h) {
            h.adType = shown;
            h.Enable_adposition = static_cast<hm::ads::BannerPosition>(shownAt);
            h.Disableadtype = hidden;
            h.disable_adposition = static_cast<hm::ads::BannerPosition>(hiddenAt);
            h.Interstial = interstitial;
        });
    }
};

// The positions 1 and 5 differ, so a row also tells which of the two placements was applied last.
TEST_F(PlacementTest, ShowingAndHidingThePanelAppliesItsPlacements) {
    struct Case {
        const char* name;
        AdType shown;
        AdType hidden;
        const char* sizeShown;  // "" when no banner is visible while shown
        const char* sizeHidden;
    } cases[] = {
        {"banner, hidden hides", AdType::Banner, AdType::hidebanner, "banner", ""},
        {"rectangle through the standard view", AdType::medium_react, AdType::hidebanner, "medium_rectangle",
         ""},
        {"smart banner, hidden rebuilds a banner", AdType::smartbanner, AdType::Banner, "smart_banner",
         "banner"},
        {"hide on show", AdType::hidebanner, AdType::hidebanner, "", ""},
        {"interstitial does nothing on hide", AdType::interstital, AdType::interstital, "", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        AdsManagerWrapper* m = InitialisedManager();
        // A banner is there from the start, so the row that hides on show has something to remove.
        m->ShowBanner(hm::ads::BannerPosition::Center, hm::ads::BannerSize::Standard);
        // An interstitial placement leaves banners alone, so the starting banner is taken away
        // here for its row to expect none.
        if (c.shown == AdType::interstital) m->HideBanner();
        Ads_Handler* h = Placement(c.shown, 1, c.hidden, 5);
        EXPECT_EQ(ads().bannerSize(), c.sizeShown);
        if (*c.sizeShown) {
            EXPECT_EQ(ads().bannerPosition(), 1);
            EXPECT_FALSE(m->RectbannerView) << "every banner kind goes through the standard view";
        }
        h->gameObject().SetActive(false);
        EXPECT_EQ(ads().bannerSize(), c.sizeHidden);
        if (*c.sizeHidden) {
            EXPECT_EQ(ads().bannerPosition(), 5);
        }
    }
}

// The flag and the placement type each ask for a show on their own, which makes two calls for one
// loaded ad.
TEST_F(PlacementTest, InterstitialFlagWithAnInterstitialPlacementAsksTwice) {
    InitialisedManager();
    ads().AnswerLoad("interstitial", true);
    Placement(AdType::interstital, 0, AdType::hidebanner, 0, /*interstitial=*/true);
    EXPECT_EQ(ads().Shown("interstitial"), 2);
}

// No manager is built, so the banner, the interstitial flag and the placement on hiding all have
// to cope with its absence.
TEST_F(PlacementTest, WithoutAnAdManagerAPlacementDoesNothing) {
    Ads_Handler* h = Placement(AdType::Banner, 0, AdType::Banner, 1, true);
    h->gameObject().SetActive(false);
    EXPECT_EQ(ads().bannerCount(), 0);
}

}  // namespace
