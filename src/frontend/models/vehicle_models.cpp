// Vehicles: the five tractor units (painted cab, chassis, fuel tanks), the tank trailer, the traffic
// cars, wheels and lamp lenses. What the physics shares with them comes in the name, as the tanker
// catalogue gives it: a tractor part "tanker.2.cab bonnet -1.6 2.3 -1 -2.3" (its cab kind, the
// fifth wheel's z, then its axles' z, front first) and a truck wheel "wheel.truck 0.55" (its radius).
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "frontend/models/mesh_builder.h"
#include "frontend/models/model_library.h"

namespace hm::frontend {
namespace {

using glm::vec2;
using glm::vec3;

constexpr float kCarWheelRadius = 0.33f;

// What a tractor's parts take from the catalogue.
struct TractorSizes {
    bool bonnet = false;  // a long nose in front of the cab, or a flat cab-over front
    float fifthWheelZ = 0;
    float frontAxle = 0;     // z of the steered axle
    float rearAxlesMid = 0;  // z halfway between the first and the last axle behind the middle
};

// "bonnet -1.6 2.3 -1 -2.3" from word `first` on; false unless it reads as one.
bool ReadTractorSizes(const std::vector<std::string>& w, size_t first, TractorSizes& out) {
    if (w.size() < first + 3 || (w[first] != "bonnet" && w[first] != "cab-over")) return false;
    out.bonnet = w[first] == "bonnet";
    std::vector<float> axles;
    for (size_t i = first + 1; i < w.size(); ++i) {
        float v = 0;
        if (!NumberWord(w[i], v)) return false;
        if (i == first + 1)
            out.fifthWheelZ = v;
        else
            axles.push_back(v);
    }
    std::vector<float> rear;
    for (float z : axles) {
        if (z > 0)
            out.frontAxle = z;
        else
            rear.push_back(z);
    }
    if (rear.empty()) return false;
    out.rearAxlesMid = (rear.front() + rear.back()) * 0.5f;
    return true;
}

struct TractorStyle {
    float front;     // z of the bumper's face
    float cabFront;  // z of the cab's front (the windscreen's foot)
    float cabBack;   // z of the cab's back wall
    float roof;      // roof height
    bool spoiler;    // an air deflector on the roof
    int stacks;      // exhaust stacks behind the cab: 1 or 2
    bool lightBar;   // a row of lamps over the windscreen
    bool bullBar;
    vec3 grille;  // grille colour
};

// Road Hauler, Fuel Runner, Desert Titan, Heavy Duty, Thunder King.
constexpr std::array<TractorStyle, 5> kStyles = {{
    {3.45f, 3.35f, 1.2f, 3.35f, false, 1, false, false, {0.1f, 0.1f, 0.11f}},
    {3.45f, 3.35f, 0.9f, 3.75f, true, 2, false, false, {0.55f, 0.56f, 0.58f}},
    {3.65f, 1.75f, 0.1f, 3.45f, false, 2, false, true, {0.72f, 0.73f, 0.75f}},
    {3.6f, 1.6f, -0.2f, 3.6f, false, 1, true, false, {0.12f, 0.12f, 0.13f}},
    {3.45f, 3.35f, 0.6f, 3.9f, true, 2, true, false, {0.7f, 0.7f, 0.72f}},
}};

constexpr float kCabFloor = 1.25f;
constexpr float kHalfWidth = 1.22f;

Finish Amber() {
    return finish::Lens({0.9f, 0.45f, 0.05f});
}
Finish Red() {
    return finish::Lens({0.6f, 0.04f, 0.03f});
}
Finish Clear() {
    return finish::Lens({0.85f, 0.86f, 0.8f});
}

// Side mirrors on arms out from the front corners of the cab.
void Mirrors(MeshBuilder& b, float z, float y) {
    for (float s : {-1.0f, 1.0f}) {
        b.Tube({{s * kHalfWidth, y - 0.2f, z},
                {s * 1.45f, y - 0.1f, z + 0.05f},
                {s * 1.45f, y + 0.45f, z + 0.05f}},
               0.03f, 6, finish::DarkMetal());
        b.Box({s * 1.5f, y + 0.25f, z + 0.05f}, {0.08f, 0.55f, 0.25f}, finish::Plastic({0.08f, 0.08f, 0.09f}),
              0.02f);
        b.Box({s * 1.5f, y + 0.25f, z - 0.08f}, {0.06f, 0.5f, 0.02f}, finish::Chrome());
    }
}

void CabOver(MeshBuilder& b, const TractorStyle& s) {
    const float f = s.cabFront, back = s.cabBack, roof = s.roof;
    const float belt = kCabFloor + 1.05f;
    // The painted shell: flat front with a slightly raked windscreen and a rounded roof edge.
    b.Prism({{back, kCabFloor},
             {f, kCabFloor},
             {f, belt},
             {f - 0.18f, roof - 0.12f},
             {f - 0.35f, roof},
             {back, roof}},
            -kHalfWidth, kHalfWidth, finish::Paint());
    // Windscreen and side windows, proud of the shell.
    b.Quad({-1.08f, belt + 0.08f, f + 0.005f}, {1.08f, belt + 0.08f, f + 0.005f},
           {1.05f, roof - 0.22f, f - 0.16f}, {-1.05f, roof - 0.22f, f - 0.16f}, {0, 0.45f, 1},
           finish::Glass());
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (kHalfWidth + 0.005f);
        b.Polygon({{x, belt + 0.05f, f - 0.15f},
                   {x, roof - 0.3f, f - 0.3f},
                   {x, roof - 0.3f, f - 1.1f},
                   {x, belt + 0.05f, f - 1.1f}},
                  {side, 0, 0}, finish::Glass());
        // Door line and handle.
        b.Box({side * (kHalfWidth + 0.01f), kCabFloor + 0.6f, f - 1.2f}, {0.02f, 1.1f, 0.03f},
              finish::Plastic({0.05f, 0.05f, 0.05f}));
        b.Box({side * (kHalfWidth + 0.02f), belt - 0.15f, f - 1.0f}, {0.03f, 0.05f, 0.25f}, finish::Chrome());
        // Steps under the door.
        b.Box({side * 1.05f, 0.75f, f - 0.6f}, {0.35f, 0.05f, 0.5f}, finish::DarkMetal());
        b.Box({side * 1.05f, 1.05f, f - 0.6f}, {0.35f, 0.05f, 0.5f}, finish::DarkMetal());
    }
    // Grille between the headlamps, the bumper under it.
    b.Box({0, kCabFloor + 0.45f, f + 0.02f}, {1.5f, 0.75f, 0.05f}, finish::Plastic(s.grille));
    for (int i = 0; i < 4; ++i)
        b.Box({0, kCabFloor + 0.18f + 0.18f * static_cast<float>(i), f + 0.05f}, {1.45f, 0.05f, 0.03f},
              finish::Chrome());
    b.Box({0, 0.85f, f - 0.05f}, {2.46f, 0.5f, 0.3f}, finish::Plastic({0.12f, 0.12f, 0.13f}), 0.06f);
    if (s.spoiler)
        b.Prism(
            {{back + 0.2f, roof}, {f - 0.5f, roof}, {back + 0.4f, roof + 0.55f}, {back + 0.2f, roof + 0.55f}},
            -1.1f, 1.1f, finish::Paint());
    Mirrors(b, f - 0.1f, belt + 0.3f);
}

void Conventional(MeshBuilder& b, const TractorStyle& s, const TractorSizes& size) {
    const float f = s.cabFront, back = s.cabBack, roof = s.roof;
    const float belt = kCabFloor + 0.95f;
    const float hood = 2.05f;  // bonnet height at the windscreen
    // Cab with a raked screen.
    b.Prism({{back, kCabFloor},
             {f, kCabFloor},
             {f, belt},
             {f - 0.35f, roof - 0.1f},
             {f - 0.5f, roof},
             {back, roof}},
            -kHalfWidth, kHalfWidth, finish::Paint());
    b.Quad({-1.05f, belt + 0.06f, f + 0.005f}, {1.05f, belt + 0.06f, f + 0.005f},
           {1.0f, roof - 0.2f, f - 0.3f}, {-1.0f, roof - 0.2f, f - 0.3f}, {0, 0.7f, 1}, finish::Glass());
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (kHalfWidth + 0.005f);
        b.Polygon({{x, belt + 0.05f, f - 0.1f},
                   {x, roof - 0.25f, f - 0.4f},
                   {x, roof - 0.25f, f - 1.1f},
                   {x, belt + 0.05f, f - 1.1f}},
                  {side, 0, 0}, finish::Glass());
        b.Box({side * (kHalfWidth + 0.02f), belt - 0.15f, f - 0.95f}, {0.03f, 0.05f, 0.25f},
              finish::Chrome());
        b.Box({side * 1.0f, 0.8f, f - 0.5f}, {0.4f, 0.05f, 0.5f}, finish::DarkMetal());
    }
    // The bonnet sloping down to the grille, and the wings over the front wheels.
    const float nose = s.front - 0.15f;
    b.Prism({{f, kCabFloor - 0.25f}, {nose, kCabFloor - 0.25f}, {nose, hood - 0.15f}, {f, hood}}, -0.95f,
            0.95f, finish::Paint());
    for (float side : {-1.0f, 1.0f})
        b.Prism({{f, 0.95f}, {nose - 0.1f, 0.95f}, {nose - 0.1f, 1.3f}, {size.frontAxle, 1.45f}, {f, 1.5f}},
                side * 0.95f, side * kHalfWidth, finish::Paint());
    // A tall chrome grille, the bumper, the sun visor.
    b.Box({0, 1.45f, nose + 0.04f}, {1.35f, 1.05f, 0.08f}, finish::Plastic(s.grille));
    for (int i = 0; i < 6; ++i)
        b.Box({-0.55f + 0.22f * static_cast<float>(i), 1.45f, nose + 0.09f}, {0.05f, 1.0f, 0.03f},
              finish::Chrome());
    b.Box({0, 0.8f, s.front - 0.1f}, {2.5f, 0.4f, 0.3f}, finish::Chrome(), 0.08f);
    b.Box({0, roof - 0.05f, f + 0.12f}, {2.3f, 0.08f, 0.35f}, finish::Paint());
    if (s.bullBar) {
        for (float x : {-0.9f, 0.9f})
            b.Tube({{x, 0.95f, s.front + 0.05f}, {x, 1.8f, s.front + 0.05f}}, 0.05f, 8, finish::Chrome());
        b.Tube({{-0.9f, 1.8f, s.front + 0.05f}, {0.9f, 1.8f, s.front + 0.05f}}, 0.05f, 8, finish::Chrome());
    }
    // A sleeper box behind the cab, painted with it.
    b.Box({0, (kCabFloor + roof + 0.3f) * 0.5f, back - 0.55f}, {2.3f, roof + 0.3f - kCabFloor, 1.1f},
          finish::Paint(), 0.1f);
    Mirrors(b, f - 0.05f, belt + 0.3f);
}

