// UI reference space and the primitive meshes: the shapes every drawn object and widget rests on.
#include <gtest/gtest.h>
#include <algorithm>
#include <array>

#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "frontend/mesh_data.h"
#include "frontend/minimap.h"
#include "frontend/ui_space.h"

namespace hm::frontend {
namespace {

struct SpaceCase {
    const char* what;
    Screen screen;
    float scale;
    Rect canvas, safe;  // reference units
    glm::vec2 offset;
};

// The canvas grows to the screen's shape: the design always fits the safe part whole, and the
// widgets pinned to an edge go with it.
TEST(UiSpace, TheCanvasTakesTheScreensShapeWithTheDesignInsideItsSafeArea) {
    const SpaceCase cases[] = {
        {"the reference itself", {1920, 1080, {}, 1}, 1.0f, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {0, 0}},
        {"the default window", {1280, 720, {}, 1}, 2.0f / 3, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {0, 0}},
        {"a 21:9 screen is wider", {2520, 1080, {}, 1}, 1.0f, {0, 0, 2520, 1080}, {0, 0, 2520, 1080}, {0, 0}},
        {"a 4:3 tablet is taller",
         {2048, 1536, {}, 2},
         2048.0f / 1920,
         {0, 0, 1920, 1440},
         {0, 0, 1920, 1440},
         {0, 0}},
        {"a notch on the left of a 20:9 phone",
         {2400, 1080, {120, 0, 40, 0}, 3},
         1.0f,
         {0, 0, 2400, 1080},
         {120, 0, 2240, 1080},
         {0, 0}},
        {"insets at 16:9 shrink the design to fit between them",
         {1920, 1080, {96, 0, 96, 0}, 1},
         0.9f,
         {0, 0, 1920 / 0.9f, 1200},
         {96 / 0.9f, 0, 1920, 1200},
         {0, 0}},
        {"a portrait window shows a 16:9 band",
         {720, 1280, {}, 2},
         0.375f,
         {0, 0, 1920, 1080},
         {0, 0, 1920, 1080},
         {0, (1280 - 405) * 0.5f}},
        {"a minimised window counts as one pixel",
         {0, 0, {}, 1},
         1.0f / 1920,
         {0, 0, 1920, 1920},
         {0, 0, 1920, 1920},
         {0, 0}},
    };
    auto near = [](const Rect& a, const Rect& b) {
        return std::abs(a.x - b.x) < 0.05f && std::abs(a.y - b.y) < 0.05f && std::abs(a.w - b.w) < 0.05f &&
               std::abs(a.h - b.h) < 0.05f;
    };
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        UiSpace s = UiSpace::For(c.screen);
        EXPECT_NEAR(s.scale, c.scale, 1e-5f);
        EXPECT_TRUE(near(s.screen, c.canvas)) << s.screen.w << "x" << s.screen.h;
        EXPECT_TRUE(near(s.safe, c.safe))
            << s.safe.x << "," << s.safe.y << " " << s.safe.w << "x" << s.safe.h;
        EXPECT_NEAR(s.offset.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(s.offset.y, c.offset.y, 1e-3f);
        EXPECT_EQ(s.portrait, c.screen.pixelHeight > c.screen.pixelWidth);
        glm::vec2 p{1700, 90};
        glm::vec2 back = s.ToUi(s.ToPixels(p));
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
}

// 48 density-independent pixels, in reference units: a phone's 1080 rows at three pixels each are
// 360 of them, so a fingertip is 144 of the 1080; a desktop window at its own density needs fewer.
TEST(UiSpace, AFingertipIsFortyEightDensityIndependentPixels) {
    EXPECT_NEAR(UiSpace::For({2400, 1080, {}, 3}).TouchTarget(), 144, 1e-3f);
    EXPECT_NEAR(UiSpace::For({1280, 720, {}, 1}).TouchTarget(), 72, 1e-3f);
    EXPECT_NEAR(UiSpace::For({2560, 1440, {}, 2}).TouchTarget(), 72, 1e-3f);
}

// What the window systems report, read as one density: a browser's pixel ratio shows both in the
// backing store and in the resolution, and counts once.
TEST(UiSpace, TheDisplaysDensityCountsItsPixelRatioOnce) {
    struct Case {
        const char* what;
        float backing, dpi, density;
    } cases[] = {
        {"a desktop monitor", 1, 96, 1},
        {"an unknown resolution", 1, 0, 1},
        {"a monitor set to 150 %", 1, 144, 1.5f},
        {"a phone's browser at pixel ratio 2", 2, 192, 2},
        {"a phone's browser at pixel ratio 3", 3, 288, 3},
        {"a high-density backing store without a resolution", 2, 0, 2},
        {"a resolution beyond reason", 1, 5000, 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(DisplayDensity(c.backing, c.dpi), c.density, 1e-6f) << c.what;
}

TEST(UiSpace, RectanglesScaleFromTheTopLeftAndIntersect) {
    UiSpace s = UiSpace::For({720, 1280, {}, 1});
    EXPECT_EQ(s.ToPixels(Rect{0, 0, 1920, 1080}), (Rect{0, 437.5f, 720, 405}));
    EXPECT_EQ(s.PixelBox(), (Rect{0, 437.5f, 720, 405}));
    EXPECT_EQ(Intersect(Rect{0, 0, 100, 100}, Rect{50, 60, 100, 100}), (Rect{50, 60, 50, 40}));
    Rect none = Intersect(Rect{0, 0, 10, 10}, Rect{20, 20, 5, 5});
    EXPECT_EQ(none.w, 0);
    EXPECT_EQ(none.h, 0);
    EXPECT_TRUE((Rect{0, 0, 10, 10}).Contains({0, 0}));
    EXPECT_FALSE((Rect{0, 0, 10, 10}).Contains({10, 5}));  // right edge belongs to the neighbour
}

// Starts inside out, so that the first vertex taken in sets both corners.
struct Bounds {
    glm::vec3 min{1e9f}, max{-1e9f};
};

// Volume enclosed by a closed mesh (divergence theorem); negative when faces point inwards.
float Volume(const MeshData& m) {
    double v = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                  c = m.vertices[m.indices[i + 2]].position;
        // The signed volume of the tetrahedron between the triangle and the origin. What lies
        // outside the mesh is counted once with each sign and cancels, so the sum holds only for a
        // closed surface.
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

struct PrimitiveCase {
    Primitive primitive;
    const char* name;
    glm::vec3 extent;  // half size
    float volume;      // 0: open surface
};

TEST(PrimitiveMesh, EachHasItsEngineSizeOutwardFacesAndUnitNormals) {
    constexpr float kPi = 3.14159265f;
    // The sphere of radius 0.5 holds 4/3 * pi * 0.125 = pi / 6. The capsule is 2 high in all: its
    // two round ends make up one such sphere, which leaves a cylinder 1 long between them.
    const PrimitiveCase cases[] = {
        {Primitive::Box, "box", {0.5f, 0.5f, 0.5f}, 1.0f},
        {Primitive::Sphere, "sphere", {0.5f, 0.5f, 0.5f}, kPi / 6},
        {Primitive::Cylinder, "cylinder", {0.5f, 1.0f, 0.5f}, kPi * 0.25f * 2},
        {Primitive::Capsule, "capsule", {0.5f, 1.0f, 0.5f}, kPi * 0.25f * 1 + kPi / 6},
        {Primitive::Plane, "plane", {5.0f, 0.0f, 5.0f}, 0},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeshData m = MakePrimitive(c.primitive);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        Bounds b;
        for (const MeshVertex& v : m.vertices) {
            b.min = glm::min(b.min, v.position);
            b.max = glm::max(b.max, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.max[axis], c.extent[axis], 1e-4f);
            EXPECT_NEAR(b.min[axis], -c.extent[axis], 1e-4f);
        }
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            ASSERT_LT(m.indices[i + 2], m.vertices.size());
            const MeshVertex &va = m.vertices[m.indices[i]], &vb = m.vertices[m.indices[i + 1]],
                             &vc = m.vertices[m.indices[i + 2]];
            glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
            // A triangle without area has no direction, so its dot product could not pass the
            // strict test below.
            if (glm::length(face) < 1e-9f) continue;  // the poles' slivers
            // The winding must agree with the normals stored at the corners. This also covers the
            // plane, which encloses no volume to check.
            ASSERT_GT(glm::dot(face, va.normal + vb.normal + vc.normal), 0) << "triangle " << i / 3;
        }
        if (c.volume > 0) {
            // Flat facets only approximate the round shapes, hence the 5% of slack. An inside-out
            // mesh would come out negative and miss by far.
            EXPECT_NEAR(Volume(m), c.volume, c.volume * 0.05f);  // closed, faces outwards
        }
    }
}

TEST(HeightField, FollowsTheGridAndTiltsNormalsUpTheSlope) {
    // Heights rise by 1 m per 2 m along +x.
    std::vector<float> heights = {0, 1, 2, 0, 1, 2, 0, 1, 2};
    MeshData m = MakeHeightField(heights, 3, 3, 2.0f);
    ASSERT_EQ(m.vertices.size(), 9u);
    // 2 x 2 cells, each of two triangles with three indices.
    EXPECT_EQ(m.indices.size(), 2u * 2 * 2 * 3);
    // Vertices lie row by row, so index 5 is 1 * 3 + 2. Columns run along x and rows along z, both
    // 2 m apart, and y is the sample itself.
    EXPECT_EQ(m.vertices[5].position, glm::vec3(4, 2, 2));  // row 1, column 2
    glm::vec3 n = m.vertices[4].normal;
    // A slope of 0.5 gives the normal (-0.5, 1, 0) before it is scaled to unit length, so x is
    // about -0.447 and y about 0.894.
    EXPECT_NEAR(n.x, -1 / std::sqrt(1.25f) * 0.5f, 1e-4f);
    EXPECT_GT(n.y, 0.8f);
    EXPECT_NEAR(n.z, 0, 1e-5f);
}

// In turn: a single sample that forms no cell, three samples where 2 x 2 needs four, and a spacing
// of zero.
TEST(HeightField, RefusesGridsThatDoNotAddUp) {
    EXPECT_THROW(MakeHeightField({0}, 1, 1, 1), std::invalid_argument);
    EXPECT_THROW(MakeHeightField({0, 0, 0}, 2, 2, 1), std::invalid_argument);
    EXPECT_THROW(MakeHeightField({0, 0, 0, 0}, 2, 2, 0), std::invalid_argument);
    // The message has to name the number of samples given, so the exception is caught here to read
    // its text.
    try {
        MakeHeightField({0, 0, 0}, 2, 2, 1);
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("3 samples"), std::string::npos) << e.what();
    }
}

TEST(HeightField, SplitsIntoPatchesHoldingTheSameTriangles) {
    // 6 x 5 samples: 5 x 4 cells in patches of 2, so the last column and row of patches are partial.
    const int columns = 6, rows = 5;
    std::vector<float> heights(columns * rows);
    for (size_t i = 0; i < heights.size(); ++i) heights[i] = static_cast<float>(i % 7) * 0.3f;
    MeshData field = MakeHeightField(heights, columns, rows, 2.0f);
    // Writes each triangle as its nine corner coordinates, because patches number their vertices
    // differently from the whole field.
    auto triangles = [](const MeshData& m) {
        std::vector<std::array<float, 9>> out;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            std::array<float, 9> t{};
            for (int k = 0; k < 3; ++k)
                for (int a = 0; a < 3; ++a) t[k * 3 + a] = m.vertices[m.indices[i + k]].position[a];
            out.push_back(t);
        }
        return out;
    };
    std::vector<TerrainPatch> patches = SplitHeightField(field, columns, rows, 2);
    // 5 columns of cells in twos make 3 patches, 4 rows make 2.
    EXPECT_EQ(patches.size(), 3u * 2);
    std::vector<std::array<float, 9>> whole = triangles(field), joined;
    for (const TerrainPatch& p : patches)
        for (const auto& t : triangles(p.mesh)) joined.push_back(t);
    // Patches list the triangles in another order, so both lists are sorted. The corners within a
    // triangle are not, so each must also start at the same corner.
    std::sort(whole.begin(), whole.end());
    std::sort(joined.begin(), joined.end());
    EXPECT_EQ(joined, whole);                                   // the same corners in the same winding
    EXPECT_TRUE(SplitHeightField(MakeBox(), 2, 2, 4).empty());  // not a height field
}

TEST(HeightField, CoarserPatchesKnowHowFarTheyLieFromTheFullGrid) {
    // 9 x 9 samples, flat but for one sample 1.5 m up that every second sample leaves out.
    const int side = 9;
    std::vector<float> heights(side * side, 2.0f);
    // Row 3, column 3: both odd, so steps of 2 and of 8 pass over it and the coarse surface stays
    // at 2.0 there, 1.5 too low.
    heights[3 * side + 3] = 3.5f;
    MeshData field = MakeHeightField(heights, side, side, 2.0f);
    // A patch of 8 cells takes in the whole field, so each split gives one patch. The last
    // argument is the step between the samples kept.
    std::vector<TerrainPatch> full = SplitHeightField(field, side, side, 8);
    std::vector<TerrainPatch> half = SplitHeightField(field, side, side, 8, 2);
    std::vector<TerrainPatch> eighth = SplitHeightField(field, side, side, 8, 8);
    ASSERT_EQ(half.size(), 1u);
    EXPECT_EQ(full[0].error, 0);
    EXPECT_EQ(half[0].columns, 5);
    EXPECT_EQ(half[0].mesh.indices.size(), 4u * 4 * 6);
    EXPECT_FLOAT_EQ(half[0].error, 1.5f);
    EXPECT_EQ(eighth[0].mesh.indices.size(), 6u);  // one cell: the patch's four corners
    EXPECT_FLOAT_EQ(eighth[0].error, 1.5f);
    // A partial patch keeps its last row and column whatever the step.
    std::vector<TerrainPatch> partial = SplitHeightField(field, side, side, 8, 3);
    EXPECT_EQ(partial[0].columns, 4);  // samples 0, 3, 6 and 8
}

TEST(HeightField, ASkirtHangsFromEveryEdgeFacingOutwards) {
    std::vector<float> heights(5 * 4, 1.0f);
    MeshData field = MakeHeightField(heights, 5, 4, 2.0f);
    TerrainPatch patch = SplitHeightField(field, 5, 4, 8)[0];
    // The skirt's triangles are appended after the surface's, so this count marks where they
    // begin.
    const size_t surface = patch.mesh.indices.size();
    AddSkirt(patch, 3.0f);
    // The middle of the field on the ground: 4 cells of 2 m along x and 3 along z.
    const glm::vec3 centre{4, 0, 3};
    // The border is a closed loop, so it has as many edges as samples: 8 + 6 = 14. Each edge hangs
    // one quad, which is two triangles or six indices.
    const size_t borderSamples = 2 * (5 - 1) + 2 * (4 - 1);
    ASSERT_EQ(patch.mesh.indices.size() - surface, borderSamples * 6);
    float lowest = 1e9f;
    for (size_t i = surface; i < patch.mesh.indices.size(); i += 3) {
        const glm::vec3 a = patch.mesh.vertices[patch.mesh.indices[i]].position,
                        b = patch.mesh.vertices[patch.mesh.indices[i + 1]].position,
                        c = patch.mesh.vertices[patch.mesh.indices[i + 2]].position;
        glm::vec3 out = (a + b + c) / 3.0f - centre;
        // Only the direction along the ground tells outwards from inwards; the skirt's drop would
        // tilt it.
        out.y = 0;
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), out), 0) << "skirt triangle " << (i - surface) / 3;
        lowest = std::min({lowest, a.y, b.y, c.y});
    }
    // The surface lies at 1 and the skirt hangs 3 below it.
    EXPECT_FLOAT_EQ(lowest, -2.0f);
}

