#pragma once

// GLSL bodies of the 3D passes, in the subset shared by GLSL 3.30 core and
// GLSL ES 3.00 (GlShader adds the version line).
namespace platform::world_shaders {

// The lit pass is most of a frame's cost on a software rasteriser, and its
// pixel code most of that: what is the same across a triangle (the shadow
// map coordinates, the view vector, the hemisphere ambient) is worked out per
// vertex, and the pixel stage keeps only what must vary per pixel. The
// fragment body is built three ways, by SHADOWS: 0 none, 1 one filtered tap
// (hard), 2 four taps spread wide (soft); with TEXTURED 0 it reads no
// texture, and with BEVEL 0 it draws no bevel, 1 always one, 2 where uBevel
// says. With INSTANCED 1 the per-object
// values come as instance attributes, so one draw call covers every shape
// of a kind that shares a texture (the dearest part of a draw on a software
// renderer is the call itself); with INSTANCED 0 they are uniforms. What is
// the same over a whole face or instance goes to the pixel stage flat, which
// spares the rasteriser the gradients of every triangle (dear for the many
// small ones of the vehicles): the instance's colour, a box face's size and,
// in the programs that only ever draw boxes (BEVEL 1), the face's normal.
inline constexpr const char* kLitVertex = R"(
#if BEVEL == 1
#define BOX_FACE flat
#else
#define BOX_FACE
#endif
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#if INSTANCED
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMat;
layout(location = 10) in vec3 iSize;
layout(location = 11) in vec4 iColor;
#define uModel iModel
#define uNormalMat iNormalMat
#define uSize iSize
flat out vec4 vColor;
#else
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec3 uSize;
#endif
uniform mat4 uViewProj;
uniform mat4 uShadowMat;
uniform float uTile;
uniform vec3 uCamPos;
out vec3 vToEye;
BOX_FACE out vec3 vNormal;
out vec2 vUv;
out vec2 vFaceUv;
flat out vec2 vFaceSize;
out vec3 vShadow;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vToEye = uCamPos - world.xyz;
  vNormal = normalize(uNormalMat * aNormal);
  // Surface textures repeat per metre of the face they are on, whatever its size.
  vec3 local = aPos * uSize;
  vec3 n = abs(aNormal);
  vec2 planar;
  if (n.y >= n.x && n.y >= n.z) { planar = local.xz; vFaceSize = uSize.xz; }
  else if (n.x >= n.z) { planar = local.zy; vFaceSize = uSize.zy; }
  else { planar = local.xy; vFaceSize = uSize.xy; }
  vUv = uTile > 0.0 ? planar / uTile : aUv;
  vFaceUv = aUv;
  // The sun's projection is orthographic (w stays 1), so the map coordinates
  // are affine in the world position and interpolate exactly.
  vShadow = (uShadowMat * world).xyz * 0.5 + 0.5;
#if INSTANCED
  vColor = iColor;
#endif
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
#if BEVEL == 1
#define BOX_FACE flat
#else
#define BOX_FACE
#endif
in vec3 vToEye;
BOX_FACE in vec3 vNormal;
in vec2 vUv;
in vec2 vFaceUv;
flat in vec2 vFaceSize;
in vec3 vShadow;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
#if INSTANCED
flat in vec4 vColor;
#define uColor vColor
#else
uniform vec4 uColor;
#endif
uniform float uEmission;
uniform float uBevel;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogDensity;
uniform float uDrawDistance;
uniform float uShadowTexel;
out vec4 fragColor;

float SunVisibility(float facing) {
#if SHADOWS == 0
  return 1.0;
#else
  vec3 p = vShadow;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  p.z -= 0.0008 + 0.002 * (1.0 - facing);
#if SHADOWS == 1
  // One compare filtered over 2x2 texels: hard edges without stair-steps.
  return texture(uShadowMap, p);
#else
  // Four filtered compares a texel and a half apart on the diagonals soften
  // the edge over about five texels at a quarter of the cost of a full grid.
  float d = uShadowTexel * 1.5;
  return 0.25 * (texture(uShadowMap, p + vec3(-d, -d, 0.0)) + texture(uShadowMap, p + vec3(d, -d, 0.0)) +
                 texture(uShadowMap, p + vec3(-d, d, 0.0)) + texture(uShadowMap, p + vec3(d, d, 0.0)));
#endif
#endif
}

void main() {
#if TEXTURED
  vec4 base = uColor * texture(uTex, vUv);
#else
  vec4 base = uColor;  // a plain material's texture is white
#endif
#if BEVEL == 1
  vec3 n = vNormal;  // unit already: made so for the whole face
#else
  vec3 n = normalize(vNormal);
#endif
  if (!gl_FrontFacing) n = -n;
#if BEVEL == 2
  if (uBevel > 0.5)
#endif
#if BEVEL
  {
    // Boxes catch light along their edges and get a thin dark seam, which
    // reads as a bevel without extra geometry.
    vec2 toEdge = min(vFaceUv, 1.0 - vFaceUv) * vFaceSize;
    float d = min(toEdge.x, toEdge.y);
    float width = min(0.06, 0.2 * min(vFaceSize.x, vFaceSize.y));
    float rim = 1.0 - smoothstep(0.0, width, d);
    float seam = 1.0 - smoothstep(0.0, width * 0.25, d);
    base.rgb *= 1.0 + 0.22 * rim - 0.35 * seam;
  }
#endif
  float facing = max(dot(n, uLightDir), 0.0);
  float sun = facing * SunVisibility(facing);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  float dist = length(vToEye);
  vec3 toEye = vToEye / max(dist, 1e-4);
  // Powers by repeated squaring: pow() is a log and an exp per pixel.
  float h = max(dot(n, normalize(toEye + uLightDir)), 0.0);
  float h2 = h * h, h4 = h2 * h2, h8 = h4 * h4, h16 = h8 * h8;
  float spec = h16 * h16 * h8 * 0.22 * sun;
  // A soft sky-coloured rim keeps shapes readable on their shaded side, the way
  // toy-like mobile games light their props.
  float edge = 1.0 - max(dot(n, toEye), 0.0);
  float rim = edge * edge * edge * 0.18;
  vec3 color = base.rgb * (ambient + uLightColor * sun) + uLightColor * spec + uSkyAmbient * rim;
  color += base.rgb * uEmission * 1.4;
  // uFogDensity is per metre in powers of two.
  float fog = 1.0 - exp2(-max(dist - uFogStart, 0.0) * uFogDensity);
  fog = max(fog, smoothstep(uDrawDistance * 0.75, uDrawDistance, dist));
  color = mix(color, uFogColor, clamp(fog, 0.0, 1.0));
  fragColor = vec4(color, base.a);
}
)";

inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";

// The shadow map has no colour: the pass writes depth only.
inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec2 aPos;
out vec2 vNdc;
void main() {
  vNdc = aPos;
  // On the far plane: the depth test keeps it behind the world.
  gl_Position = vec4(aPos, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uLightDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCamPos);
  float up = dir.y;
  vec3 color = up >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(up, 0.0, 1.0), 0.55))
                         : mix(uHorizon, uGround, clamp(-up * 6.0, 0.0, 1.0));
  // The sun's disc and glow by repeated squaring (s^900 = s^512 s^256 s^128 s^4):
  // a pow() is a log and an exp for every sky pixel.
  float s = max(dot(dir, uLightDir), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16, s64 = s32 * s32;
  float s128 = s64 * s64, s256 = s128 * s128, s512 = s256 * s256;
  color += vec3(1.0, 0.9, 0.7) * (s512 * s256 * s128 * s4 * 1.5 + s8 * s2 * 0.12);
  fragColor = vec4(color, 1.0);
}
)";

inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float glow = clamp(1.0 - r, 0.0, 1.0);
  float core = smoothstep(0.45, 0.0, r);
  vec3 color = mix(vColor.rgb, vec3(1.0), core * 0.7);
  fragColor = vec4(color, vColor.a * glow * glow);
}
)";

}  // namespace platform::world_shaders
