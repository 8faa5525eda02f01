#include <gtest/gtest.h>

#include <string>

#include "gameplay/controller/speedometer.h"

TEST(SpeedometerGear, FollowsTheDirectionOfTravelAndThePedalAtAStop) {
    struct Case {
        float signedKmh, throttle;
        const char* gear;
    };
    const Case cases[] = {
        {40, 1, "D"},      // driving forward
        {40, -1, "D"},     // braking while rolling forward is still the drive gear
        {12, 0, "D"},      // coasting forward
        {0, 1, "D"},       // pulling away
        {0, 0, "N"},       // standing, no pedal
        {0.5f, 0, "N"},    // creeping slower than rolling counts as standing
        {0, -1, "R"},      // held at a stop under the reverse pedal
        {-8, -1, "R"},     // backing up
        {-8, 0, "R"},      // rolling back with the pedal let go
        {-8, 1, "R"},      // braking a reverse with the throttle
        {-0.5f, -1, "R"},  // the first moment of backing up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.signedKmh) + " km/h, pedal " + std::to_string(c.throttle));
        EXPECT_STREQ(Speedometer::GearFor(c.signedKmh, c.throttle), c.gear);
    }
}
