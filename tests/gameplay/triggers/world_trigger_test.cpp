// Gates, swap triggers, pedestrians, route markers and the show/hide relay.
#include <memory>

#include "gameplay/triggers/change_next_des.h"
#include "gameplay/triggers/gate_open_close_script.h"
#include "gameplay/triggers/pedistarians_script.h"
#include "gameplay/triggers/show_hide_relay.h"
#include "gameplay/triggers/trigger_script.h"
#include "platform/minimap.h"
#include "platform/widgets.h"
#include "support/goal_scene.h"

// Builds small scenes around the gameplay trigger scripts and drives them directly, through their
// enter handlers or by switching objects on and off, so no physics contact is needed. The fixture
// wires a gate with two sliding leaves; the other tests start from the plain goal scene and add
// their objects inside Load. Tags decide what an arrival does, and the last test joins two scripts
// through them: one rewrites the tags that the other reads. Frames run only where a tween, a timed
// removal or end-of-frame work has to take effect.
class Gate : public GoalScene {
  protected:
    void LoadGate() {
        Load(0, [this] {
            hm::GameObject* obj = Obj("Gate");
            gate = obj->AddComponent<GateOpenCloseScript>();
            // Looping over the addresses of the two fields lets one body fill both and tell by
            // comparison which leaf it is building: the right one slides to x = 4, the left one to
            // x = -4, each in one second.
            for (hm::PositionTween** leaf : {&right, &left}) {
                *leaf =
                    Obj(leaf == &right ? "GateRight" : "GateLeft", obj)->AddComponent<hm::PositionTween>();
                (*leaf)->to = {leaf == &right ? 4.0f : -4.0f, 0, 0};
                (*leaf)->duration = 1;
            }
            gate->GateRight = &right->gameObject();
            gate->GateLeft = &left->gameObject();
            gate->doorOpenSound = hm::MakeClip("GateOpen");
            gate->s_audio = obj->AddComponent<hm::AudioSource>();
        });
    }
    void Arrive(const char* tag) { gate->OnTriggerEnter(TaggedCollider(tag)); }

    GateOpenCloseScript* gate = nullptr;
    hm::PositionTween* right = nullptr;
    hm::PositionTween* left = nullptr;
};

