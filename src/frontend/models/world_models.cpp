// The world's dressing: road pieces with their markings, kerbs and pavements, junctions, zebra
// crossings, buildings, fuel stations, the refinery's plant, gates, trees, street lamps, fences,
// signs and rocks. Sized models take their sizes in the name ("road 14 120 0 9 9"; a street with
// parking strips adds their width, "road 18 120 0 11 11 2").
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <stb/stb_perlin.h>

#include "frontend/models/mesh_builder.h"
#include "frontend/models/model_library.h"

namespace hm::frontend {
namespace {

using glm::vec2;
using glm::vec3;

constexpr float kKerbHeight = 0.15f, kKerbWidth = 0.3f, kPavement = 3.0f;
const vec3 kLinePaint{0.92f, 0.92f, 0.88f};
const vec3 kYellowPaint{0.95f, 0.72f, 0.1f};

// Reads the numbers after the family word; false unless there are exactly `n` of them.
bool Numbers(const std::vector<std::string>& w, size_t first, size_t n, float* out) {
    if (w.size() != first + n) return false;
    for (size_t i = 0; i < n; ++i)
        if (!NumberWord(w[first + i], out[i])) return false;
    return true;
}

Finish Asphalt() {
    return finish::Matte({0.16f, 0.16f, 0.17f}, SurfaceTexture::Asphalt, 0.25f);
}
Finish Concrete(float shade = 0.62f) {
    return finish::Matte({shade, shade, shade * 0.97f}, SurfaceTexture::Concrete, 0.5f);
}
Finish Line(vec3 c) {
    return finish::Matte(c, SurfaceTexture::LanePaint, 0.5f);
}

// A flat strip on the road at height y, x0..x1 across, z0..z1 along.
void Strip(MeshBuilder& b, float x0, float x1, float z0, float z1, float y, const Finish& f) {
    b.Quad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, {0, 1, 0}, f);
}

// The ground a track has worn bare at its edges: the terrain fades to it beside a track, and a
// track's edges fade from their own surface into it, so that the two meet without a seam.
const vec3 kWornGround{0.3f, 0.25f, 0.16f};

// The colour of an off-road surface (1 dirt, 2 rock, 3 mud, 4 bumpy) and its texture.
vec3 TrackColour(int surface) {
    static const vec3 colours[] = {{0.16f, 0.16f, 0.17f},
                                   {0.42f, 0.33f, 0.22f},
                                   {0.45f, 0.44f, 0.42f},
                                   {0.3f, 0.23f, 0.15f},
                                   {0.5f, 0.4f, 0.28f}};
    return colours[std::clamp(surface, 0, 4)];
}
SurfaceTexture TrackTexture(int surface) {
    return surface == 0   ? SurfaceTexture::Asphalt
           : surface == 2 ? SurfaceTexture::Rock
                          : SurfaceTexture::Dirt;
}

// An off-road track pressed into the ground: the wheels' two ruts a little lower and darker, a
// crown between them going back to grass, and edges that slope down under the terrain in its worn
// colour. The piece stands on its road line a little above the ground (the track's bumps), and
// only its top is drawn, so no side shows.
constexpr float kTrackEdge = 1.8f;  // metres of worn edge beyond the surface
void Track(MeshBuilder& b, float width, float length, int surface) {
    const float h = width / 2, l = length / 2;
    const vec3 c = TrackColour(surface), rut = c * 0.62f, crown = glm::mix(c, {0.26f, 0.33f, 0.16f}, 0.35f);
    const vec3 edge = glm::mix(c, kWornGround, 0.5f);
    std::vector<MeshBuilder::SectionPoint> section = {{-h - kTrackEdge, -0.32f, kWornGround},
                                                      {-h + 0.3f, 0, edge}};
    for (float side : {-1.0f, 1.0f}) {
        const float o = side * 1.05f;  // the wheels' line
        if (side > 0) section.push_back({0, 0.02f, crown});
        section.push_back({o - 0.45f, -0.01f, c});
        section.push_back({o - 0.25f, -0.06f, rut});
        section.push_back({o + 0.25f, -0.06f, rut});
        section.push_back({o + 0.45f, -0.01f, c});
    }
    section.push_back({h - 0.3f, 0, edge});
    section.push_back({h + kTrackEdge, -0.32f, kWornGround});
    b.Ribbon(section, -l, l, finish::Matte({1, 1, 1}, TrackTexture(surface), 0.25f));
}

// Where off-road tracks meet (and where one ends): a round worn patch `size` across, its rim
// sloping down under the terrain like a track's edges.
void TrackPatch(MeshBuilder& b, float size, int surface) {
    constexpr int kSides = 10;
    const vec3 c = TrackColour(surface);
    const Finish f = finish::Matte(c, TrackTexture(surface), 0.25f);
    Finish rim = f;
    rim.color = kWornGround;
    const float r = size / 2;
    auto at = [&](int i, float radius, float y) {
        const float a = 6.2831853f * static_cast<float>(i) / kSides;
        return vec3{radius * std::cos(a), y, radius * std::sin(a)};
    };
    std::vector<vec3> inner;
    for (int i = 0; i < kSides; ++i) inner.push_back(at(i, r, 0));
    b.Polygon(inner, {0, 1, 0}, f);
    // The rim: one ribbon a side, from the surface's colour out to the worn ground.
    for (int i = 0; i < kSides; ++i) {
        const vec3 a0 = at(i, r, 0), a1 = at(i + 1, r, 0);
        const vec3 o0 = at(i, r + kTrackEdge, -0.32f), o1 = at(i + 1, r + kTrackEdge, -0.32f);
        b.Quad(a0, a1, o1, o0, {0, 1, 0}, rim);
    }
}

// A road piece along z, its surface at y = 0. City roads (surface 0) get lane markings, kerbs and
// pavements, stopped `trim` metres short of each end where a junction takes over, and a stop line
// at each junction; a street with `parking` metres of kerb-side strip for parked cars has its lanes
// marked inside the strips, a solid line along each. Off-road tracks (the other surfaces) are
// pressed into the ground.
void Road(MeshBuilder& b, float width, float length, int surface, float trimStart, float trimEnd,
          float parking) {
    const float h = width / 2, l = length / 2, lanes = h - parking;
    if (surface != 0) return Track(b, width, length, surface);
    b.Box({0, -0.1f, 0}, {width, 0.2f, length}, Asphalt());
    const float z0 = -l + trimStart, z1 = l - trimEnd;
    if (z1 <= z0) return;
    // Edge lines, lane dashes and the centre line.
    const float edgeLine = parking > 0 ? lanes : h - 0.45f;
    for (float s : {-1.0f, 1.0f})
        Strip(b, s * edgeLine - 0.08f, s * edgeLine + 0.08f, z0, z1, 0.01f, Line(kLinePaint));
    Strip(b, -0.2f, -0.06f, z0, z1, 0.01f, Line(kYellowPaint));
    Strip(b, 0.06f, 0.2f, z0, z1, 0.01f, Line(kYellowPaint));
    if (lanes >= 6) {
        for (float s : {-1.0f, 1.0f}) {
            const float x = s * lanes * 0.5f;
            for (float z = z0 + 1.5f; z + 3 < z1; z += 9)
                Strip(b, x - 0.07f, x + 0.07f, z, z + 3, 0.01f, Line(kLinePaint));
        }
    }
    // Stop lines across the incoming half at each junction end (traffic keeps to the right).
    const float stopTo = parking > 0 ? lanes : h - 0.5f;
    if (trimEnd > 0) Strip(b, 0.25f, stopTo, z1 - 0.6f, z1, 0.012f, Line(kLinePaint));
    if (trimStart > 0) Strip(b, -stopTo, -0.25f, z0, z0 + 0.6f, 0.012f, Line(kLinePaint));
    // Kerbs and pavements with a line of slabs.
    for (float s : {-1.0f, 1.0f}) {
        b.Box({s * (h + kKerbWidth / 2), kKerbHeight / 2 - 0.05f, (z0 + z1) / 2},
              {kKerbWidth, kKerbHeight + 0.1f, z1 - z0}, Concrete(0.72f));
        b.Box({s * (h + kKerbWidth + kPavement / 2), kKerbHeight / 2 - 0.06f, (z0 + z1) / 2},
              {kPavement, kKerbHeight + 0.08f, z1 - z0}, Concrete(0.55f));
    }
}

void Junction(MeshBuilder& b, float size) {
    b.Box({0, -0.1f, 0}, {size, 0.2f, size}, Asphalt());
    // A box junction's yellow cross-hatch edge.
    const float h = size / 2 - 0.6f;
    for (float s : {-1.0f, 1.0f}) {
        Strip(b, -h, h, s * h - 0.1f, s * h + 0.1f, 0.011f, Line(kYellowPaint));
        Strip(b, s * h - 0.1f, s * h + 0.1f, -h, h, 0.011f, Line(kYellowPaint));
    }
}

void Crossing(MeshBuilder& b, float width) {
    const float h = width / 2 - 0.5f;
    for (float x = -h; x + 0.5f <= h; x += 1.0f)
        Strip(b, x, x + 0.55f, -1.8f, 1.8f, 0.015f, Line(kLinePaint));
}

// A building on the ground: walls of the variant's material with floors of windows, a shop front,
// a parapet and roof plant. The draw's colour paints the walls.
void Building(MeshBuilder& b, float w, float d, float height, int variant) {
    const Finish roof = finish::Matte({0.3f, 0.3f, 0.32f}, SurfaceTexture::Concrete, 0.5f);
    if (b.Far()) {
        // Far down the street: four walls to the parapet's top with the window floors in their
        // texture, and the roof.
        b.DrawBeyond(90);
        const Finish storeys{{0.8f, 0.8f, 0.8f}, 1, 0.05f, 0, SurfaceTexture::Storeys, 1 / 3.2f};
        const float top = height + 0.8f, x = w / 2, z = d / 2;
        b.Quad({-x, 0, z}, {x, 0, z}, {x, top, z}, {-x, top, z}, {0, 0, 1}, storeys);
        b.Quad({x, 0, -z}, {-x, 0, -z}, {-x, top, -z}, {x, top, -z}, {0, 0, -1}, storeys);
        b.Quad({x, 0, z}, {x, 0, -z}, {x, top, -z}, {x, top, z}, {1, 0, 0}, storeys);
        b.Quad({-x, 0, -z}, {-x, 0, z}, {-x, top, z}, {-x, top, -z}, {-1, 0, 0}, storeys);
        b.Quad({-x, top, -z}, {x, top, -z}, {x, top, z}, {-x, top, z}, {0, 1, 0}, roof);
        return;
    }
    const Finish wall{{0.8f, 0.8f, 0.8f},
                      1,
                      0.05f,
                      0,
                      variant % 3 == 1 ? SurfaceTexture::Brick : SurfaceTexture::Concrete,
                      variant % 3 == 1 ? 1.0f : 0.35f};
    b.Box({0, height / 2, 0}, {w, height, d}, wall);
    const Finish glass{{0.1f, 0.16f, 0.22f}, 0, 0.85f, 0, SurfaceTexture::None, 1};
    const Finish frame = finish::Matte({0.18f, 0.18f, 0.2f});
    const float floorHeight = 3.2f;
    const int floors = std::max(1, static_cast<int>(height / floorHeight));
    // Windows on every face: a band per floor, cut into bays by mullions.
    for (int face = 0; face < 4; ++face) {
        const bool alongX = face < 2;
        const float s = face % 2 ? -1.0f : 1.0f;
        const float span = alongX ? w : d, half = (alongX ? d : w) / 2 + 0.02f;
        auto at = [&](float u, float y) { return alongX ? vec3{u, y, s * half} : vec3{s * half, y, u}; };
        const vec3 n = alongX ? vec3{0, 0, s} : vec3{s, 0, 0};
        const float edge = span / 2 - 0.8f;
        if (edge <= 0.5f) continue;
        for (int f = 1; f < floors; ++f) {
            const float y0 = f * floorHeight + 0.9f, y1 = y0 + 1.5f;
            if (y1 > height - 0.6f) break;
            b.Quad(at(-edge, y0), at(edge, y0), at(edge, y1), at(-edge, y1), n, glass);
            const int bays = std::max(1, static_cast<int>(edge * 2 / 2.4f));
            // Mullions are flat strips standing off the glass: a box's sides, 5 cm deep, are less
            // than a pixel from the street, and its twelve triangles were most of a city frame's.
            const vec3 along = alongX ? vec3{0.06f, 0, 0} : vec3{0, 0, 0.06f};
            for (int k = 0; k <= bays && !b.Distant(); ++k) {
                const float u = -edge + 2 * edge * static_cast<float>(k) / static_cast<float>(bays);
                const vec3 bottom = at(u, y0) + n * 0.045f, top = at(u, y1) + n * 0.045f;
                b.Quad(bottom - along, bottom + along, top + along, top - along, n, frame);
            }
        }
        // The ground floor: a shop front or doors, under an awning on some.
        b.Quad(at(-edge, 0.4f), at(edge, 0.4f), at(edge, 2.6f), at(-edge, 2.6f), n, glass);
        // The awning slopes down from the wall and stops well short of the corners: a flat slab
        // as deep as its inset, seen edge-on from across the street, stuck out past the building's
        // outline as a line into the sky.
        const float awning = edge - 1.2f;
        if (variant % 2 == 0 && awning > 0.5f) {
            static const vec3 awnings[] = {{0.7f, 0.12f, 0.1f}, {0.1f, 0.4f, 0.3f}, {0.15f, 0.25f, 0.6f}};
            const float turn = alongX ? (s > 0 ? 0.0f : 180.0f) : (s > 0 ? 90.0f : -90.0f);
            b.Push(MeshBuilder::Translation(at(0, 0)) * MeshBuilder::Rotation(turn, {0, 1, 0}));
            b.Prism({{0, 3.05f}, {1.0f, 2.65f}, {1.0f, 2.85f}, {0, 3.35f}}, -awning, awning,
                    finish::Matte(awnings[static_cast<size_t>(variant / 2) % 3]));
            b.Pop();
        }
    }
    // Parapet and roof plant.
    b.Box({0, height + 0.01f, 0}, {w - 0.6f, 0.02f, d - 0.6f}, roof);
    for (float s : {-1.0f, 1.0f}) {
        b.Box({0, height + 0.4f, s * (d / 2 - 0.15f)}, {w, 0.8f, 0.3f}, wall);
        b.Box({s * (w / 2 - 0.15f), height + 0.4f, 0}, {0.3f, 0.8f, d}, wall);
    }
    if (w > 8 && d > 8) {
        b.Box({w * 0.2f, height + 0.8f, -d * 0.15f}, {2.5f, 1.6f, 2.0f},
              finish::Matte({0.6f, 0.61f, 0.62f}, SurfaceTexture::Metal));
        b.Box({-w * 0.25f, height + 1.2f, d * 0.2f}, {3.0f, 2.4f, 3.0f},
              finish::Matte({0.5f, 0.5f, 0.52f}, SurfaceTexture::Concrete));
        if (variant % 4 == 3) {
            b.Cylinder({w * 0.25f, height, d * 0.25f}, {w * 0.25f, height + 2.5f, d * 0.25f}, 0.15f, 6,
                       finish::DarkMetal());
            b.Cylinder({w * 0.25f, height + 2.5f, d * 0.25f}, {w * 0.25f, height + 5.0f, d * 0.25f}, 1.4f, 12,
                       finish::Matte({0.45f, 0.32f, 0.2f}));
        }
    }
}

// A fuel station's canopy over a bay `w` wide and `l` long: four columns, a deck with a lit fascia.
void Canopy(MeshBuilder& b, float w, float l) {
    const float height = 6.0f, cw = w + 6, cl = l + 4;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            b.Box({sx * (w / 2 + 2.2f), height / 2, sz * (l / 2 - 1)}, {0.5f, height, 0.5f},
                  finish::Matte({0.85f, 0.85f, 0.86f}));
    b.Box({0, height + 0.4f, 0}, {cw, 0.8f, cl}, finish::Matte({0.92f, 0.92f, 0.93f}));
    b.Box({0, height + 0.4f, 0}, {cw + 0.1f, 0.45f, cl + 0.1f},
          Finish{{0.1f, 0.45f, 0.2f}, 0, 0.3f, 0.15f, SurfaceTexture::None, 1});
    b.Box({0, height - 0.02f, 0}, {cw - 1, 0.04f, cl - 1}, finish::Lens({1, 0.98f, 0.9f}, 0.6f));
    // Pump islands beside the bay, each with two pumps.
    for (float sx : {-1.0f, 1.0f}) {
        b.Box({sx * (w / 2 + 2.2f), 0.12f, 0}, {1.4f, 0.24f, l - 4}, Concrete(0.7f));
        for (float sz : {-1.0f, 1.0f}) {
            const vec3 p{sx * (w / 2 + 2.2f), 0.24f, sz * l * 0.25f};
            b.Box(p + vec3{0, 0.95f, 0}, {0.8f, 1.9f, 0.6f}, finish::Matte({0.9f, 0.9f, 0.9f}), 0.05f);
            b.Box(p + vec3{0, 1.65f, 0}, {0.82f, 0.4f, 0.62f},
                  Finish{{0.1f, 0.45f, 0.2f}, 0, 0.3f, 0.2f, SurfaceTexture::None, 1});
            b.Box(p + vec3{-sx * 0.41f, 1.2f, 0}, {0.02f, 0.3f, 0.4f},
                  finish::Lens({0.2f, 0.9f, 0.4f}, 0.5f));
            b.Tube({p + vec3{-sx * 0.4f, 1.0f, 0.2f}, p + vec3{-sx * 0.7f, 0.6f, 0.25f},
                    p + vec3{-sx * 0.45f, 0.3f, 0.3f}},
                   0.03f, 6, finish::Rubber());
        }
    }
}

// The tall price sign by the road.
void StationSign(MeshBuilder& b) {
    b.Box({0, 4, 0}, {0.4f, 8, 0.4f}, finish::Matte({0.85f, 0.85f, 0.86f}));
    b.Box({0, 7.3f, 0}, {2.6f, 3.2f, 0.5f}, finish::Matte({0.92f, 0.92f, 0.93f}), 0.05f);
    b.Box({0, 8.3f, 0}, {2.62f, 1.0f, 0.52f},
          Finish{{0.1f, 0.45f, 0.2f}, 0, 0.3f, 0.3f, SurfaceTexture::None, 1});
    for (int i = 0; i < 3; ++i)
        for (float s : {-1.0f, 1.0f})
            b.Box({0, 7.3f - 0.7f * static_cast<float>(i), s * 0.26f}, {2.0f, 0.45f, 0.02f},
                  finish::Lens({0.95f, 0.4f, 0.05f}, 0.7f));
}

// The station's shop with its glass front and lit sign.
void StationShop(MeshBuilder& b) {
    b.Box({0, 2, 0}, {10, 4, 7}, finish::Matte({0.9f, 0.88f, 0.84f}, SurfaceTexture::Concrete, 0.5f));
    b.Quad({-4, 0.3f, 3.51f}, {4, 0.3f, 3.51f}, {4, 3.0f, 3.51f}, {-4, 3.0f, 3.51f}, {0, 0, 1},
           finish::Glass());
    b.Box({0, 3.6f, 3.6f}, {8, 0.7f, 0.2f},
          Finish{{0.1f, 0.45f, 0.2f}, 0, 0.3f, 0.35f, SurfaceTexture::None, 1});
    b.Box({0, 4.1f, 0}, {10.4f, 0.3f, 7.4f}, finish::Matte({0.3f, 0.3f, 0.32f}));
}

// A refinery storage tank: a squat cylinder with a conical roof, a spiral stair and bands.
// From across the site (and in the sun's shadow map) a tank has half the sides and no stair.
void StorageTank(MeshBuilder& b, float radius, float height) {
    const Finish steel{{0.85f, 0.86f, 0.87f}, 0, 0.35f, 0, SurfaceTexture::Metal, 0.25f};
    const int sides = b.Distant() ? 12 : 24;
    if (b.Distant()) b.DrawBeyond(45);
    b.Lathe({{radius, 0}, {radius, height}}, sides, steel);
    b.Lathe(
        {{radius + 0.05f, height}, {radius * 0.5f, height + radius * 0.12f}, {0, height + radius * 0.18f}},
        sides, steel);
    for (float y = height * 0.25f; y < height; y += height * 0.25f)
        b.Lathe({{radius + 0.06f, y - 0.15f}, {radius + 0.06f, y + 0.15f}}, sides,
                finish::Matte({0.55f, 0.56f, 0.58f}));
    if (b.Distant()) {
        b.Box({0, 0.15f, 0}, {radius * 2.3f, 0.3f, radius * 2.3f}, Concrete(0.5f));
        return;
    }
    // Stair up the side and a rail round the roof.
    std::vector<vec3> stair;
    for (int i = 0; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12, a = t * 2.2f;
        stair.push_back({(radius + 0.6f) * std::sin(a), t * height, (radius + 0.6f) * std::cos(a)});
    }
    b.Tube(stair, 0.08f, 6, finish::Matte({0.85f, 0.7f, 0.1f}));
    b.Lathe({{radius + 0.45f, -0.15f}, {radius + 0.45f, 0.15f}}, 16, finish::Matte({0.85f, 0.7f, 0.1f}));
    b.Box({0, 0.15f, 0}, {radius * 2.3f, 0.3f, radius * 2.3f}, Concrete(0.5f));
}

// The flare stack: a tall lattice-stayed chimney with a burning tip.
void FlareStack(MeshBuilder& b) {
    b.Cylinder({0, 0, 0}, {0, 38, 0}, 0.7f, 12, finish::Matte({0.7f, 0.7f, 0.72f}, SurfaceTexture::Metal));
    for (float y = 6; y < 38; y += 8)
        b.Lathe({{0.9f, y - 0.3f}, {0.9f, y + 0.3f}}, 12, finish::Matte({0.75f, 0.1f, 0.08f}));
    b.Cylinder({0, 38, 0}, {0, 39, 0}, 1.0f, 12, finish::DarkMetal());
    // The flame: two glowing cones.
    b.Lathe({{0.9f, 39}, {1.3f, 40.5f}, {0.6f, 42.5f}, {0, 44}}, 10,
            Finish{{1, 0.55f, 0.1f}, 0, 0, 1.5f, SurfaceTexture::None, 1});
    b.Lathe({{0.5f, 39.2f}, {0.7f, 40.2f}, {0, 41.6f}}, 8,
            Finish{{1, 0.9f, 0.5f}, 0, 0, 2, SurfaceTexture::None, 1});
    for (float a : {0.0f, 2.1f, 4.2f})
        b.Tube({{0, 30, 0}, {14 * std::sin(a), 0.1f, 14 * std::cos(a)}}, 0.05f, 4, finish::DarkMetal());
}

// A pipe rack `length` long along z: portal frames carrying a bundle of pipes.
void PipeRack(MeshBuilder& b, float length) {
    const Finish frame = finish::Matte({0.75f, 0.55f, 0.12f});
    for (float z = -length / 2; z <= length / 2 + 0.01f; z += 6) {
        for (float x : {-1.5f, 1.5f}) b.Box({x, 2.5f, z}, {0.3f, 5, 0.3f}, frame);
        b.Box({0, 5.0f, z}, {3.4f, 0.3f, 0.3f}, frame);
        b.Box({0, 3.2f, z}, {3.4f, 0.25f, 0.25f}, frame);
    }
    const vec3 colours[] = {
        {0.75f, 0.76f, 0.78f}, {0.6f, 0.15f, 0.1f}, {0.8f, 0.8f, 0.3f}, {0.3f, 0.45f, 0.65f}};
    for (int i = 0; i < 4; ++i) {
        const float x = -1.1f + 0.73f * static_cast<float>(i), r = i % 2 ? 0.22f : 0.3f;
        b.Cylinder({x, 5.15f + r, -length / 2}, {x, 5.15f + r, length / 2}, r, 10,
                   finish::Matte(colours[i], SurfaceTexture::Metal));
        b.Cylinder({x, 3.32f + r, -length / 2}, {x, 3.32f + r, length / 2}, r * 0.8f, 10,
                   finish::Matte(colours[3 - i], SurfaceTexture::Metal));
    }
}

// From afar (a street has dozens in view) a tree has fewer sides, a plainer crown and no trunk caps.
void Tree(MeshBuilder& b, int kind) {
    const bool distant = b.Distant();
    if (distant) b.DrawBeyond(45);
    b.Cylinder({0, 0, 0}, {0, 2.4f, 0}, 0.22f, distant ? 4 : 7, finish::Matte({0.3f, 0.2f, 0.12f}), !distant);
    const Finish leaves = finish::Matte({0.17f, 0.36f, 0.12f}, SurfaceTexture::Grass, 2);
    if (kind == 0) {  // a round broadleaf
        if (distant) {
            b.Lathe({{0, 1.8f}, {2.0f, 3.0f}, {1.6f, 5.0f}, {0, 5.8f}}, 6, leaves);
        } else {
            b.Lathe({{0, 1.8f}, {1.6f, 2.4f}, {2.1f, 3.6f}, {1.8f, 4.8f}, {0.9f, 5.6f}, {0, 5.8f}}, 9,
                    leaves);
        }
    } else {  // a pine in three tiers
        for (int t = 0; t < 3; ++t) {
            const float y = 1.6f + 1.6f * static_cast<float>(t), r = 2.2f - 0.55f * static_cast<float>(t);
            b.Lathe({{0, y}, {r, y + 0.1f}, {0, y + 2.6f}}, distant ? 5 : 8,
                    finish::Matte({0.1f, 0.28f, 0.14f}, SurfaceTexture::Grass, 2));
        }
    }
}

// A city street has dozens in view, most of them far: their distant form has fewer sides round the
// pole and a plain head, which at a few pixels wide look the same.
void StreetLamp(MeshBuilder& b) {
    const Finish pole = finish::Matte({0.25f, 0.27f, 0.3f}, SurfaceTexture::Metal);
    b.ShadowInLastForm();
    if (b.Far()) {
        // Beyond a few tens of metres the pole is a pixel or two wide: a square post, the arm and
        // head as one bar, the lens under it.
        b.DrawBeyond(50);
        b.Cylinder({0, 0, 0}, {0, 7.9f, 0}, 0.12f, 4, pole, false);
        b.Box({0, 7.85f, 1.1f}, {0.2f, 0.2f, 2.2f}, pole);
        b.Quad({-0.14f, 7.74f, 1.6f}, {0.14f, 7.74f, 1.6f}, {0.14f, 7.74f, 2.2f}, {-0.14f, 7.74f, 2.2f},
               {0, -1, 0}, finish::Lens({1, 0.92f, 0.7f}, 0.8f));
        return;
    }
    const int sides = b.Distant() ? 5 : 8;
    b.Cylinder({0, 0, 0}, {0, 7.5f, 0}, 0.1f, sides, pole);
    b.Tube({{0, 7.4f, 0}, {0, 7.9f, 0.4f}, {0, 7.9f, 1.8f}}, 0.07f, b.Distant() ? 4 : 6, pole);
    b.Box({0, 7.8f, 1.9f}, {0.35f, 0.18f, 0.7f}, pole, b.Distant() ? 0.0f : 0.04f);
    b.Box({0, 7.7f, 1.9f}, {0.28f, 0.03f, 0.6f}, finish::Lens({1, 0.92f, 0.7f}, 0.8f));
    b.Cylinder({0, 0, 0}, {0, 0.6f, 0}, 0.18f, sides, pole);
}

void Rock(MeshBuilder& b, int variant) {
    const Finish rock = finish::Matte({0.45f, 0.43f, 0.4f}, SurfaceTexture::Rock, 0.6f);
    // A few tilted lumps; the variant changes their sizes.
    const float s = 0.8f + 0.3f * static_cast<float>(variant % 3);
    b.Push(MeshBuilder::Rotation(17.0f * static_cast<float>(variant), {0.3f, 1, 0.2f}));
    b.Box({0, 0.5f * s, 0}, {1.8f * s, 1.2f * s, 1.4f * s}, rock, 0.35f * s);
    b.Box({0.9f * s, 0.35f * s, 0.4f * s}, {1.0f * s, 0.8f * s, 1.0f * s}, rock, 0.25f * s);
    b.Pop();
}

// A low shrub of two or three domes of leaves; the variant changes their sizes, number and green.
void Bush(MeshBuilder& b, int variant) {
    const int sides = b.Distant() ? 5 : 7;
    if (b.Distant()) b.DrawBeyond(40);
    const vec3 green = variant % 2 ? vec3{0.2f, 0.33f, 0.12f} : vec3{0.28f, 0.34f, 0.13f};
    const Finish leaves = finish::Matte(green, SurfaceTexture::Grass, 2);
    const float s = 0.7f + 0.15f * static_cast<float>(variant % 4);
    const vec3 domes[] = {{0, 0, 0}, {0.8f, 0, 0.3f}, {-0.5f, 0, 0.6f}};
    for (int i = 0; i < 2 + variant % 2; ++i) {
        const float r = s * (1.0f - 0.25f * static_cast<float>(i));
        b.Push(MeshBuilder::Translation(domes[i] * s));
        b.Lathe({{0, -0.1f}, {r, 0.15f * r}, {0.75f * r, 0.9f * r}, {0, 1.15f * r}}, sides, leaves);
        b.Pop();
    }
}

// A wire fence panel `length` long along x between posts.
void Fence(MeshBuilder& b, float length) {
    const Finish post = finish::Matte({0.5f, 0.52f, 0.55f}, SurfaceTexture::Metal);
    for (float x = -length / 2; x <= length / 2 + 0.01f; x += 3)
        b.Box({x, 1.1f, 0}, {0.1f, 2.2f, 0.1f}, post);
    b.Box({0, 2.15f, 0}, {length, 0.06f, 0.06f}, post);
    b.Box({0, 0.15f, 0}, {length, 0.06f, 0.06f}, post);
    const Finish mesh{{0.55f, 0.57f, 0.6f}, 0, 0.2f, 0, SurfaceTexture::Metal, 4};
    b.Quad({-length / 2, 0.15f, 0.01f}, {length / 2, 0.15f, 0.01f}, {length / 2, 2.15f, 0.01f},
           {-length / 2, 2.15f, 0.01f}, {0, 0, 1}, mesh);
    b.Quad({-length / 2, 0.15f, -0.01f}, {length / 2, 0.15f, -0.01f}, {length / 2, 2.15f, -0.01f},
           {-length / 2, 2.15f, -0.01f}, {0, 0, -1}, mesh);
}

// A traffic light on its post, facing +z: a dark head with three unlit lenses, red at the top; the
// lit lamp of the moment is a part of its own that the junction shows and hides in front of them.
void TrafficLight(MeshBuilder& b) {
    const Finish pole = finish::Matte({0.22f, 0.23f, 0.25f}, SurfaceTexture::Metal);
    const int sides = b.Distant() ? 5 : 8;
    b.Cylinder({0, 0, 0}, {0, 3.45f, 0}, 0.08f, sides, pole);
    b.Box({0, 3.0f, 0}, {0.38f, 1.05f, 0.26f}, finish::Matte({0.08f, 0.08f, 0.09f}), 0.03f);
    const vec3 lenses[] = {{0.3f, 0.05f, 0.04f}, {0.3f, 0.2f, 0.03f}, {0.03f, 0.22f, 0.08f}};
    for (int i = 0; i < 3; ++i) {
        const float y = 3.32f - 0.32f * static_cast<float>(i);
        b.Box({0, y, 0.135f}, {0.22f, 0.22f, 0.02f}, finish::Matte(lenses[i]));
        if (!b.Distant())
            b.Box({0, y + 0.14f, 0.2f}, {0.28f, 0.03f, 0.14f}, finish::Matte({0.08f, 0.08f, 0.09f}));
    }
}

// A give-way sign on its post, facing +z.
void Sign(MeshBuilder& b) {
    b.Cylinder({0, 0, 0}, {0, 2.6f, 0}, 0.05f, 6, finish::Matte({0.6f, 0.6f, 0.62f}));
    b.Push(MeshBuilder::Translation({0, 2.5f, 0.06f}));
    b.Polygon({{-0.45f, 0.3f, 0}, {0.45f, 0.3f, 0}, {0, -0.45f, 0}}, {0, 0, 1},
              finish::Matte({0.85f, 0.1f, 0.08f}));
    b.Polygon({{-0.3f, 0.2f, 0.01f}, {0.3f, 0.2f, 0.01f}, {0, -0.3f, 0.01f}}, {0, 0, 1},
              finish::Matte({0.95f, 0.95f, 0.95f}));
    b.Polygon({{-0.45f, 0.3f, -0.02f}, {0.45f, 0.3f, -0.02f}, {0, -0.45f, -0.02f}}, {0, 0, -1},
              finish::Matte({0.5f, 0.5f, 0.52f}));
    b.Pop();
}

// A pedestrian crossing's sign, read from both sides: a blue square with a white triangle and a
// black walker in it, on a grey post.
void CrossingSign(MeshBuilder& b) {
    b.Cylinder({0, 0, 0}, {0, 2.9f, 0}, 0.05f, 6, finish::Matte({0.6f, 0.6f, 0.62f}));
    const Finish blue = finish::Matte({0.08f, 0.3f, 0.75f}), white = finish::Matte({0.95f, 0.95f, 0.95f});
    const Finish black = finish::Matte({0.05f, 0.05f, 0.06f});
    for (float face : {1.0f, -1.0f}) {
        const vec3 n{0, 0, face};
        auto at = [&](float x, float y, float lift) { return vec3{x, 2.55f + y, face * (0.06f + lift)}; };
        b.Polygon({at(-0.36f, -0.36f, 0), at(0.36f, -0.36f, 0), at(0.36f, 0.36f, 0), at(-0.36f, 0.36f, 0)}, n,
                  blue);
        b.Polygon({at(-0.29f, -0.24f, 0.005f), at(0.29f, -0.24f, 0.005f), at(0, 0.29f, 0.005f)}, n, white);
        // The walker in mid-stride: head, body and two legs.
        b.Polygon({at(-0.03f, 0.1f, 0.01f), at(0.03f, 0.1f, 0.01f), at(0.03f, 0.16f, 0.01f),
                   at(-0.03f, 0.16f, 0.01f)},
                  n, black);
        b.Polygon({at(-0.035f, -0.05f, 0.01f), at(0.035f, -0.05f, 0.01f), at(0.03f, 0.08f, 0.01f),
                   at(-0.03f, 0.08f, 0.01f)},
                  n, black);
        b.Polygon({at(-0.035f, -0.05f, 0.01f), at(-0.005f, -0.05f, 0.01f), at(-0.07f, -0.2f, 0.01f),
                   at(-0.1f, -0.2f, 0.01f)},
                  n, black);
        b.Polygon({at(0.005f, -0.05f, 0.01f), at(0.035f, -0.05f, 0.01f), at(0.1f, -0.2f, 0.01f),
                   at(0.07f, -0.2f, 0.01f)},
                  n, black);
    }
}

// A gate leaf `width` wide along x: a steel frame with bars and a striped top rail, centred on x.
void GateLeaf(MeshBuilder& b, float width) {
    const Finish steel = finish::Matte({0.55f, 0.57f, 0.6f}, SurfaceTexture::Metal);
    const float h = width / 2;
    b.Box({0, 0.15f, 0}, {width, 0.15f, 0.12f}, steel);
    for (float x = -h + 0.1f; x <= h; x += 0.4f) b.Box({x, 1.2f, 0}, {0.06f, 2.0f, 0.06f}, steel);
    for (int i = 0; i < static_cast<int>(width / 0.8f); ++i) {
        const float x0 = -h + 0.8f * static_cast<float>(i);
        b.Box({x0 + 0.4f, 2.3f, 0}, {0.8f, 0.3f, 0.16f},
              finish::Matte(i % 2 ? vec3{0.1f, 0.1f, 0.1f} : vec3{0.95f, 0.75f, 0.1f}));
    }
    b.Box({-h, 1.25f, 0}, {0.12f, 2.5f, 0.14f}, steel);
    b.Box({h, 1.25f, 0}, {0.12f, 2.5f, 0.14f}, steel);
    // Small wheels it rolls on.
    for (float x : {-h + 0.3f, h - 0.3f})
        b.Cylinder({x, 0.12f, -0.1f}, {x, 0.12f, 0.1f}, 0.12f, 8, finish::Rubber());
}

void GatePost(MeshBuilder& b) {
    b.Box({0, 1.6f, 0}, {0.5f, 3.2f, 0.5f}, finish::Matte({0.85f, 0.7f, 0.1f}), 0.05f);
    b.Box({0, 3.25f, 0}, {0.3f, 0.15f, 0.3f}, finish::Lens({1, 0.5f, 0.05f}, 0.8f));
}

}  // namespace

