#pragma once
// Which goal each level plays to, following its objective.
enum class LevelGoal {
    HitchTrailer,         // back onto a parked trailer; hitching completes the level
    FillStation,          // drive to a station and fill its tanks
    PickUpThenFill,       // hitch a trailer, then deliver and fill
    FillThenPark,         // fill a station's tanks, then park at the refinery
    Park,                 // park at the refinery or oil base
    PickUpThenPark,       // hitch a trailer, then park it at the refinery
};

// The goal of level 1..34.
LevelGoal GoalOfLevel(int level);
