// The renderer's decisions without a GPU: the form a draw takes by its distance, the shadow pass
// only with the sun, and culling what the camera cannot see.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/gl/draw_list.h"
#include "frontend/gl/shadow_map.h"
#include "frontend/view_camera.h"

namespace hm::frontend {
namespace {

// Ids into shapes_. Zero is left free, since the table uses it for "no coarser form".
constexpr uint32_t kNear = 1, kDistant = 2, kPatch = 3, kCoarsePatch = 4;

// Googletest builds a new fixture for each test, so a test may re-aim sun_ or add shapes without
// touching the others. Each test runs Begin, then adds draws, then calls Finish, and only then
// reads the lists.
class DrawListTest : public ::testing::Test {
  protected:
    DrawListTest() {
        // A model with a distant form for when it looks small, and a terrain patch with a coarser
        // form beyond 50 m of its bounds.
        shapes_[kNear] = {{0, 0, 0}, 1, kDistant, 0, true};
        // With no form after it, this mesh is drawn as itself or not at all, which suits the tests
        // that are not about switching forms.
        shapes_[kDistant] = {{0, 0, 0}, 1, 0, 0, true};
        shapes_[kPatch] = {{0, 0, 0}, 5, kCoarsePatch, 50, true};
        shapes_[kCoarsePatch] = {{0, 0, 0}, 5, 0, 0, true};
        sun_.Aim({0.3f, -1.0f, 0.4f}, camera_.position, quality_.shadowRange);
    }
    // The camera stands at the origin looking along +z.
    void Begin(bool sunShines) {
        // The list gets a pointer to the fixture's own sun_, and a null pointer means a frame
        // without a shadow pass.
        list_.Begin(camera_.Projection(16.0f / 9.0f) * camera_.View(), camera_.position, quality_,
                    sunShines ? &sun_ : nullptr);
    }
    // The result tells whether the draw is in the picture. It can be false for a draw that is
    // still kept as a shadow caster.
    bool Add(uint32_t mesh, glm::vec3 at, float alpha = 1, bool noticeable = false) {
        return list_.Add(mesh, shapes_, glm::translate(glm::mat4(1.0f), at), {1, 1, 1, alpha}, 0, noticeable);
    }

