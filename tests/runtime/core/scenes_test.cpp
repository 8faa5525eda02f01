// Scene loads after the frame, additive loads, objects kept across loads, destroy and handles.
#include "platform/time.h"
#include "runtime_fixture.h"

namespace hm::testing {
namespace {

using Scenes = RuntimeTest;

// The fixture's LoadScene loads at once, while SceneManager::LoadScene only queues. The old scene
// is taken down object by object, OnDisable then OnDestroy for each, before the new builder runs.
TEST_F(Scenes, LoadAskedForDuringAFrameHappensAfterThatFrame) {
    LoadScene(
        kSceneB, [&] { Recorded("next"); }, "Next");
    LoadScene(kSceneA, [&] {
        GameObject* caller = Recorded("caller");
        Recorded("other");
        caller->GetComponent<Recorder>()->hook = [&](Recorder&, const std::string& cb) {
            // Limits the request to the second frame; the first only gets the Start calls out of
            // the way.
            if (cb == "Update" && Time::frameCount() == 2) {
                SceneManager::LoadScene("Next");
                events.push_back("caller.rest of Update");
            }
        };
    });
    Frames(1);
    Take();
    Frames(1);
    EXPECT_EQ(Take(),
              (EventLog{"caller.FixedUpdate", "other.FixedUpdate", "caller.FixedUpdate", "other.FixedUpdate",
                        "caller.Update", "caller.rest of Update", "other.Update", "caller.LateUpdate",
                        "other.LateUpdate", "caller.OnDisable", "caller.OnDestroy", "other.OnDisable",
                        "other.OnDestroy", "next.Awake", "next.OnEnable"}))
        << "the caller's work and the whole frame run first, then the old scene goes, then the new one comes";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), kSceneB);
}

// The raw pointer is dead after the reload, so the check goes through the handle. Comparing the
// old and new addresses would prove nothing, as the memory may be used again.
TEST_F(Scenes, ReloadingTheActiveSceneBuildsItAfresh) {
    int builds = 0;
    LoadScene(kSceneA, [&] {
        ++builds;
        GameObject::Create("thing");
    });
    GameObject* first = GameObject::Find("thing");
    Ref<GameObject> handle(first);
    SceneManager::ReloadActiveScene();
    Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(handle) << "the old scene's objects are gone";
    EXPECT_NE(GameObject::Find("thing"), nullptr);
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveSceneAndRunsBoth) {
    LoadScene(
        kSceneA, [&] { Recorded("base"); }, "Base");
    runtime::RegisterScene(kSceneB, "Extra", [&] { Recorded("extra"); });
    // The load is carried out at the end of the next frame, so the added object has its first
    // Update in the frame after that. This is why one frame is run and its events dropped before
    // the check.
    SceneManager::LoadScene(kSceneB, 1);
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Base");
    Take();
    Frames(1);
    EXPECT_EQ(Only(Take(), "Update"), (EventLog{"base.Update", "extra.Update"}));
    // Without a mode argument the load replaces everything.
    SceneManager::LoadScene(kSceneA);
    Frames(1);
    EXPECT_EQ(GameObject::Find("extra"), nullptr) << "a replacing load unloads the additive scene too";
}

