/*
 * Checks a shape description and turns it into a Bullet shape, throwing on the first fault it
 * finds. BuildShape picks the builder by the variant's type, and each builder fills the one
 * BuiltShape that is handed back. Bullet's compound, mesh and height field shapes keep bare
 * pointers to their children or arrays, so those are stored in BuiltShape first and must live,
 * unresized, as long as the shape. Builders also mark shapes meant for static bodies, and the
 * height field records how far Bullet's centre lies from the description's origin.
 */
#include "runtime/physics/shape_builder.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "runtime/physics/bullet_convert.h"

namespace hm::physics {
namespace {

// The negated comparison catches NaN as well as zero and negatives; isfinite then rejects
// infinity.
void RequirePositive(float v, const char* what) {
    if (!(v > 0.0f) || !std::isfinite(v))
        throw std::invalid_argument(std::string(what) + " must be positive");
}

std::unique_ptr<btCollisionShape> BuildPrimitive(const PrimitiveShape& shape) {
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        RequirePositive(box->halfExtents.x, "box half extent x");
        RequirePositive(box->halfExtents.y, "box half extent y");
        RequirePositive(box->halfExtents.z, "box half extent z");
        return std::make_unique<btBoxShape>(ToBt(box->halfExtents));
    }
    if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        RequirePositive(sphere->radius, "sphere radius");
        return std::make_unique<btSphereShape>(sphere->radius);
    }
    if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
        RequirePositive(capsule->radius, "capsule radius");
        RequirePositive(capsule->height, "capsule height");
        // Bullet's capsule height is the distance between the cap centres, so a full height of 2.0
        // with radius 0.5 gives 1.0. A capsule shorter than its two caps, such as 0.8 with radius
        // 0.5, is clamped to 0 and becomes a sphere of that radius.
        return std::make_unique<btCapsuleShape>(capsule->radius,
                                                std::max(0.0f, capsule->height - 2.0f * capsule->radius));
    }
    // The last alternative left. A type newly added to PrimitiveShape would make std::get throw
    // here until it gets its own branch.
    const auto& cylinder = std::get<CylinderShape>(shape);
    RequirePositive(cylinder.radius, "cylinder radius");
    RequirePositive(cylinder.height, "cylinder height");
    // Bullet takes half extents, so the full height is halved while the radius is used as it is.
    return std::make_unique<btCylinderShape>(
        btVector3(cylinder.radius, cylinder.height * 0.5f, cylinder.radius));
}

void BuildCompound(BuiltShape& out, const std::vector<CompoundChild>& children, const char* what) {
    if (children.empty()) throw std::invalid_argument(std::string(what) + " has no children");
    // True gives the compound a bounding-box tree over its children; the count only reserves room
    // for them.
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
    for (const auto& child : children) {
        out.children.push_back(BuildPrimitive(child.shape));
        // The compound does not own its children. The pointer stays valid when out.children grows,
        // because only the unique_ptr moves and not the shape it holds.
        compound->addChildShape(ToBt(child.local), out.children.back().get());
    }
    out.shape = std::move(compound);
}

void BuildMesh(BuiltShape& out, const TriangleMeshShape& mesh) {
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0)
        throw std::invalid_argument("triangle mesh index count must be a positive multiple of 3");
    // Bullet reads vertices through these indices without checking them, so one that is too large
    // would read past the array.
    for (auto index : mesh.indices)
        if (index >= mesh.vertices.size())
            throw std::invalid_argument("triangle mesh index " + std::to_string(index) + " is out of range");
    // Vertices are flattened to three floats each, which fixes the 12-byte stride passed below
    // whatever the layout of V3.
    for (const auto& v : mesh.vertices) out.meshVertices.insert(out.meshVertices.end(), {v.x, v.y, v.z});
    out.meshIndices.assign(mesh.indices.begin(), mesh.indices.end());
    // Stores the data pointers and copies nothing, so both vectors must be filled before this
    // point. 36 indices make 12 triangles.
    out.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out.meshIndices.size() / 3), out.meshIndices.data(),
        3 * static_cast<int>(sizeof(int)), static_cast<int>(mesh.vertices.size()), out.meshVertices.data(),
        3 * static_cast<int>(sizeof(float)));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.meshArrays.get(), true);
    // Bullet supports this mesh shape only on bodies that are not dynamic.
    out.staticOnly = true;
}