    Camera camera_;
    RenderQuality quality_;
    ShadowMap sun_;
    MeshShapes shapes_;
    DrawList list_;
};

TEST_F(DrawListTest, TheDistantFormIsDrawnOnlyWhereTheModelLooksSmallOrLiesBeyondItsSwitch) {
    struct Case {
        uint32_t mesh;
        float ahead;  // metres in front of the camera
        uint32_t drawn;
    };
    // The model has a switch distance of 0, so its apparent size decides. The patch has radius 5
    // and switches at 50 m from its bounds: at 20 m they are 15 m away and it stays, at 200 m they
    // are 195 m away and it turns coarse.
    for (const Case& c : {Case{kNear, 2, kNear}, Case{kNear, 100, kDistant}, Case{kPatch, 20, kPatch},
                          Case{kPatch, 200, kCoarsePatch}}) {
        SCOPED_TRACE(c.ahead);
        Begin(false);
        ASSERT_TRUE(Add(c.mesh, {0, 0, c.ahead}));
        list_.Finish();
        ASSERT_EQ(list_.Opaque().size(), 1u);
        EXPECT_EQ(list_.Opaque()[0].mesh, c.drawn);
    }
}

TEST_F(DrawListTest, TheShadowPassRunsOnlyWithTheSunAndTakesOpaqueCastersInAndOutOfView) {
    // sunny stays as constructed, so the last check below relies on a default environment having a
    // light that is on and has a direction.
    Environment sunOff, noDirection, sunny;
    sunOff.lightEnabled = false;
    noDirection.lightDirection = {0, 0, 0};
    RenderQuality withoutShadows = quality_;
    withoutShadows.shadowMapSize = 0;
    EXPECT_FALSE(DrawList::SunCastsShadows(sunOff, quality_));
    EXPECT_FALSE(DrawList::SunCastsShadows(noDirection, quality_));
    EXPECT_FALSE(DrawList::SunCastsShadows(sunny, withoutShadows));
    EXPECT_TRUE(DrawList::SunCastsShadows(sunny, quality_));

    Begin(false);
    Add(kNear, {0, 0, 10});
    list_.Finish();
    EXPECT_FALSE(list_.ShadowPass());
    EXPECT_TRUE(list_.Casters().empty());

    Begin(true);
    EXPECT_TRUE(Add(kNear, {0, 0, 10}));
    // Along the light {0.3, -1, 0.4} a drop of 30 moves the shadow by 9 in x and 12 in z, from
    // (-8, 30, -10) to (1, 0, 2), just in front of the camera.
    EXPECT_FALSE(Add(kNear, {-8, 30, -10})) << "behind the camera, yet its shadow falls in view";
    EXPECT_TRUE(Add(kNear, {0, 0, 12}, 0.5f)) << "translucent: no shadow";
    list_.Finish();
    EXPECT_TRUE(list_.ShadowPass());
    // The box in view and the one behind the camera.
    EXPECT_EQ(list_.Casters().size(), 2u);
    // The casters form the last block of the upload, starting at CastersFirst().
    EXPECT_EQ(list_.Upload().size(), list_.CastersFirst() + list_.Casters().size());
}

// Out of view, a caster goes to the shadow map only when the light carries its shadow into view.
TEST_F(DrawListTest, ACasterOutOfViewCastsOnlyWhenItsShadowFallsIntoView) {
    struct Case {
        const char* what;
        glm::vec3 light, at;
        bool casts;
    };
    // Following the light down to camera height shows each outcome. In the first case a drop of 30
    // adds 18 to z, from -10 to 8, in view; with the sun ahead it ends at -28. From 1 m up it only
    // reaches -9.4. The low sun carries the shadow about 53 m sideways, from x = -40 to -93 or to
    // 13.
    for (const Case& c :
         {Case{"high behind, the sun behind too", {0, -1, 0.6f}, {0, 30, -10}, true},
          Case{"high behind, the sun ahead", {0, -1, -0.6f}, {0, 30, -10}, false},
          Case{"low behind, the sun behind: the shadow stays behind", {0, -1, 0.6f}, {0, 1, -10}, false},
          Case{"far left, a low sun throwing the shadow left", {-1, -0.15f, 0}, {-40, 8, 30}, false},
          Case{"far left, a low sun throwing the shadow right", {1, -0.15f, 0}, {-40, 8, 30}, true},
          Case{"in view, the sun ahead", {0, -1, -0.6f}, {0, 1, 20}, true}}) {
        SCOPED_TRACE(c.what);
        // The aim comes before Begin, which hands the sun to the list.
        sun_.Aim(c.light, camera_.position, quality_.shadowRange);
        Begin(true);
        Add(kNear, c.at);
        list_.Finish();
        EXPECT_EQ(list_.Casters().size(), c.casts ? 1u : 0u);
    }
}

// A car: a distant form from 10 m and a far one from 40 m, whose shadow is the far form's.
TEST_F(DrawListTest, AShadowFormIsCastAtEveryDistanceWhileThePictureKeepsItsForm) {
    constexpr uint32_t kCar = 5, kCarDistant = 6, kCarFar = 7;
    // The sixth value names the form used for the shadow, apart from the chain of forms used for
    // the picture.
    shapes_[kCar] = {{0, 0, 0}, 1, kCarDistant, 10, true, kCarFar};
    shapes_[kCarDistant] = {{0, 0, 0}, 1, kCarFar, 40, true};
    shapes_[kCarFar] = {{0, 0, 0}, 1, 0, 0, true};
    Begin(true);
    // The bounds are 2 m away, short of the 10 m switch, so the picture keeps the full car while
    // the shadow already uses the far form.
    Add(kCar, {0, 0, 3});
    list_.Finish();
    ASSERT_EQ(list_.Opaque().size(), 1u);
    ASSERT_EQ(list_.Casters().size(), 1u);
    EXPECT_EQ(list_.Opaque()[0].mesh, kCar);
    EXPECT_EQ(list_.Casters()[0].mesh, kCarFar);
}

TEST_F(DrawListTest, CullingLeavesOutWhatTheCameraCannotSee) {
    struct Case {
        const char* what;
        glm::vec3 at;
        bool noticeable, shown;
    };
    // The two cases at 400 m differ only in the noticeable flag, so size alone hides the first.
    // The flag lifts that limit but not the view test, as the last case shows.
    for (const Case& c : {Case{"ahead", {0, 0, 10}, false, true}, Case{"behind", {0, 0, -10}, false, false},
                          Case{"far to the left", {-100, 0, 10}, false, false},
                          Case{"beyond the far plane", {0, 0, 1500}, false, false},
                          Case{"too small to see", {0, 0, 400}, false, false},
                          Case{"small but noticeable (a walker on a crossing)", {0, 0, 400}, true, true},
                          Case{"noticeable behind", {0, 0, -10}, true, false}}) {
        SCOPED_TRACE(c.what);
        Begin(false);
        EXPECT_EQ(Add(kDistant, c.at, 1, c.noticeable), c.shown);
        list_.Finish();
        EXPECT_EQ(list_.Opaque().size(), c.shown ? 1u : 0u);
    }
}

}  // namespace
}  // namespace hm::frontend

namespace hm::frontend {
namespace {

TEST_F(DrawListTest, AGroupOfParticlesStaysOneRunAmongOtherTranslucentDrawsAndCastsNoShadow) {
    // The sun is on, so the empty caster list at the end is due to the group and not to a missing
    // shadow pass.
    Begin(true);
    Add(kDistant, {0, 0, 20}, 0.5f);  // a translucent draw between the particles
    std::vector<GroupItem> puffs;
    for (float z : {10.0f, 30.0f, -30.0f, 15.0f})
        puffs.push_back({glm::translate(glm::mat4(1.0f), {0, 0, z}), {1, 1, 1, 0.4f}});
    // Full alpha sends this one to the opaque list, yet even so it casts no shadow.
    puffs.push_back({glm::translate(glm::mat4(1.0f), {0, 0, 12}), {1, 1, 1, 1}});
    // Three translucent puffs and the opaque one are counted.
    EXPECT_EQ(list_.AddGroup(kNear, shapes_, puffs), 4) << "the one behind the camera is left out";
    list_.Finish();
    std::vector<uint32_t> order;
    for (const ListedDraw& d : list_.Translucent()) order.push_back(d.mesh);
    // Farther draws come first. The group sorts by its nearest puff, at 10, so it follows the draw
    // at 20. Sorted one by one, the puff at 30 would come before that draw and split the run.
    EXPECT_EQ(order, (std::vector<uint32_t>{kDistant, kNear, kNear, kNear}))
        << "the group in one piece, at its nearest";
    ASSERT_EQ(list_.Opaque().size(), 1u);
    EXPECT_EQ(list_.Opaque().front().mesh, kNear) << "a particle's own form, never a distant one";
    EXPECT_TRUE(list_.Casters().empty());
}

}  // namespace
}  // namespace hm::frontend
