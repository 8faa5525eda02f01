// Time, fixed steps, timed sequences, timed calls and the fault guard.
#include <memory>

#include "platform/reflect.h"
#include "platform/task.h"
#include "platform/time.h"
#include "runtime_fixture.h"

namespace hm::testing {

// A component with sequences that note the frame they reached, and operations for timed calls.
class Sequencer : public Component {
  public:
    std::vector<std::string> notes;
    int* alive = nullptr;  // counts live sequence frames (their guard locals)
    // Points outside the component so that a test can still read the count after the component is
    // destroyed.
    int* pings = nullptr;

    // Stamps each note with the frame it was made in, so "Ping@2" means Ping ran in frame 2, and a
    // test can compare order and timing at once.
    void Note(const std::string& what) { notes.push_back(what + "@" + std::to_string(Time::frameCount())); }

    Task NextFrames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            Note("next");
        }
    }
    Task Scaled(float s) {
        co_await WaitForSeconds(s);
        Note("scaled");
    }
    Task Realtime(float s) {
        co_await WaitForSecondsRealtime(s);
        Note("real");
    }
    // Never returns by itself, so the guard's destructor runs only when the suspended sequence is
    // destroyed. The guard copies the pointer and doesn't reach through the component, and the
    // counter must outlive the sequence.
    Task Guarded() {
        struct Guard {
            int* n;
            ~Guard() { --*n; }
        };
        ++*alive;
        Guard g{alive};
        while (true) {
            co_await NextFrame{};
            Note("tick");
        }
    }
    Task Throws() {
        // The wait comes first so that the exception leaves a resumed sequence during a frame, not
        // the StartCoroutine call.
        co_await NextFrame{};
        throw std::runtime_error("sequence broke");
    }
    void Ping() {
        Note("Ping");
        if (pings) ++*pings;
    }
    void Boom() { throw std::runtime_error("boom"); }
    void Update() override {
        if (updateHook) updateHook(*this);
    }
    void LateUpdate() override {
        if (noteLate) Note("late");
    }
    std::function<void(Sequencer&)> updateHook;
    bool noteLate = false;
    static void Reflect(ClassBuilder<Sequencer>& c) {
        // Only Ping and Boom are listed as operations for Invoke to find by name; a test relies on
        // Pong being absent.
        c.op(HM_NAME(Sequencer, Ping)).op(HM_NAME(Sequencer, Boom));
    }
};
HM_REGISTER_CLASS(Sequencer)

class Thrower : public Component {
  public:
    void Update() override { throw std::runtime_error("boom"); }
    void LateUpdate() override {
        std::vector<int> three{1, 2, 3};
        At(three, 5) = 0;
    }
    static void Reflect(ClassBuilder<Thrower>&) {}
};
HM_REGISTER_CLASS(Thrower)

namespace {

class Timing : public RuntimeTest {
  protected:
    Sequencer* seq = nullptr;
    void SetUp() override {
        LoadScene(kSceneA, [&] { seq = GameObject::Create("seq")->AddComponent<Sequencer>(); });
    }
};

TEST_F(Timing, HeadlessFramesLastExactlyOneOverTheTargetRate) {
    Frames(1);
    // Exact comparison works because a headless frame takes its length from the target rate, not
    // from a clock.
    EXPECT_EQ(Time::unscaledDeltaTime(), 1.0f / 30);
    EXPECT_EQ(Time::deltaTime(), 1.0f / 30);
    Application::SetTargetFrameRate(60);
    Time::SetTimeScale(0.5f);
    Frames(60);
    EXPECT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
    EXPECT_EQ(Time::deltaTime(), 0.5f / 60);
    // Frame 1 adds 1/30 s at full scale. The next 60 add 1 s unscaled but 0.5 s scaled, since the
    // scale changed only after frame 1.
    EXPECT_NEAR(Time::unscaledTime(), 1.0 / 30 + 1.0, 1e-9);
    EXPECT_NEAR(Time::time(), 1.0 / 30 + 0.5, 1e-9);
    EXPECT_EQ(Time::frameCount(), 61);
}

TEST_F(Timing, FrameTimeInsideAFixedStepIsTheStep) {
    std::vector<float> fixed, frame;
    LoadScene(kSceneB, [&] {
        // The hook reads the same Time::deltaTime() in both callbacks: it gives 0.02 in
        // FixedUpdate whatever the scale, and 0.5/30 in Update.
        Recorded("body")->GetComponent<Recorder>()->hook = [&](Recorder&, const std::string& cb) {
            if (cb == "FixedUpdate") fixed.push_back(Time::deltaTime());
            if (cb == "Update") frame.push_back(Time::deltaTime());
        };
    });
    Time::SetTimeScale(0.5f);
    Frames(6);
    EXPECT_EQ(fixed, std::vector<float>(5, 0.02f)) << "0.1 s of scaled time: five steps of 0.02 s";
    EXPECT_EQ(frame, std::vector<float>(6, 0.5f / 30));
}

TEST_F(Timing, TimeScaleZeroStopsScaledTimeButNotFrames) {
    Time::SetTimeScale(0);
    int updates = 0;
    seq->updateHook = [&](Sequencer&) { ++updates; };
    Frames(10);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::time(), 0.0);
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "a negative scale is taken as 0";
}

