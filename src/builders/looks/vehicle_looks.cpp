/*
 * Assembles trucks, the tank trailer, cars, pedestrians and the cab interior from model parts,
 * boxes and cylinders under a root object that the caller supplies. Truck and trailer wheels are
 * placed from the rigs in the tanker catalogue, while lamps, cars, people and the cab use
 * measurements written here. What moves or repeats is wired up by handing the finished parts to a
 * component on the root or on the wheel, or by returning them to the caller. Lamp groups and the
 * cab interior start hidden, and AddTractor and AddTractorLamps must be given the same style for
 * the lamps to sit on that tractor's bumper.
 */
#include "builders/looks/vehicle_looks.h"

#include <array>
#include <cstdio>

#include "builders/looks/mesh_part.h"
#include "builders/tankers/tanker_catalogue.h"
#include "gameplay/controller/tire_rotation_script.h"
#include "platform/traffic.h"
#include "platform/vehicle.h"

namespace looks {
namespace {

// The bumper's face of each tractor style, where its front lamps sit.
constexpr std::array<float, kTractorStyles> kTractorFront = {3.45f, 3.45f, 3.65f, 3.6f, 3.45f};
// Rear faces, negative because the vehicles face +z from their root; the tail lamps are placed
// from them.
constexpr float kTractorRear = -3.42f;
constexpr float kTrailerRear = -6.12f;

// The colours parts are drawn in where they keep no colour of their own: what they mostly are.
const hm::MaterialRef& Unpainted() {
    // Made on the first call, not at program start, and the same material is returned from then
    // on.
    static const hm::MaterialRef m = hm::MakeMaterial("Unpainted", {0.8f, 0.8f, 0.8f, 1});
    return m;
}
const hm::MaterialRef& Tyres() {
    static const hm::MaterialRef m = hm::MakeMaterial("Tyre", {0.08f, 0.08f, 0.09f, 1});
    return m;
}
const hm::MaterialRef& Frame() {
    static const hm::MaterialRef m = hm::MakeMaterial("Frame", {0.15f, 0.15f, 0.16f, 1});
    return m;
}

// A number as a model name's word ("-1.6").
std::string Word(float v) {
    // The leading space separates the words of a model name. With %g trailing zeros go and
    // rounding noise is cut at six digits, so -1.6f gives " -1.6" and 2.0f gives " 2".
    char text[32];
    std::snprintf(text, sizeof text, " %g", static_cast<double>(v));
    return text;
}

// What a tractor's models take from the catalogue: cab kind, fifth wheel, axles (see vehicle models).
std::string TractorSizeWords(const tankers::Tanker& t) {
    // The order is fixed: cab name, coupling, then the axles as the catalogue lists them. A
    // coupling at -1.6 with axles at 2 and -1.5 would end the name in " -1.6 2 -1.5".
    std::string words = std::string(" ") + tankers::CabName(t.cab) + Word(t.rig.coupling.z);
    for (float z : t.rig.axles) words += Word(z);
    return words;
}

// A wheel object at its axle's place with its tyre model; returns the wheel object.
hm::GameObject* Wheel(hm::GameObject* root, const std::string& model, hm::Vec3 at, float inset) {
    // The wheel object stands at the axle's end and the tyre hangs under it as a child, so
    // whatever turns the wheel object carries the tyre along.
    hm::GameObject* wheel = hm::GameObject::Create("Wheel", root);
    wheel->transform().localPosition = at;
    const float side = at.x < 0 ? -1.0f : 1.0f;
    // The inset moves the tyre towards the vehicle's middle on either side: at x = -1 with an
    // inset of 0.12, side is -1, the offset is +0.12 and the tyre sits at -0.88.
    ModelPart("Tyre", wheel, model, {{-side * inset, 0, 0}}, Tyres());
    return wheel;
}

hm::GameObject* LampGroup(const std::string& name, hm::GameObject* root) {
    hm::GameObject* group = hm::GameObject::Create(name, root);
    // Lamps added to the group later stay unseen until the group itself is switched on.
    group->SetActive(false);
    return group;
}

void Lamp(hm::GameObject* group, const std::string& model, hm::Vec3 at, const hm::MaterialRef& light,
          bool blink) {
    hm::GameObject* lamp = ModelPart("Lamp", group, model, {at}, light);
    lamp->GetComponent<hm::MeshRenderer>()->blink = blink;
}

}  // namespace

// The radius is part of the model's name, so a radius of 0.5 asks for "wheel.truck.dual 0.5" or
// "wheel.truck 0.5".
std::string TruckTyre(const hm::RigShape& rig, bool dual) {
    return std::string(dual ? "wheel.truck.dual" : "wheel.truck") + Word(rig.wheelRadius);
}

TractorParts AddTractor(hm::GameObject* root, int style, hm::MaterialRef paint, bool driven) {
    // `style` is the tanker's index in the catalogue; at() throws for one that is not there,
    // before any part is created.
    const tankers::Tanker& tanker = tankers::GameCatalogue().tankers.at(static_cast<size_t>(style));
    const hm::RigShape& rig = tanker.rig;
    // Style 2 gives names that begin "tanker.2.cab", "tanker.2.chassis" and "tanker.2.tanks", with
    // the same size words behind each so that the three models fit together.
    const std::string prefix = "tanker." + std::to_string(style) + ".", sizes = TractorSizeWords(tanker);
    TractorParts parts;
    parts.cab = ModelPart("Body", root, prefix + "cab" + sizes, {}, std::move(paint));
    ModelPart("Chassis", root, prefix + "chassis" + sizes, {}, Frame());
    parts.tanks = ModelPart("FuelTanks", root, prefix + "tanks" + sizes, {}, Unpainted());
    int index = 0;
    for (float z : rig.axles) {
        // Axles ahead of the middle carry single tyres with no inset; those behind carry twin
        // tyres, set 0.12 inwards.
        const bool front = z > 0;
        for (float side : {-1.0f, 1.0f}) {
            hm::GameObject* wheel = Wheel(root, TruckTyre(rig, !front),
                                          {side * rig.track / 2, rig.wheelRadius, z}, front ? 0.0f : 0.12f);
            // Wheels are numbered axle by axle, left before right: 0 and 1 on the first axle
            // listed, 2 and 3 on the next. Changing the order of either loop would tie the drawn
            // wheels to other physics wheels.
            if (driven) wheel->AddComponent<hm::VehicleWheel>()->wheelIndex = index;
            ++index;
        }
    }
    return parts;
}

TractorLamps AddTractorLamps(hm::GameObject* root, int style) {
    static const hm::MaterialRef white = hm::MakeMaterial("HeadLamp", {1, 0.95f, 0.8f, 1}, true);
    static const hm::MaterialRef red = hm::MakeMaterial("TailLamp", {1, 0.08f, 0.05f, 1}, true);
    static const hm::MaterialRef amber = hm::MakeMaterial("Indicator", {1, 0.55f, 0.05f, 1}, true);
    // The lit lenses stand 0.01 proud of the body so that they cover the unlit ones: style 2 puts
    // them at 3.65 + 0.01 = 3.66, and the rear ones at -3.43. The array is read unchecked, so
    // `style` must be 0 to 4.
    const float front = kTractorFront[static_cast<size_t>(style)] + 0.01f;
    TractorLamps l;
    l.head = LampGroup("HeadLights", root);
    l.hazard = LampGroup("HazardLights", root);
    l.right = LampGroup("RightIndicator", root);
    l.left = LampGroup("LeftIndicator", root);
    for (float side : {-1.0f, 1.0f}) {
        Lamp(l.head, "lamp.head", {side * 0.85f, 0.85f, front}, white, false);
        Lamp(l.head, "lamp.tail", {side * 0.85f, 0.9f, kTractorRear - 0.01f}, red, false);
        hm::GameObject* indicator = side > 0 ? l.right : l.left;
        // Each amber place gets two lamps, one in the hazard group and one in its side's indicator
        // group, so either can be switched without the other. The hazard group ends up with four
        // lamps and each indicator with two.
        for (hm::GameObject* group : {l.hazard, indicator}) {
            Lamp(group, "lamp.amber", {side * 1.12f, 0.85f, front}, amber, true);
            Lamp(group, "lamp.amber", {side * 1.08f, 0.9f, kTractorRear - 0.01f}, amber, true);
        }
    }
    return l;
}

void AddTankTrailer(hm::GameObject* root, bool driven) {
    const tankers::Trailer& trailer = tankers::GameCatalogue().trailer;
    const hm::RigShape& rig = trailer.rig;
    ModelPart("TankBody", root, "trailer.tank", {}, Unpainted());
    std::array<hm::GameObject*, 2> secondAxle{};
    int index = 0;
    for (float z : rig.axles) {
        for (float side : {-1.0f, 1.0f}) {
            hm::GameObject* wheel =
                Wheel(root, TruckTyre(rig, false), {side * rig.track / 2, rig.wheelRadius, z}, 0.05f);
            if (driven) wheel->AddComponent<hm::VehicleWheel>()->wheelIndex = index;
            // Wheels 0 and 1 are the left and right of the first axle listed, which the idler axle
            // copies below.
            if (index < 2) secondAxle[static_cast<size_t>(index)] = wheel;
            ++index;
        }
    }
    // The idler axle ahead of them has no physics wheel: it turns as the first one behind it does.
    for (size_t i = 0; i < 2; ++i) {
        // Left first, matching the order in which secondAxle was filled, so each idler wheel
        // follows the wheel on its own side.
        const float side = i == 0 ? -1.0f : 1.0f;
        hm::GameObject* dummy = Wheel(root, TruckTyre(rig, false),
                                      {side * rig.track / 2, rig.wheelRadius, trailer.idlerAxle}, 0.05f);
        if (driven) dummy->AddComponent<TireRotationScript>()->ReferenceTire = secondAxle[i];
    }
    // Its tail lamps are always lit, as a rig's are on the road; the indicators and hazards repeat the
    // tractor's while it pulls the trailer.
    static const hm::MaterialRef red = hm::MakeMaterial("TrailerTailLamp", {0.9f, 0.06f, 0.04f, 1}, true);
    static const hm::MaterialRef amber = hm::MakeMaterial("Indicator", {1, 0.55f, 0.05f, 1}, true);
    for (float side : {-1.0f, 1.0f})
        ModelPart("TailLamp", root, "lamp.tail", {{side * 0.95f, 0.95f, kTrailerRear}}, red);
    // A trailer that is not driven keeps its lit tail lamps but gets no indicator or hazard
    // groups.
    if (!driven) return;
    auto* repeat = root->AddComponent<hm::TrailerLamps>();
    // The groups are appended in this order, hazards, right, left, the same as in TractorLamps
    // after its head group.
    for (const std::string name : {"HazardLights", "RightIndicator", "LeftIndicator"}) {
        hm::GameObject* group = LampGroup(name, root);
        // Hazards take both sides. For the others the two comparisons must agree: "LeftIndicator"
        // at side -1 makes both false, so the lamp is added, while at side 1 they differ and it is
        // not.
        for (float side : {-1.0f, 1.0f})
            if (name == "HazardLights" || (name == "RightIndicator") == (side > 0))
                Lamp(group, "lamp.amber", {side * 0.55f, 0.95f, kTrailerRear}, amber, true);
        repeat->groups.emplace_back(group);
    }
}

void AddCar(hm::GameObject* root, int kind, hm::MaterialRef paint, float groundY) {
    struct Kind {
        const char* model;
        float axle;  // front and rear axles, metres from the middle
    };
    constexpr std::array<Kind, 4> kinds = {
        {{"car.sedan", 1.35f}, {"car.hatchback", 1.2f}, {"car.suv", 1.4f}, {"car.van", 1.5f}}};
    // The kind wraps round instead of running off the table: 5 gives the hatchback, and -1 becomes
    // the largest size_t, whose remainder is 3, the van.
    const Kind& k = kinds[static_cast<size_t>(kind) % kinds.size()];
    ModelPart("CarBody", root, k.model, {{0, groundY, 0}}, std::move(paint));
    auto* spin = root->AddComponent<hm::WheelSpin>();
    // The table holds the distance from the middle to one axle, so the sedan's 1.35 makes a
    // wheelbase of 2.7.
    spin->wheelbase = 2 * k.axle;
    // The same 0.33 lifts the wheel centres above groundY below; change both together, or the
    // tyres no longer meet the ground or turn at the wrong rate.
    spin->radius = 0.33f;
    for (float z : {k.axle, -k.axle})
        for (float side : {-1.0f, 1.0f}) {
            // `wheels` and `steered` are filled in step, one entry each per wheel. The front axle
            // comes first, so `steered` reads true, true, false, false.
            spin->wheels.emplace_back(Wheel(root, "wheel.car", {side * 0.78f, groundY + 0.33f, z}, 0));
            spin->steered.push_back(z > 0);
        }
}

void AddPerson(hm::GameObject* root, int variety) {
    static const std::array<hm::Color, 6> shirts = {{{0.8f, 0.15f, 0.12f, 1},
                                                     {0.15f, 0.35f, 0.75f, 1},
                                                     {0.9f, 0.75f, 0.2f, 1},
                                                     {0.2f, 0.6f, 0.3f, 1},
                                                     {0.9f, 0.9f, 0.9f, 1},
                                                     {0.55f, 0.25f, 0.6f, 1}}};
    static const std::array<hm::Color, 3> trousers = {
        {{0.1f, 0.15f, 0.3f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0.45f, 0.35f, 0.25f, 1}}};
    // The sign is dropped so that the remainders below are valid indices. Variety 7 takes shirt 7
    // % 6 = 1 and trousers (7 / 2) % 3 = 0, just as variety 1 does: the outfits repeat after six,
    // and each shirt comes with one colour of trousers.
    const size_t v = static_cast<size_t>(variety < 0 ? -variety : variety);
    const hm::MaterialRef shirt = hm::MakeMaterial("Shirt", shirts[v % shirts.size()]);
    const hm::MaterialRef legs = hm::MakeMaterial("Trousers", trousers[(v / 2) % trousers.size()]);
    ModelPart("PersonBody", root, "person.body", {}, shirt);
    // The limbs are separate parts so that the walk cycle can swing each one; the sleeves share
    // the shirt's material.
    auto* walk = root->AddComponent<hm::WalkCycle>();
    walk->leftLeg = ModelPart("LeftLeg", root, "person.leg", {{-0.1f, 0.9f, 0}}, legs);
    walk->rightLeg = ModelPart("RightLeg", root, "person.leg", {{0.1f, 0.9f, 0}}, legs);
    walk->leftArm = ModelPart("LeftArm", root, "person.arm", {{-0.27f, 1.44f, 0}}, shirt);
    walk->rightArm = ModelPart("RightArm", root, "person.arm", {{0.27f, 1.44f, 0}}, shirt);
}

CabParts AddCabInterior(hm::GameObject* root) {
    CabParts c;
    c.interior = hm::GameObject::Create("CabInterior", root);
    // Positions are in the parent's frame, so parts put under the wheel hub or the dial tilt with
    // it. A part is a box unless a shape is given.
    auto part = [](const char* name, hm::GameObject* parent, hm::Vec3 at, hm::Vec3 size, hm::Color color,
                   hm::Quat turn = {}, hm::Primitive shape = hm::Primitive::Box) {
        return MeshPart(name, parent, {at, size, turn}, hm::MakeMaterial(std::string("cab ") + name, color),
                        shape);
    };
    const hm::Color dash{0.13f, 0.14f, 0.16f, 1}, trim{0.22f, 0.23f, 0.26f, 1}, glass{0.55f, 0.65f, 0.72f, 1};
    // The dashboard across the cab, its top just under the driver's line of sight.
    part("Dashboard", c.interior, {0, 2.2f, 2.45f}, {2.3f, 0.45f, 0.7f}, dash);
    part("DashTop", c.interior, {0, 2.44f, 2.3f}, {2.3f, 0.04f, 0.45f}, trim);
    // The steering wheel, leaning back towards the driver; its hub turns with the wheels.
    const hm::Quat lean = hm::Quat::AngleAxis(62, hm::Vec3{1, 0, 0});
    // An empty object as the pivot: the rim, opening, spoke and boss hang under it, so turning the
    // hub about its own up axis turns them together in the tilted plane.
    c.wheelHub = hm::GameObject::Create("SteeringWheel", c.interior);
    c.wheelHub->transform().localPosition = {-0.45f, 2.3f, 2.05f};
    c.wheelHub->transform().localRotation = lean;
    part("Rim", c.wheelHub, {}, {0.4f, 0.03f, 0.4f}, {0.06f, 0.06f, 0.07f, 1}, {}, hm::Primitive::Cylinder);
    // Inside the rim the wheel is open: a disc of the dashboard's colour just behind it.
    part("Opening", c.wheelHub, {0, -0.012f, 0}, {0.32f, 0.01f, 0.32f}, dash, {}, hm::Primitive::Cylinder);
    part("Spoke", c.wheelHub, {0, 0.02f, 0}, {0.36f, 0.03f, 0.05f}, trim);
    part("Boss", c.wheelHub, {0, 0.025f, -0.06f}, {0.05f, 0.03f, 0.14f}, trim);
    // The speedometer right of the wheel, facing the driver; its needle starts from the lower left.
    hm::GameObject* dial = hm::GameObject::Create("Speedometer", c.interior);
    dial->transform().localPosition = {0.2f, 2.46f, 2.2f};
    dial->transform().localRotation = hm::Quat::AngleAxis(70, hm::Vec3{1, 0, 0});
    part("Face", dial, {}, {0.15f, 0.02f, 0.15f}, {0.1f, 0.12f, 0.16f, 1}, {}, hm::Primitive::Cylinder);
    // The pivot sits at the dial's centre. The bar is 0.09 long and centred 0.045 along it, so it
    // reaches from 0 to 0.09 and swings about its end, not its middle.
    c.needle = hm::GameObject::Create("Needle", dial);
    c.needle->transform().localPosition = {0, 0.015f, 0};
    c.needle->transform().localRotation = hm::Quat::AngleAxis(125, hm::Vec3{0, 1, 0});
    part("NeedleBar", c.needle, {0, 0, 0.045f}, {0.012f, 0.01f, 0.09f}, {0.9f, 0.15f, 0.1f, 1});
    // The windscreen's frame: the two pillars leaning back, the header above, and the mirrors outside.
    for (float side : {-1.0f, 1.0f}) {
        part(side < 0 ? "LeftPillar" : "RightPillar", c.interior, {side * 1.12f, 2.95f, 2.55f},
             {0.12f, 1.1f, 0.14f}, dash, hm::Quat::AngleAxis(-22, hm::Vec3{1, 0, 0}));
        // The arm spans x 1.15 to 1.49, running into the pillar (up to 1.18) and the mirror (from
        // 1.45), so no gap shows at either end.
        part(side < 0 ? "LeftMirrorArm" : "RightMirrorArm", c.interior, {side * 1.32f, 2.75f, 2.55f},
             {0.34f, 0.04f, 0.04f}, dash);
        part(side < 0 ? "LeftMirror" : "RightMirror", c.interior, {side * 1.52f, 2.75f, 2.56f},
             {0.14f, 0.26f, 0.06f}, dash);
        // The mirror's near face is at 2.56 - 0.03 = 2.53 and the glass fills 2.52 to 2.53, so it
        // lies on the driver's side of the housing instead of inside it.
        part(side < 0 ? "LeftMirrorGlass" : "RightMirrorGlass", c.interior, {side * 1.52f, 2.75f, 2.525f},
             {0.12f, 0.22f, 0.01f}, glass);
    }
    part("Header", c.interior, {0, 3.42f, 2.35f}, {2.4f, 0.18f, 0.3f}, dash);
    // Hiding the interior hides the hub and needle too, as both are below it; the returned
    // pointers can still be used to turn them.
    c.interior->SetActive(false);
    return c;
}

}  // namespace looks
