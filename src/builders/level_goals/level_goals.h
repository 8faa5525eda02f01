#pragma once
// Which goal each level plays to, following its objective, and the builder of a level's goal
// chain: its zones in order, the first shown and each later one shown by the hand-over before it.
#include <vector>

#include "builders/level_goals/goal_builders.h"

struct GameplayScene;

enum class LevelGoal {
    HitchTrailer,    // back onto a parked trailer; hitching completes the level
    FillStation,     // drive to a station and fill its tanks
    PickUpThenFill,  // hitch a trailer, then deliver and fill
    FillThenPark,    // fill a station's tanks, then park at the refinery
    Park,            // park at the refinery or oil base
    PickUpThenPark,  // hitch a trailer, then park it at the refinery
};

// The goal of level 1..34.
LevelGoal GoalOfLevel(int level);
// How many zones the goal's chain has (1 or 2).
int ZoneCount(LevelGoal goal);

// The HUD panels, the driving camera and the tankers' trigger sensors, once per gameplay scene.
ZoneRig BuildZoneRig(GameplayScene& scene);
// Builds level `level`'s chain into its level object at `spots` (ZoneCount of them, in order).
void BuildLevelGoalChain(hm::GameObject* levelObj, int level, const std::vector<ZoneSpot>& spots,
                         const ZoneRig& rig);