// The painted cab with its glass, grille, bumper, mirrors and unlit lamp lenses.
void TractorCab(MeshBuilder& b, const TractorStyle& s, const TractorSizes& size) {
    if (size.bonnet)
        Conventional(b, s, size);
    else
        CabOver(b, s);
    // Headlamp housings and unlit lenses (the lamp groups' lit lenses sit on them), indicators outboard.
    const float lampZ = s.front + 0.01f;
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * 0.85f, 0.85f, lampZ - 0.06f}, {0.42f, 0.22f, 0.12f}, Clear(), 0.02f);
        b.Box({side * 1.12f, 0.85f, lampZ - 0.07f}, {0.14f, 0.2f, 0.12f}, Amber());
    }
    if (s.lightBar)
        for (int i = 0; i < 5; ++i)
            b.Box({-0.6f + 0.3f * static_cast<float>(i), s.roof + 0.1f,
                   size.bonnet ? s.cabFront - 0.3f : s.cabFront - 0.45f},
                  {0.16f, 0.12f, 0.1f}, Amber());
    // Roof marker lamps.
    for (float x : {-0.5f, 0.0f, 0.5f})
        b.Box({x, s.roof + 0.03f, s.cabFront - (size.bonnet ? 0.55f : 0.4f)}, {0.1f, 0.06f, 0.06f}, Amber());
}

