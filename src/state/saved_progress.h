#pragma once
// The key rules of saved progress. Every reader and writer of a completion key or a paint key builds
// it here, so "LEVEL09" is followed by "LEVEL10" everywhere.
#include <string>
#include <string_view>

constexpr int kLevelCount = 34;
constexpr int kLastCityLevel = 24;  // levels 1-24 are the city, 25-34 off-road
constexpr int kTankerCount = 5;     // tankers 0-4: their place in the garage and their gameplay model

// "LEVEL0" + n below 10, else "LEVEL" + n.
std::string LevelCompletionKey(int level);
// A level counts as completed only when its key holds 1.
bool IsLevelCompleted(int level);
// "TANKER" + index + "PAINT".
std::string PaintKey(int tankerIndex);

// The tanker to drive: "SELECTEDTANKER", 0 when absent. A stored number that names no tanker plays
// as tanker 0 and, when `report` is set, says so in the log; the stored value stays as it is until
// the player chooses a tanker.
int SelectedTanker(bool report = true);

// Cash a win of the level pays by itself (2000-4000); 0 for a number that is no level.
int LevelWinCash(int level);

// Adds to a stored balance ("CASH", "Currency"), stopping at the largest (or smallest) int instead
// of wrapping round to a debt.
void AddToBalance(std::string_view key, int amount);
