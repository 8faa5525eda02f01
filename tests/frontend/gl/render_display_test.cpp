// Real drawing through OpenGL (Mesa's software renderer under Xvfb in CI). Skipped without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "frontend/gl/renderer3d.h"
#include "frontend/gl/screenshot.h"
#include "frontend/gl/ui_renderer.h"
#include "frontend/minimap.h"
#include "frontend/sdl/window.h"

namespace hm::frontend {
namespace {

constexpr int kWidth = 640, kHeight = 360;  // UI scale 1/3

Environment Plain() {
    Environment env;
    env.skyColor = {0.3f, 0.5f, 0.9f};
    env.ambientColor = {0.2f, 0.2f, 0.2f};
    env.lightDirection = {0, 0, 1};  // from behind the camera onto the faces it sees
    env.lightColor = {0.8f, 0.8f, 0.8f};
    return env;
}

class RenderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!DisplayAvailable()) return;
        WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.hidden = true;
        o.vsync = false;
        std::string error;
        window_ = Window::Create(o, &error).release();
        ASSERT_NE(window_, nullptr) << error;
        renderer_ = new Renderer3D();
        ASSERT_TRUE(renderer_->Init(&error)) << error;
        ui_ = new UiRenderer();
        ASSERT_TRUE(ui_->Init(&error)) << error;
    }
    static void TearDownTestSuite() {
        delete ui_;
        delete renderer_;
        delete window_;
    }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no display";
    }

    // The picture of one 3D frame, by default from a camera at the origin looking along +z.
    Image Render3D(const Environment& env, const std::function<void(Renderer3D&)>& draw,
                   const Camera& camera = Camera{}) {
        RenderTarget target;
        target.framebufferWidth = window_->DrawableWidth();
        target.framebufferHeight = window_->DrawableHeight();
        renderer_->BeginFrame(camera, env, target);
        draw(*renderer_);
        renderer_->EndFrame();
        return Read();
    }
    Image RenderUi(const std::function<void(UiRenderer&)>& draw) {
        glViewport(0, 0, window_->DrawableWidth(), window_->DrawableHeight());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ui_->BeginFrame(window_->DrawableWidth(), window_->DrawableHeight());
        draw(*ui_);
        ui_->EndFrame();
        return Read();
    }
    static Image Read() {
        glFinish();
        return ReadFramebuffer(window_->DrawableWidth(), window_->DrawableHeight());
    }
    static glm::ivec3 At(const Image& img, int x, int y) {
        const uint8_t* p = img.Pixel(x, y);
        return {p[0], p[1], p[2]};
    }

    static Window* window_;
    static Renderer3D* renderer_;
    static UiRenderer* ui_;
};
Window* RenderTest::window_ = nullptr;
Renderer3D* RenderTest::renderer_ = nullptr;
UiRenderer* RenderTest::ui_ = nullptr;

TEST_F(RenderTest, ObjectsAppearWhereTheCameraSeesThem) {
    // Right of the camera is +x, above is +y: a red box right and a green box above.
    Image img = Render3D(Plain(), [](Renderer3D& r) {
        r.Draw(Primitive::Box, ModelMatrix({2, 0, 6}, glm::quat(1, 0, 0, 0), glm::vec3(1)), {1, 0, 0, 1});
        r.Draw(Primitive::Box, ModelMatrix({0, 2, 6}, glm::quat(1, 0, 0, 0), glm::vec3(1)), {0, 1, 0, 1});
    });
    glm::ivec3 right = At(img, kWidth / 2 + 95, kHeight / 2);
    glm::ivec3 above = At(img, kWidth / 2, kHeight / 2 - 95);
    EXPECT_GT(right.r, 150);
    EXPECT_LT(right.g, 40);
    EXPECT_GT(above.g, 150);
    EXPECT_LT(above.r, 40);
    for (glm::ivec3 sky : {At(img, 5, 5), At(img, kWidth / 2 - 95, kHeight / 2)}) {  // nothing on the left
        EXPECT_GT(sky.b, sky.r);
        EXPECT_GT(sky.b, 150);
    }
    EXPECT_EQ(renderer_->LastFrameStats().batches, 1);  // two boxes, one instanced draw
}

