// The 30-day bonus calendar across days, with the clock held still and moved by hand.
#include "menu_fixture.h"
#include "menus/daily_bonus_script.h"
#include "platform/app.h"
#include "platform/widgets.h"

namespace {
// Stores a last-step date and a bonus day, opens the menu a chosen time later and checks what the
// calendar offers, pays and stores. PlayDate holds the time of the last step and BONUSDAY the day
// to claim. A step falls due one full day after PlayDate; from two full days on, the offer goes
// back to day 1. Stored values must be in place before the scene loads; after that the clock moves
// only through SetClock, and a frame must run for the script to notice.
constexpr int kMenu = 1;
constexpr int64_t kMinute = 60, kHour = 3600, kDay = 86400;
const hm::DateTime kFirstStep{2026, 12, 23, 10, 0, 0};

class DailyBonus : public MenuTest {
  protected:
    // With the device clock cut loose from running time, frames do not move it, so a test can
    // stand exactly on a boundary such as one second short of a day.
    void SetUp() override {
        rt_.device().clockFollowsTime = false;
        SetClock(0);
    }
    // The offset is in seconds and may be negative, which sets the clock before the last step.
    void SetClock(int64_t sinceFirstStep) {
        rt_.device().clockSeconds = kFirstStep.ToSeconds() + sinceFirstStep;
    }
    // The calendar's last step was at kFirstStep; the menu opens at `sinceFirstStep` later.
    BB_DailyBonusScript& OpenMenuAt(int64_t sinceFirstStep) {
        hm::PreferenceStore::SetString("PlayDate", kFirstStep.ToText());
        SetClock(sinceFirstStep);
        Load(kMenu);
        return Live<BB_DailyBonusScript>();
    }
    // None means the panel has not moved since loading, Forward that it was brought in, Reverse
    // that it was sent away again.
    static hm::TweenDirection Slide(BB_DailyBonusScript& b) {
        return b.dailyBonusPanel->gameObject().GetComponent<hm::PositionTween>()->direction();
    }
    // Days count from 1 and the tiles from 0, so day 5 is days[4]. A marked tile is one whose
    // rotation tween was started forward.
    static bool Marked(BB_DailyBonusScript& b, int day) {
        return b.days[day - 1]->gameObject().GetComponent<hm::RotationTween>()->direction() ==
               hm::TweenDirection::Forward;
    }
    // The days a player can press.
    static std::vector<int> Pressable(BB_DailyBonusScript& b) {
        std::vector<int> out;
        for (int d = 1; d <= 30; ++d)
            if (b.days[d - 1]->colliderEnabled) out.push_back(d);
        return out;
    }
    static std::vector<int> AllDays() {
        std::vector<int> all;
        for (int d = 1; d <= 30; ++d) all.push_back(d);
        return all;
    }
};

TEST_F(DailyBonus, RewardTableRepeatsTheFiveTopAmountsFromDayEleven) {
    const auto& r = BB_DailyBonusScript::kRewards;
    EXPECT_EQ(std::vector<int>(r.begin(), r.begin() + 10),
              (std::vector<int>{100, 200, 500, 800, 1000, 1500, 2000, 3000, 5000, 10000}));
    // The five amounts repeat by (day - 11) % 5: day 15 gives 4 and pays 200000, day 16 gives 0
    // and starts again at 25000, and day 30 gives 4, ending on a full round.
    for (int day = 11; day <= 30; ++day)
        EXPECT_EQ(r[day - 1], (std::array<int, 5>{25000, 50000, 100000, 150000, 200000}[(day - 11) % 5]));
}

TEST_F(DailyBonus, FreshInstallWritesTheDateOnTheFirstFrameAndShowsNothing) {
    Load(kMenu);
    auto& b = Live<BB_DailyBonusScript>();
    EXPECT_EQ(hm::PreferenceStore::GetString("PlayDate"), kFirstStep.ToText());
    EXPECT_EQ(Slide(b), hm::TweenDirection::None);
    // Tiles are narrowed down to one only when a day is offered; until then all thirty stay
    // switched on.
    EXPECT_EQ(Pressable(b), AllDays());
}

// One elapsed time since the last step, in seconds, with the stored day and the tile expected to
// be marked.
struct DueCase {
    const char* name;
    int64_t elapsed;
    int bonusDay;  // -1: absent
    int marked;    // 0: no panel
};
class DueDay : public DailyBonus, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DueDay, PanelAndMarkedTileFollowTheElapsedTime) {
    const DueCase& c = GetParam();
    // For -1 the key is left unwritten, as before any claim.
    if (c.bonusDay >= 0) hm::PreferenceStore::SetInt("BONUSDAY", c.bonusDay);
    BB_DailyBonusScript& b = OpenMenuAt(c.elapsed);
    if (c.marked == 0) {
        EXPECT_EQ(Slide(b), hm::TweenDirection::None);
        EXPECT_EQ(Pressable(b), AllDays());
        // Without a step the date stays as it was, so the wait goes on counting from the old step.
        EXPECT_EQ(hm::PreferenceStore::GetString("PlayDate"), kFirstStep.ToText());
        return;
    }
    EXPECT_EQ(Slide(b), hm::TweenDirection::Forward);
    EXPECT_EQ(Pressable(b), std::vector<int>{c.marked});
    for (int d = 1; d <= 30; ++d) EXPECT_EQ(Marked(b, d), d == c.marked) << "day " << d;
    // The step is stamped, so the next one is 24 hours away.
    EXPECT_EQ(hm::PreferenceStore::GetString("PlayDate"), hm::Clock::Now().ToText());
    // Offering a day does not change the stored number, even when the round starts again: with 7
    // stored and two days gone, tile 1 is marked but BONUSDAY remains 7. An absent key reads as 0.
    EXPECT_EQ(Int("BONUSDAY"), c.bonusDay < 0 ? 0 : c.bonusDay);
}
// The window for the stored day runs from 86400 to 172799 seconds: the last second still offers
// day 12, and one more sends the offer to day 1. A clock set back by a second or a day offers
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Elapsed, DueDay,
    ::testing::Values(DueCase{"OneMinuteShortOfADay", 23 * kHour + 59 * kMinute, 5, 0},
                      DueCase{"ExactlyADay", kDay, 5, 5}, DueCase{"JustShortOfTwoDays", 2 * kDay - 1, 12, 12},
                      DueCase{"TwoDaysStartAgainAtDayOne", 2 * kDay, 7, 1},
                      DueCase{"ClockMovedBack", -kDay, 5, 0}, DueCase{"ClockJustBeforeTheStep", -1, 5, 0},
                      // Before the first claim and after day 30, day 1 is offered alone.
                      DueCase{"NeverClaimed", kDay, -1, 1}, DueCase{"AfterDayThirty", kDay, 31, 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(DailyBonus, ClaimingDayFivePaysTheBonusBalanceOnlyAndMovesToDaySix) {
    hm::PreferenceStore::SetInt("BONUSDAY", 5);
    hm::PreferenceStore::SetInt("CASH", 700);
    hm::PreferenceStore::SetInt("Currency", 50);
    BB_DailyBonusScript& b = OpenMenuAt(kDay + kHour);
    b.days[4]->Press();
    // Day 5 pays 1000 on top of the stored 50.
    EXPECT_EQ(Int("Currency"), 1050);
    EXPECT_EQ(Int("BONUSDAY"), 6);
    EXPECT_EQ(Int("CASH"), 700);
    EXPECT_EQ(Slide(b), hm::TweenDirection::Reverse);
    b.days[5]->Press();  // switched off: no claim out of turn
    EXPECT_EQ(Int("Currency"), 1050);
}

TEST_F(DailyBonus, ClosingWithoutClaimingOffersTheSameDayAtTheNextStep) {
    hm::PreferenceStore::SetInt("BONUSDAY", 3);
    BB_DailyBonusScript& b = OpenMenuAt(kDay);
    hm::CallOperation(b, "CloseThisPanel");
    EXPECT_EQ(Slide(b), hm::TweenDirection::Reverse);
    EXPECT_EQ(Int("BONUSDAY"), 3);
    // Opening at kDay stamped that moment, so the wait restarts there: 86399 seconds have passed
    // now and 86400 at 2 * kDay. Counted from kFirstStep instead, that would be two days and day 1
    // would be offered, not day 3.
    SetClock(2 * kDay - 1);  // not yet a day since the step
    Frames(1);
    EXPECT_EQ(Slide(b), hm::TweenDirection::Reverse);
    SetClock(2 * kDay);
    Frames(1);
    EXPECT_EQ(Slide(b), hm::TweenDirection::Forward);
    EXPECT_TRUE(Marked(b, 3));
}

TEST_F(DailyBonus, AtMostOneStepPerDayWhileTheSceneStays) {
    hm::PreferenceStore::SetInt("BONUSDAY", 2);
    BB_DailyBonusScript& b = OpenMenuAt(kDay);
    b.days[1]->Press();
    // Only 23 hours since the step stamped at kDay, so the panel closed by the claim must stay
    // away.
    SetClock(kDay + 23 * kHour);
    Frames(3);
    EXPECT_EQ(Slide(b), hm::TweenDirection::Reverse);
}

TEST_F(DailyBonus, UnreadableStoredDateIsReplacedWithOneErrorLineSoTheCalendarGoesOn) {
    hm::PreferenceStore::SetString("PlayDate", "23/12/2026 10:00");
    SetClock(0);
    Load(kMenu);
    BB_DailyBonusScript& b = Live<BB_DailyBonusScript>();
    // The replacement is the current time, which equals kFirstStep because the clock stands at
    // offset 0.
    EXPECT_EQ(hm::PreferenceStore::GetString("PlayDate"), kFirstStep.ToText());
    EXPECT_TRUE(Logged("23/12/2026 10:00", true));
    // Further frames would bring the error again if the bad text were still being read.
    Frames(5);
    int errors = 0;
    for (auto& l : rt_.logLines()) errors += l.error && l.text.find("PlayDate") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Slide(b), hm::TweenDirection::None);
    // A day after the replacement date the panel comes in, so the calendar is running normally
    // again.
    SetClock(kDay);
    Frames(1);
    EXPECT_EQ(Slide(b), hm::TweenDirection::Forward);
}

}  // namespace
