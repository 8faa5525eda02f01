/*
 * Builds the keys of saved progress, reads and changes the values stored under them, and holds the
 * table of win payments.
 */
#include "state/saved_progress.h"

#include <limits>

#include "platform/app.h"
#include "platform/preference_store.h"

std::string LevelCompletionKey(int level) {
    return (level < 10 ? "LEVEL0" : "LEVEL") + std::to_string(level);
}

bool IsLevelCompleted(int level) {
    return hm::PreferenceStore::GetInt(LevelCompletionKey(level)) == 1;
}

std::string PaintKey(int tankerIndex) {
    return "TANKER" + std::to_string(tankerIndex) + "PAINT";
}

int SelectedTanker(bool report) {
    const int stored = hm::PreferenceStore::GetInt("SELECTEDTANKER");
    if (stored >= 0 && stored < kTankerCount) return stored;
    if (report)
        hm::Debug::LogError("SELECTEDTANKER " + std::to_string(stored) + " is not a tanker (0-" +
                            std::to_string(kTankerCount - 1) + "); tanker 0 drives");
    return 0;
}

int LevelWinCash(int level) {
    struct Band {
        int last, cash;
    };
    // Sorted by last level, because the first band that reaches the level wins: level 12 passes 5
    // and 10 and stops at 15, for 3000; level 35 passes them all and gets 0.
    constexpr Band kBands[] = {{5, 2000},  {10, 2500}, {15, 3000}, {20, 3500},
                               {24, 4000}, {29, 2500}, {34, 3000}};
    if (level < 1) return 0;
    for (const Band& b : kBands)
        if (level <= b.last) return b.cash;
    return 0;
}

void AddToBalance(std::string_view key, int amount) {
    int sum = 0;
    // On overflow the sign of the amount tells which end was passed: 2147483000 plus 1000 stores
    // 2147483647.
    if (__builtin_add_overflow(hm::PreferenceStore::GetInt(key), amount, &sum))
        sum = amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    hm::PreferenceStore::SetInt(key, sum);
}
