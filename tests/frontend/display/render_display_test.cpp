// Real drawing through OpenGL (Mesa's software renderer under Xvfb in CI). Skipped without a display.
#include <gtest/gtest.h>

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

// One hidden window and one pair of renderers serve the whole suite, as a GL context and its
// shaders are slow to set up. Tests therefore share GL state, and each picture starts by beginning
// its own frame. The helpers draw a frame, read it back as an image and leave the tests to probe
// single pixels.
class RenderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Leaves the three pointers null, which SetUp takes as the sign to skip each test.
        if (!DisplayAvailable()) return;
        WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.hidden = true;
        o.vsync = false;
        std::string error;
        // Ownership passes to the static raw pointer, and TearDownTestSuite deletes it.
        window_ = Window::Create(o, &error).release();
        ASSERT_NE(window_, nullptr) << error;
        // The renderers come after the window because their GL objects need its context.
        renderer_ = new Renderer3D();
        ASSERT_TRUE(renderer_->Init(&error)) << error;
        ui_ = new UiRenderer();
        ASSERT_TRUE(ui_->Init(&error)) << error;
    }
    static void TearDownTestSuite() {
        // Reverse order of creation: the renderers go while the window's context still exists to
        // free their GL objects in. Deleting the null pointers of a skipped suite does nothing.
        delete ui_;
        delete renderer_;
        delete window_;
    }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no display";
    }

    // The picture of one 3D frame: a camera at the origin looking along +z.
    Image Render3D(const Environment& env, const std::function<void(Renderer3D&)>& draw) {
        RenderTarget target;
        // Sizes come from the drawable, in pixels, the same measure that Read uses for the
        // picture.
        target.framebufferWidth = window_->DrawableWidth();
        target.framebufferHeight = window_->DrawableHeight();
        renderer_->BeginFrame(Camera{}, env, target);
        draw(*renderer_);
        renderer_->EndFrame();
        return Read();
    }
    Image RenderUi(const std::function<void(UiRenderer&)>& draw) {
        // Viewport and clear are set here because a 3D test may have run before in the same
        // context. Opaque black gives the UI tests a known background, so an untouched pixel reads
        // 0, 0, 0.
        glViewport(0, 0, window_->DrawableWidth(), window_->DrawableHeight());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ui_->BeginFrame(window_->DrawableWidth(), window_->DrawableHeight());
        draw(*ui_);
        ui_->EndFrame();
        return Read();
    }
    static Image Read() {
        // Waits for the drawing to complete, then reads the framebuffer directly; no buffer swap
        // comes in between.
        glFinish();
        return ReadFramebuffer(window_->DrawableWidth(), window_->DrawableHeight());
    }
    // Pixel colour with y counted down from the top row. The bytes are widened to int so that they
    // compare and print as numbers, and alpha is dropped.
    static glm::ivec3 At(const Image& img, int x, int y) {
        const uint8_t* p = img.Pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    // Ambient 0.2 and direct 0.8 add up to 1, so a face square to the light shows its own colour
    // unchanged, which lets the tests predict pixel values. The blue sky stands apart from the red
    // and green objects.
    static Environment Plain() {
        Environment env;
        env.skyColor = {0, 0, 1};
        env.ambientColor = {0.2f, 0.2f, 0.2f};
        env.lightDirection = {0, 0, 1};  // from behind the camera onto the faces it sees
        env.lightColor = {0.8f, 0.8f, 0.8f};
        return env;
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
    EXPECT_EQ(At(img, 5, 5), glm::ivec3(0, 0, 255));  // sky in the corner
    glm::ivec3 right = At(img, kWidth / 2 + 95, kHeight / 2);
    // Image rows run downwards, so a box above the camera's axis is found at a smaller y.
    glm::ivec3 above = At(img, kWidth / 2, kHeight / 2 - 95);
    EXPECT_GT(right.r, 200);
    EXPECT_LT(right.g, 20);
    EXPECT_GT(above.g, 200);
    EXPECT_LT(above.r, 20);
    // The mirrored spot has to be sky, which a picture flipped left to right would fail.
    EXPECT_EQ(At(img, kWidth / 2 - 95, kHeight / 2), glm::ivec3(0, 0, 255));  // nothing on the left
    EXPECT_EQ(renderer_->LastFrameStats().batches, 1);                        // two boxes, one instanced draw
}

TEST_F(RenderTest, TheDirectionalLightCanBeSwitchedOffAndLightsGlow) {
    // Gives the red of the sphere's middle pixel, where the surface faces the camera and so the
    // light squarely. The sphere is grey, so one channel stands for the three.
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
    // Grey 0.5 under ambient 0.2 gives 25.5 of 255; with the direct light added the factor is 1.0
    // and the pixel 127.5. The few units of tolerance cover rounding and the facets of the sphere.
    EXPECT_NEAR(ambientOnly, 0.5 * 0.2 * 255, 3);
    EXPECT_NEAR(withLight, 0.5 * 1.0 * 255, 4);
    EXPECT_GT(glowing, ambientOnly + 100);
}

TEST_F(RenderTest, NearerOpaqueFacesHideFartherOnesAndTranslucentOnesBlend) {
    // Submitted in an awkward order on purpose: the nearest, translucent box first, then the far
    // red one, then the white one between them. The right picture needs opaque boxes drawn before
    // translucent ones, whatever the order of the calls.
    Image img = Render3D(Plain(), [](Renderer3D& r) {
        r.Draw(Primitive::Box, ModelMatrix({0, 0, 3}, glm::quat(1, 0, 0, 0), glm::vec3(0.5f)),
               {0, 1, 0, 0.5f});
        r.Draw(Primitive::Box, ModelMatrix({0, 0, 8}, glm::quat(1, 0, 0, 0), glm::vec3(1)), {1, 0, 0, 1});
        r.Draw(Primitive::Box, ModelMatrix({0, 0, 5}, glm::quat(1, 0, 0, 0), glm::vec3(1)), {1, 1, 1, 1});
    });
    glm::ivec3 c = At(img, kWidth / 2, kHeight / 2);
    // Half green over white gives red 0.5 * 255 = 127 and green 127 + 127 = 255. Blended too
    // early, against the sky, the green would stay near 127 and the red near 0.
    EXPECT_NEAR(c.r, 255 / 2, 4);  // half of the white box behind, none of the red box behind that
    EXPECT_NEAR(c.g, 255, 4);
}

TEST_F(RenderTest, UiRectsScaleFromTheReferenceAndFillsCoverTheirShare) {
    Image img = RenderUi([](UiRenderer& ui) {
        // Four shapes set apart from each other, so that each probe below concerns one fill. In
        // pixels they start at x = 100, 300, 500 and 100 again, the last one lower down at y =
        // 250.
        ui.FillRect({300, 300, 300, 300}, {1, 0, 0, 1});
        ui.FillImage({900, 300, 300, 300}, {0, 1, 0, 1}, FillMethod::Horizontal, 0.5f);
        ui.FillImage({1500, 300, 300, 300}, {1, 1, 0, 1}, FillMethod::Radial360, 0.25f);
        ui.FillImage({300, 750, 300, 300}, {0, 1, 1, 1}, FillMethod::Vertical, 0.25f);
    });
    // Reference x 300..600 is pixel 100..200 at a third of the size.
    EXPECT_EQ(At(img, 150, 150), glm::ivec3(255, 0, 0));
    EXPECT_EQ(At(img, 95, 150), glm::ivec3(0, 0, 0));
    // The bar covers pixels 300 to 400 and is filled up to 350, so 310 is inside the fill and 360
    // beyond it.
    EXPECT_EQ(At(img, 310, 150), glm::ivec3(0, 255, 0));    // left half of the bar
    EXPECT_EQ(At(img, 360, 150), glm::ivec3(0, 0, 0));      // right half still empty
    // The dial's centre is pixel (550, 150). The three probes lie in its top-right, bottom-right
    // and top-left quarters, and a fill of 0.25 may reach the first alone.
    EXPECT_EQ(At(img, 575, 120), glm::ivec3(255, 255, 0));  // first quarter clockwise from twelve
    EXPECT_EQ(At(img, 575, 180), glm::ivec3(0, 0, 0));
    EXPECT_EQ(At(img, 525, 120), glm::ivec3(0, 0, 0));
    // The gauge covers rows 250 to 350, and a quarter filled from the bottom starts at row 325,
    // between the two probes.
    EXPECT_EQ(At(img, 150, 340), glm::ivec3(0, 255, 255));  // the bottom quarter of the gauge
    EXPECT_EQ(At(img, 150, 320), glm::ivec3(0, 0, 0));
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
        // The fill reaches past the clip on all four sides, so the clip alone decides where green
        // shows. Being green, it has no red and does not count as ink in the scan below.
        ui.FillRect({1100, 500, 400, 400}, {0, 1, 0, 1});
        ui.PopClip();
    });
    int inked = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Text edges are smoothed, so a pixel counts as ink from about half brightness;
            // fainter fringes are ignored.
            bool lit = At(img, x, y).r > 128;
            Rect px = UiSpace::ForWindow(kWidth, kHeight).ToPixels(box);
            // Tests the pixel's centre, as the box's edges fall between whole pixels: x = 200
            // becomes 66.7.
            if (lit && px.Contains({x + 0.5f, y + 0.5f}))
                ++inked;
            else if (lit)
                ++outside;
        }
    // Without this a label that drew nothing would pass the check for ink outside.
    EXPECT_GT(inked, 300);
    EXPECT_EQ(outside, 0);
    // The clip is pixels 400 to 433 across and 200 to 233 down. The next two probes lie inside the
    // filled rectangle but left of the clip and below it.
    EXPECT_EQ(At(img, 415, 215), glm::ivec3(0, 255, 0));  // inside the clip
    EXPECT_EQ(At(img, 395, 215), glm::ivec3(0, 0, 0));
    EXPECT_EQ(At(img, 425, 245), glm::ivec3(0, 0, 0));
}

