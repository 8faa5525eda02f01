#include "frontend/gl/scene_shaders.h"

#include "frontend/mesh_data.h"

namespace hm::frontend::shaders {
namespace {

const char* kVersion = "#version 330 core\n";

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

std::string Layers() {
    auto layer = [](const char* name, SurfaceTexture t) {
        return std::string("const int ") + name + " = " + std::to_string(static_cast<int>(t)) + ";\n";
    };
    return layer("kNone", SurfaceTexture::None) + layer("kGrass", SurfaceTexture::Grass) +
           layer("kDirt", SurfaceTexture::Dirt) + layer("kRock", SurfaceTexture::Rock) +
           layer("kTerrain", SurfaceTexture::Terrain);
}

}  // namespace

// Lighting is worked out per vertex (the models are low-poly with flat faces, where that is exact
// for the sun and the sky) and only the textures, the shadow and the fog per pixel: a software
// renderer's cost is in the pixels.
std::string SceneVertex() {
    return std::string(kVersion) + Layers() + kSky + R"(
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
uniform sampler2DArray uSurfaces;
out vec3 vWorld;
out vec2 vUv;
out vec4 vAlbedo;
out vec3 vAmbient;     // sky light plus glow
out vec3 vSun;         // sunlight on this face, before its shadow
out vec3 vReflection;  // what a mirror here shows (sky and sun), before its shadow
out vec3 vFogColour;
out vec3 vShading;     // shine, sunward (1 when facing the sun), glow
out vec2 vTerrain;     // dirt and rock shares on terrain
out vec3 vNormal;
flat out int vLayer;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vec3 n = normalize(iNormal * aNormal);
    vNormal = n;
    vUv = aUv;
    vLayer = int(aMaterial.w + 0.5);
    vec3 paint = iColor.rgb * iColor.rgb;
    vAlbedo = vec4(mix(aColor, paint, aMaterial.x), iColor.a);
    float glow = aMaterial.z + iEmissive;

    vec3 toCamera = uCameraPosition - world.xyz;
    vec3 v = normalize(toCamera);
    float ndl = max(dot(n, uSunDirection), 0.0);
    vAmbient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vSun = uSunColor * ndl;
    float fresnel = 1.0 - max(dot(n, v), 0.0);
    fresnel *= fresnel;
    vec3 r = reflect(-v, n);
    float highlight = max(dot(r, uSunDirection), 0.0);
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    vReflection = SkyColour(r) * (0.7 + 0.6 * fresnel * fresnel) + uSunColor * highlight * 0.6;
    vShading = vec3(aMaterial.y, ndl > 0.0 ? 1.0 : 0.0, glow);
    vTerrain = vec2(0.0);
    if (vLayer == kTerrain) {
        vec2 noise = textureLod(uSurfaces, vec3(aUv * 0.04, kTerrain), 0.0).rg * 2.0 - 1.0;
        float slope = 1.0 - n.y;
        vTerrain = vec2(smoothstep(0.1, 0.45, noise.x * 0.7 + slope * 1.5),
                        smoothstep(0.22, 0.4, slope + noise.y * 0.1));
    }
    // The fog takes the sky's colour just above the horizon, in the direction one looks.
    vec3 look = -toCamera;
    vFogColour = SkyColour(normalize(vec3(look.x, abs(look.y) * 0.3 + 0.02 * length(look), look.z)));
    gl_Position = uViewProjection * world;
}
)";
}

std::string SceneFragment() {
    return std::string(kVersion) + Layers() + R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vAlbedo;
in vec3 vAmbient;
in vec3 vSun;
in vec3 vReflection;
in vec3 vFogColour;
in vec3 vShading;
in vec2 vTerrain;
in vec3 vNormal;
flat in int vLayer;
uniform sampler2DArray uSurfaces;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;     // world to shadow map (0..1 in x, y and depth)
uniform float uShadowNormalOffset;
uniform vec2 uShadowTexel;
uniform int uShadowTaps;        // 0: no shadows
uniform vec3 uCameraPosition;
uniform float uFogDistance;
out vec4 fragColor;

float Shadow() {
    vec4 s = uShadowMatrix * vec4(vWorld + vNormal * uShadowNormalOffset, 1.0);
    vec2 edge = abs(s.xy * 2.0 - 1.0);
    float fade = smoothstep(0.8, 1.0, max(edge.x, edge.y));
    if (fade >= 1.0 || s.z >= 1.0) return 1.0;
    s.z -= 0.0008;
    float lit;
    if (uShadowTaps == 1) {
        lit = texture(uShadowMap, s.xyz);
    } else {
        lit = 0.0;
        for (int i = 0; i < 4; ++i) {
            vec2 o = vec2((i & 1) == 0 ? -0.75 : 0.75, i < 2 ? -0.75 : 0.75) * uShadowTexel;
            lit += texture(uShadowMap, vec3(s.xy + o, s.z));
        }
        lit *= 0.25;
    }
    return mix(lit, 1.0, fade);
}

void main() {
    vec3 albedo = vAlbedo.rgb;
    float shine = vShading.x;
    if (vLayer == kTerrain) {
        // Grass in the part's own colour, dirt where the noise says, rock where the slope is steep.
        albedo *= texture(uSurfaces, vec3(vUv, kGrass)).rgb * 2.0;
        if (vTerrain.x > 0.01)
            albedo = mix(albedo, vec3(0.24, 0.16, 0.09) * texture(uSurfaces, vec3(vUv, kDirt)).rgb * 2.0,
                         vTerrain.x);
        if (vTerrain.y > 0.01)
            albedo = mix(albedo, vec3(0.26, 0.25, 0.23) * texture(uSurfaces, vec3(vUv * 0.5, kRock)).rgb * 2.0,
                         vTerrain.y);
    } else if (vLayer != kNone) {
        vec4 t = texture(uSurfaces, vec3(vUv, float(vLayer)));
        albedo *= t.rgb * 2.0;
        shine = min(shine + t.a, 1.0);
    }
    float sun = (uShadowTaps > 0 && vShading.y > 0.0) ? Shadow() : 1.0;
    vec3 colour = albedo * (vAmbient + vSun * sun + vShading.z);
    if (shine > 0.05) {
        float mirror = shine * shine * 0.8 + shine * 0.1;
        vec3 tinted = vReflection * mix(vec3(1.0), albedo * 1.5 + 0.1, shine * 0.5);
        colour = mix(colour, tinted * (0.4 + 0.6 * sun), mirror) + albedo * vShading.z * mirror;
    }
    vec3 toCamera = uCameraPosition - vWorld;
    float f = dot(toCamera, toCamera) / (uFogDistance * uFogDistance);
    colour = mix(colour, vFogColour, 1.0 - exp(-f));
    fragColor = vec4(sqrt(max(colour, vec3(0.0))), vAlbedo.a);
}
)";
}

std::string SkyVertex() {
    return std::string(kVersion) + R"(
uniform mat4 uInverseViewProjection;
out vec4 vFar;
void main() {
    vec2 corner = vec2((gl_VertexID & 1) * 4.0 - 1.0, (gl_VertexID & 2) * 2.0 - 1.0);
    vFar = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";
}

std::string SkyFragment() {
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
    return std::string(kVersion) + "void main() {}\n";
}

}  // namespace hm::frontend::shaders
