/*
 * Records a frame's panels, gauges, text, lines and arrows as triangles in one vertex list and
 * draws them with a few small GL programs. Init must succeed first; then each frame runs
 * BeginFrame, drawing calls and EndFrame. The drawing calls stamp each vertex with the current
 * clip and the program it needs and turn it by the current rotation, so neither change forces a
 * draw. Flush uploads the list and issues one draw call per run of equal programs, at EndFrame or
 * earlier when the glyph atlas fills up.
 */
#include "frontend/gl/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "frontend/gl/gl_api.h"
#include "frontend/gl/gl_program.h"
#include "frontend/gl/glyph_atlas.h"

namespace hm::frontend {
namespace {

// Turns reference units into pixels and then clip space, flipping y because UI y grows downwards.
// With uScale 2, no offset and an 800 pixel wide window, x = 100 lands on pixel 200 and clip x
// -0.5. The locations must match the attribute table in Init.
const char* kVertexShaderBody = R"(
layout(location = 0) in vec2 aPosition;  // reference units
layout(location = 1) in vec2 aLocal;     // position inside the shape, from its top-left
layout(location = 2) in vec2 aSize;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUv;
layout(location = 5) in vec4 aShape;     // corner radius, border, fill kind (see FillImage), fill amount
layout(location = 6) in vec4 aClip;      // x0, y0, x1, y1
layout(location = 7) in float aProgram;  // which program draws it: sorted on the CPU, unused here
uniform float uScale;
uniform vec2 uOffset;
uniform vec2 uPixels;
out vec2 vPosition;
out vec2 vLocal;
flat out vec2 vSize;
out vec4 vColor;
out vec2 vUv;
flat out vec4 vShape;
flat out vec4 vClip;
void main() {
    vec2 pixel = uOffset + aPosition * uScale;
    gl_Position = vec4(pixel.x / uPixels.x * 2.0 - 1.0, 1.0 - pixel.y / uPixels.y * 2.0, 0.0, 1.0);
    vPosition = aPosition;
    vLocal = aLocal;
    vSize = aSize;
    vColor = aColor;
    vUv = aUv;
    vShape = aShape;
    vClip = aClip;
}
)";

// One fragment program per kind of shape, made from this source with PROGRAM set: a software
// renderer runs every branch of a shader for every pixel, so a plain panel must not pay for the
// rounded corners, the fill gauges and the glyph texture.
const char* kFragmentShader = R"(
in vec2 vPosition;
in vec2 vLocal;
flat in vec2 vSize;
in vec4 vColor;
in vec2 vUv;
flat in vec4 vShape;
flat in vec4 vClip;
uniform float uScale;
uniform sampler2D uAtlas;
out vec4 fragColor;
float RoundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    if (vPosition.x < vClip.x || vPosition.y < vClip.y || vPosition.x >= vClip.z || vPosition.y >= vClip.w)
        discard;
    float alpha = 1.0;
#if PROGRAM == 1 || PROGRAM == 2
    vec2 halfSize = vSize * 0.5;
    float r = min(vShape.x, min(halfSize.x, halfSize.y));
    float d = RoundedBox(vLocal - halfSize, halfSize, r) * uScale;  // in pixels
    alpha = clamp(0.5 - d, 0.0, 1.0);
    if (vShape.y > 0.0) alpha *= clamp(0.5 + d + vShape.y * uScale, 0.0, 1.0);
    if (vShape.z > 0.5 && vShape.z < 1.5) {
        alpha *= clamp((vShape.w * vSize.x - vLocal.x) * uScale + 0.5, 0.0, 1.0);
    } else if (vShape.z > 1.5 && vShape.z < 2.5) {
        alpha *= clamp((vLocal.y - (1.0 - vShape.w) * vSize.y) * uScale + 0.5, 0.0, 1.0);
    }
#endif
#if PROGRAM == 2
    vec2 p = vLocal - halfSize;
    float angle = atan(p.x, -p.y);  // 0 at twelve o'clock, growing clockwise (y is down)
    if (angle < 0.0) angle += 6.28318530718;
    if (angle > vShape.w * 6.28318530718 || vShape.w <= 0.0) discard;
#endif
#if PROGRAM == 3
    alpha = texture(uAtlas, vUv).r;
#endif
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
    if (fragColor.a <= 0.0) discard;
}
)";