// The open tops of the exhaust stacks behind the cab, where the smoke comes out.
std::vector<vec3> StackTops(const TractorStyle& s, const TractorSizes& size) {
    const float z = s.cabBack - (size.bonnet ? 1.2f : 0.15f);
    const float y = s.roof + 0.45f;
    if (s.stacks == 1) return {{1.05f, y, z}};
    return {{-1.05f, y, z}, {1.05f, y, z}};
}

// Frame rails, mudguards, fifth wheel, rear lamps and bumper, exhaust stacks: unpainted.
void TractorChassis(MeshBuilder& b, const TractorStyle& s, const TractorSizes& size) {
    for (float x : {-0.45f, 0.45f}) b.Box({x, 0.9f, 0.0f}, {0.18f, 0.3f, 6.8f}, finish::DarkMetal());
    for (float z : {2.6f, 0.5f, -1.6f, -3.2f}) b.Box({0, 0.9f, z}, {0.9f, 0.2f, 0.15f}, finish::DarkMetal());
    // Fifth wheel: a plate with its coupling slot.
    b.Box({0, 1.14f, size.fifthWheelZ}, {1.1f, 0.14f, 1.1f},
          finish::Matte({0.12f, 0.12f, 0.12f}, SurfaceTexture::Metal));
    b.Box({0, 1.22f, size.fifthWheelZ - 0.35f}, {0.18f, 0.03f, 0.55f}, finish::Matte({0.02f, 0.02f, 0.02f}));
    b.Box({0, 1.0f, size.fifthWheelZ}, {0.9f, 0.15f, 0.8f}, finish::DarkMetal());
    // Mudguards over the rear axles.
    const float rear = size.rearAxlesMid;
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * 1.05f, 1.22f, rear}, {0.5f, 0.06f, 2.6f}, finish::Plastic({0.07f, 0.07f, 0.08f}));
        b.Box({side * 1.05f, 0.95f, rear - 1.3f}, {0.5f, 0.55f, 0.04f},
              finish::Plastic({0.07f, 0.07f, 0.08f}));
    }
    // Rear bumper with unlit tail, brake and indicator lenses.
    b.Box({0, 0.72f, -3.35f}, {2.3f, 0.18f, 0.15f}, finish::DarkMetal());
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * 0.85f, 0.9f, -3.38f}, {0.3f, 0.16f, 0.06f}, Red());
        b.Box({side * 1.08f, 0.9f, -3.38f}, {0.14f, 0.16f, 0.06f}, Amber());
    }
    // Exhaust stacks behind the cab.
    for (const vec3& top : StackTops(s, size)) {
        b.Cylinder({top.x, 1.2f, top.z}, top, 0.1f, 10, finish::Chrome());
        b.Cylinder({top.x, 1.5f, top.z}, {top.x, 2.4f, top.z}, 0.14f, 10, finish::Chrome());
    }
    // A deck plate behind the cab, and the air and light lines coiled on it.
    b.Box({0, 1.12f, s.cabBack - 0.35f}, {1.6f, 0.05f, 0.5f},
          finish::Matte({0.3f, 0.3f, 0.31f}, SurfaceTexture::Metal, 2));
    b.Tube({{-0.3f, 1.2f, s.cabBack - 0.1f}, {-0.3f, 2.2f, s.cabBack - 0.05f}}, 0.03f, 6,
           finish::Plastic({0.7f, 0.1f, 0.1f}));
    b.Tube({{0.3f, 1.2f, s.cabBack - 0.1f}, {0.3f, 2.2f, s.cabBack - 0.05f}}, 0.03f, 6,
           finish::Plastic({0.1f, 0.2f, 0.7f}));
}

