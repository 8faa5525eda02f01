// The parking goal, the trailer pick-up and the first level's hitching goal.
#include <string>
#include <type_traits>

#include "builders/tankers/tanker_catalogue.h"
#include "gameplay/goals/last_level_script.h"
#include "gameplay/goals/level_five_script.h"
#include "gameplay/goals/tut_script.h"
#include "platform/preference_store.h"
#include "zone_scene.h"

namespace {
// One frame step in seconds. At 30 frames a second, the five-second parking hold takes 150 frames.
constexpr float kFrame = 1.0f / 30.0f;
}

// Adds the two trailers to the zone scene for classes derived from TrailerZone. The compile-time
// branch keeps the trailer member from being required of other zone classes, such as
// LastLevelScript, for which both trailer pointers stay null.
template <class Zone>
class ParkingScene : public ZoneScene<Zone> {
  protected:
    using ZoneScene<Zone>::zone;
    void LoadZone(int level, const std::function<void(Zone&)>& tune = {}) {
        this->LoadZoneWith(level, [this, tune] {
            if constexpr (std::is_base_of_v<TrailerZone, Zone>) {
                zone->OilTankarToAttach = parkedTrailer = Obj("ParkedTrailer");
                // Created under the tanker and not assigned to the zone: finding it and filling
                // OilTankarAttached is left to the zone's own set-up, which later tests check.
                hitchedTrailer = Obj("HitchedTrailer", this->tanker);
                hitchedTrailer->template AddComponent<hm::TruckTrailer>()->rig =
                    tankers::GameCatalogue().trailer.rig;
            }
            // Runs last, so a test can replace or clear anything the fixture has just assigned.
            if (tune) tune(*zone);
        });
    }
    hm::GameObject* parkedTrailer = nullptr;
    hm::GameObject* hitchedTrailer = nullptr;
};

// Runs the shared parking rules once for each listed class, so an expectation placed here has to
// hold for all three.
template <class Zone>
class AllParkingZones : public ParkingScene<Zone> {};
using ParkingClasses = ::testing::Types<LastLevelScript, LevelFiveScript, TutScript>;
TYPED_TEST_SUITE(AllParkingZones, ParkingClasses);

TYPED_TEST(AllParkingZones, HeldTheBarFillsOverFiveSecondsAndLeavingWindsItDownAtTheSameRate) {
    this->LoadZone(1);
    // One stay call is enough: the zone goes on holding the tanker over the following frames until
    // Leave is called.
    this->Hold();
    this->Frames(1);
    this->ExpectHeld();
    EXPECT_TRUE(this->parkingPanel->activeSelf());
    this->Frames(59);  // two seconds held
    // 60 frames are 2 seconds, and 2 / 5 gives a fill of 0.4.
    EXPECT_NEAR(this->parkingBar->fill(), 0.4f, 1e-4f) << "timer / 5 while filling";

    this->Leave();
    this->Frames(30);  // one second outside
    // One second outside takes the timer from 2 back to 1, and the bar from 0.4 to 0.2.
    EXPECT_NEAR(this->zone->ParkingTimer, 1.0f, 1e-4f);
    EXPECT_NEAR(this->parkingBar->fill(), 0.2f, 1e-4f);
    this->ExpectReleased();

    this->Hold();
    this->Frames(1);
    EXPECT_NEAR(this->zone->ParkingTimer, 1.0f + kFrame, 1e-4f) << "driving back in resumes";
    this->Leave();
    // The timer stands at about 1.033 seconds, which is 31 frames; the 32nd leaves room for
    // rounding. The exact comparison with zero also requires that the timer stops there and does
    // not go negative.
    this->Frames(32);
    EXPECT_EQ(this->zone->ParkingTimer, 0.0f);
    EXPECT_FALSE(this->parkingPanel->activeSelf());
    EXPECT_FALSE(this->OutcomeStarted());
}

