#pragma once
// A box seen from above: its footprint on the ground as a turned rectangle, and how far apart two
// footprints stand. The goal's distance is the gap between the rig's footprint and the zone's, so it
// reads 0 just as the zone takes the rig.
#include "platform/math.h"
#include "platform/physics.h"

struct PlanRect {
    hm::Vec2 centre;  // world x, z
    hm::Vec2 across;  // unit: the box's own x on the ground
    hm::Vec2 along;   // unit: the box's own z on the ground
    hm::Vec2 half;    // half its width (across) and half its length (along)

    // The footprint of a box collider where its object stands, turned and scaled with it.
    static PlanRect Of(const hm::BoxCollider& box);
    // A footprint with no extent: a point.
    static PlanRect At(hm::Vec2 point);
};

// The shortest distance between the two footprints on the ground; 0 where they touch or overlap.
float PlanGap(const PlanRect& a, const PlanRect& b);
