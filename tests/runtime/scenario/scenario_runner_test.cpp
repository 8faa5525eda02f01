// The scenario executor against a small scene: paths, values, commands and its exit statuses.
#include <sstream>

#include "../core/runtime_fixture.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "runtime/scenario/runner.h"

namespace hm::testing {

// The component the scripts act on. It carries one field for the kinds of value a path can end in
// or pass through: scalars, references to objects and components, lists and a static. Its starting
// values are written into the expected messages below, so changing one here means changing those
// texts too.
class ScenarioProbe : public Component {
  public:
    int count = 0;
    // 0.1f is not exactly 0.1. A script's 0.1 matches because it is taken to the nearest float
    // first, while 0.1000001 is a different float and does not match. In a failure message the
    // field shows as 0.100000001.
    float speed = 0.1f;
    bool flag = false;
    std::string label = "hi";
    Ref<GameObject> panel;
    Ref<Canvas> canvas;
    Ref<Text> caption;
    Ref<Image> bar;
    Ref<Slider> slider;
    Ref<GameObject> body;
    Ref<ScenarioProbe> partner;
    std::vector<Ref<GameObject>> items;
    // Compared without an index, a list stands for its length, so "numbers == 3" holds here
    // although no element is 3. Index 2 gives 30, and index 3 is the first one out of range.
    std::vector<int> numbers{10, 20, 30};
    // SetUp leaves this one empty on purpose of the cases that compare with none, read through an
    // empty reference or click on one.
    Ref<GameObject> nothing;
    static int shared;
    int updates = 0;

    void Bump() { ++count; }
    // The operation with an integer argument, as opposed to Bump: a call must give Add a number
    // and must give Bump none, and either mistake ends the script with status 2.
    void Add(int n) { count += n; }
    void GoNext() {
        // The load is only asked for here; the scene changes with the next frame. That is why the
        // assignment below still reaches a living probe, and why a script reads scene.name as
        // "Probe" right after the call and as "After" one frame later.
        SceneManager::LoadScene(kSceneB);
        label = "asked";
    }
    // Frames stop early once this has been called: a script that then asks for 5 frames ends with
    // time.frame at 1.
    void Quit() { Application::Quit(); }
    // Counts the frames run so far, which lets a script check how "until" polls. Waiting for
    // updates >= 10 stops at exactly 10 with time.frame at 10, and a second wait whose condition
    // already holds runs no further frame.
    void Update() override { ++updates; }
    // Scripts find members through this table, by name. A member left out is reported as an
    // unknown field or operation, and the two kinds are kept apart: Bump is registered with op, so
    // reading it in an expect is an error that points to call.
    static void Reflect(ClassBuilder<ScenarioProbe>& c) {
        c.field(HM_NAME(ScenarioProbe, count))
            .field(HM_NAME(ScenarioProbe, speed))
            .field(HM_NAME(ScenarioProbe, flag))
            .field(HM_NAME(ScenarioProbe, label))
            .field(HM_NAME(ScenarioProbe, panel))
            .field(HM_NAME(ScenarioProbe, canvas))
            .field(HM_NAME(ScenarioProbe, caption))
            .field(HM_NAME(ScenarioProbe, bar))
            .field(HM_NAME(ScenarioProbe, slider))
            .field(HM_NAME(ScenarioProbe, body))
            .field(HM_NAME(ScenarioProbe, partner))
            .field(HM_NAME(ScenarioProbe, items))
            .field(HM_NAME(ScenarioProbe, numbers))
            .field(HM_NAME(ScenarioProbe, nothing))
            .field(HM_NAME(ScenarioProbe, shared))
            .field(HM_NAME(ScenarioProbe, updates))
            .op(HM_NAME(ScenarioProbe, Bump))
            .op(HM_NAME(ScenarioProbe, Add))
            .op(HM_NAME(ScenarioProbe, GoNext))
            .op(HM_NAME(ScenarioProbe, Quit));
    }
};
// A static data member that is not inline needs this one definition outside the class.
int ScenarioProbe::shared = 0;
HM_REGISTER_CLASS(ScenarioProbe)

namespace {

// Loads a fresh probe scene before each test and runs script texts against it. One test may call
// Run several times: the scene keeps its state between the calls, while the captured output does
// not.
class Runner : public RuntimeTest {
  protected:
    // Points at the active probe, which belongs to the loaded scene. After a test or a script has
    // moved to another scene it must not be used.
    ScenarioProbe* probe = nullptr;
    std::string out, err;

