// The fuel-filling and delivery zones: holding and releasing the tanker, the parking bar, the fill
// with its counter and gauges, the level tables and the completion.
#include <string>
#include <type_traits>

#include "fuel_zone_fixture.h"
#include "gameplay/goals/last_level_script.h"
#include "platform/preference_store.h"
#include "platform/time.h"

namespace {
// One frame's length in seconds. Expected timer values are built from it, since a running zone
// moves its timer by this much per frame.
constexpr float kFrame = 1.0f / 30.0f;
}

// Runs every typed test once for each zone class. The base depends on the template parameter, so
// the tests must reach inherited members through this->.
template <class Zone>
class BothFuelZones : public FuelZoneScene<Zone> {};
using FuelZoneClasses = ::testing::Types<FinalColliderScript, LevelNineScript>;
TYPED_TEST_SUITE(BothFuelZones, FuelZoneClasses);

TYPED_TEST(BothFuelZones, HoldingTakesTheTankerAndShowsTheFillingPanelAfterTwoSeconds) {
    this->LoadZone(4);
    this->Hold();
    this->Frames(1);
    this->ExpectHeld();
    EXPECT_TRUE(this->parkingPanel->activeSelf());
    // While the tanker is held the bar shows timer / 2: one frame gives 0.0333 / 2, about 0.0167.
    EXPECT_NEAR(this->parkingBar->fill(), kFrame * 0.5f, 1e-5f);
    EXPECT_FALSE(this->fillingPanel->activeSelf());

    // With the first frame this makes 61, or 2.033 s. The one frame beyond 60 keeps the check off
    // the exact two-second edge, where float rounding could decide it.
    this->Frames(60);  // a little over two seconds held
    EXPECT_FALSE(this->parkingPanel->activeSelf());
    EXPECT_TRUE(this->fillingPanel->activeSelf());
    EXPECT_FLOAT_EQ(this->parkingBar->fill(), 1.0f);
}

TYPED_TEST(BothFuelZones, LeavingAfterAFullBarWindsDownFromWhereItStoodAndResumes) {
    this->LoadZone(4);
    this->Hold();
    this->Frames(75);  // 2.5 s: the timer is not capped at 2
    EXPECT_NEAR(this->zone->ParkingTimer, 2.5f, 1e-4f);

    this->Leave();
    this->Frames(1);
    EXPECT_NEAR(this->zone->ParkingTimer, 2.5f - kFrame, 1e-4f);
    // Leaving changes the divisor from 2 to 5, so the bar drops from full to 2.4667 / 5, about
    // 0.493, in a single frame.
    EXPECT_NEAR(this->parkingBar->fill(), (2.5f - kFrame) / 5, 1e-5f) << "the bar shows timer / 5 outside";
    this->ExpectReleased();
    EXPECT_TRUE(this->fillingPanel->activeSelf()) << "nothing hides the filling panel again";

    this->Frames(29);  // one second outside
    EXPECT_NEAR(this->zone->ParkingTimer, 1.5f, 1e-4f);
    this->Hold();
    this->Frames(1);
    EXPECT_NEAR(this->zone->ParkingTimer, 1.5f + kFrame, 1e-4f) << "driving back in resumes";

    // The timer stands at 1.5333 s, which is 46 frames. After 45 one frame's worth is left; two
    // more pass zero, where the timer must stop instead of going negative.
    this->Leave();
    this->Frames(45);
    EXPECT_GT(this->zone->ParkingTimer, 0.0f);
    this->Frames(2);
    EXPECT_EQ(this->zone->ParkingTimer, 0.0f);
    EXPECT_FALSE(this->parkingPanel->activeSelf());
    this->Frames(5);
    EXPECT_EQ(this->zone->ParkingTimer, 0.0f) << "it stays at 0";
}

TYPED_TEST(BothFuelZones, LeavingBeforeTheBarIsFullHidesTheParkingPanelAtZero) {
    this->LoadZone(4);
    this->Hold();
    this->Frames(15);  // half a second: the bar shows 0.25
    EXPECT_NEAR(this->parkingBar->fill(), 0.25f, 1e-4f);
    this->Leave();
    // Ten frames leave 0.5 - 0.333 = 0.167 s, so the panel is still up. Six more make 16, one
    // beyond the 15 needed to reach zero.
    this->Frames(10);
    EXPECT_TRUE(this->parkingPanel->activeSelf());
    this->Frames(6);
    EXPECT_FALSE(this->parkingPanel->activeSelf());
    EXPECT_EQ(this->parkingBar->fill(), 0.0f);
}