// The queue is worked through in order: B replaces the base scene and becomes active, then C is
// added to it. In the opposite order, C would be lost.
TEST_F(Scenes, LoadsAskedForInOneFrameFollowEachOther) {
    LoadScene(
        kSceneA, [] {}, "Base");
    runtime::RegisterScene(kSceneB, "B", [] { GameObject::Create("b"); });
    runtime::RegisterScene(kSceneC, "C", [] { GameObject::Create("c"); });
    SceneManager::LoadScene(kSceneB);
    SceneManager::LoadScene(kSceneC, LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_NE(GameObject::Find("b"), nullptr);
    EXPECT_NE(GameObject::Find("c"), nullptr);
}

// A replacing load asked for later in the frame supersedes the loads queued before it: their scenes
// are never built, so nothing of them wakes, starts or is destroyed on the way.
TEST_F(Scenes, AReplacingLoadSupersedesTheLoadsQueuedBeforeIt) {
    int baseBuilds = 0, skippedBuilds = 0;
    LoadScene(
        kSceneA, [&] { ++baseBuilds; }, "Base");
    runtime::RegisterScene(kSceneB, "B", [&] { ++skippedBuilds; });
    runtime::RegisterScene(kSceneC, "C", [&] {
        ++skippedBuilds;
        Recorded("c");
    });
    SceneManager::LoadScene(kSceneB);
    SceneManager::LoadScene(kSceneC, LoadSceneMode::Additive);
    // Makes the two loads queued above pointless, so their builders must not run at all. The base
    // scene is built twice in total, once by the fixture and once by this load.
    SceneManager::LoadScene(kSceneA);
    Frames(1);
    EXPECT_EQ(skippedBuilds, 0);
    EXPECT_EQ(baseBuilds, 2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Base");
    EXPECT_EQ(Take(), EventLog{});
}

// A bad index or name is reported in the log with the value asked for, and the running scene stays
// as it was.
TEST_F(Scenes, UnknownSceneIsLoggedAndNothingChanges) {
    LoadScene(
        kSceneA, [] {}, "Base");
    SceneManager::LoadScene(4321);
    SceneManager::LoadScene("Nowhere");
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Base");
    EXPECT_TRUE(Logged("4321"));
    EXPECT_TRUE(Logged("Nowhere"));
}

// Marking the service as kept covers its child as well, while the unmarked object goes with its
// scene. Keeping lasts for one run only: Launch destroys kept objects with their usual callbacks.
// The child has no recorder, so only the service shows in the log.
TEST_F(Scenes, PersistentObjectsSurviveLoadsUntilTheAppStartsAgain) {
    Ref<GameObject> service, child, local;
    LoadScene(kSceneA, [&] {
        service = Recorded("service");
        child = GameObject::Create("child", service.get());
        local = GameObject::Create("local");
    });
    DontDestroyOnLoad(service.get());
    LoadScene(kSceneB, [] {});
    Frames(2);
    EXPECT_TRUE(service && child) << "kept with its children";
    EXPECT_FALSE(local);
    EXPECT_TRUE(service->isPersistent());
    EXPECT_EQ(GameObject::Find("service"), service.get());
    Take();
    rt.Launch();
    EXPECT_FALSE(service) << "a new start of the app begins without them";
    EXPECT_EQ(Take(), (EventLog{"service.OnDisable", "service.OnDestroy"}));
}

// Being kept follows the parent at the moment of attaching, and detaching does not undo it. The
// leaver belongs to the second scene, passes briefly under the kept service, and so survives the
// third load as a root object.
TEST_F(Scenes, AChildGoesWhereItsParentGoes) {
    Ref<GameObject> service, adopted, leaver;
    LoadScene(kSceneA, [&] {
        service = GameObject::Create("service");
        adopted = Recorded("adopted");
    });
    DontDestroyOnLoad(service.get());
    adopted->SetParent(service.get());
    LoadScene(kSceneB, [&] { leaver = Recorded("leaver"); });
    EXPECT_TRUE(adopted) << "put under a kept object, it is kept too";
    EXPECT_TRUE(adopted->isPersistent());
    leaver->SetParent(service.get());
    leaver->SetParent(nullptr);
    Take();
    LoadScene(kSceneC, [] {});
    EXPECT_TRUE(leaver) << "taken out again, it stays in the kept objects";
    Frames(1);
    EXPECT_EQ(Only(Take(), "Update"), (EventLog{"adopted.Update", "leaver.Update"}));
}

TEST_F(Scenes, ObjectsMadeWhileASceneUnloadsGoWithIt) {
    // An accessor asked for its instance from a destroy callback creates one while the scene goes.
    Ref<GameObject> madeLate, madeChild;
    LoadScene(kSceneA, [&] {
        // The hook creates objects in the middle of the unload. They wake at once, as any object
        // made at run time does, and then have to be destroyed in the same unload, or they would
        // leak into the next scene. The new recorders have no hook, so their own OnDestroy creates
        // nothing more.
        Recorded("asker")->GetComponent<Recorder>()->hook = [&](Recorder&, const std::string& cb) {
            if (cb != "OnDestroy") return;
            madeLate = Recorded("instance");
            madeChild = Recorded("instance child", madeLate.get());
        };
    });
    Take();
    LoadScene(kSceneB, [] {});
    EXPECT_FALSE(madeLate);
    EXPECT_FALSE(madeChild);
    EXPECT_EQ(Take(), (EventLog{"asker.OnDisable", "asker.OnDestroy", "instance.Awake", "instance.OnEnable",
                                "instance child.Awake", "instance child.OnEnable", "instance child.OnDisable",
                                "instance child.OnDestroy", "instance.OnDisable", "instance.OnDestroy"}));
    Frames(2);
    EXPECT_EQ(Take(), EventLog{});
}

// Destroying the parent must empty every handle into its tree: the original, a copy of it, the
// child's and that of the child's component. The parent has no recorder, so only the child's
// callbacks are logged.
TEST_F(Scenes, HandlesGoEmptyWhenTheirObjectIsDestroyed) {
    Ref<GameObject> parent;
    Ref<GameObject> child;
    Ref<Recorder> comp;
    LoadScene(kSceneA, [&] {
        parent = GameObject::Create("parent");
        child = Recorded("child", parent.get());
        comp = child->GetComponent<Recorder>();
    });
    Ref<GameObject> copy = parent;
    Take();
    DestroyNow(parent.get());
    EXPECT_FALSE(parent);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(child);
    EXPECT_FALSE(comp);
    EXPECT_TRUE(comp == nullptr);
    EXPECT_EQ(Take(), (EventLog{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("parent"), nullptr);
    Frames(1);
    EXPECT_EQ(Take(), EventLog{});
}

// The killer's request comes during Update, yet the victim still gets its LateUpdate in that
// frame. Its OnDestroy is the last event of all.
TEST_F(Scenes, DestroyWaitsForTheEndOfTheFrame) {
    Ref<GameObject> victim;
    LoadScene(kSceneA, [&] {
        victim = Recorded("victim");
        Recorded("killer")->GetComponent<Recorder>()->hook = [&](Recorder&, const std::string& cb) {
            if (cb == "Update") Destroy(victim.get());
        };
    });
    Take();
    Frames(1);
    EventLog log = Take();
    EXPECT_EQ(Only(log, "LateUpdate"), (EventLog{"victim.LateUpdate", "killer.LateUpdate"}));
    EXPECT_EQ(log.back(), "victim.OnDestroy");
    EXPECT_FALSE(victim);
}

// The last field is the frame by whose end the object must be gone or, when time stands still, how
// long it is watched.
struct DelayCase {
    float scale;
    float delay;
    int framesAlive;  // at 30 frames a second
};

class DelayedDestroy : public RuntimeTest, public ::testing::WithParamInterface<DelayCase> {};

// The delay counts scaled time. At scale 0.5 each frame adds 1/60 s, so a one-second delay takes
// 60 frames; at scale 2 it takes 15. A zero delay still lasts until the end of the first frame.
TEST_P(DelayedDestroy, FollowsScaledTime) {
    Ref<GameObject> o;
    LoadScene(kSceneA, [&] { o = GameObject::Create("o"); });
    Time::SetTimeScale(GetParam().scale);
    Destroy(o.get(), GetParam().delay);
    // Stops one frame short, where the object must still be alive; for the zero delay this runs no
    // frames at all.
    Frames(GetParam().framesAlive - 1);
    EXPECT_TRUE(o);
    Frames(1);
    // With a time scale of 0 the delay does not run down, so the object must still be there after
    // 300 frames.
    EXPECT_EQ(!o, GetParam().scale > 0);
}

INSTANTIATE_TEST_SUITE_P(Runtime, DelayedDestroy,
                         ::testing::Values(DelayCase{1, 0, 1}, DelayCase{1, 1, 30}, DelayCase{0.5f, 1, 60},
                                           DelayCase{2, 1, 15}, DelayCase{0, 1, 300}));

}  // namespace
}  // namespace hm::testing
