#pragma once

// GLSL bodies of the UI pass (GlShader adds the version line). Every UI shape
// is a quad whose fragment shader cuts a rounded rectangle, a ring or a glyph
// out of it with anti-aliased edges, so the UI is a few draw calls: one per
// run of quads that one program draws.
namespace platform::ui_shaders {

inline constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vHalf;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
void main() {
  vLocal = aLocal;
  vHalf = aHalf;
  vUv = aUv;
  vColor = aColor;
  vParams = aParams;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vParams: x kind (0 shape, 1 glyph, 2 soft shadow, 3 ring, 4 picture), y corner radius
// or ring width, z gradient (shape), blur (shadow) or field scale (glyph),
// w outline width in pixels (glyph).
//
// The body is built three ways, by UI_PROGRAM: 0 the untextured kinds
// (shapes, shadows, rings), 1 glyphs, 2 pictures. A software rasteriser runs
// every branch of a shader for every pixel, so one program for all kinds made
// each pixel of the UI sample both atlases; a run of quads of one program is
// drawn with it alone.
inline constexpr const char* kFragment = R"(
in vec2 vLocal;
in vec2 vHalf;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
#if UI_PROGRAM == 1
uniform sampler2D uAtlas;
uniform float uFieldUnitsPerPixel;
#elif UI_PROGRAM == 2
uniform sampler2D uPictures;
#endif
out vec4 fragColor;

float RoundBox(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
#if UI_PROGRAM == 1
  // Distance to the glyph's edge in screen pixels, positive inside.
  float field = texture(uAtlas, vUv).r;
  float d = (field - 128.0 / 255.0) * 255.0 / uFieldUnitsPerPixel * vParams.z;
  float fill = clamp(d + 0.5, 0.0, 1.0);
  float outline = clamp(d + vParams.w + 0.5, 0.0, 1.0);
  vec3 rgb = mix(vec3(0.05, 0.07, 0.1), vColor.rgb, fill);
  float alpha = max(fill, outline * 0.85);
  fragColor = vec4(rgb, alpha * vColor.a);
#elif UI_PROGRAM == 2
  float r = min(vParams.y, min(vHalf.x, vHalf.y));
  float d = RoundBox(vLocal, vHalf, r);
  vec4 picture = texture(uPictures, vUv);
  fragColor = vec4(picture.rgb * vColor.rgb, picture.a * vColor.a * clamp(0.5 - d, 0.0, 1.0));
#else
  int kind = int(vParams.x + 0.5);
  float r = min(vParams.y, min(vHalf.x, vHalf.y));
  float d = RoundBox(vLocal, vHalf, kind == 3 ? min(vHalf.x, vHalf.y) : r);
  float alpha;
  vec3 rgb = vColor.rgb;
  if (kind == 2) {
    alpha = 1.0 - smoothstep(-vParams.z, vParams.z, d);
  } else if (kind == 3) {
    alpha = clamp(0.5 - (abs(d + vParams.y * 0.5) - vParams.y * 0.5), 0.0, 1.0);
  } else {
    alpha = clamp(0.5 - d, 0.0, 1.0);
    rgb *= 1.0 + vParams.z * (vLocal.y / max(vHalf.y, 1.0));
  }
  fragColor = vec4(rgb, vColor.a * alpha);
#endif
}
)";

// A raw image: a render texture on a quad, tinted, cut to the circle that
// fits the quad when uRound is set (its edge anti-aliased over a pixel).
inline constexpr const char* kRawVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kRawFragment = R"(
in vec2 vUv;
uniform sampler2D uImage;
uniform vec4 uTint;
uniform int uRound;
uniform float uRadiusPixels;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uImage, vUv);
  float alpha = 1.0;
  if (uRound == 1) {
    float d = (length(vUv - vec2(0.5)) - 0.5) * 2.0 * uRadiusPixels;
    alpha = clamp(0.5 - d, 0.0, 1.0);
  }
  fragColor = vec4(texel.rgb * uTint.rgb, uTint.a * alpha);
}
)";

}  // namespace platform::ui_shaders