// Where the attach test freezes the tanker: the hitching goal in the physics step of entering, the
// others in the next frame step.
TYPED_TEST(AllParkingZones, OnlyTheHitchingGoalFreezesInThePhysicsStepOfEntering) {
    this->LoadZone(1);
    this->zone->OnTriggerEnter(*this->tankerCollider);
    // All three classes count the tanker as held straight away; only the moment of freezing
    // differs.
    EXPECT_TRUE(this->zone->HoldsTanker());
    EXPECT_EQ(this->Frozen(), (std::is_same_v<TypeParam, TutScript>));
    this->Frames(1);
    EXPECT_TRUE(this->Frozen());
}

TYPED_TEST(AllParkingZones, OtherCollidersAndATankerWithoutItsCarControllerAreIgnored) {
    this->LoadZone(1);
    this->zone->OnTriggerStay(this->TaggedCollider("Car"));
    EXPECT_FALSE(this->zone->HoldsTanker());
    // The collider is still the tanker's own, but Player now points to an object without a car
    // controller, and that alone must keep the zone from holding it.
    this->zone->Player = hm::GameObject::Create("Wreck");
    this->Hold();
    EXPECT_FALSE(this->zone->HoldsTanker());
}

using LevelEnd = ParkingScene<LastLevelScript>;

TEST_F(LevelEnd, AFullBarCompletesTheLevelInEveryHeldFrameAndTheOutcomeRunsOnce) {
    LoadZone(4);
    Hold();
    // 149 frames are just under 4.97 seconds, so the level may not have ended yet.
    Frames(149);
    EXPECT_FALSE(OutcomeStarted());
    Frames(3);  // five seconds, and the controller's next frame step
    EXPECT_TRUE(OutcomeStarted());
    EXPECT_FALSE(parkingPanel->activeSelf());
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        // The controller consumes the flag, but the held zone raises it again, so it is set after
        // every frame. The saved level still moves only from 4 to 5.
        EXPECT_TRUE(general->_GameComplete) << "raised again in held frame " << i;
    }
    EXPECT_EQ(hm::PreferenceStore::GetInt("LeveL"), 5) << "the level-complete flow ran once";
    EXPECT_TRUE(Frozen()) << "the tanker stays held";
}

TEST_F(LevelEnd, LeavingGivesTheHudAndTheTankerBackAtOnce) {
    LoadZone(4);
    Hold();
    Frames(3);
    Leave();
    // No frame runs between Leave and these checks, so the exit callback itself has to give
    // everything back.
    EXPECT_TRUE(driveCanvas->enabled());
    EXPECT_TRUE(minimap->activeSelf());
    EXPECT_FALSE(Frozen());
}

using TrailerPickup = ParkingScene<LevelFiveScript>;

TEST_F(TrailerPickup, SetUpFindsTheTrailerAndTheTaggedCameraAndHidesThemAfterAThirdOfASecond) {
    hm::GameObject* tagged = nullptr;
    LoadZone(5, [&](LevelFiveScript& z) {
        // Clears what the fixture assigned, so the zone has to find the tanker and the camera by
        // itself.
        z.Player = nullptr;
        z.OtherCamera = nullptr;
        tagged = Obj("TaggedCamera");
        tagged->SetTag("Camera");
    });
    EXPECT_EQ(zone->Player.get(), tanker);
    EXPECT_EQ(zone->OilTankarAttached.get(), hitchedTrailer);
    EXPECT_EQ(zone->OtherCamera.get(), tagged);
    // 7 frames are about 0.23 seconds, before the 0.3 second delay ends; three more make 0.33,
    // just past it.
    Frames(7);
    EXPECT_TRUE(hitchedTrailer->activeSelf());
    Frames(3);
    EXPECT_FALSE(hitchedTrailer->activeSelf()) << "TrailerOf after 0.3 s";
    EXPECT_FALSE(tagged->activeSelf()) << "CameraOf after 0.3 s";
    EXPECT_TRUE(parkedTrailer->activeSelf());
}