void PaintTerrain(MeshData& terrain, int columns, const std::vector<float>& wear) {
    if (terrain.vertices.empty() || columns <= 0) return;
    std::vector<MeshVertex>& v = terrain.vertices;
    const int rows = static_cast<int>(v.size()) / columns;
    float low = v[0].position.y, high = low;
    for (const MeshVertex& p : v) {
        low = std::min(low, p.position.y);
        high = std::max(high, p.position.y);
    }
    auto height = [&](int c, int r) {
        c = std::clamp(c, 0, columns - 1);
        r = std::clamp(r, 0, rows - 1);
        return v[static_cast<size_t>(r) * columns + c].position.y;
    };
    const vec3 lush{0.19f, 0.33f, 0.11f}, dry{0.37f, 0.37f, 0.17f}, dirt{0.41f, 0.31f, 0.19f};
    const vec3 gravel{0.43f, 0.41f, 0.37f}, rock{0.44f, 0.43f, 0.41f}, wet{0.13f, 0.21f, 0.1f};
    const vec3 mud{0.2f, 0.16f, 0.11f};
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const size_t i = static_cast<size_t>(r) * columns + c;
            MeshVertex& p = v[i];
            const float x = p.position.x, z = p.position.z;
            const float steep = 1 - p.normal.y;  // 0 level .. 1 vertical
            const float up = high > low ? (p.position.y - low) / (high - low) : 0;
            // Large patches of lush and dry grass, smaller ones of bare dirt, a grain for the edges.
            const float patch = stb_perlin_fbm_noise3(x * 0.011f, 0.5f, z * 0.011f, 2, 0.5f, 3);
            const float bare = stb_perlin_fbm_noise3(x * 0.035f, 3.5f, z * 0.035f, 2, 0.5f, 2);
            const float grain = stb_perlin_noise3(x * 0.21f, 7.5f, z * 0.21f, 0, 0, 0);
            // A hollow (lower than the ground around it) on low ground holds water.
            const float around =
                (height(c - 2, r) + height(c + 2, r) + height(c, r - 2) + height(c, r + 2)) / 4;
            const float hollow =
                std::clamp((around - p.position.y) * 0.8f + (0.3f - up) * 1.5f + grain * 0.3f, 0.0f, 1.0f);
            vec3 colour =
                glm::mix(lush, dry, std::clamp(0.5f + patch * 1.4f + up * 0.5f - hollow, 0.0f, 1.0f));
            colour = glm::mix(colour, wet, hollow * 0.8f);
            const float toDirt = std::clamp((bare - 0.25f) * 5 + grain * 0.6f - hollow, 0.0f, 1.0f);
            colour = glm::mix(colour, dirt, toDirt);
            const float toGravel = std::clamp((steep - 0.06f) * 14 + grain * 0.5f, 0.0f, 1.0f);
            colour = glm::mix(colour, gravel, toGravel);
            const float toRock =
                std::clamp((steep - 0.16f) * 12 + std::max(0.0f, up - 0.75f) * 4 + grain * 0.6f, 0.0f, 1.0f);
            colour = glm::mix(colour, rock, toRock);
            // Beside a track: the worn ground the track's edges fade into, muddy in the wet.
            const float worn = i < wear.size() ? std::clamp(wear[i] * (1.1f + grain * 0.4f), 0.0f, 1.0f) : 0;
            colour = glm::mix(colour, glm::mix(kWornGround, mud, hollow * 0.6f), worn);
            p.color = colour;
            p.tint = 0;
            p.texture =
                static_cast<float>(toRock > 0.5f                                     ? SurfaceTexture::Rock
                                   : worn > 0.8f || toDirt > 0.7f || toGravel > 0.7f ? SurfaceTexture::Dirt
                                                                                     : SurfaceTexture::Grass);
            p.uv = {x * 0.25f, z * 0.25f};
        }
    }
}