// Each level's gauges arrive one frame after the scene starts; other levels keep the scene's.
struct FuelTableRow {
    int level;
    // Tells whether the zone class writes this level's gauges itself. It also decides the expected
    // bar fill, because the bars stay at 0 when nothing sets them.
    bool sets;
    float inTrailer = 0.8f, toDeliver = 0.3f;  // the scene's values where the level sets none
};
// Takes the common FuelZone type so that the tables of both zone classes share one check.
void ExpectGauges(FuelZone& zone, const FuelTableRow& row) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    EXPECT_FLOAT_EQ(zone.FuelQuantityInTrailer, row.inTrailer);
    EXPECT_FLOAT_EQ(zone.FuelToDeliverQuantity, row.toDeliver);
    // The scene's bars start empty; a level that sets the gauges fills them too.
    EXPECT_FLOAT_EQ(zone.FuelQuantityInTrailerBar->fill(), row.sets ? row.inTrailer : 0.0f);
    EXPECT_FLOAT_EQ(zone.FuelToDeliverBar->fill(), row.sets ? row.toDeliver : 0.0f);
}

class FinalFuelTable : public FuelZoneScene<FinalColliderScript>,
                       public ::testing::WithParamInterface<FuelTableRow> {};
TEST_P(FinalFuelTable, SetsTheGaugesOneFrameLater) {
    LoadZone(GetParam().level);
    EXPECT_FLOAT_EQ(zone->FuelQuantityInTrailer, 0.8f) << "not yet in the frame of the scene start";
    // The scene's 0.8 in the trailer minus 0.3 to deliver.
    EXPECT_FLOAT_EQ(zone->RemainingFuelInTrailer, 0.5f) << "from the scene's values at the start";
    Frames(1);
    ExpectGauges(*zone, GetParam());
}
// Level 9 belongs to the rows that set nothing here; its gauges come from LevelNineScript, while
// level 17 is set by both classes.
INSTANTIATE_TEST_SUITE_P(Levels, FinalFuelTable,
                         ::testing::Values(FuelTableRow{2, true, 1.0f, 0.5f},
                                           FuelTableRow{12, true, 1.0f, 0.5f},
                                           FuelTableRow{3, true, 0.5f, 0.5f},
                                           FuelTableRow{17, true, 0.5f, 0.5f},
                                           FuelTableRow{33, true, 0.5f, 0.5f}, FuelTableRow{4, false},
                                           FuelTableRow{9, false}, FuelTableRow{34, false}));

class NineFuelTable : public FuelZoneScene<LevelNineScript>,
                      public ::testing::WithParamInterface<FuelTableRow> {};
TEST_P(NineFuelTable, SetsTheGaugesOnlyInLevelsNineAndSeventeen) {
    LoadZone(GetParam().level);
    Frames(1);
    ExpectGauges(*zone, GetParam());
}
// Levels 2 and 3 are set by FinalColliderScript but must be left alone by this class.
INSTANTIATE_TEST_SUITE_P(Levels, NineFuelTable,
                         ::testing::Values(FuelTableRow{9, true, 0.5f, 0.5f},
                                           FuelTableRow{17, true, 0.5f, 0.5f}, FuelTableRow{2, false},
                                           FuelTableRow{3, false}));

// The Fill Now button starts the zone's fill only in the levels that wire it.
struct WiringRow {
    int level;
    bool wired;
};
class FinalFillNowWiring : public FuelZoneScene<FinalColliderScript>,
                           public ::testing::WithParamInterface<WiringRow> {};