// The rows run in order on the same gate, so each starts from the state the one before left, and
// soundsSoFar is a running total rather than a count per row.
TEST_F(Gate, ArrivalsSlideTheLeavesAndTheOpeningSoundPlaysOnce) {
    LoadGate();
    struct Row {
        const char* tag;
        hm::TweenDirection direction;
        float progressAfterASecond;
        int soundsSoFar;
    };
    const Row rows[] = {
        {"Open", hm::TweenDirection::Forward, 1, 1},    // slides open
        {"Open", hm::TweenDirection::Forward, 1, 1},    // replays the opening, no second sound
        {"Close", hm::TweenDirection::Reverse, 0, 1},   // slides shut
        {"Close", hm::TweenDirection::Reverse, 0, 1},   // a shut gate stays shut
        {"Player", hm::TweenDirection::Reverse, 0, 1},  // other tags change nothing
        {"Open", hm::TweenDirection::Forward, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        Arrive(row.tag);
        // The tweens last one second; 31 frames is one more than the 30 that make up a second
        // here, so a slide has reached its end when it is checked.
        Frames(31);
        for (hm::PositionTween* leaf : {right, left}) {
            EXPECT_EQ(leaf->direction(), row.direction);
            EXPECT_FLOAT_EQ(leaf->progress(), row.progressAfterASecond);
        }
        EXPECT_EQ(TimesPlayed("GateOpen"), row.soundsSoFar);
    }
    // The last row opened the gate, so the right leaf must stand at its target of 4. This ties the
    // tween's progress to a real move of the object.
    EXPECT_FLOAT_EQ(right->transform().localPosition.x, 4.0f);
}

TEST_F(Gate, AnArrivalMidwayPlaysOnFromWhereTheLeavesStand) {
    LoadGate();
    Arrive("Open");
    Frames(15);
    const float halfway = right->progress();
    // Closing starts with the leaves about half open. A slide that restarted from fully open would
    // stand above `halfway` after one frame, and one that jumped shut would stand at 0; the two
    // checks rule out both.
    Arrive("Close");
    Frames(1);
    EXPECT_LT(right->progress(), halfway);
    EXPECT_GT(right->progress(), 0.0f);
}

TEST_F(GoalScene, SwapTriggerReversesTheGateCollidersAndGoesFiveSecondsLater) {
    TriggerScript* swap = nullptr;
    hm::GameObject* opener = nullptr;
    hm::GameObject* closer = nullptr;
    Load(0, [&] {
        opener = Obj("OpenCollider");
        opener->SetTag("Open");
        closer = Obj("CloseCollider");
        closer->SetTag("Close");
        swap = Obj("SwapTrigger")->AddComponent<TriggerScript>();
        swap->OpenCollider = opener;
        swap->CloseCollider = closer;
    });
    // The reference turns false once the object is destroyed, which the raw `swap` pointer cannot
    // show, so the removal checks at the end read this one.
    hm::Ref<hm::GameObject> trigger = &swap->gameObject();
    swap->OnTriggerEnter(TaggedCollider("Car"));
    EXPECT_EQ(opener->tag(), "Open") << "only the tanker swaps them";

    swap->OnTriggerEnter(*tankerCollider);
    EXPECT_EQ(opener->tag(), "Close");
    EXPECT_EQ(closer->tag(), "Open");
    Frames(60);
    // Putting the tag back by hand makes the second pass visible: without it the opener would
    // still read "Close" from the first one.
    opener->SetTag("Open");
    swap->OnTriggerEnter(*tankerCollider);
    EXPECT_EQ(opener->tag(), "Close") << "entering again sets the same tags again";
    // With 30 frames to a second, five seconds are 150 frames. 60 + 88 = 148 is just short, and
    // three more make 151. Had the second pass at frame 60 restarted the wait, the trigger would
    // stay until about frame 210.
    Frames(88);
    EXPECT_TRUE(trigger) << "still there before five seconds";
    Frames(3);
    EXPECT_FALSE(trigger) << "gone five seconds after the first pass";
}

TEST_F(GoalScene, TouchingAPedestrianFailsTheLevelOnceAndRemovesThePedestrian) {
    PedistariansScript* walker = nullptr;
    hm::BoxCollider* secondTankerCollider = nullptr;
    Load(0, [&] {
        walker = Obj("Pedestrian")->AddComponent<PedistariansScript>();
        // A second collider tagged "Player" on a child of the tanker lets two parts of the same
        // vehicle touch the pedestrian.
        hm::GameObject* trailer = Obj("TrailerBody", tanker);
        trailer->SetTag("Player");
        secondTankerCollider = trailer->AddComponent<hm::BoxCollider>();
    });
    hm::Ref<hm::GameObject> pedestrian = &walker->gameObject();
    walker->OnTriggerEnter(TaggedCollider("Car"));
    EXPECT_FALSE(general->_GameOver);

    // Removal waits for the end of the frame, so both calls reach a live script and the second
    // must do no further harm.
    walker->OnTriggerEnter(*tankerCollider);
    walker->OnTriggerEnter(*secondTankerCollider);  // tractor and trailer in the same step
    EXPECT_TRUE(general->_GameOver);
    EXPECT_TRUE(pedestrian) << "removed at the end of the frame";
    Frames(1);
    EXPECT_FALSE(pedestrian);
    // One frame is enough for the raised _GameOver flag to be taken up: the outcome has started
    // and the flag is down again. _GameComplete staying false shows that the level was failed, not
    // won.
    EXPECT_TRUE(OutcomeStarted());
    EXPECT_FALSE(general->_GameOver);
    EXPECT_FALSE(FlagOf(*general, "_GameComplete"));
}

TEST_F(GoalScene, ShowingARouteMarkerPointsTheRoutesAtItAndHidingItDoesNotPointThemBack) {
    hm::RouteGuide* city = nullptr;
    hm::RouteGuide* offRoad = nullptr;
    hm::GameObject* first = nullptr;
    hm::GameObject* second = nullptr;
    Load(0, [&] {
        city = Obj("MiniMapRoutesCity")->AddComponent<hm::RouteGuide>();
        offRoad = Obj("MiniMapsRoutesOffRoad", nullptr, false)->AddComponent<hm::RouteGuide>();
        first = Obj("StationMarker");
        first->AddComponent<changeNextDes>();
        // The second marker starts hidden, so during loading only the first one is enabled and the
        // routes begin by pointing at it.
        second = Obj("RefineryMarker", nullptr, false);
        second->AddComponent<changeNextDes>();
    });
    EXPECT_EQ(city->destination.get(), first);
    EXPECT_EQ(offRoad->destination.get(), first) << "the hidden route follows too";
    second->SetActive(true);
    EXPECT_EQ(city->destination.get(), second);
    second->SetActive(false);
    EXPECT_EQ(city->destination.get(), second);
    // The first marker has been enabled before, so taking the routes back shows that the work is
    // repeated on each enable and not done just once at the start.
    first->SetActive(false);
    first->SetActive(true);
    EXPECT_EQ(city->destination.get(), first) << "on every enable";
}

TEST_F(GoalScene, RelayRunsItsShowAndHideActionsInTheirOrder) {
    ShowHideRelay* relay = nullptr;
    // The relay is built hidden so that the listeners can be added before its first show.
    Load(0, [&] { relay = Obj("Relay", nullptr, false)->AddComponent<ShowHideRelay>(); });
    // Shared with the listeners: the relay hides once more when the scene is torn down.
    auto ran = std::make_shared<std::vector<std::string>>();
    relay->call_OnShow.AddListener([ran] { ran->push_back("show 1"); });
    relay->call_OnShow.AddListener([ran] { ran->push_back("show 2"); });
    relay->call_OnHide.AddListener([ran] { ran->push_back("hide"); });
    relay->call_OnShow.AddCall(general, "PauseButton");  // wired by operation name, as a scene does
    relay->gameObject().SetActive(true);
    EXPECT_EQ(*ran, (std::vector<std::string>{"show 1", "show 2"}));
    // The slowed time scale is the visible effect of the PauseButton call, which adds nothing to
    // `ran`.
    EXPECT_FLOAT_EQ(rt.time().timeScale, 0.001f);
    relay->gameObject().SetActive(false);
    relay->gameObject().SetActive(true);
    EXPECT_EQ(*ran, (std::vector<std::string>{"show 1", "show 2", "hide", "show 1", "show 2"}));
}

TEST_F(Gate, AfterTheSwapTheOpenerClosesTheGateAndTheCloserOpensIt) {
    LoadGate();
    hm::Collider* openerCollider = &TaggedCollider("Open");
    hm::Collider* closerCollider = &TaggedCollider("Close");
    // Both scripts work on the same two colliders. The gate reads a collider's tag on arrival, so
    // a swap takes effect without rewiring it. Only directions are compared, so no frames have to
    // run.
    auto* swap = hm::GameObject::Create("SwapTrigger")->AddComponent<TriggerScript>();
    swap->OpenCollider = &openerCollider->gameObject();
    swap->CloseCollider = &closerCollider->gameObject();

    gate->OnTriggerEnter(*openerCollider);
    EXPECT_EQ(right->direction(), hm::TweenDirection::Forward);
    gate->OnTriggerEnter(*closerCollider);
    EXPECT_EQ(right->direction(), hm::TweenDirection::Reverse);

    swap->OnTriggerEnter(*tankerCollider);
    gate->OnTriggerEnter(*closerCollider);
    EXPECT_EQ(right->direction(), hm::TweenDirection::Forward) << "the closer now opens";
    gate->OnTriggerEnter(*openerCollider);
    EXPECT_EQ(right->direction(), hm::TweenDirection::Reverse) << "the opener now closes";
}
