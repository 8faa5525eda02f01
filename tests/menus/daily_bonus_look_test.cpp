// The calendar's tiles read at a glance: the day that is due, the days claimed in this round, and
// the days still to come.
#include <gtest/gtest.h>

#include "menus/daily_bonus_look.h"

TEST(DailyBonusLook, EachTileShowsItsDaysState) {
    using S = DailyBonusLook::DayState;
    const struct {
        int day, bonusDay, markedDay;
        S state;
    } cases[] = {
        {5, 5, 5, S::Claimable}, {4, 5, 5, S::Claimed}, {1, 5, 0, S::Claimed},
        {6, 5, 5, S::Waiting},   {1, 0, 0, S::Waiting},  // nothing claimed yet
        {1, 9, 1, S::Claimable}, {4, 9, 1, S::Waiting},  // a missed day starts the round again
        {30, 31, 0, S::Claimed},                         // the whole round claimed
    };
    for (const auto& c : cases)
        EXPECT_EQ(DailyBonusLook::StateOf(c.day, c.bonusDay, c.markedDay), c.state)
            << c.day << " of " << c.bonusDay;
}
