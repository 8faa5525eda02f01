#pragma once
// The persistent key-value store of the game: integers, floats and strings by case-sensitive key.
// Reads of an absent key give 0, 0.0 or the empty string; HasKey tells presence.
// Values live in memory; the runtime persists them behind the game's back (at most once a second
// when something changed, and always on scene load, pause, focus loss and quit).
#include <string>
#include <string_view>

namespace hm {

class PreferenceStore {
  public:
    static int GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static std::string GetString(std::string_view key);
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
};

}  // namespace hm
