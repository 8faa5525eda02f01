// World poses through a chain of parents: folders that only move, scale or turn, and their mixes.
#include <cmath>

#include "runtime_fixture.h"

namespace hm::testing {
namespace {

using Transforms = RuntimeTest;

void ExpectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// The child's world pose worked out by hand from the parent's local pose and its own, for each kind
// of parent; then the same pose read back into local terms by the setters.
TEST_F(Transforms, ChildPoseFollowsParentsThatMoveScaleOrTurn) {
    struct Case {
        const char* name;
        Vec3 position;
        float yawDegrees;
        Vec3 scale;
    };
    const Case cases[] = {
        {"a folder at the origin", {0, 0, 0}, 0, {1, 1, 1}}, {"moved only", {10, 2, -5}, 0, {1, 1, 1}},
        {"scaled only", {10, 2, -5}, 0, {2, 1, 3}},          {"turned", {10, 2, -5}, 90, {1, 1, 1}},
        {"turned and scaled", {10, 2, -5}, 90, {2, 1, 3}},
    };
    for (const Case& c : cases) {
        LoadScene(kSceneA, [&] {
            GameObject* root = GameObject::Create("root");
            GameObject* parent = GameObject::Create("parent", root);
            GameObject* child = GameObject::Create("child", parent);
            parent->transform().localPosition = c.position;
            parent->transform().localRotation = Quat::AngleAxis(c.yawDegrees, {0, 1, 0});
            parent->transform().localScale = c.scale;
            child->transform().localPosition = {1, 1, 1};
            child->transform().localRotation = Quat::AngleAxis(30, {0, 1, 0});
        });
        Transform& parent = GameObject::Find("parent")->transform();
        Transform& child = GameObject::Find("child")->transform();
        const Quat turn = Quat::AngleAxis(c.yawDegrees, {0, 1, 0});
        const Vec3 want = c.position + turn * Vec3::Scale(c.scale, Vec3{1, 1, 1});
        ExpectNear(child.position(), want, c.name);
        EXPECT_NEAR(Quat::Angle(child.rotation(), Quat::AngleAxis(c.yawDegrees + 30, {0, 1, 0})), 0, 0.05f)
            << c.name;
        ExpectNear(parent.TransformPoint({1, 1, 1}), want, c.name);
        ExpectNear(parent.InverseTransformPoint(want), {1, 1, 1}, c.name);

        child.SetPosition({4, 5, 6});
        child.SetRotation(Quat::AngleAxis(45, {0, 1, 0}));
        ExpectNear(child.position(), {4, 5, 6}, c.name);
        EXPECT_NEAR(Quat::Angle(child.rotation(), Quat::AngleAxis(45, {0, 1, 0})), 0, 0.05f) << c.name;
    }
}

}  // namespace
}  // namespace hm::testing