TEST_P(FinalFillNowWiring, ClickStartsTheFillOnlyInListedLevels) {
    LoadZone(GetParam().level);
    // The tanker is not held at this point, so the click's effect depends on the level's wiring
    // alone.
    fillNow->Click();
    EXPECT_EQ(FinalColliderScript::_isFilling, GetParam().wired) << "level " << GetParam().level;
    // Each zone class has its own static flag, and starting one fill must not start the other.
    EXPECT_FALSE(LevelNineScript::_isFilling);
}
INSTANTIATE_TEST_SUITE_P(Levels, FinalFillNowWiring,
                         ::testing::Values(WiringRow{2, true}, WiringRow{8, true}, WiringRow{17, true},
                                           WiringRow{26, true}, WiringRow{33, true}, WiringRow{1, false},
                                           WiringRow{4, false}, WiringRow{9, false}, WiringRow{34, false}));

class NineFillNowWiring : public FuelZoneScene<LevelNineScript>,
                          public ::testing::WithParamInterface<WiringRow> {};
TEST_P(NineFillNowWiring, ClickStartsTheFillOnlyInListedLevels) {
    LoadZone(GetParam().level);
    fillNow->Click();
    EXPECT_EQ(LevelNineScript::_isFilling, GetParam().wired) << "level " << GetParam().level;
    EXPECT_FALSE(FinalColliderScript::_isFilling);
}
// Wiring and gauges are separate lists: level 2 has a working button in this class although the
// class leaves its gauges untouched.
INSTANTIATE_TEST_SUITE_P(Levels, NineFillNowWiring,
                         ::testing::Values(WiringRow{9, true}, WiringRow{17, true}, WiringRow{2, true},
                                           WiringRow{12, true}, WiringRow{13, false}, WiringRow{26, false}));

TYPED_TEST(BothFuelZones, SceneStartClearsTheFillLeftFromAnEarlierScene) {
    // The flag is static and outlives a scene, so it is set before loading to stand for a fill
    // that was cut short. Without the reset at scene start, the new zone would begin in the middle
    // of a fill.
    TypeParam::_isFilling = true;
    this->LoadZone(4, [](TypeParam& z) { z.counter = 55; });
    EXPECT_FALSE(TypeParam::_isFilling);
    EXPECT_EQ(this->zone->counter, 0.0f);
    EXPECT_FALSE(this->zone->HoldsTanker());
}

TYPED_TEST(BothFuelZones, OnlyTheDeliveryZoneResetsTheTrailerTimerAtSceneStart) {
    this->LoadZone(4, [](TypeParam& z) { z.RemainingFuelInTarilerTimr = 7; });
    // FinalColliderScript writes 2.5 over the value given here, while LevelNineScript keeps the
    // scene's 7.
    const bool delivery = std::is_same_v<TypeParam, FinalColliderScript>;
    EXPECT_FLOAT_EQ(this->zone->RemainingFuelInTarilerTimr, delivery ? 2.5f : 7.0f);
}

// The fill: three seconds of scaled time, a counter at `speed` per second, the remaining-fuel gauge
// falling 0.003 a frame, and the level reported complete 0.2 seconds after the end.
class DeliveryFill : public FuelZoneScene<FinalColliderScript> {};

TEST_F(DeliveryFill, FillStartedOutsideOrBeforeAFullBarStillCompletesTheLevel) {
    for (bool heldBriefly : {false, true}) {
        SCOPED_TRACE(heldBriefly ? "held half a second" : "outside the zone");
        LoadZone(2);
        // Half a second brings the parking bar to only a quarter, so neither pass has the filling
        // panel's two seconds behind it when the button is clicked.
        if (heldBriefly) {
            Hold();
            Frames(15);
        }
        fillNow->Click();
        EXPECT_TRUE(FinalColliderScript::_isFilling);
        int frames = FillToTheEnd();
        // A frame of leeway is given because adding 1/30 ninety times may land just under or over
        // three seconds.
        EXPECT_NEAR(frames, 90, 1) << "three seconds at 30 frames a second";
        EXPECT_GE(zone->FillingTimer, 3.0f);
        EXPECT_FLOAT_EQ(fillingBar->fill(), 1.0f);
        // Five frames are 0.167 s, short of the 0.2 s wait; two more make 0.233 s.
        Frames(5);
        EXPECT_FALSE(OutcomeStarted()) << "not before 0.2 seconds";
        Frames(2);
        EXPECT_TRUE(OutcomeStarted());
        EXPECT_EQ(hm::PreferenceStore::GetInt("LeveL"), 3) << "the win was recorded";
    }
}