TEST_F(RenderTest, TheSkyIsBrightOverheadAndPaleAtTheHorizon) {
    Camera up;
    up.rotation = glm::angleAxis(glm::radians(-80.0f), glm::vec3(1, 0, 0));  // pitched up
    Image overhead = Render3D(
        Plain(), [](Renderer3D&) {}, up);
    Image ahead = Render3D(Plain(), [](Renderer3D&) {});
    glm::ivec3 zenith = At(overhead, kWidth / 2, kHeight / 2), horizon = At(ahead, kWidth / 2, kHeight / 2);
    EXPECT_GT(zenith.b, 120);
    EXPECT_GT(zenith.b, zenith.r + 30);  // deeper blue up there
    EXPECT_GT(horizon.r + horizon.g, zenith.r + zenith.g);
}

TEST_F(RenderTest, TheSunLightsFacesTurnedToItAndLightsGlow) {
    auto centre = [&](Environment env, float emissive) {
        Image img = Render3D(env, [&](Renderer3D& r) {
            r.Draw(Primitive::Sphere, ModelMatrix({0, 0, 4}, glm::quat(1, 0, 0, 0), glm::vec3(1)),
                   {0.5f, 0.5f, 0.5f, 1}, emissive);
        });
        return At(img, kWidth / 2, kHeight / 2).r;
    };
    Environment lit = Plain(), dark = Plain();
    dark.lightEnabled = false;
    int withLight = centre(lit, 0), ambientOnly = centre(dark, 0), glowing = centre(dark, 1);
    EXPECT_GT(ambientOnly, 20);  // the sky's light alone still shows it
    EXPECT_GT(withLight, ambientOnly + 60);
    EXPECT_GT(glowing, ambientOnly + 80);
}

TEST_F(RenderTest, NearerOpaqueFacesHideFartherOnesAndTranslucentOnesBlend) {
    auto scene = [](bool glass) {
        return [glass](Renderer3D& r) {
            if (glass)
                r.Draw(Primitive::Box, ModelMatrix({0, 0, 3}, glm::quat(1, 0, 0, 0), glm::vec3(0.5f)),
                       {0, 1, 0, 0.5f});
            r.Draw(Primitive::Box, ModelMatrix({0, 0, 8}, glm::quat(1, 0, 0, 0), glm::vec3(1)), {1, 0, 0, 1});
            r.Draw(Primitive::Box, ModelMatrix({0, 0, 5}, glm::quat(1, 0, 0, 0), glm::vec3(1)), {1, 1, 1, 1});
        };
    };
    glm::ivec3 behind = At(Render3D(Plain(), scene(false)), kWidth / 2, kHeight / 2);
    glm::ivec3 through = At(Render3D(Plain(), scene(true)), kWidth / 2, kHeight / 2);
    EXPECT_GT(behind.r, 150);
    EXPECT_NEAR(behind.r, behind.g, 4);         // the white box, none of the red one behind it
    EXPECT_NEAR(through.r, behind.r / 2.0, 6);  // half of the white box through the green glass
    EXPECT_GT(through.g, through.r + 60);
}

// A mesh of one's own: a quad facing the camera, its vertices given their own colour and texture.
MeshData Quad(glm::vec3 colour, float tint, SurfaceTexture texture) {
    MeshData m;
    for (glm::vec2 c : {glm::vec2{-1, -1}, glm::vec2{1, -1}, glm::vec2{1, 1}, glm::vec2{-1, 1}}) {
        MeshVertex v{glm::vec3(c, 0), glm::vec3(0, 0, -1)};
        v.uv = (c + 1.0f) * 0.5f;
        v.color = colour;
        v.tint = tint;
        v.texture = static_cast<float>(texture);
        m.vertices.push_back(v);
    }
    m.indices = {0, 2, 1, 0, 3, 2};
    return m;
}

