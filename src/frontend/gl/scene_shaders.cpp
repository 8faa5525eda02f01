/*
 * Assembles the GLSL source of the scene, soft-particle, sky and shadow-map programs by joining
 * shared text blocks behind one header. Renderer3D::Impl compiles these strings in vertex and
 * fragment pairs, so the outputs of one stage must match the inputs of the other by name and type.
 * It also sets uniforms by name and binds attributes 0 to 4 per vertex and 5 to 13 per instance,
 * so a change to either here needs the same change there. Colours stay linear until the last step
 * of a fragment stage, which takes the square root.
 */
#include "frontend/gl/scene_shaders.h"

#include "frontend/gl/gl_api.h"

namespace hm::frontend::shaders {
namespace {

// Each stage starts with this text: GLSL allows only whitespace and comments before a #version
// directive, so defines and shared blocks are joined on after it.
const char* kVersion = kGlslHeader;

// The sky's colour in a direction, shared by the sky itself, the fog and reflections (all linear).
const char* kSky = R"(
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;      // black without a sun
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uGroundColor;
// Powers by repeated squaring: pow() costs a software renderer dearly per pixel.
vec3 SkyColour(vec3 d) {
    float up = d.y;
    vec3 sky = mix(uSkyHorizon, uSkyZenith, sqrt(clamp(up, 0.0, 1.0)));
    vec3 ground = mix(uSkyHorizon, uGroundColor, clamp(-up * 5.0, 0.0, 1.0));
    vec3 c = up >= 0.0 ? sky : ground;
    float s = max(dot(d, uSunDirection), 0.0);
    float s2 = s * s, s6 = s2 * s2 * s2, s12 = s6 * s6, s48 = s12 * s12 * s12 * s12;
    return c + uSunColor * (s6 * 0.12 + s48 * 0.25);
}
// Output is gamma 2 (a square root), input colours as authored are squared: close to sRGB's curve
// and far cheaper per pixel.
vec3 Encode(vec3 linear) { return sqrt(max(linear, vec3(0.0))); }
)";

// The instance and vertex inputs and the view, light and fog uniforms of the scene's programs.
const char* kSceneInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aColor;
layout(location = 4) in vec4 aMaterial;  // tint, shine, glow, texture layer
layout(location = 5) in mat4 iModel;     // 5..8
layout(location = 9) in mat3 iNormal;    // 9..11
layout(location = 12) in vec4 iColor;    // the draw's colour, as authored
layout(location = 13) in float iEmissive;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform mat4 uShadowMatrix;  // world to shadow map (0..1 in x, y and depth)
uniform float uShadowNormalOffset;
// A surface's colour under the sky's light with its own glow, and what the sun adds where it is
// not shadowed.
void Light(vec3 albedo, vec3 n, float glow, out vec3 base, out vec3 sunLit) {
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    base = albedo * (ambient + glow);
    sunLit = albedo * uSunColor * max(dot(n, uSunDirection), 0.0);
}
)";

// How much sun reaches a point at shadow map coordinates `s` (SHADOW_TAPS > 0): it fades out towards
// the map's edges.
const char* kShadow = R"(
#if SHADOW_TAPS > 0
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
float Shadow(vec3 s) {
    vec2 edge = abs(s.xy * 2.0 - 1.0);
    float fade = smoothstep(0.8, 1.0, max(edge.x, edge.y));
    if (fade >= 1.0 || s.z >= 1.0) return 1.0;
    s.z -= 0.0008;
#if SHADOW_TAPS == 1
    float lit = texture(uShadowMap, s);
#else
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 o = vec2((i & 1) == 0 ? -0.75 : 0.75, i < 2 ? -0.75 : 0.75) * uShadowTexel;
        lit += texture(uShadowMap, vec3(s.xy + o, s.z));
    }
    lit *= 0.25;
#endif
    return mix(lit, 1.0, fade);
}
#endif
)";