TEST_F(DeliveryFill, TheCounterEndsOnOneHundredFromBelowAndFromAbove) {
    struct Row {
        float speed;
        bool aboveBeforeTheEnd;
    };
    // Over three seconds, speed 20 counts to about 60 and speed 50 to about 150. The end of the
    // fill has to put both on 100, one by raising the counter and the other by lowering it.
    for (Row row : {Row{20, false}, Row{50, true}}) {
        SCOPED_TRACE("speed " + std::to_string(row.speed));
        LoadZone(2, [&](FinalColliderScript& z) { z.speed = row.speed; });
        fillNow->Click();
        std::string beforeTheEnd;
        do {
            Frames(1);
            // The frame that ends the fill overwrites the label with 100, so the text is kept only
            // from frames after which the fill is still running.
            if (FinalColliderScript::_isFilling) {
                beforeTheEnd = counterLabel->text;
                EXPECT_EQ(beforeTheEnd, hm::FormatF0(zone->counter));
            }
        } while (FinalColliderScript::_isFilling);
        EXPECT_EQ(std::stoi(beforeTheEnd) > 100, row.aboveBeforeTheEnd) << beforeTheEnd;
        EXPECT_EQ(counterLabel->text, "100");
        EXPECT_EQ(zone->counter, 100.0f);
    }
}

TEST_F(DeliveryFill, RemainingGaugeFallsPerFrameAndSettlesOnTheRemainingValue) {
    // Level 2 carries 1.0 and delivers 0.5: 0.5 remains.
    struct Row {
        float startingFill;
        float afterTenFrames;
    };
    // Ten frames take off 0.03, so 1.0 becomes 0.97. From 0.51 the fourth frame would give 0.498
    // and is held at 0.5. A gauge that starts at 0.2, already below the remaining value, is lifted
    // to 0.5.
    for (Row row : {Row{1.0f, 0.97f}, Row{0.51f, 0.5f}, Row{0.2f, 0.5f}}) {
        SCOPED_TRACE("starting at " + std::to_string(row.startingFill));
        LoadZone(2);
        // Set after loading but before the click, so the fill finds this value as its starting
        // point.
        remainingBar->SetFill(row.startingFill);
        Frames(1);  // the level's gauges arrive
        fillNow->Click();
        Frames(1);
        if (row.startingFill < 0.5f) {
            EXPECT_FLOAT_EQ(remainingBar->fill(), 0.5f) << "jumps up in the first frame";
        }
        Frames(9);
        EXPECT_NEAR(remainingBar->fill(), row.afterTenFrames, 1e-5f);
        FillToTheEnd();
        // A lower bound and not an equality: about 90 frames at 0.003 take off only some 0.27, so
        // a gauge that started at 1.0 need not have come down to 0.5 when the fill ends.
        EXPECT_GE(remainingBar->fill(), 0.5f) << "never ends below the remaining value";
        EXPECT_FLOAT_EQ(zone->RemainingFuelInTrailer, 0.5f);
    }
}

TEST_F(DeliveryFill, ASecondFillCompletesAgainButTheOutcomeRunsOnce) {
    LoadZone(2);
    Hold();
    Frames(61);
    fillNow->Click();
    FillToTheEnd();
    Frames(7);
    // The rest of the test means something only if the first win has already been recorded, so it
    // stops here otherwise.
    ASSERT_TRUE(OutcomeStarted());
    ASSERT_EQ(hm::PreferenceStore::GetInt("LeveL"), 3);

    // FillingTimer keeps its value from the first fill, so this second fill ends in its first
    // frame instead of running three seconds.
    fillNow->Click();
    Frames(1);
    EXPECT_FALSE(FinalColliderScript::_isFilling) << "the timer is already past three seconds";
    Frames(6);
    // The zone raises the flag again after its 0.2 s wait, and the controller clears it in a
    // following frame without advancing the level from 3 to 4.
    EXPECT_TRUE(general->_GameComplete) << "completion is raised again";
    Frames(2);
    EXPECT_FALSE(general->_GameComplete);
    EXPECT_EQ(hm::PreferenceStore::GetInt("LeveL"), 3) << "the level-complete flow ran once";
    EXPECT_TRUE(Frozen()) << "a held tanker stays held";
}