struct FixedCase {
    float scale;
    int frames;
    int steps;
};
class FixedSteps : public RuntimeTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedSteps, FollowScaledTimeInStepsOfTwentyMilliseconds) {
    LoadScene(kSceneA, [&] { Recorded("body"); });
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
    Time::SetTimeScale(GetParam().scale);
    Frames(GetParam().frames);
    EXPECT_EQ(static_cast<int>(Only(Take(), "FixedUpdate").size()), GetParam().steps);
}

// The first three cases all cover 1 s of scaled time, so 1 / 0.02 = 50 steps; for instance 15
// frames at scale 2 are 15 * 2/30 s. At 0.001, 300 frames make only 0.01 s, half a step, so none
// runs.
INSTANTIATE_TEST_SUITE_P(Runtime, FixedSteps,
                         ::testing::Values(FixedCase{1, 30, 50}, FixedCase{0.5f, 60, 50},
                                           FixedCase{2, 15, 50}, FixedCase{0.001f, 300, 0},
                                           FixedCase{0, 300, 0}));

// After a stall the physics runs at most eight steps in one frame, and drops the rest of the stall
// rather than catching it up over the frames that follow.
TEST_F(Timing, AStalledFrameRunsEightStepsAndDropsTheRest) {
    LoadScene(kSceneB, [&] { Recorded("body"); });
    Frames(1);
    // Empties the event log so that frame 1's step isn't counted with the stalled frame's.
    Take();
    std::vector<size_t> steps;
    for (double frame : {0.5, 1.0 / 30, 1.0 / 30, 0.16}) {
        rt.RunFrame(frame);
        steps.push_back(Only(Take(), "FixedUpdate").size());
    }
    // 0.5 s is 25 steps due; 1/30 s is one step with 0.0133 s left, and two with the next frame's;
    // 0.16 s plus the 0.0067 s left are eight steps.
    EXPECT_EQ(steps, (std::vector<size_t>{8, 1, 2, 8}));
}

TEST_F(Timing, SequenceRunsToItsFirstWaitThenOncePerFrameAfterUpdates) {
    seq->updateHook = [](Sequencer& s) { s.Note("update"); };
    seq->noteLate = true;
    Frames(1);
    seq->StartCoroutine(seq->NextFrames(2));
    EXPECT_EQ(seq->notes.size(), 2u) << "nothing after the first wait has run yet";
    Frames(2);
    // The resumed sequence notes between Update and LateUpdate of its frame. With n = 2 it wakes
    // in frames 2 and 3, then ends, so none is left running.
    EXPECT_EQ(seq->notes, (std::vector<std::string>{"update@1", "late@1", "update@2", "next@2", "late@2",
                                                    "update@3", "next@3", "late@3"}));
    EXPECT_EQ(rt.runningCoroutineCount(), 0u);
}