// Saddle fuel tanks either side of the frame, polished aluminium, with their steps.
void TractorTanks(MeshBuilder& b, const TractorSizes& size) {
    const float z0 = size.bonnet ? 0.15f : 0.05f, z1 = size.bonnet ? 1.5f : 0.85f;
    for (float side : {-1.0f, 1.0f}) {
        b.Cylinder({side * 0.95f, 0.75f, z0}, {side * 0.95f, 0.75f, z1}, 0.32f, 14, finish::Chrome());
        b.Cylinder({side * 0.95f, 0.75f, z1 - 0.01f}, {side * 0.95f, 0.75f, z1 + 0.04f}, 0.33f, 14,
                   finish::DarkMetal());
        b.Box({side * 0.95f, 1.1f, (z0 + z1) * 0.5f}, {0.1f, 0.06f, 0.3f}, finish::DarkMetal());
    }
}

// A tyre and rim turning about x. `dual` puts two tyres side by side, as on the driven axles.
void TruckWheel(MeshBuilder& b, float radius, float width, bool dual) {
    b.Push(MeshBuilder::Rotation(90, {0, 0, 1}));
    // A wheel looks small from a few metres: beyond them it has fewer sides, plain rims and no nuts.
    // From further off, across a junction, a tyre is an eight-sided drum with a flat grey rim.
    const bool distant = b.Distant(), far = b.Far();
    if (distant) b.DrawBeyond(far ? 30.0f : 12.0f);
    b.ShadowInLastForm();
    auto tyre = [&](float y0, float y1) {
        const float rim = radius * 0.6f, bulge = radius * 0.08f;
        if (far) {
            b.Lathe({{radius, y0}, {radius, y1}}, 8, finish::Rubber());
            for (float y : {y0, y1}) {
                const float out = y == y0 ? -1.0f : 1.0f;
                std::vector<vec3> disc, hub;
                for (int i = 0; i < 8; ++i) {
                    const float a = 6.2831853f * static_cast<float>(i) / 8;
                    disc.push_back({radius * std::sin(a), y, radius * std::cos(a)});
                    if (i < 6) {
                        const float h = 6.2831853f * static_cast<float>(i) / 6;
                        hub.push_back({rim * std::sin(h), y + out * 0.01f, rim * std::cos(h)});
                    }
                }
                b.Polygon(disc, {0, out, 0}, finish::Rubber());
                b.Polygon(hub, {0, out, 0}, finish::Matte({0.72f, 0.73f, 0.75f}, SurfaceTexture::Metal));
            }
            return;
        }
        if (distant) {
            b.Lathe({{rim, y0}, {radius, y0 + bulge}, {radius, y1 - bulge}, {rim, y1}}, 10, finish::Rubber());
            for (float y : {y0, y1}) {
                b.Lathe(y == y0 ? std::vector<vec2>{{0, y + 0.02f}, {rim, y}}
                                : std::vector<vec2>{{rim, y}, {0, y - 0.02f}},
                        8, finish::Matte({0.72f, 0.73f, 0.75f}, SurfaceTexture::Metal));
            }
            return;
        }
        b.Lathe({{rim, y0},
                 {radius - bulge, y0},
                 {radius, y0 + bulge},
                 {radius, y1 - bulge},
                 {radius - bulge, y1},
                 {rim, y1}},
                16, finish::Rubber());
        // Rims on both faces, dished, with the hub and its nuts.
        for (float y : {y0, y1}) {
            const float dir = y == y0 ? -1.0f : 1.0f;
            // Listed so that each face's normal points out of the wheel.
            b.Lathe(dir < 0 ? std::vector<vec2>{{0, y - 0.02f},
                                                {rim * 0.35f, y + 0.05f},
                                                {rim * 0.85f, y + 0.03f},
                                                {rim, y}}
                            : std::vector<vec2>{{rim, y},
                                                {rim * 0.85f, y - 0.03f},
                                                {rim * 0.35f, y - 0.05f},
                                                {0, y + 0.02f}},
                    12, finish::Matte({0.72f, 0.73f, 0.75f}, SurfaceTexture::Metal));
            for (int n = 0; n < 6; ++n) {
                const float a = 6.2831853f * static_cast<float>(n) / 6;
                b.Box({rim * 0.55f * std::sin(a), y + dir * 0.03f, rim * 0.55f * std::cos(a)},
                      {0.04f, 0.03f, 0.04f}, finish::Chrome());
            }
        }
    };
    if (dual) {
        tyre(-width, -0.01f);
        tyre(0.01f, width);
    } else {
        tyre(-width * 0.5f, width * 0.5f);
    }
    b.Pop();
}