// Starts a stage that uses kShadow, in place of kVersion; the define must come before that block,
// whose #if tests it. 0 removes Shadow() and its sampler, 1 gives one lookup, and a larger number
// gives the same four lookups whatever its value. In Shadow() the fade runs from 0.9 to 1.0 of the
// map: at s.x = 0.95 the edge value is 0.9 and the fade 0.5, so a fully shadowed point there still
// gets half the sun.
std::string TapsHeader(int shadowTaps) {
    return std::string(kVersion) + "#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n";
}

}  // namespace

// Lighting is worked out per vertex (the models are low-poly with flat faces, where that is exact
// for the sun and the sky) and only the textures, the shadow and the fog per pixel: a software
// renderer's cost is in the pixels.
std::string SceneVertex() {
    // kSky comes before kSceneInputs because Light() reads the sun uniforms declared there. The
    // instance colour is squared into linear light, while aColor is used as it is. Four squarings
    // raise the highlight to the 16th power, and the mirror's strength grows from 0.7 face on to
    // 1.3 at grazing angles. The shadow position is moved along the normal so that a surface does
    // not shadow itself. Adding 0.5 before int() rounds the layer, so 2.9999 still selects 3.
    return std::string(kVersion) + kSky + kSceneInputs + R"(
// Few values cross to the pixels: a software renderer interpolates each one at every pixel.
out vec4 vBase;        // the surface under the sky's light and its own glow; alpha
out vec3 vSunLit;      // what the sun adds where it is not shadowed
out vec4 vReflection;  // what a mirror here shows; the part's own shine
out vec3 vToCamera;
out vec2 vUv;
out vec3 vShadowCoord;  // the map is an affine projection: exact per vertex
flat out int vLayer;    // the surface texture
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(iNormal * aNormal);
    vUv = aUv;
    vec3 paint = iColor.rgb * iColor.rgb;
    vec3 albedo = mix(aColor, paint, aMaterial.x);
    vec3 base;
    Light(albedo, n, aMaterial.z + iEmissive, base, vSunLit);
    vBase = vec4(base, iColor.a);

    vToCamera = uCameraPosition - world.xyz;
    vec3 v = normalize(vToCamera);
    vec3 r = reflect(-v, n);
    float highlight = max(dot(r, uSunDirection), 0.0);
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    float fresnel = 1.0 - max(dot(n, v), 0.0);
    fresnel *= fresnel;
    vec3 mirror = SkyColour(r) * (0.7 + 0.6 * fresnel * fresnel) + uSunColor * highlight * 0.6;
    vReflection = vec4(mix(mirror, mirror * (albedo * 1.5 + 0.1), aMaterial.y * 0.5), aMaterial.y);
    vShadowCoord = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
    vLayer = int(aMaterial.w + 0.5);
    gl_Position = uViewProjection * world;
}
)";
}

std::string SceneFragment(int shadowTaps, bool textures) {
    // Plain grey 0.5 times 2 is 1, so layer 0 leaves the lighting unchanged; a texture's alpha
    // adds to the shine. A shine of 0.5 mixes in 0.2 + 0.05 = 0.25 of the reflection. vToCamera
    // must arrive unnormalised, since its square is the fog distance: with a draw distance of 400
    // the fog scale is 1 / 140², giving half fog at 140 and about 0.89 at 400.
    return TapsHeader(shadowTaps) + "#define TEXTURES " + (textures ? "1" : "0") + "\n" + kShadow + R"(
in vec4 vBase;
in vec3 vSunLit;
in vec4 vReflection;
in vec3 vToCamera;
in vec2 vUv;
in vec3 vShadowCoord;
flat in int vLayer;
uniform sampler2DArray uSurfaces;
uniform float uFogScale;        // one over the fog distance squared
uniform vec3 uFogColour;
out vec4 fragColor;

void main() {
    vec4 t = vec4(0.5, 0.5, 0.5, 0.0);  // plain
#if TEXTURES
    if (vLayer != 0) t = texture(uSurfaces, vec3(vUv, float(vLayer)));
#endif
    float sun = 0.0;
#if SHADOW_TAPS > 0
    if (dot(vSunLit, vSunLit) > 0.0) sun = Shadow(vShadowCoord);
#else
    if (dot(vSunLit, vSunLit) > 0.0) sun = 1.0;
#endif
    vec3 colour = (vBase.rgb + vSunLit * sun) * (t.rgb * 2.0);
    float shine = min(vReflection.a + t.a, 1.0);
    if (shine > 0.05)
        colour = mix(colour, vReflection.rgb * (0.4 + 0.6 * sun), shine * shine * 0.8 + shine * 0.1);
    float f = dot(vToCamera, vToCamera) * uFogScale;
    colour = mix(colour, uFogColour, f / (1.0 + f));
    fragColor = vec4(sqrt(max(colour, vec3(0.0))), vBase.a);
}
)";
}

