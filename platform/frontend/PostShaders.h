#pragma once

// GLSL bodies of the passes over the finished 3D view, in the subset shared by
// GLSL 3.30 core and GLSL ES 3.00 (GlShader adds the version line).
namespace platform::post_shaders {

// Edge smoothing over the finished view, drawn into the window as a
// full-screen triangle (scaling the view as it goes). Where the brightness
// steps across neighbouring pixels, the pixel is blended along the step's
// direction from samples a fraction of a pixel to a few pixels away, which
// smooths the stair-steps of polygon edges and thin lines. It reads the
// finished colour only, so it costs the same whatever the scene: nine texel
// reads a window pixel, against four times the rasterising and shading of
// multisampling on a software rasteriser.
inline constexpr const char* kEdgeVertex = R"(
layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main() {
  vUv = aPos * 0.5 + 0.5;
  gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

inline constexpr const char* kEdgeFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;  // one texel of the view, in texture coordinates
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  // The four diagonal neighbours and the pixel, read exactly (no filtering).
  ivec2 at = ivec2(vUv / uTexel);
  ivec2 last = textureSize(uScene, 0) - 1;
  vec3 m = texelFetch(uScene, clamp(at, ivec2(0), last), 0).rgb;
  float nw = Luma(texelFetch(uScene, clamp(at + ivec2(-1, 1), ivec2(0), last), 0).rgb);
  float ne = Luma(texelFetch(uScene, clamp(at + ivec2(1, 1), ivec2(0), last), 0).rgb);
  float sw = Luma(texelFetch(uScene, clamp(at + ivec2(-1, -1), ivec2(0), last), 0).rgb);
  float se = Luma(texelFetch(uScene, clamp(at + ivec2(1, -1), ivec2(0), last), 0).rgb);
  float lm = Luma(m);
  float lo = min(lm, min(min(nw, ne), min(sw, se)));
  float hi = max(lm, max(max(nw, ne), max(sw, se)));
  // Across the step: the gradient of the corners, turned a quarter.
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 near = 0.5 * (texture(uScene, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                     texture(uScene, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 far = near * 0.5 + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb + texture(uScene, vUv + dir * 0.5).rgb);
  float lf = Luma(far);
  // No step at all (flat or noisy texture): the pixel as it is.
  vec3 smoothed = (lf < lo || lf > hi) ? near : far;
  fragColor = vec4(hi - lo < max(1.0 / 32.0, hi * 0.125) ? m : smoothed, 1.0);
}
)";

}  // namespace platform::post_shaders