TEST_F(RenderTest, AOneLineLabelTooWideForItsBoxShrinksIntoIt) {
    Rect box{300, 300, 600, 120};
    // Draws the same label with a given lower limit on its shrinking and returns how many ink
    // pixels fall outside the box. At 1.3 boxes wide it needs a scale of about 0.77: a limit of
    // 0.5 allows that, while 0.9 leaves it about 1.17 boxes wide.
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
    map.vehicleHeadingDegrees = 90;  // facing +x: the arrow points right
    Rect rect{600, 240, 600, 600};
    MinimapStyle style;
    // Black behind and a fully transparent frame keep both out of the red values read below.
    style.background = {0, 0, 0, 1};
    style.frame = {0, 0, 0, 0};
    Image img = RenderUi([&](UiRenderer& ui) { DrawMinimap(ui, rect, map, style); });
    // The arrow is 54 units long around the centre (900, 540), pixel (300, 180).
    EXPECT_GT(At(img, 307, 180).r, 200);
    EXPECT_LT(At(img, 293, 180).r, 50);  // the notch cut into the back
    EXPECT_LT(At(img, 300, 190).r, 50);
}

TEST_F(RenderTest, AScreenshotSavesWhatWasDrawn) {
    // White on the left half alone, up to pixel 320, so that a picture saved mirrored would differ
    // at the two probes below.
    Image drawn = RenderUi([](UiRenderer& ui) { ui.FillRect({0, 0, 960, 1080}, {1, 1, 1, 1}); });
    std::string path = (std::filesystem::temp_directory_path() / "hm_display_shot.png").string();
    std::string error;
    ASSERT_TRUE(WritePng(path, drawn, &error)) << error;
    Image back;
    ASSERT_TRUE(ReadPng(path, &back, &error)) << error;
    // PNG is lossless, so the bytes have to come back identical, alpha included.
    EXPECT_EQ(back.rgba, drawn.rgba);
    EXPECT_EQ(At(back, 10, 10), glm::ivec3(255, 255, 255));
    EXPECT_EQ(At(back, kWidth - 10, 10), glm::ivec3(0, 0, 0));  // top row first, not upside down
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace hm::frontend