void BuildHeightField(BuiltShape& out, const HeightFieldShape& field) {
    if (field.columns < 2 || field.rows < 2)
        throw std::invalid_argument("height field needs at least 2x2 samples");
    // Both factors are widened before multiplying, so a large grid cannot overflow int in the
    // comparison.
    if (field.heights.size() !=
        static_cast<std::size_t>(field.columns) * static_cast<std::size_t>(field.rows))
        throw std::invalid_argument(
            "height field has " + std::to_string(field.heights.size()) +
            " samples, expected columns * rows = " + std::to_string(field.columns * field.rows));
    RequirePositive(field.spacingX, "height field spacing x");
    RequirePositive(field.spacingZ, "height field spacing z");
    out.heights = field.heights;  // the shape reads this array for its whole life
    // The size check above guarantees at least four samples, so the iterators can be dereferenced.
    const auto [lo, hi] = std::minmax_element(out.heights.begin(), out.heights.end());
    const float minHeight = *lo;
    // A flat field still needs a non-empty box.
    const float maxHeight = std::max(*hi, minHeight + 0.01f);
    // The 1 selects y as the up axis. The bounds must be the same ones used for originOffset,
    // because Bullet centres the shape vertically between them.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(field.columns, field.rows, out.heights.data(),
                                                             minHeight, maxHeight, 1, false);
    // Bullet spaces samples one unit apart, so x and z are scaled to the grid while heights stay
    // as given.
    shape->setLocalScaling(btVector3(field.spacingX, 1.0f, field.spacingZ));
    // Bullet centres the shape on its bounding box.
    out.originOffset.setOrigin(btVector3(0.5f * static_cast<float>(field.columns - 1) * field.spacingX,
                                         0.5f * (minHeight + maxHeight),
                                         0.5f * static_cast<float>(field.rows - 1) * field.spacingZ));
    // With 101 columns 2 m apart, Bullet puts column 0 at x = -100 and the offset of 100 brings it
    // back to 0. Heights from 0 to 10 are likewise shifted by 5.
    out.shape = std::move(shape);
    out.staticOnly = true;
}

}  // namespace

std::unique_ptr<BuiltShape> BuildShape(const Shape& shape) {
    auto out = std::make_unique<BuiltShape>();
    std::visit(
        [&](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, CompoundShape>) {
                // One child where the body is (a traffic car's box): the child itself. Bullet meets a
                // compound with its own tree walk on every pair, a box as a box.
                const bool single = s.children.size() == 1;
                // An empty compound gets a default Pose, so front() is never called on an empty
                // list; BuildCompound then throws for it.
                const Pose& local = single ? s.children.front().local : Pose{};
                // The comparison is exact, as the bare child has nowhere to keep an offset. The
                // rotation (0, 0, 0, -1) is also the identity but takes the compound path, which
                // gives the same placement.
                if (single && local.position.x == 0 && local.position.y == 0 && local.position.z == 0 &&
                    local.rotation.x == 0 && local.rotation.y == 0 && local.rotation.z == 0 &&
                    local.rotation.w == 1)
                    out->shape = BuildPrimitive(s.children.front().shape);
                else
                    BuildCompound(*out, s.children, "compound shape");
            } else if constexpr (std::is_same_v<T, BoxSetShape>) {
                // The whole set is checked before any child is built.
                for (const auto& box : s.boxes)
                    if (!std::holds_alternative<BoxShape>(box.shape))
                        throw std::invalid_argument("box set may only hold boxes");
                BuildCompound(*out, s.boxes, "box set");
                out->staticOnly = true;
            } else if constexpr (std::is_same_v<T, TriangleMeshShape>) {
                BuildMesh(*out, s);
            } else if constexpr (std::is_same_v<T, HeightFieldShape>) {
                BuildHeightField(*out, s);
            } else {
                // Only types that PrimitiveShape can hold compile here, so a new kind of Shape
                // must be given a branch of its own.
                out->shape = BuildPrimitive(PrimitiveShape{s});
            }
        },
        shape);
    return out;
}

}  // namespace hm::physics
