#pragma once
// What dresses a world, all of it derived from the world file so that a designer edits one file:
// every road gets its surface, markings, kerbs and pavements (stopped where a junction takes over),
// every junction its pad, every crossing its stripes, every building its facade and roof, every
// station its canopy, pumps, sign and shop, the refinery sites their tanks, pipes and flare stack;
// street lamps and trees line the city's pavements, trees and rocks dot the off-road hills wherever
// they stand clear of roads, zones and buildings. Dressing is drawn only: it adds no colliders.
#include "builders/world/world_data.h"
#include "platform/object.h"
#include "platform/render.h"

namespace world {

void BuildRoadSurfaces(hm::GameObject* env, const World& w);
void BuildBuildingLooks(hm::GameObject* parent, const World& w);
void BuildCrossingLook(hm::GameObject* env, const World& w, const Crossing& c);
void BuildDressing(hm::GameObject* env, const World& w);

// The colour a dressing model ("tree pine", "fence 12") is drawn in where its parts keep no colour
// of their own: what it mostly is.
hm::MaterialRef LookOf(const std::string& model);

}  // namespace world
