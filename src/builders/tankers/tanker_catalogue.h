#pragma once
// The five tankers of the garage and the road, and the trailer they pull, as read from
// content/tankers/tankers.json: names (also their ownership keys), prices, ratings, the eight
// paints in garage order, colours, cabs and the shapes the physics and the models are built to.
// Everything that draws, drives or sells a tanker reads it here; no number of it is written twice.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/vehicle.h"

namespace tankers {

inline constexpr size_t kTankerCount = 5;
inline constexpr size_t kPaintCount = 8;
inline constexpr const char* kTankersFile = "content/tankers/tankers.json";

enum class Cab { CabOver, Bonnet };  // a flat front over the engine, or a long nose before the cab

struct Paint {
    std::string name;
    hm::Color color;
};

struct Tanker {
    std::string name;  // shown in the garage and the preference key of its owned flag
    int price = 0;
    float speed = 0, weight = 0, engine = 0;  // the garage's ratings, 0..1
    hm::Color body;                           // the cab's colour until the player paints it
    Cab cab = Cab::CabOver;
    hm::RigShape rig;  // coupling: the fifth wheel
};

struct Trailer {
    hm::RigShape rig;     // coupling: the kingpin
    float idlerAxle = 0;  // a third axle ahead of the others, without a physics wheel
};

struct Catalogue {
    std::vector<Paint> paints;    // garage order: paint k is the garage's SelectColor0(k+1)
    std::vector<Tanker> tankers;  // index = tanker number
    Trailer trailer;

    const hm::Color& PaintColor(size_t paint) const { return paints.at(paint).color; }
};

const char* CabName(Cab cab);

// Reads and checks the text of the catalogue; every fault names the file, the entry and the tanker
// (`content/tankers/tankers.json: tankers[2] ("Desert Titan").speed: must lie between 0 and 1`).
Catalogue ParseCatalogue(std::string_view text, const std::string& file);

// The game's catalogue (read with the rest of the game's content; see world::GameContent).
const Catalogue& GameCatalogue();

}  // namespace tankers