TEST_F(RenderTest, VerticesKeepTheirOwnColourUnlessTintedAndCarryTheirTexture) {
    MeshId own = renderer_->CreateMesh(Quad({1, 0, 0}, 0, SurfaceTexture::None));
    MeshId brick = renderer_->CreateMesh(Quad({1, 1, 1}, 1, SurfaceTexture::Brick));
    MeshId plain = renderer_->CreateMesh(Quad({1, 1, 1}, 1, SurfaceTexture::None));
    auto draw = [&](MeshId mesh) {
        return Render3D(Plain(), [&](Renderer3D& r) {
            r.Draw(mesh, ModelMatrix({0, 0, 2}, glm::quat(1, 0, 0, 0), glm::vec3(1)), {0, 0, 0.5f, 1});
        });
    };
    glm::ivec3 c = At(draw(own), kWidth / 2, kHeight / 2);
    EXPECT_GT(c.r, 150);  // red as modelled, though the draw is blue
    EXPECT_LT(c.b, 40);
    auto spread = [&](const Image& img) {  // how much the blue varies across the middle of the quad
        int lo = 255, hi = 0;
        for (int x = kWidth / 2 - 60; x < kWidth / 2 + 60; x += 3)
            for (int y = kHeight / 2 - 60; y < kHeight / 2 + 60; y += 3) {
                lo = std::min(lo, At(img, x, y).b);
                hi = std::max(hi, At(img, x, y).b);
            }
        return hi - lo;
    };
    EXPECT_GT(spread(draw(brick)), 25);  // bricks and mortar
    EXPECT_LT(spread(draw(plain)), 8);
    for (MeshId m : {own, brick, plain}) renderer_->DestroyMesh(m);
}

// The surface textures are made off the drawing thread and shaders are built ahead: a renderer
// prepared before its first frame draws the same picture as one that made all of it on first use.
TEST_F(RenderTest, APreparedRendererDrawsWhatAnUnpreparedOneDraws) {
    auto brickQuad = [](Renderer3D& r) {
        MeshId brick = r.CreateMesh(Quad({1, 1, 1}, 1, SurfaceTexture::Brick));
        r.Draw(brick, ModelMatrix({0, 0, 2}, glm::quat(1, 0, 0, 0), glm::vec3(1)), {0.6f, 0.4f, 0.3f, 1});
        return brick;
    };
    MeshId drawn;
    const Image firstUse = Render3D(Plain(), [&](Renderer3D& r) { drawn = brickQuad(r); });
    renderer_->DestroyMesh(drawn);

    Renderer3D prepared;
    std::string error;
    ASSERT_TRUE(prepared.Init(&error)) << error;
    prepared.SetQuality(renderer_->Quality());
    prepared.Prepare();
    RenderTarget target;
    target.framebufferWidth = window_->DrawableWidth();
    target.framebufferHeight = window_->DrawableHeight();
    prepared.BeginFrame(Camera{}, Plain(), target);
    MeshId brick = brickQuad(prepared);
    prepared.EndFrame();
    const Image again = Read();
    prepared.DestroyMesh(brick);
    EXPECT_TRUE(again.rgba == firstUse.rgba);
}

// A box on a ground plane under a high sun, seen from above and behind.
void ShadowScene(Renderer3D& r) {
    r.Draw(Primitive::Plane, ModelMatrix({0, 0, 10}, glm::quat(1, 0, 0, 0), glm::vec3(4)),
           {0.8f, 0.8f, 0.8f, 1});
    r.Draw(Primitive::Box, ModelMatrix({0, 1.5f, 10}, glm::quat(1, 0, 0, 0), glm::vec3(2, 1, 2)),
           {0.8f, 0.2f, 0.2f, 1});
    // Small stones far away: a detail the lowest preset leaves out.
    for (int i = 0; i < 20; ++i)
        r.Draw(Primitive::Sphere, ModelMatrix({-10.0f + i, 0.1f, 30}, glm::quat(1, 0, 0, 0), glm::vec3(0.3f)),
               {0.1f, 0.1f, 0.1f, 1});
}

Camera Overlooking() {
    Camera c;
    c.position = {0, 8, 2};
    c.rotation = glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0));  // pitched down
    return c;
}

