/*
 * Holds the objective texts in a fixed table and hands them out by level number. The table has
 * kLevelCount entries in level order, with the off-road texts starting at level 25, and
 * ObjectiveText turns the level into an index after checking its range. Neighbouring string
 * literals are joined by the compiler, so the commas alone separate the entries: dropping one
 * merges two texts and moves every later text down a level. The array type rejects extra entries
 * at compile time, but a missing one just leaves the last entry empty.
 */
#include "gameplay/controller/objective_texts.h"

#include <array>

namespace {
// Shown on the objective panel, index = level - 1. The spaces at either end belong to the texts.
constexpr std::array<std::string_view, kLevelCount> kObjectives = {
    "Let's test your driving skills, Follow mini map and attach oil truck to oil trailer in backwards.",
    "Welcome to the actual missions, This is your first task so I've Kept light, Take the oil tanker to the "
    "oil station with the help of map. ",
    "Another Filling Station is Running Low On Fuel, Go and Fill Their Tanks",
    "Enough with the oil tanker mission, Now take the oil tanker back to the refinery's Parking",
    "Achievement unlocked, welcome to the Levelpack-2, Attach the truck to the diesel trailer and deliver it "
    "to the construction site",
    "Now deliver fuel to another oil station",
    "Take the tanker back to the refinery's parking quickly, they need your urgent help",
    "The city tunnel is blocked due lack of fuel in some vehicles, attached to the super unleaded trailer "
    "and go there to fill their tanks.",
    "A gas station is running low on the fuel, go and fill their tanks and then park to the refinery.",
    "Achievement unlocked, welcome to the Levelpack-3, A large shipment of crude oil has just arrived, go "
    "and take it to the refinery. (need to attach trailer from construction site",
    "Attach the crude oil trailer and take it to the refinery's quality testing area",
    "Attach the truck to the Premium unleaded fuel trailer and deliver it to the city's oil station",
    "Another gas station is running low on the fuel, go and fill their tanks",
    "All delievries has been done, Now take the oil tanker back to the refinery and park",
    "Achievement unlocked, welcome to the Levelpack-4, Another Filling Station is Running Low On Fuel, Go "
    "and Fill Their Tanks",
    "Now deliver fuel to another oil station",
    "A gas station is running low on the fuel, go and fill their tanks and then park to the refinery.",
    "Attach the truck to the diesel trailer and deliver it to the construction site",
    "Enough with the oil tanker mission, Now take the oil tanker back to the refinery's Parking",
    "Achievement unlocked, welcome to the Levelpack-5, A large shipment of crude oil has just arrived, go "
    "and take it to the refinery. (need to attach trailer from construction site",
    "Attach the crude oil trailer and take it to the refinery's quality testing area",
    "Attach the truck to the Premium unleaded fuel trailer and deliver it to the city's oil station",
    "Another gas station is running low on the fuel, go and fill their tanks",
    "All delievries has been done, Now take the oil tanker back to the refinery and park",
    "Welcome to the off-road mode of oil tanker transport. Connect the truck with oil tank in the near oil "
    "base in given time.",
    "Let’s see if you are a good oil tanker driver in off-road too or not. Deliver the oil to the petrol "
    "station shown in mini map while taking note of time. ",
    "While keeping track of time, now drive the oil tanker over a rocky and muddy path to the petrol station "
    "shown in map.",
    " Let’s test your driving skills on off-road path, deliver rest of the fuel in 3rd petrol station while "
    "looking at the time. ",
    "Oil tanker is now empty, disconnect the oil tank in the oil base given in the given time. ",
    "Take the truck to the oil base in given time where it will be filled again. Its straight up the "
    "highway. ",
    "A fuel station is waiting for you. Drive the oil tanker to it with the help of direction in map while "
    "keeping an eye on time. ",
    "Now we will test your driving skills on a bumpy rocky off-road, and we will see if you deliver the oil "
    "successfully again in given time.",
    "Another fuel station is running out of fuel, transport the remaining oil in the given time. ",
    "You have successfully performed the job, oil tanker is now empty, disconnect the oil tank in the oil "
    "base given in the map. ",
};
}  // namespace

// The returned view points into string literals, which live as long as the program, so callers may
// keep it without copying the text. Some texts contain typographic apostrophes, so size() counts
// bytes and can exceed the number of characters shown.
std::string_view ObjectiveText(int level) {
    // Both ends are checked before the subtraction below: level 0 would otherwise become -1 and
    // turn into a huge index once cast to size_t. An empty view is the answer for a number without
    // a text, so callers need no separate error path.
    if (level < 1 || level > kLevelCount) return {};
    // Level 1 reads entry 0 and level 34 reads entry 33, the last one.
    return kObjectives[static_cast<size_t>(level - 1)];
}
