/*
 * Runs one frame on a runtime whose /tmp path carries the process id.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/core/runtime.h"

TEST(Smoke, RuntimeRuns) {
    hm::engine::Runtime rt({"/tmp/hm-smoke-" + std::to_string(getpid()), false, true});
    rt.RunFrame();
    EXPECT_EQ(rt.frameCount, 1);
}