TEST_F(DeliveryFill, CompletionWaitsRealTimeEvenWhilePaused) {
    LoadZone(2);
    fillNow->Click();
    FillToTheEnd();
    // Slowed only after the fill has ended, because the fill itself runs on scaled time and would
    // hardly move. The seven frames are 0.233 s of real time but almost nothing in scaled time.
    hm::Time::SetTimeScale(0.001f);
    Frames(7);
    EXPECT_TRUE(OutcomeStarted());
}

TEST_F(DeliveryFill, TheHeldQueryFollowsTheTankerAndTheZonesVisibility) {
    LoadZone(2);
    EXPECT_FALSE(FinalColliderScript::AnyHoldsTanker());
    zone->OnTriggerStay(TaggedCollider("Car"));
    EXPECT_FALSE(FinalColliderScript::AnyHoldsTanker()) << "only the tanker's colliders";
    Hold();
    EXPECT_TRUE(FinalColliderScript::AnyHoldsTanker());
    // The zone is hidden without a Leave first, so the answer has to change through visibility
    // alone.
    zone->gameObject().SetActive(false);
    EXPECT_FALSE(FinalColliderScript::AnyHoldsTanker()) << "a hidden zone holds nothing";
    zone->gameObject().SetActive(true);
    Leave();
    EXPECT_FALSE(FinalColliderScript::AnyHoldsTanker());
}

TEST_F(DeliveryFill, TheAttachTestNeedsTheCarControllerStillOnTheTanker) {
    LoadZone(2);
    // The tanker's own collider still touches the zone, but Player now points at an object without
    // a car controller, which must be enough to refuse the hold.
    zone->Player = hm::GameObject::Create("NoCarController");
    Hold();
    EXPECT_FALSE(zone->HoldsTanker());
}

// Levels 9 and 17: fill the station's tanks, then park at the refinery.
class StationThenRefinery : public FuelZoneScene<LevelNineScript> {
  protected:
    // Builds the zone with or without a follow-up goal. The refinery's object starts inactive and
    // becomes NextCollider, so the zone has to switch it on; without one, the zone has to end the
    // level itself.
    void LoadLevel(int level, bool withRefinery) {
        LoadZone(level, [this, withRefinery](LevelNineScript& z) {
            if (!withRefinery) return;
            hm::GameObject* parking = Obj("RefineryParking", nullptr, false);
            refinery = parking->AddComponent<LastLevelScript>();
            refinery->ParkingSprite = Obj("RefineryParkingPanel", nullptr, false);
            refinery->DriveCamera = driveCamera;
            z.NextCollider = parking;
        });
    }
    // Points into the loaded scene and is replaced by each load that asks for a refinery. It stays
    // null in tests that load without one.
    LastLevelScript* refinery = nullptr;
};

TEST_F(StationThenRefinery, TheFillHandsOverToTheRefineryParkingWhichCompletesTheLevel) {
    for (int level : {9, 17}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LoadLevel(level, true);
        Hold();
        Frames(61);
        fillNow->Click();
        FillToTheEnd();
        EXPECT_EQ(counterLabel->text, "100");
        EXPECT_TRUE(zone->gameObject().activeSelf()) << "the gauge still falls to 0";
        int frames = 0;
        // The remaining value here is 0.5 - 0.5 = 0. Even a full gauge needs only about 334 frames
        // at 0.003 each, so the limit of 400 is reached only when the hand-over fails, and it
        // keeps the loop from running forever.
        while (zone->gameObject().activeSelf() && frames < 400) {
            Frames(1);
            ++frames;
        }
        EXPECT_FLOAT_EQ(remainingBar->fill(), 0.0f);
        EXPECT_FALSE(fillingPanel->activeSelf());
        // No Leave was sent, so the hand-over itself must free the tanker and restore the canvas,
        // map and cameras.
        EXPECT_FALSE(Frozen());
        EXPECT_TRUE(driveCanvas->enabled());
        EXPECT_TRUE(minimap->activeSelf());
        EXPECT_TRUE(driveCamera->activeSelf());
        EXPECT_FALSE(otherCamera->activeSelf());
        EXPECT_TRUE(refinery->gameObject().activeSelf());
        // Ten frames are 0.333 s, past the 0.2 s after which a delivery fill reports its
        // completion.
        Frames(10);
        EXPECT_FALSE(OutcomeStarted()) << "the fill alone does not end these levels";

        refinery->OnTriggerStay(*tankerCollider);
        // One trigger call is enough to keep the tanker held. 149 frames are 4.967 s, just short
        // of the five-second bar; three more pass it and give the controller a frame to react.
        Frames(149);
        EXPECT_FALSE(OutcomeStarted());
        Frames(3);
        EXPECT_TRUE(OutcomeStarted());
        EXPECT_EQ(hm::PreferenceStore::GetInt("LeveL"), level + 1);
    }
}

