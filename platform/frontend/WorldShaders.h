#pragma once

// GLSL bodies of the 3D passes, in the subset shared by GLSL 3.30 core and
// GLSL ES 3.00 (GlShader adds the version line).
namespace platform::world_shaders {

inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform mat4 uShadowMat;
uniform vec3 uSize;
uniform float uTile;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vFaceUv;
out vec2 vFaceSize;
out vec4 vShadow;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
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
  vShadow = uShadowMat * world;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vFaceUv;
in vec2 vFaceSize;
in vec4 vShadow;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform float uEmission;
uniform float uBevel;
uniform vec3 uCamPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogDensity;
uniform float uDrawDistance;
uniform int uShadowMode;
uniform float uShadowTexel;
out vec4 fragColor;

float SunVisibility(vec3 n) {
  if (uShadowMode == 0) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float slope = 1.0 - max(dot(n, uLightDir), 0.0);
  p.z -= 0.0008 + 0.002 * slope;
  // Each tap is already a 2x2 filtered compare; four of them half a texel
  // apart smooth the stair-steps, nine a texel and a half apart soften the edge.
  float sum = 0.0;
  if (uShadowMode == 1) {
    for (int i = 0; i < 4; ++i)
      sum += texture(uShadowMap, p + vec3(float(i & 1) - 0.5, float(i >> 1) - 0.5, 0.0) * uShadowTexel);
    return sum * 0.25;
  }
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      sum += texture(uShadowMap, p + vec3(float(x), float(y), 0.0) * uShadowTexel * 1.5);
  return sum / 9.0;
}

void main() {
  vec4 base = uColor * texture(uTex, vUv);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  if (uBevel > 0.5) {
    // Boxes catch light along their edges and get a thin dark seam, which
    // reads as a bevel without extra geometry.
    vec2 toEdge = min(vFaceUv, 1.0 - vFaceUv) * vFaceSize;
    float d = min(toEdge.x, toEdge.y);
    float width = min(0.06, 0.2 * min(vFaceSize.x, vFaceSize.y));
    float rim = 1.0 - smoothstep(0.0, width, d);
    float seam = 1.0 - smoothstep(0.0, width * 0.25, d);
    base.rgb *= 1.0 + 0.22 * rim - 0.35 * seam;
  }
  float sun = max(dot(n, uLightDir), 0.0) * SunVisibility(n);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 toEye = normalize(uCamPos - vWorld);
  float spec = pow(max(dot(n, normalize(toEye + uLightDir)), 0.0), 40.0) * 0.22 * sun;
  // A soft sky-coloured rim keeps shapes readable on their shaded side, the way
  // toy-like mobile games light their props.
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.18;
  vec3 color = base.rgb * (ambient + uLightColor * sun) + uLightColor * spec + uSkyAmbient * rim;
  color += base.rgb * uEmission * 1.4;
  float dist = length(vWorld - uCamPos);
  float fog = 1.0 - exp(-max(dist - uFogStart, 0.0) * uFogDensity);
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

inline constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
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
  float s = max(dot(dir, uLightDir), 0.0);
  color += vec3(1.0, 0.9, 0.7) * (pow(s, 900.0) * 1.5 + pow(s, 10.0) * 0.12);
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
