// Turns shape descriptions into Bullet shapes together with the data they point into.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "runtime/physics/shapes.h"

class btTriangleIndexVertexArray;

namespace hm::physics {

// Everything a shape needs kept alive: child shapes, mesh arrays, height samples.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    std::vector<float> heights;
    btTransform originOffset = btTransform::getIdentity();  // body transform = pose * originOffset
    bool staticOnly = false;
};

// Throws std::invalid_argument naming the fault.
std::unique_ptr<BuiltShape> BuildShape(const Shape& shape);

}  // namespace hm::physics
