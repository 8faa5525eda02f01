// The analytics wrapper, its listener and the event log file.
#include <fstream>
#include <sstream>

#include "menus/mode_selection.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "service_fixture.h"
#include "services/firebase_listener.h"
#include "support/file_size_limit.h"

namespace {

// Fixes everything that goes into a log line or an event name, so the tests can compare whole
// strings.
class AnalyticsTest : public ServiceFixture {
  protected:
    AnalyticsTest() {
        // ModeSelected is static and keeps its value from one test to the next, so it is set here
        // for tests that do not choose a mode.
        ModeSelection::ModeSelected = 1;
        rt->device().clockSeconds = hm::DateTime{2026, 12, 23, 18, 5, 9}.ToSeconds();
        // With the clock detached from frame time, running frames does not move the stamp, and
        // each line of a test carries 18:05:09.
        rt->device().clockFollowsTime = false;
    }
    hm::runtime::AnalyticsService& service() { return hm::runtime::AnalyticsService::Get(); }
    // A missing file reads as an empty string, just like an empty file; EventLogExists tells the
    // two apart.
    std::string EventLog() const {
        std::ifstream in(dir + "/EventLog.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool EventLogExists() const { return std::filesystem::exists(dir + "/EventLog.txt"); }
    FireBaseListener* Listener() {
        return Build<FireBaseListener>("FireBaseListener", [](FireBaseListener&) {});
    }
    // The wrapper after its dependency check has answered.
    FbAnalytics* Started() {
        FbAnalytics* a = FbAnalytics::Instance();
        // Creating the wrapper only starts the check; the answer comes with the next frame, unless
        // service().manual holds it back until Complete().
        Frames(1);
        return a;
    }
};

TEST_F(AnalyticsTest, StartUpOnAFreshInstallWritesThreeLines) {
    FbAnalytics* a = FbAnalytics::Instance();
    EXPECT_FALSE(EventLogExists());
    // This is the value the status has before any answer, not a result of the check.
    EXPECT_EQ(a->dependencyStatus, hm::analytics::DependencyStatus::UnavailableOther);
    Frames(1);
    EXPECT_TRUE(a->InitSuccessful);
    EXPECT_TRUE(a->firebaseInitialized);
    EXPECT_TRUE(service().collectionEnabled());
    // The whole file is compared, so an additional start-up line would fail here too.
    EXPECT_EQ(EventLog(),
              "[12/23/2026 18:05:09]FbAnalytics - Enabling data collection.\n"
              "[12/23/2026 18:05:09]FbAnalytics - Set user properties.\n"
              "[12/23/2026 18:05:09]FbAnalytics - Logging a login event.\n");
    EXPECT_EQ(service().sent(), std::vector<std::string>{"login"});
}

// The listener drops its events until the wrapper is initialised, whereas a direct
// FbAnalytics::LogEvent puts the name in logEvents. The empty queue below shows that the listener
// never reached LogEvent.
TEST_F(AnalyticsTest, NothingIsLoggedOrSentBeforeTheDependencyCheck) {
    // Set before the wrapper is created, because creating it starts the check.
    service().manual = true;
    FireBaseListener* l = Listener();
    l->MenuScreenOpen();
    l->LevelSelectionOpen();
    EXPECT_FALSE(EventLogExists());
    EXPECT_TRUE(FbAnalytics::Instance()->logEvents.empty()) << "dropped, not queued";
    service().Complete();
    l->MenuScreenOpen();
    EXPECT_EQ(service().sent().back(), "MainMenu_Screen_Opened");
    EXPECT_TRUE(Logged("MainMenu_Screen_Opened", true)) << "each name also goes to the error log";
}

// Names are put together at the moment of the call from ModeSelected and the "LeveL" preference.
// The complete events subtract one, so a stored 7 is reported as 6, while the started, paused and
// failed events use the stored number as it is. The selection screens use the mode alone, and the
// remaining names are fixed.
TEST_F(AnalyticsTest, ComposedNames) {
    using Op = void (FireBaseListener::*)();
    struct Case {
        int mode, level;
        Op op;
        const char* name;
    } cases[] = {
        {2, 7, &FireBaseListener::LevelComplete_Panel_Opened, "Mode_2_Level_No_6_Complete"},
        {2, 7, &FireBaseListener::LevelComplete_Panel_Closed, "Mode_2_Level_No_6_Complete_Panel_Close"},
        {1, 1, &FireBaseListener::GamePlay_Scene_Opened, "Mode_1_Level_No_1_Started"},
        {1, 1, &FireBaseListener::GamePlay_Scene_Closed, "Mode_1_Level_No_1_closed"},
        {1, 12, &FireBaseListener::Pause_Panel_Opened, "Mode_1_Level_No_12_Paused"},
        {1, 12, &FireBaseListener::Pause_Panel_Closed, "Mode_1_Level_No_12_Paused_Closed"},
        {2, 30, &FireBaseListener::LevelFailed_Panel_Opened, "Mode_2_Level_No_30_Failed"},
        {2, 30, &FireBaseListener::LevelFailed_Panel_Closed, "Mode_2_Level_No_30_Fail_Panel_Close"},
        {1, 5, &FireBaseListener::LevelSelectionOpen, "Mode_1_LevelSelection_Screen_Opened"},
        {2, 5, &FireBaseListener::LevelSelectionClose, "Mode_2_LevelSelection_Screen_Closed"},
        {1, 5, &FireBaseListener::Exit_Panel_Yes_BtnClick, "GameExit_0Level"},
        {1, 5, &FireBaseListener::Exit_Panel_No_BtnClick, "GameExit_0Level"},
        {1, 5, &FireBaseListener::UserConsentYes_BtnClick, "UserConsent_Panel_Yes_BtnClick"},
        {1, 5, &FireBaseListener::UserConsentNo_BtnClick, "UserConsent_Panel_No_BtnClick"},
        {1, 5, &FireBaseListener::PrivacyBtnClick, "MainMenu_PrivacyPlcy_BtnClick"},
        {1, 5, &FireBaseListener::TruckSelectionOpen, "Truck_Selection_Screen_Opened"},
    };
    Started();
    FireBaseListener* l = Listener();
    Frames(1);
    for (auto& c : cases) {
        ModeSelection::ModeSelected = c.mode;
        hm::PreferenceStore::SetInt("LeveL", c.level);
        (l->*c.op)();
        // The list of sent events grows across the rows, so only its last entry belongs to this
        // one.
        EXPECT_EQ(service().sent().back(), c.name);
        // The bracket in front and the line end behind make this match a whole name. Otherwise
        // "Mode_2_Level_No_6_Complete" would also be found inside the line of its "_Panel_Close"
        // event.
        EXPECT_NE(EventLog().find("]FbAnalytics - " + std::string(c.name) + "\n"), std::string::npos)
            << c.name;
    }
}

// LogEvent queues names while the check is open, and the drain loop then sends one per 0.1 s of
// real time: the first at 0.1, the second at 0.2 and the third at 0.3. Time scale 0 proves that
// the wait does not use game time.
TEST_F(AnalyticsTest, QueuedNamesAreSentATenthOfARealSecondApartWhilePaused) {
    service().manual = true;
    FbAnalytics* a = FbAnalytics::Instance();
    for (const char* n : {"first", "second", "third"}) a->LogEvent(n);
    EXPECT_EQ(a->logEvents.size(), 3u);
    EXPECT_TRUE(service().sent().empty());
    hm::Time::SetTimeScale(0);
    rt->RunFrame();
    service().Complete();  // the login goes at once, then the drain loop starts
    std::vector<std::pair<std::string, double>> sends;
    // Taken after Complete(), so the login is already in the list and the search for new sends
    // starts behind it.
    double start = rt->time().realTime;
    size_t seen = service().sent().size();
    ASSERT_EQ(seen, 1u);
    // Forty steps of 0.01 s cover 0.4 s, enough for the third name at 0.3.
    for (int i = 0; i < 40; ++i) {
        rt->RunFrame(0.01);
        // Each send is stamped with the frame in which it first appears, so names sent in one
        // burst would show equal times and fail below.
        for (; seen < service().sent().size(); ++seen)
            sends.push_back({service().sent()[seen], rt->time().realTime - start});
    }
    ASSERT_EQ(sends.size(), 3u);
    const char* names[] = {"first", "second", "third"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sends[i].first, names[i]);
        // The tolerance is one 0.01 s frame plus a little for rounding.
        EXPECT_NEAR(sends[i].second, 0.1 * static_cast<double>(i + 1), 0.011);
    }
    EXPECT_TRUE(a->logEvents.empty());
}

// Two events are raised but only one is queued: the listener drops its own, and the direct call
// waits for a drain loop that does not start without a successful check.
TEST_F(AnalyticsTest, UnavailableServiceStaysUninitialised) {
    service().status = hm::analytics::DependencyStatus::UnavailableMissing;
    FbAnalytics* a = Started();
    EXPECT_FALSE(a->InitSuccessful);
    EXPECT_TRUE(Logged("Could not resolve all Firebase dependencies: UnavailableMissing", true));
    Listener()->MenuScreenOpen();
    a->LogEvent("direct");
    Frames(10);
    EXPECT_TRUE(service().sent().empty());
    EXPECT_EQ(a->logEvents.size(), 1u) << "queued and never sent";
}

// A line is written only when both IsLogEnabled and the settings' isActive are true, but sending
// to the service depends on neither.
TEST_F(AnalyticsTest, LogSwitchesLeaveTheEventsGoing) {
    struct Case {
        const char* name;
        bool wrapperLog, settingsActive;
        bool lines;
    } cases[] = {{"wrapper log off", false, true, false},
                 {"log settings off", true, false, false},
                 {"both on", true, true, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a new run, since lines or a wrapper left by the row before would decide
        // the result.
        Fresh();
        Build<LogSettings>("LogSettings", [&](LogSettings& s) { s.isActive = c.settingsActive; });
        EXPECT_TRUE(EventLogExists()) << "log settings create the file";
        // Holding the check back lets IsLogEnabled be set before the start-up lines are due. An
        // empty file then means that no line at all was written, those included.
        service().manual = true;
        FbAnalytics* a = FbAnalytics::Instance();
        a->IsLogEnabled = c.wrapperLog;
        service().Complete();
        a->LogEvent("MainMenu_Screen_Opened");
        EXPECT_EQ(service().sent().back(), "MainMenu_Screen_Opened");
        EXPECT_EQ(EventLog().empty(), !c.lines);
    }
}

// The name is queued before the append throws, and the throw comes before anything drains the
// queue. So "lost_line" stays there until the next LogEvent succeeds, and then goes out ahead of
// "next".
TEST_F(AnalyticsTest, AFailedAppendIsReportedAndTheNameGoesOutWithTheNextEvent) {
    FbAnalytics* a = Started();
    {
        // The limit lasts as long as this object. The block ends it before the second LogEvent,
        // which has to be able to write.
        hm::testing::FileSizeLimit full(0);
        try {
            a->LogEvent("lost_line");
            ADD_FAILURE() << "the failure was not reported";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("EventLog.txt"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(a->logEvents.size(), 1u) << "queued, not yet sent";
    a->LogEvent("next");
    // Ten frames at 30 a second are about 0.33 s; two names 0.1 s apart need 0.2.
    Frames(10);
    auto& sent = service().sent();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[sent.size() - 2], "lost_line");
    EXPECT_EQ(sent.back(), "next");
}

// The same append error as above, now thrown inside a click handler: the button logs it and goes
// on to the listeners after it, as the counter shows.
TEST_F(AnalyticsTest, AFailedAppendFromAButtonDoesNotStopTheGame) {
    Started();
    FireBaseListener* l = Listener();
    hm::testing::FileSizeLimit full(0);
    auto* button = hm::GameObject::Create("MoreApps")->AddComponent<hm::Button>();
    button->onClick.AddCall(l, "MoreApps_BtnClick");
    int after = 0;
    button->onClick.AddListener([&] { ++after; });
    EXPECT_NO_THROW(button->Click());
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(Logged("cannot write the event log", true));
    Frames(1);
}

TEST_F(AnalyticsTest, OneWrapperForTheRun) {
    FbAnalytics* first = FbAnalytics::Instance();
    EXPECT_EQ(FbAnalytics::Instance(), first);
    EXPECT_TRUE(first->gameObject().isPersistent());
    EXPECT_EQ(first->gameObject().name(), "FbAnalytics");
    // The Ref turns false once its object is destroyed, which a plain pointer could not show. The
    // copy destroys itself within one frame because a wrapper already exists.
    hm::Ref<hm::GameObject> copy(&Build<FbAnalytics>("Copy", [](FbAnalytics&) {})->gameObject());
    Frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(FbAnalytics::Instance(), first);
}

// The first line is the login from start-up. In the second, the quote and the backslash of the
// name are escaped, which keeps each line valid JSON. The file is read while the service is still
// running, so events must be on disk as soon as they are sent.
TEST_F(AnalyticsTest, SentEventsAreAppendedAsJsonLines) {
    Started();
    FbAnalytics::Instance()->LogEvent("Quote\"and\\slash");
    std::ifstream in(dir + "/AnalyticsEvents.jsonl");
    std::string line1, line2;
    std::getline(in, line1);
    std::getline(in, line2);
    EXPECT_EQ(line1, "{\"event\":\"login\",\"time\":\"2026-12-23 18:05:09\"}");
    EXPECT_EQ(line2, "{\"event\":\"Quote\\\"and\\\\slash\",\"time\":\"2026-12-23 18:05:09\"}");
}

}  // namespace
