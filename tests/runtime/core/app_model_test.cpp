// App launches, the UI model's rules, buttons, links and the device values.
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

#include "platform/app.h"
#include "platform/audio.h"
#include "platform/preference_store.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "runtime_fixture.h"

namespace hm::testing {

// A run-wide static, as game classes keep them.
int g_runWideCounter = 1;
void ResetRunWideCounter() {
    g_runWideCounter = 1;
}
// Statics outlive a quit, because the next launch runs in the same process. Registering the
// function here is what puts the counter back: the launch test sets it to 7 and reads 1 after
// Launch.
HM_RUN_RESET(ResetRunWideCounter)

namespace {

using AppModel = RuntimeTest;

// Sets device values, run state and stored preferences to something other than their defaults,
// then quits and launches on the same runtime. Run state must return to its defaults, while device
// values and the preference file must come through.
TEST_F(AppModel, LaunchStartsTheRunAfreshButKeepsTheDevice) {
    rt.device().systemMemoryMB = 3000;
    rt.device().platform = PlatformKind::Android;
    rt.input().axes["Horizontal"] = 0.5f;
    rt.device().clockSeconds = DateTime{2026, 12, 23, 10, 0, 0}.ToSeconds();
    QualitySettings::SetQualityPreset(1);
    Application::SetTargetFrameRate(60);
    AudioListener::SetVolume(0.2f);
    g_runWideCounter = 7;
    PreferenceStore::SetInt("CASH", 250);
    // The target rate was just set to 60, so 60 frames last one second. That is why the clock, set
    // to 10:00:00, reads 10:00:01 at the end.
    Frames(60);
    // Changed only after the frames have run, so the fixed steps counted next were taken at normal
    // speed and the launch still has a stopped time scale to undo.
    Time::SetTimeScale(0);
    const long long fixedSteps = Time::fixedStepCount();
    ASSERT_GT(fixedSteps, 0);
    // A scene load lies between changing the counter and quitting, which separates the two resets:
    // a load must leave the 7 alone, and only a new launch may bring back the 1.
    LoadScene(kSceneA, [] {});
    EXPECT_EQ(g_runWideCounter, 7) << "a scene load leaves the run-wide values";

    rt.QuitApp();
    rt.Launch();
    EXPECT_EQ(g_runWideCounter, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::fixedStepCount(), fixedSteps) << "the step count runs on, so no step number comes twice";
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_EQ(QualitySettings::preset(), runtime::Runtime::kDefaultQualityPreset);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(PreferenceStore::GetInt("CASH"), 250) << "the store is read back from its file";
    EXPECT_EQ(SystemInfo::systemMemoryMB(), 3000);
    EXPECT_EQ(Application::platform(), PlatformKind::Android);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(Clock::Now().ToText(), "2026-12-23 10:00:01") << "the clock ran on with the frames";
}

// Each row sets a value and reads it back through the matching getter. The rows share one runtime
// and run from top to bottom, so a row that expects a refused value to change nothing depends on
// the row before it. Preset -1 reads 2, the value already in place, whereas texture limit -1
// becomes 0. Frame rate 0 is not ignored either: it turns the 60 of the row above into 30.
TEST_F(AppModel, TheSettersKeepTheRuntimeStateInRange) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        std::function<void()> set;
        std::function<double()> get;
        double expected;
    } cases[] = {
        {"time scale 2", [] { Time::SetTimeScale(2); }, [] { return Time::timeScale(); }, 2},
        {"time scale -1", [] { Time::SetTimeScale(-1); }, [] { return Time::timeScale(); }, 0},
        {"time scale NaN", [=] { Time::SetTimeScale(kNaN); }, [] { return Time::timeScale(); }, 0},
        {"frame rate 60", [] { Application::SetTargetFrameRate(60); },
         [] { return Application::targetFrameRate(); }, 60},
        {"frame rate 0", [] { Application::SetTargetFrameRate(0); },
         [] { return Application::targetFrameRate(); }, 30},
        {"quality 2", [] { QualitySettings::SetQualityPreset(2); }, [] { return QualitySettings::preset(); },
         2},
        {"quality past the presets",
         [] { QualitySettings::SetQualityPreset(QualitySettings::presetCount()); },
         [] { return QualitySettings::preset(); }, 2},
        {"quality -1", [] { QualitySettings::SetQualityPreset(-1); },
         [] { return QualitySettings::preset(); }, 2},
        {"texture limit 2", [] { QualitySettings::SetTextureLimit(2); },
         [] { return QualitySettings::textureLimit(); }, 2},
        {"texture limit -1", [] { QualitySettings::SetTextureLimit(-1); },
         [] { return QualitySettings::textureLimit(); }, 0},
        {"volume 0.3", [] { AudioListener::SetVolume(0.3f); }, [] { return AudioListener::volume(); }, 0.3f},
        {"volume 1.5", [] { AudioListener::SetVolume(1.5f); }, [] { return AudioListener::volume(); }, 1},
        {"volume -0.5", [] { AudioListener::SetVolume(-0.5f); }, [] { return AudioListener::volume(); }, 0},
    };
    for (const auto& c : cases) {
        c.set();
        // Exact comparison works because getter and table both widen a float to double. The volume
        // row therefore has to say 0.3f: the double 0.3 is a slightly different number and would
        // not match.
        EXPECT_EQ(c.get(), c.expected) << c.what;
    }
}

