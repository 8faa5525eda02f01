#include <gtest/gtest.h>

#include "engine/core/runtime.h"

TEST(Smoke, RuntimeRuns) {
    hm::engine::Runtime rt({"/tmp/hm-smoke", false, true});
    rt.RunFrame();
    EXPECT_EQ(rt.frameCount, 1);
}