// The programs, by the PROGRAM value their fragment source is built with.
enum Program {
    // Tests the clip and writes the plain colour.
    kPlainProgram = 0,
    // Coverage comes from the signed distance d to the rounded edge, negative inside: 1 at half a
    // pixel inside, 0.5 on the edge, 0 half a pixel outside. A border fades out the same way at
    // its inner edge, and horizontal and vertical fills cut from the left and from the bottom.
    kShapeProgram = 1,
    // Adds a clockwise sweep from twelve o'clock to the shape coverage; an amount of 0.25 keeps
    // the top right quarter.
    kRadialProgram = 2,
    kTextProgram = 3,
    // Must stay last: it sizes the program array and ends the build loop in Init.
    kProgramCount = 4
};

// Values that belong to a whole shape are repeated on each of its vertices instead of being
// uniforms, so neighbouring shapes with different sizes, colours or clips still share a draw call.
struct UiVertex {
    float position[2];
    float local[2];
    float size[2];
    float color[4];
    float uv[2];
    float shape[4];
    float clip[4];
    // A Program value as a float, because the attributes are all floats. Such small integers are
    // exact, so Flush can compare them with == and cast them back to an index.
    float program;
};

// What a drawing call asks for. ProgramFor narrows kShape down to the plain, shape or radial
// program.
enum Mode { kShape = 0, kText = 1, kFlat = 2 };

}  // namespace

struct UiRenderer::Impl {
    GlProgram programs[kProgramCount];
    GLuint vao = 0, buffer = 0;
    // Bytes of storage in the GL buffer; it never shrinks.
    size_t capacity = 0;
    std::vector<UiVertex> vertices;
    // A stack whose top is already cut by the entries below it, in reference units.
    std::vector<Rect> clips;
    GlyphAtlas atlas;
    UiRotation rotation;
    // Kept up to date by SetRotation, so that Turn needs no trigonometry per shape.
    float cosine = 1, sine = 0;  // of the rotation's angle

    // The GL context must still be current here. A zero name means Init did not get as far as
    // creating that object.
    ~Impl() {
        if (vao) glDeleteVertexArrays(1, &vao);
        if (buffer) glDeleteBuffers(1, &buffer);
    }

    // Needs a non-empty stack: BeginFrame puts in the bottom entry and PopClip never removes it.
    Rect Clip() const { return clips.back(); }

    // Picks the cheapest program that can draw the shape. Fill kinds are whole numbers held as
    // floats, so the thresholds lie halfway between them: a square panel with kind 0 is plain, one
    // with kind 1 or 2 needs the shape program, and kind 3 the radial one.
    static Program ProgramFor(Mode mode, const glm::vec4& shape) {
        if (mode == kText) return kTextProgram;
        if (mode == kFlat) return kPlainProgram;
        if (shape.z > 2.5f) return kRadialProgram;
        bool plain = shape.x <= 0 && shape.y <= 0 && shape.z < 0.5f;  // square, solid, unfilled
        return plain ? kPlainProgram : kShapeProgram;
    }

    // Copies the clip in force now, so later PushClip and PopClip calls do not touch shapes
    // already recorded.
    UiVertex Vertex(glm::vec2 p, glm::vec2 local, glm::vec2 size, const glm::vec4& color, glm::vec2 uv,
                    const glm::vec4& shape, Mode mode) const {
        Rect c = Clip();
        return UiVertex{{p.x, p.y},
                        {local.x, local.y},
                        {size.x, size.y},
                        {color.r, color.g, color.b, color.a},
                        {uv.x, uv.y},
                        {shape.x, shape.y, shape.z, shape.w},
                        {c.x, c.y, c.Right(), c.Bottom()},
                        static_cast<float>(ProgramFor(mode, shape))};
    }

    // Only the positions turn: the shape's local coordinates, which round its corners and cut its
    // fill, go with each vertex, so a turned panel is the same panel standing at an angle.
    void Turn(size_t first) {
        // The clip does not turn either: the fragment shader tests the turned position against the
        // upright rectangle. With y down, a positive angle turns clockwise on screen; a quarter
        // turn takes the offset (1, 0) to (0, 1).
        if (!rotation.Turns()) return;
        for (size_t i = first; i < vertices.size(); ++i) {
            glm::vec2 d = glm::vec2{vertices[i].position[0], vertices[i].position[1]} - rotation.pivot;
            vertices[i].position[0] = rotation.pivot.x + d.x * cosine - d.y * sine;
            vertices[i].position[1] = rotation.pivot.y + d.x * sine + d.y * cosine;
        }
    }