TEST(MinimapProjection, PutsTheVehicleInTheMiddleNorthUpEastRight) {
    // The shorter side spans the 100 m, so a metre is 2 units and the 10 m steps below move the
    // point by 20. The rectangle's middle is (250, 300).
    MinimapProjection p{Rect{100, 200, 300, 200}, {50, -20}, 100};  // 200 units show 100 m
    EXPECT_EQ(p.ToUi({50, -20}), glm::vec2(250, 300));
    EXPECT_EQ(p.ToUi({60, -20}), glm::vec2(270, 300));  // east is right
    // UI y grows downwards, so going north makes it smaller.
    EXPECT_EQ(p.ToUi({50, -10}), glm::vec2(250, 280));  // north is up
}

// A rig at (50, -20) on a 200-unit square map showing 100 m, facing `heading`: where a point 10 m
// ahead of it and a point 10 m east of it land from the rig (in the middle north-up, 70 % down the
// map heading-up), and where the north mark sits from the map's middle.
TEST(MinimapProjection, TurnsTheMapSoThatTheHeadingPointsUpUnlessNorthIsUp) {
    struct Case {
        float heading;
        bool northUp;
        glm::vec2 ahead, east;  // offsets from the map's centre, y down
        glm::vec2 northMark;    // where the north mark sits, 20 units inside the rim
        float arrow;            // the arrow's heading on the screen
    };
    const Case cases[] = {
        {0, false, {0, -20}, {20, 0}, {0, -80}, 0},                 // facing north: as north-up
        {90, false, {0, -20}, {0, -20}, {-80, 0}, 0},               // facing east: east is up, north left
        {180, false, {0, -20}, {-20, 0}, {0, 80}, 0},               // facing south: north at the bottom
        {270, false, {0, -20}, {0, 20}, {80, 0}, 0},                // facing west: north to the right
        {-90, false, {0, -20}, {0, 20}, {80, 0}, 0},                // the same heading counted the other way
        {45, false, {0, -20}, {14.142f, -14.142f}, {-80, -80}, 0},  // north in the top-left corner
        {90, true, {20, 0}, {20, 0}, {0, -80}, 90},  // north-up: the map stays, the arrow turns
        {225, true, {-14.142f, 14.142f}, {20, 0}, {0, -80}, 225},
    };
    const Rect rect{100, 200, 200, 200};
    const glm::vec2 middle{200, 300}, rig{50, -20};
    for (const Case& c : cases) {
        MinimapData data;
        data.vehicle = rig;
        data.vehicleHeadingDegrees = c.heading;
        data.metresAcross = 100;
        data.northUp = c.northUp;
        const MinimapProjection p = ProjectionFor(rect, data);
        const float a = glm::radians(c.heading);
        const glm::vec2 ahead = rig + glm::vec2{std::sin(a), std::cos(a)} * 10.0f;
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << (c.northUp ? " north-up" : ""));
        const glm::vec2 at = c.northUp ? middle : glm::vec2{200, 340};
        EXPECT_LT(glm::distance(p.ToUi(rig), at), 1e-3f);
        EXPECT_LT(glm::distance(p.ToUi(ahead), at + c.ahead), 1e-3f);
        EXPECT_LT(glm::distance(p.ToUi(rig + glm::vec2{10, 0}), at + c.east), 1e-3f);
        EXPECT_LT(glm::distance(NorthMarkCentre(p, 20), middle + c.northMark), 1e-3f);
        EXPECT_FLOAT_EQ(p.ScreenHeading(c.heading), c.arrow);
    }
}

