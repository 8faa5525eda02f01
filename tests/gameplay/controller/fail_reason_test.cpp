// The LEVEL FAILED panel's line says what ended the attempt.
#include <gtest/gtest.h>

#include "gameplay/controller/fail_reason.h"

TEST(FailReason, NamesWhatEndedTheAttempt) {
    const struct {
        float timer, health;
        const char* says;
    } cases[] = {
        {0, 1, "TIME IS UP"},    {-0.01f, 0.1f, "TIME IS UP"},  // the clock is read first
        {0.5f, 0.2f, "WRECKED"}, {0.5f, 0, "WRECKED"},         {0.5f, 0.8f, "PEDESTRIAN"},
    };
    for (const auto& c : cases)
        EXPECT_NE(FailReason::Why(c.timer, c.health).find(c.says), std::string::npos)
            << c.timer << " " << c.health;
}
