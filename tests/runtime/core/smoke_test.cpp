/*
 * Starts a headless runtime, runs one frame and checks the count.
 */
#include <gtest/gtest.h>

#include "support/test_runtime.h"

TEST(Smoke, RuntimeRuns) {
    hm::testing::TempFolder dir;
    hm::runtime::Runtime rt(hm::testing::QuietHeadless(dir));
    rt.RunFrame();
    EXPECT_EQ(rt.time().frameCount, 1);
}