// The goal's mark sits on the goal while the map shows it, and on the rim towards it when it is
// off the map: a rig at the origin facing east on a heading-up 200-unit map of 100 m, drawn at
// (100, 140), the mark 10 units inside the rim.
TEST(MinimapProjection, HoldsTheGoalMarkOnTheRimTowardsAGoalOffTheMap) {
    MinimapData data;
    data.vehicleHeadingDegrees = 90;
    data.metresAcross = 100;
    const MinimapProjection p = ProjectionFor(Rect{0, 0, 200, 200}, data);
    struct Case {
        glm::vec2 goal;  // world x, z
        glm::vec2 mark;
    };
    const Case cases[] = {
        {{0, 0}, {100, 140}},      // at the rig
        {{20, 0}, {100, 100}},     // 20 m ahead: on the map
        {{500, 0}, {100, 10}},     // far ahead: the top rim
        {{-500, 0}, {100, 190}},   // far behind: the bottom rim
        {{0, 500}, {10, 140}},     // far north, on the rig's left: the left rim
        {{300, -300}, {190, 50}},  // ahead and to the right: where the line leaves by the right side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "goal " << c.goal.x << ", " << c.goal.y);
        EXPECT_LT(glm::distance(GoalMarkCentre(p, c.goal, 10), c.mark), 1e-3f);
    }
}