TEST_F(TrailerPickup, HandsOverToTheNextZoneWithTheTrailerHitchedAndTheCameraPulledBack) {
    hm::GameObject* next = nullptr;
    hm::GameObject* marker = nullptr;
    LoadZone(5, [&](LevelFiveScript& z) {
        z.NextCollider = next = Obj("DeliveryZone", nullptr, false);
        z.LastPoint = marker = Obj("RouteMarker", nullptr, false);
    });
    Frames(10);
    EXPECT_FLOAT_EQ(chaseCamera->TPSDistance, 9.0f) << "outside, every frame";
    EXPECT_FLOAT_EQ(chaseCamera->TPSHeight, 2.7f);
    Hold();
    // 150 frames fill the bar; the extra one absorbs rounding in the summed frame times.
    Frames(151);
    EXPECT_FALSE(zone->gameObject().activeSelf()) << "the zone hides itself";
    EXPECT_TRUE(next->activeSelf());
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(hitchedTrailer->activeSelf());
    EXPECT_FALSE(parkedTrailer->activeSelf());
    EXPECT_FALSE(parkingPanel->activeSelf());
    // Leave is never called here: the hand-over itself must free the tanker and restore the HUD,
    // because the zone is inactive from then on.
    EXPECT_FALSE(Frozen());
    EXPECT_TRUE(driveCanvas->enabled());
    EXPECT_TRUE(minimap->activeSelf());
    EXPECT_TRUE(driveCamera->activeSelf());
    EXPECT_FALSE(otherCamera->activeSelf());
    EXPECT_FLOAT_EQ(chaseCamera->TPSDistance, 15.0f);
    EXPECT_TRUE(FlagOf(*zone, "AlreadPlayed"));
    Frames(30);
    // While active and empty, the zone sets the distance to 9 each frame, so a zone still running
    // would undo the 15.
    EXPECT_FLOAT_EQ(chaseCamera->TPSDistance, 15.0f) << "the hidden zone no longer runs";
    EXPECT_FALSE(OutcomeStarted()) << "the pick-up does not complete the level";
}

using Hitching = ParkingScene<TutScript>;

TEST_F(Hitching, TheHitchedTrailerHidesInTheNextFrameAndTheEndStepSwapsTheTrailers) {
    LoadZone(1);
    EXPECT_EQ(zone->OilTankarAttached.get(), hitchedTrailer);
    EXPECT_TRUE(hitchedTrailer->activeSelf());
    // Unlike the pick-up zone, which waits 0.3 seconds, this goal hides the hitched trailer after
    // a single frame.
    Frames(1);
    EXPECT_FALSE(hitchedTrailer->activeSelf());

    Hold();
    // One frame more than it takes to raise the completion flag, so that the controller has also
    // acted on it.
    Frames(152);
    EXPECT_TRUE(OutcomeStarted());
    EXPECT_TRUE(hitchedTrailer->activeSelf());
    EXPECT_FALSE(parkedTrailer->activeSelf());
    EXPECT_TRUE(Frozen());
}

TEST_F(Hitching, TheCompletionSoundPlaysOnceHoweverLongTheEndStepRuns) {
    LoadZone(1);
    Hold();
    Frames(151);
    ASSERT_TRUE(general->_GameComplete);
    // The end step repeats in each of these 60 held frames, so a sound tied to the step itself
    // would be counted many times.
    Frames(60);
    EXPECT_TRUE(general->_GameComplete) << "still raised every held frame";
    EXPECT_EQ(TimesPlayed("Complete"), 1);
    EXPECT_TRUE(FlagOf(*zone, "AlreadPlayed"));
}

// Built directly on GoalScene, so neither a parked nor a hitched trailer exists for the zone to
// find.
TEST_F(GoalScene, HitchingGoalWithoutATrailerDoesNothingInItsFrameSteps) {
    TutScript* zone = nullptr;
    Load(1, [&] {
        zone = Obj("Zone")->AddComponent<TutScript>();
        zone->ParkingSprite = Obj("ParkingPanel", nullptr, false);
    });
    zone->OnTriggerStay(*tankerCollider);
    // 200 frames exceed the 150 of a full hold, so a running timer would have shown the panel and
    // completed the level by now.
    Frames(200);
    EXPECT_EQ(zone->ParkingTimer, 0.0f);
    EXPECT_FALSE(zone->ParkingSprite->activeSelf());
    EXPECT_TRUE(Frozen()) << "the attach test alone froze it";
    EXPECT_FALSE(general->_GameComplete);
}