    // Records two triangles that share the top-left to bottom-right diagonal. uv0 belongs to the
    // top-left corner and uv1 to the bottom-right. Empty or fully transparent quads record
    // nothing.
    void Quad(const Rect& r, const glm::vec4& color, const glm::vec4& shape, Mode mode, glm::vec2 uv0 = {},
              glm::vec2 uv1 = {}) {
        if (r.w <= 0 || r.h <= 0 || color.a <= 0) return;
        glm::vec2 size{r.w, r.h};
        UiVertex tl = Vertex({r.x, r.y}, {0, 0}, size, color, uv0, shape, mode);
        UiVertex tr = Vertex({r.Right(), r.y}, {r.w, 0}, size, color, {uv1.x, uv0.y}, shape, mode);
        UiVertex br = Vertex({r.Right(), r.Bottom()}, {r.w, r.h}, size, color, uv1, shape, mode);
        UiVertex bl = Vertex({r.x, r.Bottom()}, {0, r.h}, size, color, {uv0.x, uv1.y}, shape, mode);
        vertices.insert(vertices.end(), {tl, tr, br, tl, br, bl});
        // Exactly the six vertices just added; starting earlier would turn older shapes a second
        // time.
        Turn(vertices.size() - 6);
    }

    // Local position and size stay zero, which is fine because kFlat selects the plain program,
    // and that one reads neither.
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& color) {
        if (color.a <= 0) return;
        for (glm::vec2 p : {a, b, c}) vertices.push_back(Vertex(p, {}, {}, color, {}, {}, kFlat));
        Turn(vertices.size() - 3);
    }

    // Draws what is recorded so far into the bound framebuffer and empties the list. Depth
    // testing, face culling and blending are left disabled.
    void Flush(const UiSpace& space) {
        if (vertices.empty()) return;
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        size_t bytes = vertices.size() * sizeof(UiVertex);
        // At least doubles, so a growing interface reallocates rarely: with 10000 bytes, a need
        // for 12000 gives 20000, and a need for 30000 gives 30000.
        if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
        // Asking for storage without data lets the driver hand out a fresh block, so the upload
        // need not wait for earlier draws that still read the old one.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
        glViewport(0, 0, space.pixelWidth, space.pixelHeight);
        glDisable(GL_DEPTH_TEST);
        // Triangles arrive in either winding, since FillTriangle passes on its caller's corners as
        // they are.
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: a half transparent
        // shape over alpha 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas.Texture());
        // Runs of the same program in drawing order; shapes come in whole triangles.
        size_t first = 0;
        // Later shapes must cover earlier ones, so runs are not merged across other programs:
        // panel, text, text, panel makes three draws.
        while (first < vertices.size()) {
            float kind = vertices[first].program;
            size_t end = first + 3;
            while (end < vertices.size() && vertices[end].program == kind) end += 3;
            const GlProgram& program = programs[static_cast<int>(kind)];
            glUseProgram(program.Id());
            // Uniform values belong to a program object, so they are set again for each run.
            glUniform1f(program.Uniform("uScale"), space.scale);
            glUniform2f(program.Uniform("uOffset"), space.offset.x, space.offset.y);
            glUniform2f(program.Uniform("uPixels"), static_cast<float>(space.pixelWidth),
                        static_cast<float>(space.pixelHeight));
            glUniform1i(program.Uniform("uAtlas"), 0);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
            first = end;
        }
        glDisable(GL_BLEND);
        glBindVertexArray(0);
        // Without this, EndFrame would draw again what a flush in the middle of DrawText has
        // already drawn.
        vertices.clear();
    }
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the complete Impl to delete it.
UiRenderer::~UiRenderer() = default;

