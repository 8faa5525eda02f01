#pragma once
// How the vehicles and people look: the parts and wheels each one carries, shared by the gameplay
// scene, the garage and the menu. Looks add no colliders and change nothing of how things move.
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace looks {

constexpr int kTractorStyles = 5;

// The model of a truck's tyre for that rig's wheels; `dual` for twin tyres on a driven axle.
std::string TruckTyre(const hm::RigShape& rig, bool dual);

struct TractorParts {
    hm::GameObject* cab = nullptr;    // painted: the body the paints go on
    hm::GameObject* tanks = nullptr;  // the saddle fuel tanks
};
// The tractor unit of garage tanker `style` on `root` (on the ground, facing +z). With `driven`
// its wheels follow the physics wheels; without, they stand as placed.
TractorParts AddTractor(hm::GameObject* root, int style, hm::MaterialRef paint, bool driven);

struct TractorLamps {
    hm::GameObject* head = nullptr;    // headlamps and tail lamps
    hm::GameObject* hazard = nullptr;  // all four corners, blinking
    hm::GameObject* right = nullptr;   // right indicators front and back, blinking
    hm::GameObject* left = nullptr;
};
// The lamp groups, lit lenses over the model's unlit ones; hidden until switched on.
TractorLamps AddTractorLamps(hm::GameObject* root, int style);

struct CabParts {
    hm::GameObject* interior = nullptr;  // the whole cab, shown in the cab view only
    hm::GameObject* wheelHub = nullptr;  // the steering wheel, turning about its up axis
    hm::GameObject* needle = nullptr;    // the speedometer's needle, turning about its up axis
};
// The cab as seen from the driver's seat (the eye at x -0.45, 2.65 up, 1.5 forward): dashboard,
// wheel, speedometer, pillars, windscreen header and mirrors.
CabParts AddCabInterior(hm::GameObject* root);

// A tank trailer on `root` (its middle on the ground). With `driven` its two physics axles turn
// with the trailer's wheels and a third, dummy axle copies them.
void AddTankTrailer(hm::GameObject* root, bool driven);

// A traffic car of kind `kind` (0..3: sedan, hatchback, SUV, van) painted `paint`. `groundY` is where
// the ground is in the car's own frame.
void AddCar(hm::GameObject* root, int kind, hm::MaterialRef paint, float groundY);
// A pedestrian's body and limbs, swinging as it walks; `variety` picks the clothes.
void AddPerson(hm::GameObject* root, int variety);

}  // namespace looks
