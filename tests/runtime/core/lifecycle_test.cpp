// Lifecycle order, activation cascades and enable/disable inside the call that causes them.
#include <algorithm>

#include "runtime_fixture.h"

namespace hm::testing {
namespace {

using Lifecycle = RuntimeTest;

// Start runs in the first frame, ahead of even the first fixed step. Take empties the log, so each
// expectation covers only what happened since the one before it.
TEST_F(Lifecycle, FirstFramesRunInFixedUpdateLateOrder) {
    LoadScene(kSceneA, [&] { Recorded("a"); });
    EXPECT_EQ(Take(), (EventLog{"a.Awake", "a.OnEnable"})) << "awake and enable run with the load";
    Frames(1);
    // 1/30 s is one whole fixed step of 0.02 s.
    EXPECT_EQ(Take(), (EventLog{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    Frames(1);
    EXPECT_EQ(Take(), (EventLog{"a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}))
        << "the second frame has 0.0133 + 0.0333 s due: two steps, and no second Start";
}

// The order is that of creation across the whole scene, phase by phase: every Start runs before
// any Update.
TEST_F(Lifecycle, ComponentsRunInCreationOrderAcrossObjects) {
    LoadScene(kSceneA, [&] {
        Recorded("first");
        GameObject* second = Recorded("second");
        Recorded("child", second);
    });
    Take();
    Frames(1);
    const EventLog frame = Take();
    EXPECT_EQ(Only(frame, "Start"), (EventLog{"first.Start", "second.Start", "child.Start"}));
    EXPECT_EQ(Only(frame, "Update"), (EventLog{"first.Update", "second.Update", "child.Update"}));
}

// Starts follow creation, not waking: a scene's controllers find the ones built before them started.
TEST_F(Lifecycle, StartsFollowCreationOrderWhateverTheOrderOfWaking) {
    // Objects made by a scene builder wake after the builder returns, which is why shownLater can
    // still be hidden here before its Awake. The others wake in creation order, and the third
    // one's hook then shows shownLater, which wakes inside that call and so comes last.
    LoadScene(kSceneA, [&] {
        GameObject* shownLater = Recorded("shownLater");
        shownLater->SetActive(false);
        Recorded("second");
        // The pointer is captured by value because it is a local of the builder, and the hook runs
        // after the builder has returned.
        Recorded("third")->GetComponent<Recorder>()->hook = [shownLater](Recorder&, const std::string& cb) {
            if (cb == "Awake") shownLater->SetActive(true);
        };
    });
    EXPECT_EQ(Only(Take(), "Awake"), (EventLog{"second.Awake", "third.Awake", "shownLater.Awake"}));
    Frames(1);
    EXPECT_EQ(Only(Take(), "Start"), (EventLog{"shownLater.Start", "second.Start", "third.Start"}));
}

// A class that defines only some phases gets those, in creation order among the others, and is
// never called for the rest; the phases of a class added while a phase runs start with the next.
class UpdateOnly final : public Component {
  public:
    // The log is borrowed and must outlive the component. The fixture declares its log before the
    // runtime, so it is destroyed after it.
    explicit UpdateOnly(EventLog* log) : log_(log) {}
    void Update() override { log_->push_back(gameObject().name() + ".Update"); }

  private:
    EventLog* log_;
};

// Three classes are in place before the first frames, and a fourth joins during a fixed step. It
// must miss nothing from the next phase on, so its Update already runs in the same frame, after
// those created earlier.
TEST_F(Lifecycle, EachPhaseCallsOnlyTheClassesThatDefineIt) {
    GameObject* late = nullptr;
    LoadScene(kSceneA, [&] {
        Recorded("first");
        GameObject::Create("middle")->AddComponent<UpdateOnly>(&events);
        late = Recorded("last");
    });
    Frames(3);
    Take();
    GameObject* added = nullptr;
    late->GetComponent<Recorder>()->hook = [&](Recorder&, const std::string& callback) {
        // The hook is called for every callback of the last object, and a frame can hold several
        // fixed steps; the null check keeps it to one added object.
        if (callback == "FixedUpdate" && !added) {
            added = GameObject::Create("added");
            added->AddComponent<UpdateOnly>(&events);
        }
    };
    // A frame of 1/30 s is longer than the 0.02 s step, so the first of these two frames has at
    // least one fixed step. The object is therefore added before that frame's Update, and its name
    // appears twice.
    Frames(2);
    const EventLog log = Take();
    EXPECT_EQ(Only(log, "Update"),
              (EventLog{"first.Update", "middle.Update", "last.Update", "added.Update", "first.Update",
                        "middle.Update", "last.Update", "added.Update"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "middle.FixedUpdate"), 0);
    // Hidden and shown again, it keeps its place.
    late->SetActive(false);
    late->SetActive(true);
    Take();
    Frames(1);
    EXPECT_EQ(Only(Take(), "Update"),
              (EventLog{"first.Update", "middle.Update", "last.Update", "added.Update"}));
}

// Finding components by type answers from what it found before until the scene changes: what is
// added, destroyed, hidden or shown must show in the next answer at once.
TEST_F(Lifecycle, FindingByTypeSeesEveryChangeAtOnce) {
    GameObject *a = nullptr, *b = nullptr;
    LoadScene(kSceneA, [&] {
        a = GameObject::Create("a");
        a->AddComponent<UpdateOnly>(&events);
        b = GameObject::Create("b");
    });
    // Asks afresh on every call and returns names rather than pointers, so a later destroy cannot
    // leave a result pointing at a freed component.
    auto names = [](bool includeInactive) {
        std::vector<std::string> out;
        for (UpdateOnly* u : FindObjectsOfType<UpdateOnly>(includeInactive))
            out.push_back(u->gameObject().name());
        return out;
    };
    EXPECT_EQ(names(false), (std::vector<std::string>{"a"}));
    b->AddComponent<UpdateOnly>(&events);
    EXPECT_EQ(names(false), (std::vector<std::string>{"a", "b"}));
    // Hiding drops the object from the default answer but not from the one that includes inactive
    // objects.
    a->SetActive(false);
    EXPECT_EQ(names(false), (std::vector<std::string>{"b"}));
    EXPECT_EQ(names(true), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(FindObjectOfType<UpdateOnly>()->gameObject().name(), "b");
    // The component must leave the answers at once, before its object is freed, so no frame is run
    // between this and the next query.
    DestroyNow(b);
    EXPECT_TRUE(names(false).empty());
    EXPECT_EQ(FindObjectOfType<UpdateOnly>(true)->gameObject().name(), "a");
    // Once b is freed, the answers are found afresh: nothing of it is left to look at.
    Frames(2);
    GameObject::Create("c")->AddComponent<UpdateOnly>(&events);
    EXPECT_EQ(names(true), (std::vector<std::string>{"a", "c"}));
}

// One row of the cascade table: the action gets a visible parent and child, and the expected log
// is everything recorded while it runs, in order.
struct CascadeCase {
    const char* name;
    std::function<void(GameObject* parent, GameObject* child)> act;
    EventLog expected;
};

class Cascade : public RuntimeTest, public ::testing::WithParamInterface<CascadeCase> {};

// One frame runs first so that both objects have woken and started, and Take drops those events.
// No frame runs between the action and the check, so a callback put off until the next frame would
// be missing from the log.
TEST_P(Cascade, CallbacksRunInsideSetActive) {
    GameObject *parent = nullptr, *child = nullptr;
    LoadScene(kSceneA, [&] {
        parent = Recorded("parent");
        child = Recorded("child", parent);
    });
    Frames(1);
    Take();
    GetParam().act(parent, child);
    EXPECT_EQ(Take(), GetParam().expected);
}

// The lambda at the end turns each row's name into part of the test name, so names must be unique
// and made only of characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Runtime, Cascade,
    ::testing::Values(
        CascadeCase{"HideParentDisablesBoth",
                    [](GameObject* p, GameObject*) { p->SetActive(false); },
                    {"parent.OnDisable", "child.OnDisable"}},
        CascadeCase{"ShowParentAgainEnablesBoth",
                    [](GameObject* p, GameObject*) {
                        // The parent comes before the child on the way down as well as on the way
                        // up.
                        p->SetActive(false);
                        p->SetActive(true);
                    },
                    {"parent.OnDisable", "child.OnDisable", "parent.OnEnable", "child.OnEnable"}},
        CascadeCase{"HiddenChildStaysOutOfTheCascade",
                    [](GameObject* p, GameObject* c) {
                        // The child's own flag stays false through the parent's hide and show, so
                        // it gets neither a second OnDisable nor an OnEnable.
                        c->SetActive(false);
                        p->SetActive(false);
                        p->SetActive(true);
                    },
                    {"child.OnDisable", "parent.OnDisable", "parent.OnEnable"}},
        CascadeCase{"ShowChildUnderHiddenParentDoesNothing",
                    [](GameObject* p, GameObject* c) {
                        p->SetActive(false);
                        // The child is already inactive through its parent, so this and the next
                        // call change only its own flag and record nothing.
                        c->SetActive(false);
                        c->SetActive(true);
                    },
                    {"parent.OnDisable", "child.OnDisable"}},
        CascadeCase{
            "SettingTheSameFlagAgainDoesNothing", [](GameObject* p, GameObject*) { p->SetActive(true); }, {}},
        CascadeCase{"DisableComponentOnly",
                    [](GameObject* p, GameObject*) { p->GetComponent<Recorder>()->SetEnabled(false); },
                    {"parent.OnDisable"}},
        CascadeCase{"DisabledComponentStaysQuietThroughHideAndShow",
                    [](GameObject* p, GameObject*) {
                        // The component's own switch gives the first and last events. Hiding and
                        // showing the object in between reaches only the child, because the
                        // parent's component is already off.
                        p->GetComponent<Recorder>()->SetEnabled(false);
                        p->SetActive(false);
                        p->SetActive(true);
                        p->GetComponent<Recorder>()->SetEnabled(true);
                    },
                    {"parent.OnDisable", "child.OnDisable", "child.OnEnable", "parent.OnEnable"}},
        CascadeCase{"EnableComponentOnHiddenObjectWaitsForShow",
                    [](GameObject* p, GameObject*) {
                        p->GetComponent<Recorder>()->SetEnabled(false);
                        p->SetActive(false);
                        // Switching the component on while its object is hidden is remembered but
                        // calls nothing; OnEnable comes with the show on the next line.
                        p->GetComponent<Recorder>()->SetEnabled(true);
                        p->SetActive(true);
                    },
                    {"parent.OnDisable", "child.OnDisable", "parent.OnEnable", "child.OnEnable"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, ShowWorkRunsBeforeTheCallerContinues) {
    // A screen's on-show work has happened by the time SetActive returns.
    GameObject* panel = nullptr;
    bool shownWorkDone = false;
    LoadScene(kSceneA, [&] {
        panel = Recorded("panel");
        panel->SetActive(false);
        // The hook lives as long as the panel, which can be longer than the test's locals. It
        // writes to the local flag only on OnEnable, so callbacks during teardown do not touch it.
        panel->GetComponent<Recorder>()->hook = [&](Recorder&, const std::string& cb) {
            if (cb == "OnEnable") shownWorkDone = true;
        };
    });
    panel->SetActive(true);
    EXPECT_TRUE(shownWorkDone);
}

// Hidden before the builder returns, the object does not wake with the scene. Its first show runs
// Awake and OnEnable inside SetActive, and Start waits for the next frame; the later hide and show
// must repeat neither Awake nor Start.
TEST_F(Lifecycle, ObjectCreatedHiddenAwakesWhenFirstShownAndStartsOnce) {
    GameObject* hidden = nullptr;
    LoadScene(kSceneA, [&] {
        hidden = Recorded("late");
        hidden->SetActive(false);
    });
    Frames(3);
    EXPECT_EQ(Take(), EventLog{}) << "nothing runs on an object never shown";
    hidden->SetActive(true);
    EXPECT_EQ(Take(), (EventLog{"late.Awake", "late.OnEnable"}));
    Frames(1);
    hidden->SetActive(false);
    hidden->SetActive(true);
    Frames(1);
    EventLog log = Take();
    EXPECT_EQ(Only(log, "Start").size(), 1u);
    EXPECT_EQ(Only(log, "Awake").size(), 0u) << "awake runs once in an object's life";
}

// A component whose Awake destroys its object gets OnDestroy and nothing after it, whether the scene
// builder made it or it was shown while the game ran.
TEST_F(Lifecycle, AComponentDestroyedInItsOwnAwakeIsNeverEnabled) {
    // Makes an object that destroys itself in Awake. It must be hidden before the recorder is
    // added: on an active object at run time, AddComponent would call Awake at once, before the
    // hook is set.
    auto selfDestroying = [&](const std::string& name) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);  // shown once the hook is in place
        Record(o)->hook = [o](Recorder&, const std::string& cb) {
            if (cb == "Awake") DestroyNow(o);
        };
        // Called while the game runs, this wakes and destroys the object before it returns, so the
        // pointer must not be used afterwards. Called from a scene builder, the waking waits until
        // the build is done.
        o->SetActive(true);
    };
    LoadScene(kSceneA, [&] { selfDestroying("built"); });
    EXPECT_EQ(Take(), (EventLog{"built.Awake", "built.OnDestroy"}));
    selfDestroying("shown");
    EXPECT_EQ(Take(), (EventLog{"shown.Awake", "shown.OnDestroy"}));
    Frames(1);
    EXPECT_EQ(Take(), EventLog{});
}

// Being disabled holds back OnEnable, Start and the frame phases, but not Awake. The fixed-step
// clock runs on meanwhile: the first two frames use three steps, 0.06 s of 0.0667 s, so the third
// has 0.0067 + 0.0333 = 0.04 s due.
TEST_F(Lifecycle, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
    Recorder* r = nullptr;
    LoadScene(kSceneA, [&] {
        r = Record(GameObject::Create("off"));
        r->SetEnabled(false);
    });
    Frames(2);
    EXPECT_EQ(Take(), EventLog{"off.Awake"});
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (EventLog{"off.OnEnable", "off.Start", "off.FixedUpdate", "off.FixedUpdate",
                                "off.Update", "off.LateUpdate"}))
        << "the third frame has two fixed steps due";
}

// Outside a scene builder nothing is put off: Awake and OnEnable have run by the time AddComponent
// returns. Only Start waits for a frame.
TEST_F(Lifecycle, ComponentAddedAtRunTimeAwakesAtOnceAndStartsNextFrame) {
    GameObject* o = nullptr;
    LoadScene(kSceneA, [&] { o = GameObject::Create("host"); });
    Record(o);
    EXPECT_EQ(Take(), (EventLog{"host.Awake", "host.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Only(Take(), "Start"), EventLog{"host.Start"});
}

// The parent hides itself from inside its own OnEnable, so a second SetActive runs within the
// first. When the outer cascade goes on, it has to look at the current state and leave the child
// asleep. The parent's enabled mark must also be cleared, or a later show would not enable it.
TEST_F(Lifecycle, HidingInsideOnEnableStopsTheRestOfTheCascade) {
    GameObject *parent = nullptr, *child = nullptr;
    LoadScene(kSceneA, [&] {
        parent = Recorded("parent");
        child = Recorded("child", parent);
        parent->SetActive(false);
    });
    Frames(1);
    Take();
    parent->GetComponent<Recorder>()->hook = [](Recorder& self, const std::string& cb) {
        if (cb == "OnEnable") self.gameObject().SetActive(false);
    };
    parent->SetActive(true);
    EventLog log = Take();
    EXPECT_EQ(Only(log, "Awake"), EventLog{"parent.Awake"}) << "the child never became active";
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(parent->GetComponent<Recorder>()->life.enabledCalled);
}

// Whether an object is active in the hierarchy depends on its own flag and on its ancestors.
// Moving it under a hidden parent changes the second and leaves the first true, so moving it back
// out is enough to enable it again.
TEST_F(Lifecycle, MovingUnderAHiddenParentHidesAndBackShows) {
    GameObject *hiddenParent = nullptr, *mover = nullptr, *child = nullptr;
    LoadScene(kSceneA, [&] {
        hiddenParent = GameObject::Create("hidden");
        hiddenParent->SetActive(false);
        mover = Recorded("mover");
        child = Recorded("child", mover);
    });
    Take();
    mover->SetParent(hiddenParent);
    EXPECT_EQ(Take(), (EventLog{"mover.OnDisable", "child.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    hiddenParent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    hiddenParent->SetActive(false);
    // Drops the events of showing and hiding the new parent, so the next check sees only those
    // caused by the move.
    Take();
    mover->SetParent(nullptr);
    EXPECT_EQ(Take(), (EventLog{"mover.OnEnable", "child.OnEnable"}));
    EXPECT_TRUE(child->activeInHierarchy());
    // The child sits under the mover, so this would make the mover its own ancestor. The call must
    // throw before it changes anything, as the next line checks.
    EXPECT_THROW(mover->SetParent(child), std::invalid_argument) << "a loop in the hierarchy is refused";
    EXPECT_EQ(child->parent(), mover);
}

// Here the object is marked as kept while the builder is still running, before anything has woken.
// It must still be woken with the scene, along with a child added after the marking, and both must
// go on updating in the next scene.
TEST_F(Lifecycle, ObjectKeptAcrossLoadsByItsBuilderStillAwakes) {
    LoadScene(kSceneA, [&] {
        GameObject* service = Recorded("service");
        DontDestroyOnLoad(service);
        Recorded("child", service);
    });
    EXPECT_EQ(Take(), (EventLog{"service.Awake", "service.OnEnable", "child.Awake", "child.OnEnable"}));
    LoadScene(kSceneB, [] {});
    Frames(1);
    EXPECT_EQ(Only(Take(), "Update"), (EventLog{"service.Update", "child.Update"}));
}

}  // namespace
}  // namespace hm::testing
