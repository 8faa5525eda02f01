#pragma once
// What dresses a world, all of it derived from the world file so that a designer edits one file:
// every road gets its surface, markings, kerbs and pavements (stopped where a junction takes over),
// every junction its pad, every crossing its stripes, every building its facade and roof, every
// station its canopy, pumps, sign and shop, the refinery sites their tanks, pipes and flare stack;
// street lamps and trees line the city's pavements, trees and rocks dot the off-road hills wherever
// they stand clear of roads, zones and buildings. Dressing is drawn only: it adds no colliders
// itself, but says which of its things are solid, for the gameplay world to make them so.
#include <vector>

#include "builders/world/world_data.h"
#include "builders/world/world_geometry.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace world {

// A thin post that stands until a hard hit snaps it: its object, standing on its base, and how
// tall its pole is.
struct Post {
    hm::GameObject* object = nullptr;
    float height = 0;
};

// How far above the ground the road surfaces are laid (their junction pads a few millimetres more).
float RoadLift(const World& w);
void BuildRoadSurfaces(hm::GameObject* env, const World& w);
void BuildBuildingLooks(hm::GameObject* parent, const World& w);
// The awnings over a building's shop fronts, where its look has them: they hang lower than a rig's
// cab, so they stop it as the wall does (boxes in the world's frame).
std::vector<hm::BoxSetCollider::Box> AwningsOf(const World& w, const Box& b);
// A crossing's stripes and its signs, which are posts.
std::vector<Post> BuildCrossingLook(hm::GameObject* env, const World& w, const Crossing& c);
// What of the dressing a rig cannot drive through: the heavy things that stand whatever hits them
// (trees' trunks, rocks, the stations' columns, sign pillars and shops, the refinery's plant and fences:
// static boxes in the world's frame) and the thin posts (street lamps and signs).
struct DressingSolids {
    std::vector<hm::BoxSetCollider::Box> fixed;
    std::vector<Post> posts;
};
DressingSolids BuildDressing(hm::GameObject* env, const World& w);

// The paved ground of a flat world as its looks lay it: every road with its kerbs and pavements,
// every junction's pad and every site's yard.
std::vector<Rect> PavedAreas(const World& w);

// The colour a dressing model ("tree pine", "fence 12") is drawn in where its parts keep no colour
// of their own: what it mostly is.
hm::MaterialRef LookOf(const std::string& model);

}  // namespace world
