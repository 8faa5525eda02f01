/*
 * Pins the exact preference key strings and the cash per level, since a changed key would no
 * longer find progress stored under the old one.
 */
#include <gtest/gtest.h>

#include "state/saved_progress.h"

TEST(SavedProgressKeys, CompletionKeysUseALeadingZeroBelowTen) {
    EXPECT_EQ(LevelCompletionKey(1), "LEVEL01");
    EXPECT_EQ(LevelCompletionKey(9), "LEVEL09");
    EXPECT_EQ(LevelCompletionKey(10), "LEVEL10");
    EXPECT_EQ(LevelCompletionKey(34), "LEVEL34");
}

TEST(SavedProgressKeys, PaintKeyNamesTheTanker) {
    EXPECT_EQ(PaintKey(0), "TANKER0PAINT");
    EXPECT_EQ(PaintKey(2), "TANKER2PAINT");
}

TEST(SavedProgressKeys, WinCashFollowsTheLevelBands) {
    // Each band is probed at both ends, so a shifted limit fails: 24 pays 4000, 25 pays 2500.
    // Levels outside 1 to 34 pay 0.
    const std::pair<int, int> cases[] = {{0, 0},     {1, 2000},  {5, 2000},  {6, 2500},  {10, 2500},
                                         {11, 3000}, {15, 3000}, {16, 3500}, {20, 3500}, {21, 4000},
                                         {24, 4000}, {25, 2500}, {29, 2500}, {30, 3000}, {34, 3000},
                                         {35, 0},    {-3, 0}};
    for (auto [level, cash] : cases) EXPECT_EQ(LevelWinCash(level), cash) << "level " << level;
}