// The tank trailer: a polished barrel with domed chrome end caps, ribs, a walkway with rails and
// manholes on top, a ladder at the back, the running gear, landing legs, bumper and rear lamps.
void TankTrailer(MeshBuilder& b) {
    const float y = 2.5f, r = 1.15f, z0 = -5.7f, z1 = 5.9f;
    b.Push(MeshBuilder::Translation({0, y, 0}) * MeshBuilder::Rotation(90, {1, 0, 0}));
    // In here the lathe's y axis runs along the trailer, towards its front.
    b.Lathe({{0, z0 - 0.35f}, {r * 0.55f, z0 - 0.3f}, {r * 0.88f, z0 - 0.15f}, {r, z0}}, 20,
            finish::Chrome());
    b.Lathe({{r, z0}, {r, z1}}, 20, Finish{{0.78f, 0.8f, 0.83f}, 0, 0.7f, 0, SurfaceTexture::Metal, 0.5f});
    b.Lathe({{r, z1}, {r * 0.88f, z1 + 0.15f}, {r * 0.55f, z1 + 0.3f}, {0, z1 + 0.35f}}, 20,
            finish::Chrome());
    for (float z = z0 + 1.0f; z < z1 - 0.5f; z += 1.9f)
        b.Lathe({{r + 0.04f, z - 0.08f}, {r + 0.04f, z + 0.08f}}, 20, finish::Matte({0.35f, 0.36f, 0.38f}));
    b.Pop();
    // Walkway, manholes and hand rails along the top.
    b.Box({0, y + r + 0.03f, 0.1f}, {0.6f, 0.05f, 10.6f},
          finish::Matte({0.25f, 0.25f, 0.26f}, SurfaceTexture::Metal, 3));
    for (float z : {-3.5f, 0.0f, 3.5f})
        b.Cylinder({0, y + r, z}, {0, y + r + 0.18f, z}, 0.28f, 12,
                   finish::Matte({0.5f, 0.5f, 0.52f}, SurfaceTexture::Metal));
    for (float x : {-0.42f, 0.42f}) {
        b.Tube({{x, y + r + 0.05f, -5.0f},
                {x, y + r + 0.6f, -4.8f},
                {x, y + r + 0.6f, 5.0f},
                {x, y + r + 0.05f, 5.2f}},
               0.025f, 6, finish::Matte({0.85f, 0.75f, 0.1f}));
        for (float z = -4.0f; z <= 4.5f; z += 2.0f)
            b.Tube({{x, y + r + 0.05f, z}, {x, y + r + 0.6f, z}}, 0.02f, 6,
                   finish::Matte({0.85f, 0.75f, 0.1f}));
    }
    // Ladder up the back cap.
    for (float x : {-0.22f, 0.22f})
        b.Tube({{x, 1.25f, z0 - 0.5f}, {x, y + r + 0.1f, z0 - 0.15f}}, 0.025f, 6, finish::Chrome());
    for (int i = 0; i < 8; ++i) {
        const float t = static_cast<float>(i) / 7;
        const float ry = 1.35f + t * (y + r - 1.35f), rz = z0 - 0.5f + t * 0.35f;
        b.Tube({{-0.22f, ry, rz}, {0.22f, ry, rz}}, 0.02f, 6, finish::Chrome());
    }
    // Sub-frame from the kingpin to the axles, landing legs, bumper, mudguards, rear lamps.
    for (float x : {-0.5f, 0.5f}) b.Box({x, 1.35f, 0}, {0.15f, 0.25f, 11.6f}, finish::DarkMetal());
    b.Box({0, 1.42f, 5.0f}, {1.4f, 0.1f, 1.3f}, finish::DarkMetal());
    b.Cylinder({0, 1.4f, 5.0f}, {0, 1.2f, 5.0f}, 0.06f, 8, finish::DarkMetal());
    for (float x : {-0.8f, 0.8f}) {
        b.Box({x, 0.8f, 3.4f}, {0.14f, 1.1f, 0.14f}, finish::Matte({0.2f, 0.2f, 0.22f}));
        b.Box({x, 0.22f, 3.4f}, {0.35f, 0.05f, 0.35f}, finish::Matte({0.2f, 0.2f, 0.22f}));
    }
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * 1.05f, 1.25f, -4.0f}, {0.5f, 0.05f, 3.9f}, finish::Plastic({0.07f, 0.07f, 0.08f}));
        b.Box({side * 1.22f, 0.85f, -1.0f}, {0.05f, 0.3f, 3.0f},
              finish::Matte({0.6f, 0.6f, 0.62f}, SurfaceTexture::Metal));
    }
    b.Box({0, 0.6f, -6.05f}, {2.2f, 0.16f, 0.15f}, finish::DarkMetal());
    b.Box({0, 0.95f, -6.02f}, {2.4f, 0.36f, 0.1f}, finish::DarkMetal());
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * 0.95f, 0.95f, -6.08f}, {0.36f, 0.18f, 0.05f}, Red());
        b.Box({side * 0.55f, 0.95f, -6.08f}, {0.2f, 0.18f, 0.05f}, Amber());
    }
    // Red and white marking along the bumper.
    for (int i = 0; i < 6; ++i)
        b.Box({-1.0f + 0.4f * static_cast<float>(i), 0.6f, -6.13f}, {0.2f, 0.12f, 0.02f},
              finish::Matte(i % 2 ? vec3{0.9f, 0.9f, 0.9f} : vec3{0.7f, 0.05f, 0.05f}));
}

