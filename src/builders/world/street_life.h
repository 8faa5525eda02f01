#pragma once
// What makes the city's streets live beyond its traffic, from the world file: the traffic lights of
// its signalled junctions with their stop lines, the stretches its queues keep clear, cars parked
// along its quiet streets, and people strolling its pavements.
#include <vector>

#include "builders/world/world_data.h"
#include "builders/world/world_dressing.h"
#include "platform/object.h"
#include "platform/render.h"

namespace world {

// Metres from a junction's centre to its stop lines: just outside its pad and pavements.
float StopRadius(const World& w, const std::string& node);

// The signalled junctions' lights; each head's post stands or falls as a street lamp's does (a
// head that would stand in another road's lanes, where roads meet at a narrow angle, is left out).
std::vector<Post> BuildSignals(hm::GameObject* env, const World& w);
// The junctions and driveways' mouths the traffic keeps clear when it queues.
void BuildKeepClear(hm::GameObject* env, const World& w);
// The paints the city's cars come in, the n-th of them (any n).
const hm::Color& CarPaint(int n);
// Cars parked along both kerbs of the streets with parking strips, clear of their ends (junctions
// and driveways' mouths, where the rig turns), crossings, gates and goal zones, an even share of the
// free bays when there are more than the world holds: each a static body with a traffic car's look.
void BuildParkedCars(hm::GameObject* env, const World& w);
// People walk the pavements up and down their street, never across a road: they have no bodies and
// are no hazard of the levels, unlike the crossings' walkers.
void BuildPavementWalkers(hm::GameObject* env, const World& w);

}  // namespace world
