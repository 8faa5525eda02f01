// Street lamps as the worlds build them: a static post a slow rig stops at, that a hard hit knocks
// over the way the rig was going, leaving the rig most of its speed.
#include <gtest/gtest.h>

#include "builders/world/world_scene.h"
#include "gameplay/triggers/street_posts.h"
#include "support/bridge_scene.h"

namespace {

using bridge_test::BridgeScene;

struct LampAhead {
    hm::GameObject* tanker = nullptr;
    hm::GameObject* lamp = nullptr;
    StreetPosts* posts = nullptr;
    explicit LampAhead(float ahead)
        : scene([this, ahead](BridgeScene&) {
              tanker = BridgeScene::Tanker({0, 0, 0});
              hm::GameObject* street = hm::GameObject::Create("Street");
              street->SetStatic(true);
              lamp = hm::GameObject::Create("Lamp", street);
              lamp->transform().localPosition = {0.6f, 0, ahead};
              world::BuildStreetPosts(street, {{lamp, 6}});
              posts = hm::FindObjectOfType<StreetPosts>();
          }) {}
    BridgeScene scene;
    float Ahead() const { return tanker->transform().position().z; }
    float Speed() const { return tanker->GetComponent<hm::CarController>()->speedKmh(); }
};

TEST(StreetPosts, AHardHitKnocksTheLampOverAndTheRigDrivesOn) {
    LampAhead f(45);
    f.scene.Axes(1, 0);
    float atHit = 0;
    for (int i = 0; i < 600 && f.lamp->GetComponent<BreakawayPost>()->standing; ++i) {
        atHit = f.Speed();
        f.scene.Frames(1);
    }
    ASSERT_FALSE(f.lamp->GetComponent<BreakawayPost>()->standing) << "the rig never broke the post";
    EXPECT_GT(atHit, 20.0f);
    EXPECT_GT(f.Speed(), 0.6f * atHit) << "a post that gives way takes little of the speed";
    f.scene.Frames(90);
    EXPECT_GT(f.Ahead(), 45.0f) << "the rig drove on past where the post stood";
    EXPECT_EQ(f.posts->Fallen(), 1);
    // It lies the way the rig went, and stays down.
    const hm::Vec3 up = f.lamp->transform().up();
    EXPECT_GT(up.z, 0.95f);
    EXPECT_LT(up.y, 0.1f);
    f.scene.Axes(0, 0);
    f.scene.Frames(60);
    EXPECT_GT(f.lamp->transform().up().z, 0.95f);
}

TEST(StreetPosts, ARigThatRollsIntoTheLampSlowlyIsStoppedByIt) {
    LampAhead f(6);
    // Up to a walking pace, then rolling on into the post.
    f.scene.Axes(0.3f, 0);
    for (int i = 0; i < 300 && f.Speed() < 7; ++i) f.scene.Frames(1);
    f.scene.Axes(0, 0);
    float fastest = 0;
    for (int i = 0; i < 240; ++i) {
        fastest = std::max(fastest, f.Speed());
        f.scene.Frames(1);
    }
    EXPECT_GT(fastest, 6.0f) << "the rig got moving";
    EXPECT_LT(fastest, 12.0f);
    EXPECT_TRUE(f.lamp->GetComponent<BreakawayPost>()->standing);
    EXPECT_EQ(f.posts->Fallen(), 0);
    EXPECT_LT(f.Ahead(), 6.0f - 3.2f + 0.3f) << "the cab's front stands at the post";
    EXPECT_NEAR(f.lamp->transform().up().y, 1.0f, 1e-4f);
}

}  // namespace