struct CarStyle {
    float length, width, sill, belt, roof;         // heights from the ground
    float bonnetEnd, screenTop, roofEnd, bootTop;  // z along the side profile, front to back
    bool boxy;
};

// A car on the ground, its middle at the origin, as the traffic drives it. Down the street (its
// distant form) it keeps its shape, glass, lamps and bumpers and drops the handles, pillars, plates
// and grille; at the far end (its far form) it is a plain body, glasshouse, glass and lamps.
void Car(MeshBuilder& b, const CarStyle& c) {
    const bool distant = b.Distant(), far = b.Far();
    b.ShadowInLastForm();
    if (far)
        b.DrawBeyond(45);
    else if (distant)
        b.DrawBeyond(18);
    const float f = c.length / 2, r = -c.length / 2, w = c.width / 2;
    // Lower body: a bevelled slab from bumper to bumper.
    b.Box({0, (c.sill + c.belt) * 0.5f, 0}, {c.width, c.belt - c.sill, c.length}, finish::Paint(),
          far ? 0.0f : 0.12f);
    // Glasshouse: a prism on the side profile, glass on its faces.
    const float inset = 0.12f;
    std::vector<vec2> house = {{c.bonnetEnd, c.belt},
                               {c.screenTop, c.roof},
                               {c.roofEnd, c.roof},
                               {c.boxy ? c.roofEnd - 0.05f : c.bootTop, c.belt}};
    b.Prism(house, -w + inset, w - inset, finish::Paint());
    // Windows: screen, rear screen and the side glass, proud of the pillars.
    auto lerp = [](vec2 a, vec2 bb, float t) { return a + (bb - a) * t; };
    const vec2 sb = house[0], st = house[1], rt = house[2], rb = house[3];
    auto onScreen = [&](vec2 p, float x) { return vec3{x, p.y, p.x}; };
    {
        vec2 a = lerp(sb, st, 0.08f), d = lerp(sb, st, 0.92f);
        vec2 n = glm::normalize(vec2{st.y - sb.y, -(st.x - sb.x)});
        if (n.x < 0) n = -n;
        vec3 off{0, n.y * 0.01f, n.x * 0.01f};
        b.Quad(onScreen(a, -w + inset + 0.08f) + off, onScreen(a, w - inset - 0.08f) + off,
               onScreen(d, w - inset - 0.1f) + off, onScreen(d, -w + inset + 0.1f) + off, {0, n.y, n.x},
               finish::Glass());
    }
    {
        vec2 a = lerp(rb, rt, 0.1f), d = lerp(rb, rt, 0.9f);
        vec2 n = glm::normalize(vec2{rt.y - rb.y, -(rt.x - rb.x)});
        if (n.x > 0) n = -n;
        vec3 off{0, n.y * 0.01f, n.x * 0.01f};
        b.Quad(onScreen(a, -w + inset + 0.08f) + off, onScreen(a, w - inset - 0.08f) + off,
               onScreen(d, w - inset - 0.1f) + off, onScreen(d, -w + inset + 0.1f) + off, {0, n.y, n.x},
               finish::Glass());
    }
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (w - inset + 0.005f);
        b.Polygon({onScreen(lerp(sb, st, 0.15f) + vec2{-0.08f, 0.04f}, x),
                   onScreen(lerp(sb, st, 0.85f) + vec2{-0.06f, -0.02f}, x),
                   onScreen(lerp(rb, rt, 0.85f) + vec2{0.06f, -0.02f}, x),
                   onScreen(lerp(rb, rt, 0.15f) + vec2{0.08f, 0.04f}, x)},
                  {side, 0, 0}, finish::Glass());
        if (far) continue;
        const float bz = (c.screenTop + c.roofEnd) * 0.5f;
        if (!distant) {
            // B-pillar and door handles.
            b.Box({side * (w - inset + 0.01f), (c.belt + c.roof) * 0.5f, bz},
                  {0.02f, c.roof - c.belt - 0.05f, 0.1f}, finish::Plastic({0.04f, 0.04f, 0.04f}));
            b.Box({side * (w + 0.01f), c.belt - 0.1f, bz + 0.45f}, {0.03f, 0.04f, 0.16f}, finish::Chrome());
        }
        // Mirrors.
        b.Box({side * (w + 0.08f), c.belt + 0.08f, c.bonnetEnd - 0.15f}, {0.15f, 0.12f, 0.1f},
              finish::Paint(), distant ? 0.0f : 0.02f);
        // Wheel arches darkened.
        for (float z : {f - 0.85f, r + 0.8f})
            b.Box({side * (w + 0.005f), kCarWheelRadius + 0.08f, z}, {0.02f, 0.18f, 0.85f},
                  finish::Plastic({0.03f, 0.03f, 0.03f}));
    }
    // Bumpers, grille, lamps, number plates.
    const float bumperBevel = distant ? 0.0f : 0.04f;
    b.Box({0, c.sill + 0.12f, f + 0.02f}, {c.width - 0.05f, 0.22f, 0.12f},
          finish::Plastic({0.08f, 0.08f, 0.09f}), bumperBevel);
    b.Box({0, c.sill + 0.12f, r - 0.02f}, {c.width - 0.05f, 0.22f, 0.12f},
          finish::Plastic({0.08f, 0.08f, 0.09f}), bumperBevel);
    if (!distant)
        b.Box({0, c.belt - 0.2f, f + 0.005f}, {0.7f, 0.18f, 0.02f}, finish::Plastic({0.05f, 0.05f, 0.06f}));
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * (w - 0.25f), c.belt - 0.15f, f + 0.005f}, {0.35f, 0.12f, 0.02f}, Clear());
        b.Box({side * (w - 0.2f), c.belt - 0.12f, r - 0.005f}, {0.3f, 0.14f, 0.02f}, Red());
    }
    if (!distant) {
        b.Box({0, c.sill + 0.14f, f + 0.085f}, {0.45f, 0.1f, 0.01f}, finish::Matte({0.9f, 0.9f, 0.85f}));
        b.Box({0, c.sill + 0.14f, r - 0.085f}, {0.45f, 0.1f, 0.01f}, finish::Matte({0.9f, 0.85f, 0.2f}));
    }
    if (far) return;
    // Underbody shadow line.
    b.Box({0, c.sill - 0.04f, 0}, {c.width - 0.3f, 0.08f, c.length - 1.0f},
          finish::Matte({0.02f, 0.02f, 0.02f}));
}