// The drawn route starts at the rig and joins the road beside it and beside the goal instead of
// running back to the nodes the route was planned from. Nodes 100 m apart along x, the road turning
// north at (200, 0); each route starts where the rig stood when it was planned, the rig now at the
// shown route's first point.
TEST(MinimapRoute, StartsAtTheRigAndJoinsTheRoadWhereTheRigAndTheGoalAre) {
    using Route = std::vector<glm::vec2>;
    struct Case {
        const char* what;
        Route route, shown;
    };
    const Case cases[] = {
        {"short of the first node: as planned",
         {{-20, 5}, {0, 0}, {100, 0}, {200, 0}, {200, 50}},
         {{-20, 5}, {0, 0}, {100, 0}, {200, 0}, {200, 50}}},
        {"past the first node: joins the road beside the rig",
         {{30, 5}, {0, 0}, {100, 0}, {200, 0}, {200, 50}},
         {{30, 5}, {30, 0}, {100, 0}, {200, 0}, {200, 50}}},
        {"past two nodes: both dropped",
         {{150, -4}, {0, 0}, {100, 0}, {200, 0}, {200, 50}},
         {{150, -4}, {150, 0}, {200, 0}, {200, 50}}},
        {"a goal short of the last node: the road ends beside it",
         {{-20, 5}, {0, 0}, {100, 0}, {200, 0}, {160, 6}},
         {{-20, 5}, {0, 0}, {100, 0}, {160, 0}, {160, 6}}},
        {"planned at the start, the rig round the corner since",
         {{-20, 5}, {0, 0}, {100, 0}, {200, 0}, {200, 100}, {210, 150}},
         {{203, 40}, {200, 40}, {200, 100}, {210, 150}}},
        {"rig and goal straight from one to the other", {{0, 0}, {50, 3}}, {{0, 0}, {50, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Route shown = ShownRoute(c.route, c.shown.front());
        ASSERT_EQ(shown.size(), c.shown.size());
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_LT(glm::distance(shown[i], c.shown[i]), 1e-3f) << i;
    }
}

}  // namespace
}  // namespace hm::frontend
