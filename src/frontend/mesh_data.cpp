/*
 * Builds triangle meshes in code: solids of revolution, a box, a plane and terrain. Triangles take
 * their winding from the vertex normals, so vertices must be complete before they are joined.
 * Terrain runs in stages: MakeHeightField makes the full grid, SplitHeightField copies its
 * vertices into patches and measures what a coarser step loses, and AddSkirt extends a finished
 * patch. These stages share one row-major vertex order and, for the ground, one choice of diagonal
 * per cell.
 */
#include "frontend/mesh_data.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

namespace hm::frontend {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTerrainTileMetres = 4;  // one repeat of the ground textures

// Adds a triangle, flipping it when needed so its winding agrees with the vertex normals.
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3& pa = m.vertices[a].position;
    glm::vec3 face = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
    glm::vec3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    // Swapping two corners reverses the cross product and so the facing. A triangle without area
    // gives 0 and keeps the order it came in.
    if (glm::dot(face, n) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Corners go round the quad, and the cut runs from a to c. CoarseError repeats this choice of
// diagonal in its interpolation, so the two must change together.
void AddQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

uint32_t AddVertex(MeshData& m, glm::vec3 p, glm::vec3 n) {
    m.vertices.push_back({p, n});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A surface of revolution about y: profile points (radius, y) with their 2D normals.
struct ProfilePoint {
    float radius, y, normalRadial, normalY;
};

// Each profile point becomes a row of segments + 1 vertices, the last at the same place as the
// first, so a band reaches its neighbour with i0 + 1 and needs no wrap-around. MakeSphere's
// defaults, 16 segments and 11 points, give 187 vertices.
MeshData Revolve(const std::vector<ProfilePoint>& profile, int segments) {
    MeshData m;
    int columns = segments + 1;
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * s / segments;
            float cx = std::sin(a), cz = std::cos(a);
            AddVertex(m, {p.radius * cx, p.y, p.radius * cz},
                      glm::normalize(glm::vec3{p.normalRadial * cx, p.normalY, p.normalRadial * cz}));
        }
    }
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            uint32_t i0 = static_cast<uint32_t>(r * columns + s), i1 = i0 + 1;
            uint32_t j0 = i0 + columns, j1 = j0 + 1;
            // At a pole the row's vertices share one place, so one triangle per segment is enough.
            // The test is for exactly 0, so profiles must store a literal zero there: the cosine
            // of a float half pi is not quite 0.
            bool degenerateTop = profile[r + 1].radius == 0, degenerateBottom = profile[r].radius == 0;
            if (degenerateBottom) {
                AddTriangle(m, i0, j0, j1);
            } else if (degenerateTop) {
                AddTriangle(m, i0, j0, i1);
            } else {
                AddQuad(m, i0, i1, j1, j0);
            }
        }
    }
    return m;
}

// The rim has vertices of its own, with normals along y, which keeps the edge to a cylinder's wall
// sharp. The sign of ny also settles the facing: the same fan serves both caps, and AddTriangle
// reverses it for the lower one.
void AddDisc(MeshData& m, float y, float radius, float ny, int segments) {
    uint32_t centre = AddVertex(m, {0, y, 0}, {0, ny, 0});
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * s / segments;
        AddVertex(m, {radius * std::sin(a), y, radius * std::cos(a)}, {0, ny, 0});
    }
    for (int s = 0; s < segments; ++s) AddTriangle(m, centre, first + s, first + s + 1);
}

}  // namespace

MeshData MakeBox() {
    MeshData m;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (glm::vec3 n : normals) {
        // Two axes spanning the face.
        glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3{1, 0, 0} : glm::vec3{0, 1, 0};
        // u must not be parallel to n or this product would be zero, hence x for the two y faces
        // and y for the others.
        glm::vec3 v = glm::cross(n, u);
        glm::vec3 c = n * 0.5f;
        uint32_t a = AddVertex(m, c - u * 0.5f - v * 0.5f, n);
        uint32_t b = AddVertex(m, c + u * 0.5f - v * 0.5f, n);
        uint32_t d = AddVertex(m, c + u * 0.5f + v * 0.5f, n);
        uint32_t e = AddVertex(m, c - u * 0.5f + v * 0.5f, n);
        AddQuad(m, a, b, d, e);
    }
    return m;
}

MeshData MakeSphere(int segments, int rings) {
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        float phi = -kPi / 2 + kPi * r / rings;
        float c = std::cos(phi), s = std::sin(phi);
        profile.push_back({r == 0 || r == rings ? 0.0f : 0.5f * c, 0.5f * s, c, s});
    }
    return Revolve(profile, segments);
}