const CarStyle* CarStyleNamed(const std::string& name) {
    static const std::map<std::string, CarStyle, std::less<>> styles = {
        {"sedan", {4.4f, 1.8f, 0.3f, 0.85f, 1.42f, 1.05f, 0.25f, -0.9f, -1.55f, false}},
        {"hatchback", {3.9f, 1.75f, 0.3f, 0.88f, 1.48f, 1.15f, 0.35f, -1.45f, -1.8f, true}},
        {"suv", {4.5f, 1.9f, 0.42f, 1.08f, 1.78f, 1.2f, 0.45f, -1.85f, -2.1f, true}},
        {"van", {4.8f, 1.95f, 0.38f, 1.1f, 2.2f, 1.95f, 1.35f, -2.35f, -2.38f, true}},
    };
    auto it = styles.find(name);
    return it == styles.end() ? nullptr : &it->second;
}

}  // namespace

std::vector<glm::vec3> TractorStackTops(const std::vector<std::string>& w) {
    if (w.size() < 3 || w[0] != "tanker" || w[2] != "cab") return {};
    const int i = w[1].size() == 1 && w[1][0] >= '0' && w[1][0] <= '4' ? w[1][0] - '0' : -1;
    TractorSizes size;
    if (i < 0 || !ReadTractorSizes(w, 3, size)) return {};
    return StackTops(kStyles[static_cast<size_t>(i)], size);
}