// The sun ahead, high: the box's shadow falls towards the camera, below it in the picture.
Environment HighSun() {
    Environment env = Plain();
    env.lightDirection = {0.0f, -1.0f, -0.6f};
    return env;
}

TEST_F(RenderTest, TheSunCastsShadowsOntoTheGround) {
    renderer_->SetQuality(QualityFor(QualityPreset::Medium));
    Image img = Render3D(HighSun(), ShadowScene, Overlooking());
    // Just below the box in the picture the ground is in its shadow; to its side in the sun.
    int row = 0;
    for (int y = kHeight - 1; y > 0; --y)
        if (At(img, kWidth / 2, y).r > At(img, kWidth / 2, y).g + 60) {
            row = y + 6;  // just below the red box
            break;
        }
    ASSERT_GT(row, 0) << "the box is not in the picture";
    glm::ivec3 shade = At(img, kWidth / 2, row), sun = At(img, kWidth / 2 + 150, row);
    EXPECT_LT(shade.g + 40, sun.g);
}

// Smoke and dust are shaded at their vertices: a puff in the sun and one in the box's shadow look as
// the scene's own shading draws them, the shadowed one darker.
TEST_F(RenderTest, SoftParticlesLookAsTheScenesShadingDrawsThemInTheSunAndInShadow) {
    renderer_->SetQuality(QualityFor(QualityPreset::Medium));
    const MeshData blob = MakeSphere(8, 5);
    const MeshId plain = renderer_->CreateMesh(blob), soft = renderer_->CreateMesh(blob);
    renderer_->SetSoft(soft);
    const glm::vec3 shaded{0, 0.3f, 8.6f}, sunny{2.5f, 0.3f, 8.6f};  // the box's shadow falls at the first
    auto picture = [&](MeshId puff) {
        return Render3D(
            HighSun(),
            [&](Renderer3D& r) {
                ShadowScene(r);
                std::vector<Renderer3D::BatchItem> puffs;
                for (glm::vec3 at : {shaded, sunny})
                    puffs.push_back(
                        {ModelMatrix(at, glm::quat(1, 0, 0, 0), glm::vec3(0.5f)), {0.9f, 0.5f, 0.2f, 0.8f}});
                r.DrawBatch(puff, puffs);
            },
            Overlooking());
    };
    const Camera camera = Overlooking();
    auto pixel = [&](glm::vec3 at) {
        const glm::vec4 clip =
            camera.Projection(static_cast<float>(kWidth) / kHeight) * camera.View() * glm::vec4(at, 1.0f);
        return glm::ivec2((clip.x / clip.w * 0.5f + 0.5f) * kWidth,
                          (0.5f - clip.y / clip.w * 0.5f) * kHeight);
    };
    const Image byScene = picture(plain), bySoft = picture(soft);
    const Image without = Render3D(HighSun(), ShadowScene, Overlooking());
    for (glm::vec3 at : {shaded, sunny}) {
        const glm::ivec2 p = pixel(at);
        SCOPED_TRACE(at.x);
        const glm::ivec3 scene = At(byScene, p.x, p.y), mine = At(bySoft, p.x, p.y);
        EXPECT_GT(std::abs(scene.r - scene.b - (At(without, p.x, p.y).r - At(without, p.x, p.y).b)), 20)
            << "the puff is in the picture";
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(mine[c], scene[c], 8);
    }
    EXPECT_LT(At(bySoft, pixel(shaded).x, pixel(shaded).y).g + 30,
              At(bySoft, pixel(sunny).x, pixel(sunny).y).g);
    renderer_->DestroyMesh(plain);
    renderer_->DestroyMesh(soft);
}