// Needs a current GL context. Returns false when the text font cannot be loaded or a program does
// not build; a missing icon font does not count as failure.
bool UiRenderer::Init(std::string* error, const std::string& fontPath) {
    font_ = Font::Load(fontPath, error);
    if (!font_) return false;
    // Without the icon font the buttons still work; their icons show as the text face's boxes.
    std::string iconError;
    font_->AddIcons(HAULMARK_ICON_FONT, &iconError);
    Impl& s = *impl_;
    const std::string vertex = std::string(kGlslHeader) + kVertexShaderBody;
    for (int p = 0; p < kProgramCount; ++p) {
        // The define has to come before the shared source, whose #if lines test it.
        std::string fragment =
            std::string(kGlslHeader) + "#define PROGRAM " + std::to_string(p) + "\n" + kFragmentShader;
        if (!s.programs[p].Build(vertex.c_str(), fragment.c_str(), error)) return false;
    }
    s.atlas.Init();
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.buffer);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
    struct Attribute {
        int components;
        size_t offset;
    };
    // The index in this table is the attribute location in the vertex shader, so the order matters
    // here, while the offsets follow the struct.
    const Attribute attributes[] = {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, local)},
                                    {2, offsetof(UiVertex, size)},     {4, offsetof(UiVertex, color)},
                                    {2, offsetof(UiVertex, uv)},       {4, offsetof(UiVertex, shape)},
                                    {4, offsetof(UiVertex, clip)},     {1, offsetof(UiVertex, program)}};
    for (GLuint i = 0; i < std::size(attributes); ++i) {
        glEnableVertexAttribArray(i);
        // With a buffer bound, GL takes the last argument as a byte offset into it, and the vertex
        // array remembers that buffer for Flush.
        glVertexAttribPointer(i, attributes[i].components, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(attributes[i].offset));
    }
    glBindVertexArray(0);
    return true;
}

// Drops anything recorded but not drawn and resets the rotation. The bottom clip is the whole
// window in reference units: 800 pixels at scale 2 are 400 units wide.
void UiRenderer::BeginFrame(const UiSpace& space) {
    space_ = space;
    impl_->vertices.clear();
    const glm::vec2 corner = space.ToUi({0, 0});
    impl_->clips.assign(
        1, Rect{corner.x, corner.y, space.pixelWidth / space.scale, space.pixelHeight / space.scale});
    SetRotation({});
}

// Applies to shapes recorded from now on, until the next call or the next BeginFrame.
void UiRenderer::SetRotation(const UiRotation& rotation) {
    impl_->rotation = rotation;
    impl_->cosine = std::cos(rotation.radians);
    impl_->sine = std::sin(rotation.radians);
}

void UiRenderer::EndFrame() {
    impl_->Flush(space_);
}

// Cutting with the current clip keeps a nested clip from showing more than its parent allows.
void UiRenderer::PushClip(const Rect& clip) {
    impl_->clips.push_back(Intersect(impl_->Clip(), clip));
}

// A pop without a matching push is ignored, which keeps the window's own clip in place.
void UiRenderer::PopClip() {
    if (impl_->clips.size() > 1) impl_->clips.pop_back();
}

void UiRenderer::FillRect(const Rect& r, const glm::vec4& color, float cornerRadius) {
    impl_->Quad(r, color, {cornerRadius, 0, 0, 0}, kShape);
}

// The amount is clamped to 0..1. FillMethod::None ignores it and draws the full image even at 0.
void UiRenderer::FillImage(const Rect& r, const glm::vec4& color, FillMethod method, float fillAmount,
                           float cornerRadius) {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (method != FillMethod::None && amount <= 0) return;
    // The fragment shader and ProgramFor test these same numbers.
    float kind = method == FillMethod::Horizontal  ? 1.0f
                 : method == FillMethod::Vertical  ? 2.0f
                 : method == FillMethod::Radial360 ? 3.0f
                                                   : 0.0f;
    impl_->Quad(r, color, {cornerRadius, 0, kind, amount}, kShape);
}

void UiRenderer::OutlineRect(const Rect& r, const glm::vec4& color, float thickness, float cornerRadius) {
    // The shader takes a border of 0 as a filled shape, so without this check an outline of no
    // thickness would become a solid panel.
    if (thickness <= 0) return;
    impl_->Quad(r, color, {cornerRadius, thickness, 0, 0}, kShape);
}