struct WaitCase {
    const char* name;
    float scale;
    bool real;
    float seconds;
    int frame;  // the frame the wait ends in, at 30 frames a second
};
class Waits : public Timing, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Waits, EndInTheRightFrame) {
    const WaitCase& w = GetParam();
    Time::SetTimeScale(w.scale);
    seq->StartCoroutine(w.real ? seq->Realtime(w.seconds) : seq->Scaled(w.seconds));
    // Stopping one frame short proves the wait doesn't end early. One second at half speed gains
    // 1/60 s a frame and so needs 60 frames; the zero-second case runs no frames here and must end
    // in frame 1.
    Frames(w.frame - 1);
    EXPECT_TRUE(seq->notes.empty());
    Frames(1);
    ASSERT_EQ(seq->notes.size(), 1u);
    EXPECT_EQ(seq->notes[0], std::string(w.real ? "real@" : "scaled@") + std::to_string(w.frame));
}

INSTANTIATE_TEST_SUITE_P(Runtime, Waits,
                         ::testing::Values(WaitCase{"ScaledOneSecond", 1, false, 1, 30},
                                           WaitCase{"ScaledAtHalfSpeed", 0.5f, false, 1, 60},
                                           WaitCase{"ScaledZeroIsNextFrame", 1, false, 0, 1},
                                           WaitCase{"RealOneSecond", 1, true, 1, 30},
                                           WaitCase{"RealIgnoresHalfSpeed", 0.5f, true, 1, 30},
                                           WaitCase{"RealRunsWhilePaused", 0, true, 2, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Timing, ScaledWaitNeverEndsWhileTimeStands) {
    Time::SetTimeScale(0);
    seq->StartCoroutine(seq->Scaled(0.5f));
    Frames(600);
    EXPECT_TRUE(seq->notes.empty());
    Time::SetTimeScale(1);
    // Fifteen frames of 1/30 s are the 0.5 s asked for: none of the 600 paused frames counted.
    Frames(15);
    EXPECT_EQ(seq->notes.size(), 1u);
}

TEST_F(Timing, StoppingOneSequenceLeavesTheOthers) {
    int alive = 0;
    seq->alive = &alive;
    CoroutineId a = seq->StartCoroutine(seq->Guarded());
    seq->StartCoroutine(seq->Guarded());
    EXPECT_EQ(alive, 2);
    seq->StopCoroutine(a);
    EXPECT_EQ(alive, 1) << "a stopped sequence's locals are destroyed at once";
    Frames(2);
    // One tick a frame, not two, shows that only the second sequence still runs.
    EXPECT_EQ(seq->notes, (std::vector<std::string>{"tick@1", "tick@2"}));
    // Ends the remaining sequence while the local counter still exists, because its guard writes
    // there when destroyed.
    seq->StopAllCoroutines();
    EXPECT_EQ(alive, 0);
}

struct StopCase {
    const char* name;
    std::function<void(Sequencer*)> stop;
};
class StopOnOwner : public Timing, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopOnOwner, SequencesEndAndNeverResume) {
    int alive = 0;
    seq->alive = &alive;
    seq->StartCoroutine(seq->Guarded());
    Frames(1);
    // Two of the cases destroy the owner, so seq must not be used after this; the checks read the
    // counter and the runtime instead.
    GetParam().stop(seq);
    Frames(3);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(rt.runningCoroutineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, StopOnOwner,
    ::testing::Values(StopCase{"Hide",
                               [](Sequencer* s) {
                                   s->gameObject().SetActive(false);
                                   // Showing the object again at once must not bring its sequence
                                   // back: hiding ended it for good.
                                   s->gameObject().SetActive(true);
                               }},
                      StopCase{"HideParent",
                               [](Sequencer* s) {
                                   GameObject* p = GameObject::Create("parent");
                                   s->gameObject().SetParent(p);
                                   p->SetActive(false);
                               }},
                      StopCase{"DestroyNow", [](Sequencer* s) { DestroyNow(&s->gameObject()); }},
                      StopCase{"DestroyAtEndOfFrame", [](Sequencer* s) { Destroy(&s->gameObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Timing, SequenceCannotStartOnAHiddenObject) {
    seq->gameObject().SetActive(false);
    // An id of 0 means that no sequence was started.
    EXPECT_EQ(seq->StartCoroutine(seq->NextFrames(1)), 0u);
    EXPECT_TRUE(Logged("inactive"));
    EXPECT_EQ(rt.runningCoroutineCount(), 0u);
}

TEST_F(Timing, SequenceDestroyingItsOwnObjectStopsThere) {
    struct Self : Component {
        int after = 0;
        Task Run() {
            co_await NextFrame{};
            // The sequence destroys its owner while its own code is running. It must get no
            // further than the next wait, as the step after that would touch a member of the
            // destroyed component.
            DestroyNow(&gameObject());
            co_await NextFrame{};
            ++after;
        }
    };
    auto* s = GameObject::Create("self")->AddComponent<Self>();
    // The raw pointer can't be tested after the object is gone; the Ref turns false instead.
    Ref<Self> ref(s);
    s->StartCoroutine(s->Run());
    Frames(4);
    EXPECT_FALSE(ref);
    EXPECT_EQ(rt.runningCoroutineCount(), 0u);
}

TEST_F(Timing, FailingSequenceIsLoggedAndEnds) {
    seq->StartCoroutine(seq->Throws());
    Frames(2);
    // The log gives the class and the word TimedSequence, not the method's name Throws.
    EXPECT_TRUE(Logged("Sequencer.TimedSequence failed: sequence broke"));
    EXPECT_EQ(rt.runningCoroutineCount(), 0u);
}

TEST_F(Timing, TimedCallByNameWithDelayZeroRunsNextFrame) {
    Frames(1);
    // A delay of 0 still waits for a frame: called after frame 1, Ping runs in frame 2 and not
    // inside Invoke.
    seq->Invoke("Ping", 0);
    EXPECT_TRUE(seq->notes.empty());
    Frames(1);
    EXPECT_EQ(seq->notes, std::vector<std::string>{"Ping@2"});
    Frames(5);
    EXPECT_EQ(seq->notes.size(), 1u) << "a timed call runs once";
}

TEST_F(Timing, TimedCallFollowsScaledTime) {
    Time::SetTimeScale(0.5f);
    seq->Invoke("Ping", 1);
    // At half speed each frame adds 1/60 s, so 59 frames are just short of the 1 s delay and the
    // 60th completes it.
    Frames(59);
    EXPECT_TRUE(seq->notes.empty());
    Frames(1);
    EXPECT_EQ(seq->notes, std::vector<std::string>{"Ping@60"});
}

TEST_F(Timing, TimedCallOfDestroyedOwnerNeverRuns) {
    int pings = 0;
    seq->pings = &pings;
    seq->Invoke("Ping", 0.1f);
    // One call is due in the next frame and one after about 0.1 s, so ten frames, 0.33 s, pass
    // both due times.
    seq->Invoke("Ping", 0);
    DestroyNow(&seq->gameObject());
    Frames(10);
    EXPECT_EQ(pings, 0);
}

TEST_F(Timing, TimedCallOfUnknownOperationIsLoggedByName) {
    seq->Invoke("Pong", 0);
    Frames(1);
    EXPECT_TRUE(Logged("Sequencer.Pong failed: class Sequencer has no operation 'Pong'"));
}

TEST_F(Timing, FaultInOneCallbackIsLoggedAndTheFrameGoesOn) {
    GameObject* t = nullptr;
    LoadScene(kSceneB, [&] {
        t = GameObject::Create("broken");
        t->AddComponent<Thrower>();
        Recorded("healthy");
    });
    t->AddComponent<Sequencer>()->Invoke("Boom", 0);
    Take();
    Frames(2);
    EventLog log = Take();
    EXPECT_EQ(Only(log, "Update").size(), 2u) << "the other component still updates";
    EXPECT_EQ(Only(log, "LateUpdate").size(), 2u);
    EXPECT_TRUE(Logged("Thrower.Update failed: boom"));
    EXPECT_TRUE(Logged("Thrower.LateUpdate failed: index 5 is out of range for a list of 3"));
    EXPECT_TRUE(Logged("Sequencer.Boom failed: boom"));
    int errors = 0;
    // The total covers every line in rt.logLines(), so an error logged while loading would break
    // the count too.
    for (auto& l : rt.logLines()) errors += l.error;
    EXPECT_EQ(errors, 5) << "two frames of two faults, and the timed call";
}

}  // namespace
}  // namespace hm::testing