// Infinity is clamped like any number that is too large, but NaN needs a rule of its own, since
// every ordered comparison with it is false and a plain clamp can let it through. It becomes 0.
TEST_F(AppModel, ImageFillIsKeptWithinZeroAndOne) {
    Image* image = nullptr;
    LoadScene(kSceneA, [&] { image = GameObject::Create("bar")->AddComponent<Image>(); });
    const struct {
        float in, out;
    } cases[] = {{0.25f, 0.25f},
                 {-0.5f, 0},
                 {1.5f, 1},
                 {0, 0},
                 {1, 1},
                 {std::numeric_limits<float>::infinity(), 1},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (auto c : cases) {
        image->SetFill(c.in);
        EXPECT_EQ(image->fill(), c.out) << "SetFill(" << c.in << ")";
    }
}

// The smallest long long is in the table because its magnitude, 9,223,372,036,854,775,808, is one
// more than the type can hold, so a formatter that simply negates its input would overflow.
TEST(NumberFormats, GroupSeparatorsAndWholeNumbers) {
    const struct {
        long long in;
        const char* out;
    } n0[] = {{0, "0"},
              {999, "999"},
              {1000, "1,000"},
              {2000, "2,000"},
              {1234567, "1,234,567"},
              {-1500, "-1,500"},
              {std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808"}};
    for (auto c : n0) EXPECT_EQ(FormatN0(c.in), c.out) << c.in;
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, where rounding to even would
    // give 2 and -2. A negative value that rounds to zero loses its sign: -0.4 gives 0, not -0.
    const struct {
        float in;
        const char* out;
    } f0[] = {{0, "0"},      {-0.4f, "0"},      {0.5f, "1"},   {2.5f, "3"},
              {-2.5f, "-3"}, {1999.6f, "2000"}, {59.99f, "60"}};
    for (auto c : f0) EXPECT_EQ(FormatF0(c.in), c.out) << c.in;
    EXPECT_EQ(FormatNumber(2000, "N0"), "2,000");
    EXPECT_EQ(FormatNumber(4.6, "F0"), "5");
}

// Wired calls find their method by the name given in Reflect, whereas listeners are plain
// functions. The click runs 1, then the throwing call, skips 2 with its destroyed target, runs 4,
// and only then the listener's 3, although that was added before 4.
TEST_F(AppModel, ButtonClickRunsItsActionsInOrderAndSurvivesAFault) {
    struct Target : Component {
        std::vector<int>* calls = nullptr;
        void Add(int n) { calls->push_back(n); }
        void Fail() { throw std::runtime_error("no"); }
        static void Reflect(ClassBuilder<Target>& c) { c.op(HM_NAME(Target, Add)).op(HM_NAME(Target, Fail)); }
    };
    // A function-local static is initialised once per process, so repeating the test does not
    // register the class again.
    static const bool registered = RegisterClass<Target>("AppModelTarget");
    (void)registered;
    std::vector<int> calls;
    Button* button = nullptr;
    Target *target = nullptr, *gone = nullptr;
    LoadScene(kSceneA, [&] {
        button = GameObject::Create("button")->AddComponent<Button>();
        target = GameObject::Create("target")->AddComponent<Target>();
        gone = GameObject::Create("gone")->AddComponent<Target>();
    });
    target->calls = gone->calls = &calls;
    button->onClick.AddCall(target, "Add", 1);
    button->onClick.AddCall(target, "Fail");
    button->onClick.AddCall(gone, "Add", 2);
    button->onClick.AddListener([&] { calls.push_back(3); });
    button->onClick.AddCall(target, "Add", 4);
    // Destroyed after wiring, so the button still holds a call whose target has gone when it is
    // clicked.
    DestroyNow(&gone->gameObject());
    button->Click();
    EXPECT_EQ(calls, (std::vector<int>{1, 4, 3}))
        << "wired calls in order, then listeners; a destroyed target is skipped";
    EXPECT_TRUE(Logged("AppModelTarget.Fail failed: no"));

    calls.clear();
    button->interactable = false;
    button->Click();
    // Made pressable again so that the inactive object is the only thing left to stop the second
    // click.
    button->interactable = true;
    button->gameObject().SetActive(false);
    button->Click();
    EXPECT_TRUE(calls.empty()) << "a button that cannot be pressed does nothing";
}

// Each address goes both to the device's own list and to the opener callback, unchanged and in the
// order asked for, including the one with a space in it.
TEST_F(AppModel, OpenedAddressesAreRecordedAndHandedToTheOpener) {
    std::vector<std::string> opened;
    rt.device().urlOpener = [&](std::string_view u) { opened.emplace_back(u); };
    Application::OpenURL("https://example.org/a b");
    Application::OpenURL("market://details?id=x");
    EXPECT_EQ(rt.device().openedUrls,
              (std::vector<std::string>{"https://example.org/a b", "market://details?id=x"}));
    EXPECT_EQ(opened, rt.device().openedUrls);
}

TEST_F(AppModel, LogLinesFromOtherThreadsAreAllKept) {
    // Ad and analytics callbacks may log from their own threads while the frame loop reads the log.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i)
                Debug::Log("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    size_t seen = 0;
    // Reads the log while the writers may still be adding to it. How many lines are seen depends
    // on timing, so only the upper bound is checked.
    for (int i = 0; i < 50; ++i) seen = std::max(seen, rt.logLines().size());
    // Joining comes before the final count, as all 4 x 500 = 2000 lines must be in by then.
    // Destroying a thread that is still joinable would also end the process.
    for (auto& th : threads) th.join();
    EXPECT_EQ(rt.logLines().size(), 2000u);
    EXPECT_LE(seen, 2000u);
}

// A scheme must start with a letter and be followed by a colon. Slashes are not required, as the
// mailto address shows, and a space is accepted after the scheme but not inside it. Control
// characters such as a newline or an escape are refused anywhere.
TEST(UrlOpener, OnlyAddressesWithASchemeReachTheDesktopOpener) {
    for (const char* ok : {"https://example.org/2022/01/privacy-policy.html", "market://details?id=com.x",
                           "mailto:someone@example.org", "http://a/b c"})
        EXPECT_TRUE(runtime::IsOpenableAddress(ok)) << ok;
    for (const char* bad : {"", "--help", "-x:y", "no scheme", "://x", "1http://x", "ht tp://x",
                            "https://x\ny", "https://x\x1b[2J"})
        EXPECT_FALSE(runtime::IsOpenableAddress(bad)) << bad;
    std::string error;
    // Text with a leading dash could be read as an option by a command-line program, so it is
    // refused with a message that quotes it.
    EXPECT_FALSE(runtime::OpenWithSystemOpener("--version", &error));
    EXPECT_EQ(error, "refused to open '--version': not a web or app address");
}

// At 30 frames a second, 60 frames are exactly the two seconds of the theme clip. Play and
// PlayOneShot both add to the same list of played clips, in call order.
TEST_F(AppModel, AudioIsRecordedHeadless) {
    AudioSource* source = nullptr;
    LoadScene(kSceneA, [&] {
        source = GameObject::Create("music")->AddComponent<AudioSource>();
        source->clip = MakeClip("theme", 2.0f);
    });
    source->Play();
    source->PlayOneShot(MakeClip("click"));
    EXPECT_TRUE(source->isPlaying());
    Frames(60);
    EXPECT_FALSE(source->isPlaying()) << "a two-second clip ends after two seconds";
    EXPECT_EQ(rt.audio().playedClips, (std::vector<std::string>{"theme", "click"}));
}

}  // namespace
}  // namespace hm::testing
