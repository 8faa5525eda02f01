// The levels new players found hardest (the trailer yard's turn-off, the off-road run against the
// clock), won by the autopilot with its hands on the keys from a fresh save, on the first try.
#include <cstdio>
#include <sstream>

#include <gtest/gtest.h>

#include "support/test_runtime.h"
#include "tools/autopilot/key_hands.h"

namespace hm::autopilot {
namespace {

// A fresh save that has got as far as the level.
class KeysWin : public ::testing::TestWithParam<int> {};

TEST_P(KeysWin, TheLevelOnTheFirstTry) {
    testing::TempFolder dir;
    runtime::Runtime rt{testing::QuietHeadless(dir)};
    std::ostringstream lines;
    const int level = GetParam();
    EXPECT_EQ(PlayThroughByKeys(rt, lines, level, level, 30000), 1) << lines.str();
    EXPECT_NE(lines.str().find("won"), std::string::npos) << lines.str();
    EXPECT_EQ(lines.str().find("lost"), std::string::npos) << "lost first, then won: " << lines.str();
    std::printf("%s", lines.str().c_str());
}

INSTANTIATE_TEST_SUITE_P(TrailerYardAndOffRoad, KeysWin, ::testing::Values(8, 26));

}  // namespace
}  // namespace hm::autopilot