    void SetUp() override {
        // The target of GoNext. It contains no probe, so after the change a script can only ask
        // about the scene itself until it loads "Probe" again.
        runtime::RegisterScene(kSceneB, "After", [] { GameObject::Create("after"); });
        // The builder refers to nothing of SetUp's own, only to the fixture's members, so it
        // remains valid if it is run again after SetUp has returned.
        LoadScene(
            kSceneA,
            [&] {
                // A hidden instance made first: the live one is still the active one.
                GameObject* hidden = GameObject::Create("hidden probe");
                hidden->SetActive(false);
                auto* partner = hidden->AddComponent<ScenarioProbe>();
                // Differs from the live probe's 0, so a path that picked the wrong instance would
                // show at once: ScenarioProbe.count must read 0 and ScenarioProbe.partner.count
                // 99.
                partner->count = 99;
                GameObject* root = GameObject::Create("probe");
                probe = root->AddComponent<ScenarioProbe>();
                probe->panel = GameObject::Create("panel", root);
                probe->panel->AddComponent<UIRect>();
                probe->canvas = probe->panel->AddComponent<Canvas>();
                // Being a child of the panel lets the scripts tell the two activity properties
                // apart: with the panel switched off, the caption's own active stays true while
                // its activeInHierarchy turns false.
                GameObject* caption = GameObject::Create("caption", probe->panel.get());
                probe->caption = caption->AddComponent<Text>();
                probe->caption->text = "CASH 2,000";
                probe->bar = GameObject::Create("bar")->AddComponent<Image>();
                // A starting value inside the range of 0 to 1. The script later sets the fill to 3
                // and expects to read back 1.
                probe->bar->SetFill(0.5f);
                probe->slider = GameObject::Create("slider")->AddComponent<Slider>();
                probe->body = GameObject::Create("truck");
                // The message for an unknown property lists the object's components, and the case
                // for this object expects exactly "Rigidbody". Adding another component here
                // changes that text.
                probe->body->AddComponent<Rigidbody>();
                probe->body->transform().localPosition = {1, 2, 3};
                probe->body->transform().localScale = {2, 2, 2};
                for (int i = 0; i < 3; ++i)
                    probe->items.push_back(GameObject::Create("item" + std::to_string(i)));
                probe->items[1]->SetActive(false);
                probe->partner = partner;
                auto* button = GameObject::Create("buy")->AddComponent<Button>();
                // One tap on this button adds 5 through Add and 1 through Bump, so the click test
                // expects the count to go up in steps of 6.
                button->onClick.AddCall(probe, "Add", 5);
                button->onClick.AddCall(probe, "Bump");
                // This button has no actions either, so an unchanged count cannot prove that the
                // tap was refused. The note in err does that.
                probe->items[2]->AddComponent<Button>()->interactable = false;
            },
            "Probe");
        // A static outlives the scene and the test that changed it, so without this reset a value
        // such as the 5 set by one case would reach the next test.
        ScenarioProbe::shared = 0;
    }