MeshData MakeCylinder(int segments) {
    MeshData m = Revolve({{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, segments);
    AddDisc(m, 1, 0.5f, 1, segments);
    AddDisc(m, -1, 0.5f, -1, segments);
    return m;
}

MeshData MakeCapsule(int segments, int capRings) {
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= capRings; ++r) {  // bottom hemisphere, from the pole up to the equator
        float phi = -kPi / 2 + (kPi / 2) * r / capRings;
        float c = std::cos(phi), s = std::sin(phi);
        profile.push_back({r == 0 ? 0.0f : 0.5f * c, -0.5f + 0.5f * s, c, s});
    }
    // The equator appears twice, at y = -0.5 and y = 0.5 with the same outward normal, and the
    // band Revolve puts between these two rows is the straight 1 m wall.
    for (int r = 0; r <= capRings; ++r) {  // top hemisphere, from the equator to the pole
        float phi = (kPi / 2) * r / capRings;
        float c = std::cos(phi), s = std::sin(phi);
        profile.push_back({r == capRings ? 0.0f : 0.5f * c, 0.5f + 0.5f * s, c, s});
    }
    return Revolve(profile, segments);
}

MeshData MakePlane() {
    MeshData m;
    constexpr int kCells = 10;  // as the usual engines build it: 10 x 10 cells of 1 m
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) AddVertex(m, {x - 5.0f, 0, z - 5.0f}, {0, 1, 0});
    for (int z = 0; z < kCells; ++z) {
        for (int x = 0; x < kCells; ++x) {
            uint32_t i = z * (kCells + 1) + x;
            AddQuad(m, i, i + 1, i + kCells + 2, i + kCells + 1);
        }
    }
    return m;
}

MeshData MakePrimitive(Primitive p) {
    switch (p) {
        case Primitive::Box:
            return MakeBox();
        case Primitive::Sphere:
            return MakeSphere();
        case Primitive::Cylinder:
            return MakeCylinder();
        case Primitive::Capsule:
            return MakeCapsule();
        case Primitive::Plane:
            return MakePlane();
    }
    throw std::invalid_argument("unknown primitive " + std::to_string(static_cast<int>(p)));
}

MeshData MakeHeightField(const std::vector<float>& heights, int columns, int rows, float spacing) {
    if (columns < 2 || rows < 2)
        throw std::invalid_argument("height field needs at least 2 x 2 samples, got " +
                                    std::to_string(columns) + " x " + std::to_string(rows));
    if (heights.size() != static_cast<size_t>(columns) * rows)
        throw std::invalid_argument("height field has " + std::to_string(heights.size()) + " samples but " +
                                    std::to_string(columns) + " x " + std::to_string(rows) +
                                    " were announced");
    // Written as a negation so that NaN fails too.
    if (!(spacing > 0)) throw std::invalid_argument("height field spacing must be positive");
    auto h = [&](int c, int r) {
        c = std::clamp(c, 0, columns - 1);
        r = std::clamp(r, 0, rows - 1);
        return heights[static_cast<size_t>(r) * columns + c];
    };
    MeshData m;
    m.vertices.reserve(heights.size());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Height differences across the sample give the slopes, and (-dx, 1, -dz) is
            // perpendicular to such a surface. Inside the grid, with 2 m spacing and heights 1 and
            // 3 on either side in x, dx is 2 / 4 = 0.5 and the normal leans towards -x.
            float dx = (h(c + 1, r) - h(c - 1, r)) / (2 * spacing);
            float dz = (h(c, r + 1) - h(c, r - 1)) / (2 * spacing);
            AddVertex(m, {c * spacing, h(c, r), r * spacing}, glm::normalize(glm::vec3{-dx, 1, -dz}));
            // At 2 m spacing the factor is 0.5, so column 2, which lies 4 m out, reaches u = 1,
            // one full tile.
            m.vertices.back().uv = glm::vec2{c, r} * (spacing / kTerrainTileMetres);
            m.vertices.back().texture = static_cast<float>(SurfaceTexture::Grass);
        }
    }
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            uint32_t i = r * columns + c;
            AddQuad(m, i, i + 1, i + columns + 1, i + columns);
        }
    }
    return m;
}

namespace {

// The samples a patch keeps between `first` and `last`: every step-th and the last.
std::vector<int> KeptSamples(int first, int last, int step) {
    // The loop stops short of last, which is then added once whatever the step: 0 to 16 by 5 gives
    // 0, 5, 10, 15, 16. Neighbouring patches both keep the samples they meet at.
    std::vector<int> kept;
    for (int i = first; i < last; i += step) kept.push_back(i);
    kept.push_back(last);
    return kept;
}

// How far the full grid's heights inside the patch lie from the coarse grid's triangles, wound as
// MakeHeightField winds its cells: (a, b, c) above the diagonal, (a, c, d) below it.
float CoarseError(const MeshData& field, int columns, const std::vector<int>& keptColumns,
                  const std::vector<int>& keptRows) {
    auto height = [&](int r, int c) {
        return field.vertices[static_cast<size_t>(r) * columns + c].position.y;
    };
    float worst = 0;
    for (size_t j = 0; j + 1 < keptRows.size(); ++j) {
        for (size_t i = 0; i + 1 < keptColumns.size(); ++i) {
            const int c0 = keptColumns[i], c1 = keptColumns[i + 1], r0 = keptRows[j], r1 = keptRows[j + 1];
            const float a = height(r0, c0), b = height(r0, c1), c = height(r1, c1), d = height(r1, c0);
            for (int r = r0; r <= r1; ++r) {
                for (int col = c0; col <= c1; ++col) {
                    const float u = static_cast<float>(col - c0) / static_cast<float>(c1 - c0);
                    const float v = static_cast<float>(r - r0) / static_cast<float>(r1 - r0);
                    // Each branch is the plane through one triangle's corners: for u >= v it gives
                    // a at (0, 0), b at (1, 0) and c at (1, 1). With the corners at 0 and a middle
                    // sample of height 1, the error is 1.
                    const float coarse =
                        u >= v ? a + u * (b - a) + v * (c - b) : a + v * (d - a) + u * (c - d);
                    worst = std::max(worst, std::abs(coarse - height(r, col)));
                }
            }
        }
    }
    return worst;
}

}  // namespace