TEST_F(RenderTest, LowAndHighPresetsDrawDifferentPictures) {
    auto picture = [&](QualityPreset p) {
        renderer_->SetQuality(QualityFor(p));
        return Render3D(HighSun(), ShadowScene, Overlooking());
    };
    Image low = picture(QualityPreset::Low);
    int lowDrawn = renderer_->LastFrameStats().draws - renderer_->LastFrameStats().culled;
    Image high = picture(QualityPreset::High);
    int highDrawn = renderer_->LastFrameStats().draws - renderer_->LastFrameStats().culled;
    renderer_->SetQuality(QualityFor(QualityPreset::Medium));
    int differing = 0;
    for (size_t i = 0; i < low.rgba.size(); i += 4)
        if (std::abs(low.rgba[i] - high.rgba[i]) + std::abs(low.rgba[i + 1] - high.rgba[i + 1]) > 24)
            ++differing;
    EXPECT_GT(differing, 200);
    EXPECT_GT(highDrawn, lowDrawn);  // the far stones
}

TEST_F(RenderTest, UiRectsScaleFromTheReferenceAndFillsCoverTheirShare) {
    Image img = RenderUi([](UiRenderer& ui) {
        ui.FillRect({300, 300, 300, 300}, {1, 0, 0, 1});
        ui.FillImage({900, 300, 300, 300}, {0, 1, 0, 1}, FillMethod::Horizontal, 0.5f);
        ui.FillImage({1500, 300, 300, 300}, {1, 1, 0, 1}, FillMethod::Radial360, 0.25f);
        ui.FillImage({300, 750, 300, 300}, {0, 1, 1, 1}, FillMethod::Vertical, 0.25f);
    });
    // Reference x 300..600 is pixel 100..200 at a third of the size.
    EXPECT_EQ(At(img, 150, 150), glm::ivec3(255, 0, 0));
    EXPECT_EQ(At(img, 95, 150), glm::ivec3(0, 0, 0));
    EXPECT_EQ(At(img, 310, 150), glm::ivec3(0, 255, 0));    // left half of the bar
    EXPECT_EQ(At(img, 360, 150), glm::ivec3(0, 0, 0));      // right half still empty
    EXPECT_EQ(At(img, 575, 120), glm::ivec3(255, 255, 0));  // first quarter clockwise from twelve
    EXPECT_EQ(At(img, 575, 180), glm::ivec3(0, 0, 0));
    EXPECT_EQ(At(img, 525, 120), glm::ivec3(0, 0, 0));
    EXPECT_EQ(At(img, 150, 340), glm::ivec3(0, 255, 255));  // the bottom quarter of the gauge
    EXPECT_EQ(At(img, 150, 320), glm::ivec3(0, 0, 0));
}

TEST_F(RenderTest, ATurnedShapeStandsWhereTheTurnPutsIt) {
    constexpr float kQuarter = 1.57079632679f;
    Image img = RenderUi([&](UiRenderer& ui) {
        // A long thin bar a quarter turn about its centre stands tall.
        ui.SetRotation({kQuarter, {480, 540}});
        ui.FillRect({180, 510, 600, 60}, {1, 0, 0, 1}, 12);
        // A bar filling from its left edge, turned clockwise, fills from the top.
        ui.SetRotation({kQuarter, {1440, 540}});
        ui.FillImage({1140, 510, 600, 60}, {0, 1, 0, 1}, FillMethod::Horizontal, 0.5f);
        ui.SetRotation({});
        ui.FillRect({900, 60, 120, 60}, {0, 0, 1, 1});  // and the turn ends where it is set back
    });
    EXPECT_EQ(At(img, 160, 90), glm::ivec3(255, 0, 0));  // 270 above the pivot
    EXPECT_EQ(At(img, 160, 270), glm::ivec3(255, 0, 0));
    EXPECT_EQ(At(img, 80, 180), glm::ivec3(0, 0, 0));  // where the upright bar's ends were
    EXPECT_EQ(At(img, 240, 180), glm::ivec3(0, 0, 0));
    EXPECT_EQ(At(img, 480, 110), glm::ivec3(0, 255, 0));
    EXPECT_EQ(At(img, 480, 250), glm::ivec3(0, 0, 0));
    EXPECT_EQ(At(img, 320, 30), glm::ivec3(0, 0, 255));
    EXPECT_EQ(At(img, 310, 30), glm::ivec3(0, 0, 255));
}

