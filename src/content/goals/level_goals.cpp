// Levels 1 and 25 hitch a trailer; the delivery levels that start by attaching a trailer pick it up
// first; levels 9 and 17 fill and then park; the "back to the refinery" and oil-base levels park.
#include "content/goals/level_goals.h"

LevelGoal GoalOfLevel(int level) {
    switch (level) {
        case 1:
        case 25: return LevelGoal::HitchTrailer;
        case 5:
        case 8:
        case 12:
        case 18:
        case 22: return LevelGoal::PickUpThenFill;
        case 9:
        case 17: return LevelGoal::FillThenPark;
        case 10:
        case 11:
        case 20:
        case 21: return LevelGoal::PickUpThenPark;
        case 4:
        case 7:
        case 14:
        case 19:
        case 24:
        case 29:
        case 34: return LevelGoal::Park;
        default: return LevelGoal::FillStation;
    }
}