// Small soft particles (smoke, dust): lit, shadowed and fogged at their vertices, so that their
// pixels, many and blended over each other, only pass on a colour. Matte and untextured, as the
// scene's programs would draw them.
std::string SoftVertex(int shadowTaps) {
    // The fog uniforms are declared here because kSceneInputs lacks them. Shine and texture layer
    // are not read, and the fog formula must stay equal to SceneFragment's or particles would
    // stand out from the scene behind them.
    return TapsHeader(shadowTaps) + kSky + kSceneInputs + kShadow + R"(
uniform float uFogScale;
uniform vec3 uFogColour;
out vec4 vColour;  // linear: encoded per pixel, as the scene's are
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(iNormal * aNormal);
    vec3 paint = iColor.rgb * iColor.rgb;
    vec3 albedo = mix(aColor, paint, aMaterial.x);
    vec3 base, sunLit;
    Light(albedo, n, aMaterial.z + iEmissive, base, sunLit);
    float sun = 0.0;
#if SHADOW_TAPS > 0
    if (dot(sunLit, sunLit) > 0.0)
        sun = Shadow((uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz);
#else
    if (dot(sunLit, sunLit) > 0.0) sun = 1.0;
#endif
    vec3 colour = base + sunLit * sun;
    vec3 toCamera = uCameraPosition - world.xyz;
    float f = dot(toCamera, toCamera) * uFogScale;
    vColour = vec4(mix(colour, uFogColour, f / (1.0 + f)), iColor.a);
    gl_Position = uViewProjection * world;
}
)";
}

std::string SoftFragment() {
    // The clamp matters because the square root of a negative number is undefined; alpha is not
    // encoded, as blending uses it as a weight.
    return std::string(kVersion) + R"(
in vec4 vColour;
out vec4 fragColor;
void main() { fragColor = vec4(sqrt(max(vColour.rgb, vec3(0.0))), vColour.a); }
)";
}

std::string SkyVertex() {
    // Three vertices without attributes make one triangle covering the screen: ids 0, 1 and 2 give
    // (-1, -1), (3, -1) and (-1, 3). Depth 1 is the far plane, which passes GL_LEQUAL only where
    // the depth buffer is still clear.
    return std::string(kVersion) + R"(
uniform mat4 uInverseViewProjection;
out vec4 vFar;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1) * 4.0 - 1.0, float(gl_VertexID & 2) * 2.0 - 1.0);
    vFar = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";
}

std::string SkyFragment() {
    // The division by w waits until here because vFar interpolates correctly only in homogeneous
    // form. The disc is full within about 1.1 degrees of the sun's centre and gone beyond about
    // 1.7.
    return std::string(kVersion) + kSky + R"(
in vec4 vFar;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vFar.xyz / vFar.w - uCameraPosition);
    vec3 c = SkyColour(d);
    float s = dot(d, uSunDirection);
    c += uSunColor * 6.0 * smoothstep(0.99955, 0.9998, s);  // the sun's disc
    fragColor = vec4(Encode(c), 1.0);
}
)";
}

std::string ShadowVertex() {
    // Locations 0 and 5 match the scene's, so casters are drawn from the same vertex arrays and
    // instance buffer.
    return std::string(kVersion) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 5) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";
}

std::string ShadowFragment() {
    // Depth is written without a fragment output, so the body stays empty.
    return std::string(kVersion) + "void main() {}\n";
}

}  // namespace hm::frontend::shaders