bool BuildWorldModel(const std::vector<std::string>& w, MeshBuilder& b) {
    if (w.empty()) return false;
    const std::string& kind = w[0];
    float n[6] = {};
    if (kind == "road" || kind == "junction" || kind == "crossing" || kind == "patch") b.CastNoShadow();
    if (kind == "road" && (Numbers(w, 1, 5, n) || Numbers(w, 1, 6, n)) && n[0] > 0 && n[1] > 0 && n[5] >= 0 &&
        n[5] < n[0] / 2) {
        Road(b, n[0], n[1], static_cast<int>(n[2]), n[3], n[4], n[5]);
        return true;
    }
    if (kind == "junction" && Numbers(w, 1, 1, n) && n[0] > 0) return Junction(b, n[0]), true;
    if (kind == "patch" && Numbers(w, 1, 2, n) && n[0] > 0) {
        TrackPatch(b, n[0], static_cast<int>(n[1]));
        return true;
    }
    if (kind == "crossing" && Numbers(w, 1, 1, n) && n[0] > 0) return Crossing(b, n[0]), true;
    if (kind == "building" && Numbers(w, 1, 4, n) && n[0] > 0 && n[1] > 0 && n[2] > 0) {
        Building(b, n[0], n[1], n[2], static_cast<int>(n[3]));
        return true;
    }
    if (kind == "station" && w.size() >= 2) {
        if (w[1] == "canopy" && Numbers(w, 2, 2, n)) return Canopy(b, n[0], n[1]), true;
        if (w[1] == "sign" && w.size() == 2) return StationSign(b), true;
        if (w[1] == "shop" && w.size() == 2) return StationShop(b), true;
        return false;
    }
    if (kind == "refinery" && w.size() >= 2) {
        if (w[1] == "tank" && Numbers(w, 2, 2, n)) return StorageTank(b, n[0], n[1]), true;
        if (w[1] == "flare" && w.size() == 2) return FlareStack(b), true;
        if (w[1] == "pipes" && Numbers(w, 2, 1, n)) return PipeRack(b, n[0]), true;
        return false;
    }
    if (kind == "tree" && w.size() == 2 && (w[1] == "round" || w[1] == "pine"))
        return Tree(b, w[1] == "pine"), true;
    if (kind == "lamp" && w.size() == 2 && w[1] == "street") return StreetLamp(b), true;
    if (kind == "rock" && Numbers(w, 1, 1, n)) return Rock(b, static_cast<int>(n[0])), true;
    if (kind == "bush" && Numbers(w, 1, 1, n)) return Bush(b, static_cast<int>(n[0])), true;
    if (kind == "fence" && Numbers(w, 1, 1, n) && n[0] > 0) return Fence(b, n[0]), true;
    if (kind == "sign" && w.size() == 2 && w[1] == "giveway") return Sign(b), true;
    if (kind == "sign" && w.size() == 2 && w[1] == "crossing") return CrossingSign(b), true;
    if (kind == "signal" && w.size() == 1) return TrafficLight(b), true;
    if (kind == "gate" && w.size() >= 2) {
        if (w[1] == "leaf" && Numbers(w, 2, 1, n) && n[0] > 0) return GateLeaf(b, n[0]), true;
        if (w[1] == "post" && w.size() == 2) return GatePost(b), true;
    }
    return false;
}

}  // namespace hm::frontend