TEST_F(RenderTest, TextInksInsideItsBoxAndClipsCutEverything) {
    Rect box{200, 200, 800, 200};
    Image img = RenderUi([&](UiRenderer& ui) {
        TextStyle style;
        style.size = 90;
        style.horizontal = HAlign::Center;
        style.vertical = VAlign::Middle;
        ui.DrawText("LEVEL 12", box, style);
        ui.PushClip({1200, 600, 100, 100});
        ui.FillRect({1100, 500, 400, 400}, {0, 1, 0, 1});
        ui.PopClip();
    });
    int inked = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            bool lit = At(img, x, y).r > 128;
            Rect px = UiSpace::ForWindow(kWidth, kHeight).ToPixels(box);
            if (lit && px.Contains({x + 0.5f, y + 0.5f}))
                ++inked;
            else if (lit)
                ++outside;
        }
    EXPECT_GT(inked, 300);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(At(img, 415, 215), glm::ivec3(0, 255, 0));  // inside the clip
    EXPECT_EQ(At(img, 395, 215), glm::ivec3(0, 0, 0));
    EXPECT_EQ(At(img, 425, 245), glm::ivec3(0, 0, 0));
}

TEST_F(RenderTest, AOneLineLabelTooWideForItsBoxShrinksIntoIt) {
    Rect box{300, 300, 600, 120};
    auto inkOutside = [&](float smallestScale) {
        Image img = RenderUi([&](UiRenderer& ui) {
            TextStyle style;
            style.size = 80;
            style.horizontal = HAlign::Center;
            style.vertical = VAlign::Middle;
            style.smallestScale = smallestScale;
            ui.DrawText("DELIVER THE FUEL", box, style);  // about 1.3 boxes wide at full size
        });
        Rect px = UiSpace::ForWindow(kWidth, kHeight).ToPixels(box);
        int outside = 0, inside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (At(img, x, y).r > 128) ++(px.Contains({x + 0.5f, y + 0.5f}) ? inside : outside);
        EXPECT_GT(inside, 200);
        return outside;
    };
    EXPECT_GT(inkOutside(1.0f), 0);  // never shrinks: runs over both sides
    EXPECT_EQ(inkOutside(0.5f), 0);  // shrinks as far as it needs
    EXPECT_GT(inkOutside(0.9f), 0);  // may not shrink enough: runs over again
}

TEST_F(RenderTest, TheMinimapPointsTheArrowAlongTheHeading) {
    MinimapData map;
    map.metresAcross = 100;
    map.vehicleHeadingDegrees = 90;  // facing +x: on a north-up map the arrow points right
    map.northUp = true;
    Rect rect{600, 240, 600, 600};
    MinimapStyle style;
    style.background = {0, 0, 0, 1};
    style.frame = {0, 0, 0, 0};
    Image img = RenderUi([&](UiRenderer& ui) { DrawMinimap(ui, rect, map, style); });
    // The arrow is 54 units long around the centre (900, 540), pixel (300, 180).
    EXPECT_GT(At(img, 307, 180).r, 200);
    EXPECT_LT(At(img, 293, 180).r, 50);  // the notch cut into the back
    EXPECT_LT(At(img, 300, 190).r, 50);
}

TEST_F(RenderTest, AScreenshotSavesWhatWasDrawn) {
    Image drawn = RenderUi([](UiRenderer& ui) { ui.FillRect({0, 0, 960, 1080}, {1, 1, 1, 1}); });
    std::string path = (std::filesystem::temp_directory_path() / "hm_display_shot.png").string();
    std::string error;
    ASSERT_TRUE(WritePng(path, drawn, &error)) << error;
    Image back;
    ASSERT_TRUE(ReadPng(path, &back, &error)) << error;
    EXPECT_EQ(back.rgba, drawn.rgba);
    EXPECT_EQ(At(back, 10, 10), glm::ivec3(255, 255, 255));
    EXPECT_EQ(At(back, kWidth - 10, 10), glm::ivec3(0, 0, 0));  // top row first, not upside down
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace hm::frontend