TEST_F(StationThenRefinery, WithoutANextZoneTheFillCompletesTheLevelAfterScaledTime) {
    LoadLevel(9, false);
    fillNow->Click();
    FillToTheEnd();
    hm::Time::SetTimeScale(0.001f);
    // At this scale ten frames add only about 0.0003 s to the wait. The eight frames at normal
    // scale further down add 0.267 s.
    Frames(10);
    EXPECT_FALSE(OutcomeStarted()) << "the wait follows the time scale";
    hm::Time::SetTimeScale(1);
    Frames(8);
    EXPECT_TRUE(OutcomeStarted());
}

TEST_F(StationThenRefinery, HeldStepKeepsAParkingPanelPlacedAmongTheChildren) {
    LoadLevel(9, false);
    // Moved under the zone so that the held step, which hides the zone's children, comes across
    // it. This class must spare the panel while hiding the ordinary child.
    parkingPanel->SetParent(&zone->gameObject());
    Hold();
    Frames(1);
    EXPECT_TRUE(parkingPanel->activeSelf());
    EXPECT_FALSE(child->activeSelf());
}

TEST_F(DeliveryFill, HeldStepHidesAParkingPanelPlacedAmongTheChildren) {
    LoadZone(4);
    parkingPanel->SetParent(&zone->gameObject());
    Hold();
    Frames(1);
    // FinalColliderScript makes no exception for the panel, unlike LevelNineScript in the test
    // before.
    EXPECT_FALSE(parkingPanel->activeSelf());
}

TEST_F(StationThenRefinery, LeavingGivesTheHudBackOnlyInTheNextFrame) {
    LoadLevel(9, false);
    Hold();
    Frames(3);
    Leave();
    // The exit call alone leaves the HUD off in this class; the frame step gives it back.
    // FinalColliderScript does it inside the exit call.
    EXPECT_FALSE(driveCanvas->enabled());
    EXPECT_FALSE(minimap->activeSelf());
    Frames(1);
    EXPECT_TRUE(driveCanvas->enabled());
    EXPECT_TRUE(minimap->activeSelf());
}

TEST_F(DeliveryFill, LeavingGivesTheHudBackAtOnce) {
    LoadZone(4);
    Hold();
    Frames(3);
    Leave();
    EXPECT_TRUE(driveCanvas->enabled());
    EXPECT_TRUE(minimap->activeSelf());
    EXPECT_TRUE(Frozen()) << "the tanker is let go by the next frame's release step";
}

TEST_F(StationThenRefinery, TheEngineStopDoesNotStartThisZonesFill) {
    LoadLevel(9, false);
    Hold();
    Frames(61);
    general->EngineStopButton();
    // Half a second, well beyond the engine stop's 0.2 s wait, so a fill that was merely late
    // would have shown up.
    Frames(15);
    EXPECT_FALSE(LevelNineScript::_isFilling);
    EXPECT_EQ(zone->FillingTimer, 0.0f);
}

TEST_F(DeliveryFill, TheEngineStopStartsTheFillOnlyWhileTheZoneHoldsTheTanker) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "outside");
        LoadZone(2);
        // The hold is taken without running a frame, so touching the zone is enough and the
        // parking bar need not be full.
        if (held) Hold();
        general->EngineStopButton();
        Frames(7);  // the engine stop waits 0.2 s
        EXPECT_EQ(FinalColliderScript::_isFilling, held);
        // Returns at once when no fill is running, so in the outside pass the frames that follow
        // check that no outcome turns up late.
        FillToTheEnd();
        Frames(8);
        EXPECT_EQ(OutcomeStarted(), held);
    }
}