bool BuildVehicleModel(const std::vector<std::string>& w, MeshBuilder& b) {
    if (w.size() >= 3 && w[0] == "tanker") {
        const int i = w[1].size() == 1 && w[1][0] >= '0' && w[1][0] <= '4' ? w[1][0] - '0' : -1;
        TractorSizes size;
        if (i < 0 || !ReadTractorSizes(w, 3, size)) return false;
        const TractorStyle& s = kStyles[static_cast<size_t>(i)];
        if (w[2] == "cab")
            TractorCab(b, s, size);
        else if (w[2] == "chassis")
            TractorChassis(b, s, size);
        else if (w[2] == "tanks")
            TractorTanks(b, size);
        else
            return false;
        return true;
    }
    if (w.size() == 2 && w[0] == "trailer" && w[1] == "tank") return TankTrailer(b), true;
    if (w.size() >= 2 && w[0] == "wheel") {
        if (w[1] == "car" && w.size() == 2) return TruckWheel(b, kCarWheelRadius, 0.22f, false), true;
        float radius = 0;
        if (w[1] == "truck" && w.size() == 3 && NumberWord(w[2], radius) && radius > 0)
            return TruckWheel(b, radius, 0.32f, false), true;
        if (w[1] == "truck" && w.size() == 4 && w[2] == "dual" && NumberWord(w[3], radius) && radius > 0)
            return TruckWheel(b, radius, 0.3f, true), true;
        return false;
    }
    if (w.size() == 2 && w[0] == "lamp") {
        // A lit lens, a little larger than the unlit one it covers; the draw's colour is its light.
        Finish lit{{1, 1, 1}, 1, 0.5f, 1, SurfaceTexture::None, 1};
        if (w[1] == "head")
            b.Box({0, 0, 0}, {0.44f, 0.24f, 0.06f}, lit, 0.02f);
        else if (w[1] == "tail")
            b.Box({0, 0, 0}, {0.32f, 0.18f, 0.06f}, lit);
        else if (w[1] == "amber")
            b.Box({0, 0, 0}, {0.16f, 0.22f, 0.06f}, lit);
        else
            return false;
        return true;
    }
    if (w.size() == 2 && w[0] == "car") {
        const CarStyle* c = CarStyleNamed(w[1]);
        if (!c) return false;
        Car(b, *c);
        return true;
    }
    return false;
}

}  // namespace hm::frontend
