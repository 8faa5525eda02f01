#include "state/saved_progress.h"

#include "platform/preference_store.h"

std::string LevelCompletionKey(int level) {
    return (level < 10 ? "LEVEL0" : "LEVEL") + std::to_string(level);
}

bool IsLevelCompleted(int level) { return hm::PreferenceStore::GetInt(LevelCompletionKey(level)) == 1; }

std::string PaintKey(int tankerIndex) { return "TANKER" + std::to_string(tankerIndex) + "PAINT"; }