// Lays the text out in reference units, then places each glyph in pixels and converts back, so
// that its bitmap lands on whole pixels.
void UiRenderer::DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) {
    Impl& s = *impl_;
    if (style.size <= 0 || style.color.a <= 0) return;
    // A smallestScale below 1 allows the text to shrink to fit the box; otherwise the size is
    // taken as it is.
    float size = style.smallestScale < 1
                     ? font_->FitSize(utf8, style.size, {box.w, box.h}, style.wrap, style.smallestScale)
                     : style.size;
    TextLayout layout = font_->Layout(utf8, size, style.wrap ? box.w : 0.0f);
    float top = box.y;
    // Text taller than its box gives a negative offset and sticks out equally above and below.
    if (style.vertical == VAlign::Middle) top += (box.h - layout.Height()) * 0.5f;
    if (style.vertical == VAlign::Bottom) top += box.h - layout.Height();
    // Glyphs are fetched at their size on screen: 13 units at scale 1.25 are 16.25, so 16 pixels.
    int pixelSize = std::max(1, static_cast<int>(std::lround(size * space_.scale)));
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        float left = box.x;
        if (style.horizontal == HAlign::Center) left += (box.w - line.width) * 0.5f;
        if (style.horizontal == HAlign::Right) left += box.w - line.width;
        float baselineUi = top + layout.ascender + layout.lineHeight * static_cast<float>(i);
        // Glyph bitmaps go on whole pixels so that small text stays sharp.
        float baselinePx = std::round(space_.ToPixels(glm::vec2{0, baselineUi}).y);
        for (const PlacedGlyph& g : line.glyphs) {
            if (g.codepoint == U' ') continue;
            const AtlasGlyph* glyph = s.atlas.Find(*font_, g.codepoint, pixelSize);
            if (!glyph) {  // atlas full: draw what uses the old contents, then start it afresh
                // Quads already recorded hold texture coordinates into the old atlas, so they must
                // be drawn before it is cleared.
                s.Flush(space_);
                s.atlas.Clear();
                glyph = s.atlas.Find(*font_, g.codepoint, pixelSize);
                // Not even the emptied atlas could supply it, so this glyph is skipped and the
                // text goes on.
                if (!glyph) continue;
            }
            if (glyph->width == 0) continue;
            // Rounds each position afresh from the layout, so rounding errors do not add up along
            // the line.
            float penPx = std::round(space_.ToPixels(glm::vec2{left + g.x, 0}).x);
            // With the pen at 100, left 2, baseline 50 and top 12, the bitmap starts at pixel
            // (102, 38).
            glm::vec2 topLeft = space_.ToUi({penPx + glyph->left, baselinePx - glyph->top});
            // Dividing by the scale cancels the shader's multiplication, so upright text gets one
            // texel per pixel.
            Rect quad{topLeft.x, topLeft.y, glyph->width / space_.scale, glyph->height / space_.scale};
            s.Quad(quad, style.color, {}, kText, {glyph->u0, glyph->v0}, {glyph->u1, glyph->v1});
        }
    }
}

// Draws each segment as its own rectangle. From (0, 0) to (10, 0) with width 4 it covers (-2, -2)
// to (12, 2).
void UiRenderer::DrawLineStrip(std::span<const glm::vec2> points, float width, const glm::vec4& color) {
    if (points.size() < 2 || width <= 0) return;
    float half = width * 0.5f;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        glm::vec2 a = points[i], b = points[i + 1];
        glm::vec2 d = b - a;
        float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Coinciding points have no direction, and dividing by their length would fail.
        if (length < 1e-6f) continue;
        d /= length;
        // Stretch each segment by half the width at both ends so that bends have no gaps.
        glm::vec2 n{-d.y * half, d.x * half};
        glm::vec2 a2 = a - d * half, b2 = b + d * half;
        impl_->Triangle(a2 + n, b2 + n, b2 - n, color);
        impl_->Triangle(a2 + n, b2 - n, a2 - n, color);
    }
}

void UiRenderer::FillTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& color) {
    impl_->Triangle(a, b, c, color);
}

// Heading 0 points up and 90 points right. With length 20 the tip lies 10 ahead of the centre, the
// back corners 10 behind and the notch 4 behind.
void UiRenderer::DrawArrow(glm::vec2 centre, float length, float width, float headingDegrees,
                           const glm::vec4& color) {
    float a = headingDegrees * 3.14159265358979323846f / 180.0f;
    glm::vec2 forward{std::sin(a), -std::cos(a)};  // y grows downwards
    glm::vec2 right{-forward.y, forward.x};
    glm::vec2 tip = centre + forward * (length * 0.5f);
    glm::vec2 back = centre - forward * (length * 0.5f);
    glm::vec2 notch = centre - forward * (length * 0.2f);
    // The outline is concave at the notch, so it is split into two triangles along the line from
    // tip to notch.
    impl_->Triangle(tip, back + right * (width * 0.5f), notch, color);
    impl_->Triangle(tip, notch, back - right * (width * 0.5f), color);
}

}  // namespace hm::frontend
