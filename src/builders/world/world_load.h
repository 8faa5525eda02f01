#pragma once
// Reading and checking the world and level files. Every fault names the file and the entry:
//   content/levels/levels.json: levels[8].goals[1]: zone "refinery_parking" is not a site of the city world
#include <stdexcept>
#include <string>
#include <string_view>

#include "builders/world/world_data.h"

namespace world {

struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `file` is the name used in messages ("content/worlds/city.json").
World ParseWorld(std::string_view text, const std::string& file);
std::vector<Level> ParseLevels(std::string_view text, const std::string& file);

// The world on its own: references, ids, road geometry, buildings clear of roads and zones.
void CheckWorld(const World& w, const std::string& file);
// The levels against their worlds: chains, zone classes, zone sizes, starts and routes.
void CheckLevels(const Content& c, const std::string& file);

inline constexpr const char* kCityFile = "content/worlds/city.json";
inline constexpr const char* kOffroadFile = "content/worlds/offroad.json";
inline constexpr const char* kLevelsFile = "content/levels/levels.json";

// Parses and checks the texts of the four files (the tanker catalogue is tankers::kTankersFile).
Content ParseContent(std::string_view cityText, std::string_view offroadText, std::string_view levelsText,
                     std::string_view tankersText);
// Reads and checks the four files of a content folder (the files keep their names in messages).
Content LoadContent(const std::string& contentDir);
// The game's content, read once from the app's content folder; throws LoadError on a fault (and
// again on every later call).
const Content& GameContent();
// Points GameContent at another content folder (empty: the app's own), read afresh at its next
// call (tests use it to start the game on broken files).
void UseContentDir(std::string contentDir);

}  // namespace world