    // Runs one script and returns its exit status, replacing the out and err of the run before.
    // The name passed along is what messages start with, and line numbers begin at 1 for each
    // script.
    int Run(const std::string& script) {
        std::ostringstream o, e;
        int status = scenario::RunScriptText(rt, script, "t.scenario", o, e);
        out = o.str();
        err = e.str();
        return status;
    }
};

// The name becomes part of the test's name, so it must be unique within the list and hold only
// letters, digits and underscores.
struct PassCase {
    const char* name;
    const char* script;
};
class RunnerPasses : public Runner, public ::testing::WithParamInterface<PassCase> {};

// The check for empty err is stricter than the status: a tap that does nothing leaves a note there
// and still ends with status 0.
TEST_P(RunnerPasses, EveryExpectHolds) {
    EXPECT_EQ(Run(GetParam().script), 0) << err;
    EXPECT_EQ(err, "");
}

// A value after @ is read from another path when its line runs. In AtValues the count takes
// numbers[1], which is 20, and the next comparison sees 0.1 < 20. References compare by the object
// they point to. In CallAndSetNone, Bump and Add 10 give 1 + 10 = 11.
INSTANTIATE_TEST_SUITE_P(Scenario, RunnerPasses,
                         ::testing::Values(PassCase{"Scalars", R"(
            expect ScenarioProbe.count == 0
            expect ScenarioProbe.speed == 0.1      # the float nearest 0.1, as the field holds it
            expect ScenarioProbe.speed != 0.1000001
            expect ScenarioProbe.speed ~= 0.10001
            expect ScenarioProbe.flag == false
            expect ScenarioProbe.label == "hi"
            expect ScenarioProbe.label < "hj"
            set ScenarioProbe.count 42
            set ScenarioProbe.speed 2
            set ScenarioProbe.flag true
            set ScenarioProbe.label "a \"quoted\" \\ word"
            expect ScenarioProbe.count == 42
            expect ScenarioProbe.count ~= 42.00001
            expect ScenarioProbe.speed == 2
            expect ScenarioProbe.flag == 1
            expect ScenarioProbe.label == "a \"quoted\" \\ word"
            expect ScenarioProbe.label contains "quoted"
            expect ScenarioProbe.label !contains "missing"
        )"},
                                           PassCase{"LiveInstanceIsTheActiveOne", R"(
            expect ScenarioProbe.count == 0
            expect ScenarioProbe.partner.count == 99
            expect ScenarioProbe.partner.active == false
        )"},
                                           PassCase{"StaticsAndLists", R"(
            set ScenarioProbe.shared 5
            expect ScenarioProbe.shared == 5
            expect ScenarioProbe.numbers == 3
            expect ScenarioProbe.numbers[2] == 30
            set ScenarioProbe.numbers[0] 11
            expect ScenarioProbe.numbers[0] == 11
            expect ScenarioProbe.items == 3
            expect ScenarioProbe.items[0].active == true
            expect ScenarioProbe.items[1].active == false
            expect ScenarioProbe.items[1].name == "item1"
        )"},
                                           PassCase{"ObjectProperties", R"(
            expect ScenarioProbe.panel.active == true
            expect ScenarioProbe.caption.activeInHierarchy == true
            set ScenarioProbe.panel.active false
            expect ScenarioProbe.panel.active == false
            expect ScenarioProbe.caption.active == true
            expect ScenarioProbe.caption.activeInHierarchy == false
            set ScenarioProbe.panel.active true
            expect ScenarioProbe.canvas.enabled == true
            set ScenarioProbe.canvas.enabled false
            expect ScenarioProbe.canvas.enabled == false
            expect ScenarioProbe.canvas.active == true
            expect ScenarioProbe.panel.enabled == false   # an object's .enabled is its canvas's
            expect ScenarioProbe.caption.text == "CASH 2,000"
            expect ScenarioProbe.caption.text contains "2,000"
            set ScenarioProbe.caption.text "CASH 0"
            expect ScenarioProbe.caption.text == "CASH 0"
            expect ScenarioProbe.bar.fill == 0.5
            set ScenarioProbe.bar.fill 3
            expect ScenarioProbe.bar.fill == 1
            expect ScenarioProbe.slider.value == 0
            expect ScenarioProbe.body.kinematic == false
            set ScenarioProbe.body.kinematic true
            expect ScenarioProbe.body.kinematic == true
            expect ScenarioProbe.body.position == 1 2 3
            expect ScenarioProbe.body.position ~= "1.00001 2 3"
            expect ScenarioProbe.body.scale == 2 2 2
            set ScenarioProbe.body.position 4 5 6
            expect ScenarioProbe.body.position == 4 5 6
            expect ScenarioProbe.nothing == none
            expect ScenarioProbe.panel != none
        )"},
                                           PassCase{"AtValues", R"(
            set ScenarioProbe.count @ScenarioProbe.numbers[1]
            expect ScenarioProbe.count == 20
            expect ScenarioProbe.speed < @ScenarioProbe.count
            set ScenarioProbe.items[2].position @ScenarioProbe.body.position
            expect ScenarioProbe.items[2].position ~= @ScenarioProbe.body.position
            expect ScenarioProbe.caption == @ScenarioProbe.caption
            expect ScenarioProbe.panel != @ScenarioProbe.body
        )"},
                                           PassCase{"CallAndSetNone", R"(
            call ScenarioProbe.Bump
            call ScenarioProbe.Add 10
            expect ScenarioProbe.count == 11
            set ScenarioProbe.items[0] none
        )"},
                                           PassCase{"LoadAskedForByACallHappensAfterTheNextFrame", R"(
            call ScenarioProbe.GoNext
            expect scene.name == "Probe"
            expect ScenarioProbe.label == "asked"
            frames 1
            expect scene.name == "After"
            expect scene.index == 101
            load "Probe"
            expect scene.name == "Probe"
            load 101
            expect scene.loaded contains "After"
        )"},
                                           PassCase{"UntilPollsEveryFrame", R"(
            until ScenarioProbe.updates >= 10
            expect ScenarioProbe.updates == 10
            expect time.frame == 10
            until ScenarioProbe.updates == 10
            expect time.frame == 10
        )"},
                                           PassCase{"QuitStopsTheFrames", R"(
            call ScenarioProbe.Quit
            frames 5
            expect app.quit == true
            expect time.frame == 1
        )"},
                                           PassCase{"LogAndPrefs", R"(
            call ScenarioProbe.Add 1
            pref int "a b" 3
            expect pref.int."a b" == 3
            expect pref.float."a b" == 0
            expect pref.has."a b" == true
            pref delete "a b"
            expect pref.has."a b" == false
        )"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Runner, ClickRunsTheButtonsActionsAsATap) {
    // The button is not in a field: reach it through a list of objects.
    probe->items.push_back(GameObject::Find("buy"));
    // The button pushed above lands behind the three items from SetUp, at index 3. Its actions run
    // within the click, with no frame in between, so the next line already reads 5 + 1 = 6.
    EXPECT_EQ(Run("click ScenarioProbe.items[3]\nexpect ScenarioProbe.count == 6\n"), 0) << err;
    EXPECT_EQ(Run("click ScenarioProbe.items[2]\nexpect ScenarioProbe.count == 6\n"), 0) << err;
    EXPECT_EQ(err, "t.scenario:1: note: the button on 'item2' is not interactable; the tap did nothing\n");
    // The same tap on a button whose canvas is switched off.
    GameObject* buy = GameObject::Find("buy");
    // The button must sit below the canvas for the canvas to matter to it. Only the canvas
    // component is disabled next; the objects stay active, so this is a different reason for a
    // dead tap than an inactive object.
    buy->SetParent(&probe->canvas->gameObject());
    probe->canvas->SetEnabled(false);
    EXPECT_EQ(Run("click ScenarioProbe.items[3]\nexpect ScenarioProbe.count == 6\n"), 0) << err;
    EXPECT_EQ(err, "t.scenario:1: note: the button on 'buy' is on a disabled canvas; the tap did nothing\n");
    probe->canvas->SetEnabled(true);
    // The count was left at 6 by the two refused taps, so one working tap brings it to 12.
    EXPECT_EQ(Run("click ScenarioProbe.items[3]\nexpect ScenarioProbe.count == 12\n"), 0) << err;
}

TEST_F(Runner, PrintShowsAPathsValueAsAScriptWritesIt) {
    // Contains both characters that need escaping in a script's string, the quote and the
    // backslash.
    probe->label = R"(say "hi" \ bye)";
    EXPECT_EQ(
        Run("print ScenarioProbe.label\nprint ScenarioProbe.body.position\nprint ScenarioProbe.panel\n"), 0);
    EXPECT_EQ(out,
              "ScenarioProbe.label = \"say \\\"hi\\\" \\\\ bye\"\n"
              "ScenarioProbe.body.position = 1 2 3\nScenarioProbe.panel = object 'panel'\n");
    // What print shows can be pasted back into an expect.
    EXPECT_EQ(Run("expect ScenarioProbe.label == \"say \\\"hi\\\" \\\\ bye\"\n"), 0) << err;
}

// Status 1 stands for a script that was understood but did not hold or could not go on; status 2
// for one that is wrong in itself, such as an unknown name, a bad value or a malformed line.
struct FailCase {
    const char* name;
    const char* script;
    int status;
    const char* message;
};
class RunnerFails : public Runner, public ::testing::WithParamInterface<FailCase> {};

TEST_P(RunnerFails, WithTheStatusAndMessage) {
    EXPECT_EQ(Run(GetParam().script), GetParam().status) << err;
    // A message ending in a newline is the whole output; otherwise its start.
    std::string want = GetParam().message;
    // The message must not be empty, since back() needs a last character. UnknownScene is the case
    // compared by its start only, because more text follows its open bracket.
    EXPECT_EQ(want.back() == '\n' ? err : err.substr(0, want.size()), want);
}

INSTANTIATE_TEST_SUITE_P(
    Scenario, RunnerFails,
    ::testing::Values(
        FailCase{"ExpectFailuresAreAllListed",
                 "expect ScenarioProbe.count == 1\nexpect ScenarioProbe.label == \"no\"\nexpect "
                 "ScenarioProbe.count == 0\n"
                 "expect ScenarioProbe.count > @ScenarioProbe.numbers[0]\n",
                 1,
                 "t.scenario:1: expected ScenarioProbe.count == 1, got 0\n"
                 "t.scenario:2: expected ScenarioProbe.label == \"no\", got \"hi\"\n"
                 "t.scenario:4: expected ScenarioProbe.count > @ScenarioProbe.numbers[0] (10), got 0\n"},
        FailCase{"FloatComparesAsItsOwnType", "expect ScenarioProbe.speed == 0.1000001\n", 1,
                 "t.scenario:1: expected ScenarioProbe.speed == 0.1000001, got 0.100000001\n"},
        FailCase{"IndexPastTheEnd", "expect ScenarioProbe.numbers[3] == 1\n", 1,
                 "t.scenario:1: expected ScenarioProbe.numbers[3] == 1, got ScenarioProbe.numbers[3] is out "
                 "of range "
                 "(the list holds 3)\n"},
        FailCase{"EmptyObjectField", "expect ScenarioProbe.nothing.active == true\n", 1,
                 "t.scenario:1: expected ScenarioProbe.nothing.active == true, got ScenarioProbe.nothing is "
                 "empty\n"},
        FailCase{"ClickOnEmptyField", "click ScenarioProbe.nothing\nexpect ScenarioProbe.count == 99\n", 1,
                 "t.scenario:1: cannot click ScenarioProbe.nothing: the field is empty\n"},
        FailCase{"UntilTimesOut", "until ScenarioProbe.count == 1 max 3\nexpect ScenarioProbe.count == 5\n",
                 1, "t.scenario:1: expected ScenarioProbe.count == 1, got 0 (after 3 frames)\n"},
        FailCase{"UnknownField", "expect ScenarioProbe.cash == 1\n", 2,
                 "t.scenario:1: class ScenarioProbe has no field 'cash'\n"},
        FailCase{"OperationIsNotAField", "expect ScenarioProbe.Bump == 1\n", 2,
                 "t.scenario:1: ScenarioProbe.Bump is an operation, not a field (use call)\n"},
        FailCase{"UnknownOperation", "call ScenarioProbe.Jump\n", 2,
                 "t.scenario:1: class ScenarioProbe has no operation 'Jump'\n"},
        FailCase{"MissingIntegerArgument", "call ScenarioProbe.Add\n", 2,
                 "t.scenario:1: ScenarioProbe.Add takes an integer: call ScenarioProbe.Add <int>\n"},
        FailCase{"ArgumentToAPlainOperation", "call ScenarioProbe.Bump 3\n", 2,
                 "t.scenario:1: ScenarioProbe.Bump takes no argument\n"},
        FailCase{"UnknownPropertyNamesTheComponents", "expect ScenarioProbe.body.fill == 1\n", 2,
                 "t.scenario:1: 'ScenarioProbe.body.fill': ScenarioProbe.body (object 'truck') has no field "
                 "'fill'; "
                 "its components: Rigidbody\n"},
        FailCase{"NoRigidBody", "expect ScenarioProbe.panel.kinematic == true\n", 2,
                 "t.scenario:1: 'ScenarioProbe.panel.kinematic': ScenarioProbe.panel has no rigid body\n"},
        FailCase{"WrongTypeForTheField", "set ScenarioProbe.count 1.5\n", 2,
                 "t.scenario:1: '1.5' is not an integer\n"},
        FailCase{"IndexOnAPlainField", "expect ScenarioProbe.count[0] == 1\n", 2,
                 "t.scenario:1: ScenarioProbe.count is not a list\n"},
        FailCase{"UnknownScene", "load \"Nowhere\"\n", 2,
                 "t.scenario:1: no scene named \"Nowhere\" in the build ("},
        FailCase{"NothingRunsWhenALineIsWrong", "call ScenarioProbe.Bump\nexpect ScenarioProbe.count === 1\n",
                 2, "t.scenario:2: unknown comparison '===' (use ==, !=, <, <=, >, >=, ~=, contains)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A message that echoes a huge word shows its start and says how long it was.
TEST_F(Runner, AHugeWordIsEchoedByItsStart) {
    // 1,048,576 characters, far above the 1000 that a whole message may take below.
    const std::string word(1 << 20, 'x');
    EXPECT_EQ(Run("frobnicate" + word + "\nexpect ScenarioProbe.label == \"" + word + "\"\n"), 2);
    // rfind with position 0 can only match at the very start, so this is a "starts with" test that
    // does not search through the text.
    EXPECT_EQ(err.rfind("t.scenario:1: unknown command 'frobnicatexxx", 0), 0u) << err.substr(0, 200);
    EXPECT_LT(err.size(), 1000u);
    EXPECT_NE(err.find("characters in all)\n"), std::string::npos);
    // This time the script is well formed and the huge word is a plain string value. The
    // comparison runs and fails against "hi", giving status 1, and this message has to be
    // shortened as well.
    EXPECT_EQ(Run("expect ScenarioProbe.label == \"" + word + "\"\n"), 1);
    EXPECT_EQ(err.rfind("t.scenario:1: expected ScenarioProbe.label == \"xxx", 0), 0u) << err.substr(0, 200);
    EXPECT_LT(err.size(), 1000u);
}

TEST_F(Runner, NoLiveInstanceStopsTheScript) {
    // An empty scene replaces the one from SetUp, so the class is still registered but has no
    // instance. The paths are therefore valid, and the failure is status 1, not 2.
    LoadScene(kSceneC, [] {});
    EXPECT_EQ(
        Run("expect ScenarioProbe.count == 0\ncall ScenarioProbe.Bump\nexpect ScenarioProbe.count == 0\n"),
        1);
    EXPECT_EQ(err,
              "t.scenario:1: expected ScenarioProbe.count == 0, got no live instance of ScenarioProbe\n"
              "t.scenario:2: cannot call ScenarioProbe.Bump: no live instance of ScenarioProbe\n");
}

TEST_F(Runner, CallFaultIsLoggedLikeAButtonPress) {
    struct Faulty : Component {
        void Break() { throw std::out_of_range("index 9"); }
        static void Reflect(ClassBuilder<Faulty>& c) { c.op(HM_NAME(Faulty, Break)); }
    };
    // A function's static is initialised once per process, so running this test repeatedly does
    // not register the class twice. Scripts use the name given here, not the C++ name Faulty.
    static const bool registered = RegisterClass<Faulty>("RunnerFaulty");
    (void)registered;
    GameObject::Create("faulty")->AddComponent<Faulty>();
    // The exception is caught and written to the log as class, operation and its text. The script
    // carries on to the expect that reads the log, and the fault alone does not change the status
    // from 0.
    EXPECT_EQ(Run("call RunnerFaulty.Break\nexpect log contains \"RunnerFaulty.Break failed: index 9\"\n"), 0)
        << err;
}

}  // namespace
}  // namespace hm::testing
