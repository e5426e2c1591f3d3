#pragma once

// GLSL bodies of the passes over the finished 3D view, in the subset shared by
// GLSL 3.30 core and GLSL ES 3.00 (GlShader adds the version line).
namespace platform::post_shaders {

// Edge smoothing over the finished view, drawn into the window as a
// full-screen triangle (scaling the view as it goes). Where the brightness
// steps across neighbouring pixels, the pixel is blended with two samples a
// few pixels away on either side along the step, which smooths the
// stair-steps of polygon edges and thin lines. It reads the finished colour
// only, so it costs the same whatever the scene: five exact texel reads a
// window pixel and, on a step, two filtered ones, against four times the
// rasterising and shading of multisampling on a software rasteriser. A
// filtered read there costs about five exact ones, so the step is found from
// exact reads and only the blend pays for filtering; two more filtered reads
// closer in (the usual form of this filter) cost a fifth more of the pass and
// looked the same on car bodies and lane lines.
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
  // No step at all (flat or noisy texture): the pixel as it is. Blocks of
  // such pixels skip the filtered reads (a software rasteriser skips a branch
  // no pixel of the block takes).
  vec3 color = m;
  if (hi - lo >= max(1.0 / 32.0, hi * 0.125)) {
    // Along the step: the gradient of the corners, turned a quarter.
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * (0.5 * uTexel);
    // From the texel's centre, so a scaled view blends the same way; at the
    // view's one level, named because the reads are in a branch.
    vec2 centre = (vec2(at) + 0.5) * uTexel;
    vec3 blended = 0.5 * m + 0.25 * (textureLod(uScene, centre - dir, 0.0).rgb +
                                     textureLod(uScene, centre + dir, 0.0).rgb);
    // A blend that reached past the step into something else: the pixel as it is.
    float lb = Luma(blended);
    if (lb >= lo && lb <= hi) color = blended;
  }
  fragColor = vec4(color, 1.0);
}
)";

}  // namespace platform::post_shaders
