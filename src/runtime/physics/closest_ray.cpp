/*
 * Finds the nearest hit on a segment by passing it through Bullet's broadphase. Cast starts the
 * search, process filters each candidate body, and Test tries its shape, calling itself for the
 * children of compounds. The best fraction so far is shared by all these tests: it starts at 1 and
 * only shrinks. Cast does not reset it, so each cast needs a new object.
 */
#include "runtime/physics/closest_ray.h"

#include <algorithm>

namespace hm::physics {
namespace {

// Where a ray enters a box, as a fraction of the segment from `from` to `to` (both in the box's
// frame), and the face's normal. A ray that starts inside the box does not hit it, as with a
// triangle's back face.
bool RayEntersBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& fraction,
                  btVector3& normal) {
    // Left unnormalised, so distances along it are fractions of the segment. With a half-width of
    // 1, a ray from x = -3 to 5 enters at 2/8 = 0.25 and leaves at 4/8 = 0.5.
    const btVector3 d = to - from;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would fail, and the start alone decides whether
        // the ray lies between them.
        if (d[i] == 0) {
            if (from[i] < -half[i] || from[i] > half[i]) return false;
            continue;
        }
        const btScalar inv = 1 / d[i];
        btScalar near = (-half[i] - from[i]) * inv;
        btScalar far = (half[i] - from[i]) * inv;
        btScalar face = -1;
        // A ray running towards negative values meets the positive face first, so the bounds and
        // the normal's sign swap.
        if (near > far) {
            std::swap(near, far);
            face = 1;
        }
        if (near > enter) {
            enter = near;
            axis = i;
            side = face;
        }
        leave = std::min(leave, far);
        // Also rejects a box behind the start, whose leave is negative.
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // starts inside
    fraction = enter;
    normal = btVector3(0, 0, 0);
    normal[axis] = side;
    return true;
}

}  // namespace

ClosestRay::ClosestRay(const btVector3& from, const btVector3& to, std::uint32_t mask, Accept accept,
                       const void* context)
    : from_(from), to_(to), mask_(mask), accept_(accept), context_(context) {
    // The end points must differ, as a zero vector has no direction.
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
        // The broadphase tree reads these base class fields for its own box tests; the large value
        // stands for a division by zero.
        m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The segment's length, because dir is a unit vector.
    m_lambda_max = dir.dot(to - from);
}

void ClosestRay::Cast(btCollisionWorld& world) {
    world.getBroadphase()->rayTest(from_, to_, *this);
}

bool ClosestRay::process(const btBroadphaseProxy* proxy) {
    // Nothing can be nearer than the segment's start.
    if (fraction_ == 0) return false;
    if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask_) == 0) return true;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!accept_(*o, context_)) return true;
    Test(*o, *o->getCollisionShape(), o->getWorldTransform());
    return true;
}

void ClosestRay::Test(const btCollisionObject& o, const btCollisionShape& shape, const btTransform& pose) {
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        // Moving the ray into the box's frame leaves fractions unchanged, so f compares directly
        // with hits on other shapes. Only the normal must be turned back.
        const btTransform inverse = pose.inverse();
        btScalar f;
        btVector3 n;
        if (RayEntersBox(inverse * from_, inverse * to_,
                         static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), f, n) &&
            f < fraction_)
            Keep(o, f, pose.getBasis() * n);
        return;
    }
    if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        const btDbvt* tree = compound.getDynamicAabbTree();
        // Without a tree every child is tried.
        if (!tree) {
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                Test(o, *compound.getChildShape(i), pose * compound.getChildTransform(i));
            return;
        }
        struct Leaves final : btDbvt::ICollide {
            Leaves(ClosestRay& r, const btCollisionObject& ob, const btCompoundShape& c, const btTransform& p)
                : ray(r), object(ob), compound(c), pose(p) {}
            void Process(const btDbvtNode* leaf) override {
                // Bullet stores the child's index in the leaf.
                const int i = leaf->dataAsInt;
                ray.Test(object, *compound.getChildShape(i), pose * compound.getChildTransform(i));
            }
            ClosestRay& ray;
            const btCollisionObject& object;
            const btCompoundShape& compound;
            const btTransform& pose;
        } leaves(*this, o, compound, pose);
        // The tree's bounds are in the compound's frame, whereas Test expects world poses.
        const btTransform inverse = pose.inverse();
        btDbvt::rayTest(tree->m_root, inverse * from_, inverse * to_, leaves);
        return;
    }
    btCollisionWorld::ClosestRayResultCallback closest(from_, to_);
    // Starting from the best fraction lets Bullet discard farther hits.
    closest.m_closestHitFraction = fraction_;
    btTransform a, b;
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(from_);
    b.setOrigin(to_);
    btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(&o), &shape, pose, closest);
    if (closest.hasHit() && closest.m_closestHitFraction < fraction_)
        Keep(o, closest.m_closestHitFraction, closest.m_hitNormalWorld);
}

// Does not compare: callers must first check that f is below fraction_.
void ClosestRay::Keep(const btCollisionObject& o, btScalar f, const btVector3& n) {
    hit_ = &o;
    fraction_ = f;
    normal_ = n;
}

}  // namespace hm::physics