std::vector<TerrainPatch> SplitHeightField(const MeshData& field, int columns, int rows, int quadsPerSide,
                                           int step) {
    const int quadColumns = columns - 1, quadRows = rows - 1;
    std::vector<TerrainPatch> patches;
    // Unusable arguments give an empty list rather than an exception. A full grid has two
    // triangles, so six indices, per cell, and a field with another count is turned away.
    if (quadColumns < 1 || quadRows < 1 || quadsPerSide < 1 || step < 1 ||
        field.indices.size() != static_cast<size_t>(quadColumns) * quadRows * 6)
        return patches;
    for (int r0 = 0; r0 < quadRows; r0 += quadsPerSide) {
        for (int c0 = 0; c0 < quadColumns; c0 += quadsPerSide) {
            // The last patch of a row or column may be smaller: 20 cells in patches of 16 leave
            // one from 16 to 20.
            const std::vector<int> keptColumns =
                KeptSamples(c0, std::min(c0 + quadsPerSide, quadColumns), step);
            const std::vector<int> keptRows = KeptSamples(r0, std::min(r0 + quadsPerSide, quadRows), step);
            TerrainPatch patch;
            patch.columns = static_cast<int>(keptColumns.size());
            patch.rows = static_cast<int>(keptRows.size());
            // Whole vertices are copied, so a coarse patch keeps the full grid's normals, and
            // texture coordinates continue across patch edges.
            for (int r : keptRows)
                for (int c : keptColumns)
                    patch.mesh.vertices.push_back(field.vertices[static_cast<size_t>(r) * columns + c]);
            for (int r = 0; r + 1 < patch.rows; ++r) {
                for (int c = 0; c + 1 < patch.columns; ++c) {
                    const uint32_t i = static_cast<uint32_t>(r * patch.columns + c),
                                   below = i + patch.columns;
                    AddQuad(patch.mesh, i, i + 1, below + 1, below);
                }
            }
            if (step > 1) patch.error = CoarseError(field, columns, keptColumns, keptRows);
            patches.push_back(std::move(patch));
        }
    }
    return patches;
}

void AddSkirt(TerrainPatch& patch, float depth) {
    const int columns = patch.columns, rows = patch.rows;
    // The vertex count also turns away a patch that already has a skirt, so a second call adds
    // nothing.
    if (columns < 2 || rows < 2 || patch.mesh.vertices.size() != static_cast<size_t>(columns) * rows) return;
    MeshData& m = patch.mesh;
    // Taken from opposite corners before the hanging vertices are appended, as back() would then
    // be one of those.
    const glm::vec3 centre = (m.vertices.front().position + m.vertices.back().position) * 0.5f;
    // The border's samples in order round the patch.
    std::vector<uint32_t> border;
    // Each run stops one short of its far corner, which starts the next run, so no corner is
    // listed twice: a 3 x 3 patch gives 0, 1, 2, 5, 8, 7, 6, 3.
    for (int c = 0; c < columns - 1; ++c) border.push_back(static_cast<uint32_t>(c));
    for (int r = 0; r < rows - 1; ++r) border.push_back(static_cast<uint32_t>(r * columns + columns - 1));
    for (int c = columns - 1; c > 0; --c) border.push_back(static_cast<uint32_t>((rows - 1) * columns + c));
    for (int r = rows - 1; r > 0; --r) border.push_back(static_cast<uint32_t>(r * columns));
    std::vector<uint32_t> hung;
    for (uint32_t i : border) {
        // A copy rather than a reference, because push_back may move the vertices. It keeps the
        // normal, colour and texture of the edge sample it hangs from.
        MeshVertex v = m.vertices[i];
        v.position.y -= depth;
        m.vertices.push_back(v);
        hung.push_back(static_cast<uint32_t>(m.vertices.size() - 1));
    }
    for (size_t k = 0; k < border.size(); ++k) {
        // The modulo joins the last border sample to the first and closes the ring.
        const size_t next = (k + 1) % border.size();
        const uint32_t a = border[k], b = border[next], c = hung[next], d = hung[k];
        const glm::vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pd = m.vertices[d].position;
        glm::vec3 outwards = (pa + pb) * 0.5f - centre;
        outwards.y = 0;
        if (glm::dot(glm::cross(pb - pa, pd - pa), outwards) >= 0) {
            AddQuad(m, a, b, c, d);
        } else {
            AddQuad(m, a, d, c, b);
        }
    }
}

}  // namespace hm::frontend
