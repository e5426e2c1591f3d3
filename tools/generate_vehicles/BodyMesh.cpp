/*
 * Builds triangle meshes from lofted sections, boxes and bars, appending to a MeshPart that may
 * already hold other shapes. Side lines are sampled into sections, and the loft turns each section
 * into a ring of vertices, joins neighbouring rings and closes both ends. SectionAt and SkinX
 * evaluate the same curves without making geometry, so that trim can be placed on a lofted skin.
 * All the shapes pass their faces through one winding test, which needs a point on the inner side
 * of the face.
 */
#include "BodyMesh.h"

#include <algorithm>
#include <cmath>

namespace {

// Raising a negative base to a fractional power gives NaN, so the power is taken of the magnitude
// and the sign put back.
float SignedPow(float v, float e) { return std::copysign(std::pow(std::fabs(v), e), v); }

// Needs at least one point, with x ascending; beyond either end the end value holds. Between (0,
// 1) and (2, 3), z = 0.5 gives t = 0.25, s = 0.156 and a value of 1.31.
float At(const Line& line, float z) {
  if (z <= line.front().x) return line.front().y;
  for (size_t i = 1; i < line.size(); ++i)
    if (z <= line[i].x) {
      // The floor keeps two points at the same x from dividing by zero.
      const float t = (z - line[i - 1].x) / std::max(line[i].x - line[i - 1].x, 1e-4f);
      // Smoothstep between points, so the profile has no kinks to catch the light.
      const float s = t * t * (3.0f - 2.0f * t);
      return line[i - 1].y + (line[i].y - line[i - 1].y) * s;
    }
  return line.back().y;
}

// Adds a triangle facing away from `inside`.
void Triangle(MeshPart& p, uint32_t a, uint32_t b, uint32_t c, const glm::vec3& inside) {
  const glm::vec3 n = glm::cross(p.positions[b] - p.positions[a], p.positions[c] - p.positions[a]);
  // Only the index order changes here; stored normals are left to the caller.
  if (glm::dot(n, p.positions[a] - inside) < 0.0f) std::swap(b, c);
  p.indices.insert(p.indices.end(), {a, b, c});
}

}  // namespace

std::vector<Section> Profile(const Line& top, const Line& bottom, const Line& halfWidth, float step) {
  std::vector<Section> out;
  const float from = top.front().x, to = top.back().x;
  // Rounding up makes `step` the widest spacing allowed: a 1 m line at 0.3 gives four intervals of
  // 0.25 m. The range comes from `top` alone, and a point of a line that falls between samples
  // gets no section of its own.
  const int n = std::max(2, static_cast<int>(std::ceil((to - from) / step)));
  for (int k = 0; k <= n; ++k) {
    const float z = from + (to - from) * static_cast<float>(k) / static_cast<float>(n);
    out.push_back({z, At(halfWidth, z), At(bottom, z), At(top, z)});
  }
  return out;
}

void Loft(MeshPart& p, const std::vector<Section>& sections, float roundness, int around) {
  const uint32_t base = static_cast<uint32_t>(p.positions.size());
  // Roundness 2 gives exponent 1, a plain ellipse. At roundness 8 the exponent is 0.25, so the
  // vertex at 45 degrees moves from 0.71 to about 0.92 of each half size, towards the corner.
  const float e = 2.0f / roundness;
  for (const Section& s : sections) {
    const float mid = (s.top + s.bottom) * 0.5f, half = (s.top - s.bottom) * 0.5f;
    for (int k = 0; k < around; ++k) {
      const float t = 6.2831853f * static_cast<float>(k) / static_cast<float>(around);
      p.positions.push_back(
          {s.halfWidth * SignedPow(std::cos(t), e), mid + half * SignedPow(std::sin(t), e), s.z});
      p.normals.push_back(glm::vec3(0.0f));
    }
  }
  // The modulo joins the last vertex of a ring to its first, and `base` skips the vertices of
  // earlier shapes.
  const auto idx = [&](size_t s, int k) { return base + static_cast<uint32_t>(s * around + (k % around)); };
  const size_t first = p.indices.size();
  for (size_t s = 0; s + 1 < sections.size(); ++s) {
    const glm::vec3 inside(0.0f, (sections[s].top + sections[s].bottom) * 0.5f,
                           (sections[s].z + sections[s + 1].z) * 0.5f);
    for (int k = 0; k < around; ++k) {
      Triangle(p, idx(s, k), idx(s + 1, k), idx(s + 1, k + 1), inside);
      Triangle(p, idx(s, k), idx(s + 1, k + 1), idx(s, k + 1), inside);
    }
  }
  // Smooth normals round the skin: each vertex the sum of its faces.
  for (size_t i = first; i < p.indices.size(); i += 3) {
    const glm::vec3 a = p.positions[p.indices[i]], b = p.positions[p.indices[i + 1]],
                    c = p.positions[p.indices[i + 2]];
    // Left unnormalised, the cross product grows with the face's area, so large faces weigh more
    // and collapsed ones add nothing.
    const glm::vec3 n = glm::cross(b - a, c - a);
    for (int j = 0; j < 3; ++j) p.normals[p.indices[i + j]] += n;
  }
  // Must run before the caps are added, while the vertices from `base` on are just this skin's.
  for (size_t v = base; v < p.positions.size(); ++v) {
    const float len = glm::length(p.normals[v]);
    p.normals[v] = len > 0.0f ? p.normals[v] / len : glm::vec3(0, 1, 0);
  }
  // Flat caps with their own vertices: the crisp edges at the ends.
  for (int end = 0; end < 2; ++end) {
    const size_t s = end ? sections.size() - 1 : 0;
    const glm::vec3 normal(0, 0, end ? 1.0f : -1.0f);
    const uint32_t centre = static_cast<uint32_t>(p.positions.size());
    p.positions.push_back({0.0f, (sections[s].top + sections[s].bottom) * 0.5f, sections[s].z});
    p.normals.push_back(normal);
    for (int k = 0; k < around; ++k) {
      p.positions.push_back(p.positions[idx(s, k)]);
      p.normals.push_back(normal);
    }
    const glm::vec3 inside = p.positions[centre] - normal;
    for (int k = 0; k < around; ++k)
      Triangle(p, centre, centre + 1 + static_cast<uint32_t>(k),
               centre + 1 + static_cast<uint32_t>((k + 1) % around), inside);
  }
}

void Box(MeshPart& p, const glm::vec3& c, const glm::vec3& size) {
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a)
    for (float sgn : {-1.0f, 1.0f}) {
      const glm::vec3 n = axes[a] * sgn;
      const glm::vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
      const uint32_t first = static_cast<uint32_t>(p.positions.size());
      for (int k = 0; k < 4; ++k) {
        const float su = (k == 1 || k == 2) ? 1.0f : -1.0f, sv = k >= 2 ? 1.0f : -1.0f;
        // The product with `h` is per component. For size (2, 4, 6), the +x face's first corner is
        // (1, -1, -1) * (1, 2, 3) = (1, -2, -3) from the centre.
        p.positions.push_back(c + (n + u * su + v * sv) * h);
        p.normals.push_back(n);
      }
      Triangle(p, first, first + 1, first + 2, c);
      Triangle(p, first, first + 2, first + 3, c);
    }
}

Section SectionAt(const Line& top, const Line& bottom, const Line& halfWidth, float z) {
  return {z, At(halfWidth, z), At(bottom, z), At(top, z)};
}

float SkinX(const Section& s, float y, float roundness) {
  const float mid = (s.top + s.bottom) * 0.5f, half = std::max((s.top - s.bottom) * 0.5f, 1e-4f);
  const float v = std::fabs((y - mid) / half);
  if (v >= 1.0f) return 0.0f;
  // Solves the superellipse for x. With half width 0.9, a height halfway from the middle to the
  // top and roundness 2, x is 0.9 * sqrt(0.75) = 0.78.
  return s.halfWidth * std::pow(1.0f - std::pow(v, roundness), 1.0f / roundness);
}

void Strut(MeshPart& p, const glm::vec3& a, const glm::vec3& b, const glm::vec2& thickness,
           const glm::vec3& side, bool capped) {
  // The ends must differ, as a zero-length bar has no direction to normalise.
  const glm::vec3 along = glm::normalize(b - a);
  glm::vec3 u = side - along * glm::dot(side, along);
  // A `side` parallel to the bar leaves nothing to normalise, so an axis the bar does not follow
  // takes its place.
  if (glm::length(u) < 1e-3f) u = glm::abs(along.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  u = glm::normalize(u);
  const glm::vec3 v = glm::normalize(glm::cross(along, u));
  const glm::vec3 hu = u * (thickness.x * 0.5f), hv = v * (thickness.y * 0.5f);
  const glm::vec3 centre = (a + b) * 0.5f;
  // Four long faces, each with its own normal: crisp edges.
  const glm::vec3 faces[4][2] = {{u, v}, {v, -u}, {-u, -v}, {-v, u}};
  const glm::vec3 halves[4] = {hu, hv, hu, hv};
  const glm::vec3 spans[4] = {hv, hu, hv, hu};
  for (int f = 0; f < 4; ++f) {
    const glm::vec3 n = faces[f][0];
    // The sign is already in `n`, so only the length of the half extent is used: thickness 0.09 by
    // 0.04 puts the `u` faces 0.045 out, each reaching 0.02 either way.
    const glm::vec3 off = n * glm::length(halves[f]);
    const glm::vec3 span = glm::normalize(faces[f][1]) * glm::length(spans[f]);
    const uint32_t first = static_cast<uint32_t>(p.positions.size());
    for (const glm::vec3& q : {a + off - span, a + off + span, b + off + span, b + off - span}) {
      p.positions.push_back(q);
      p.normals.push_back(n);
    }
    Triangle(p, first, first + 1, first + 2, centre);
    Triangle(p, first, first + 2, first + 3, centre);
  }
  if (!capped) return;
  for (int end = 0; end < 2; ++end) {
    const glm::vec3 at = end ? b : a, n = end ? along : -along;
    const uint32_t first = static_cast<uint32_t>(p.positions.size());
    for (const glm::vec3& q : {at - hu - hv, at + hu - hv, at + hu + hv, at - hu + hv}) {
      p.positions.push_back(q);
      p.normals.push_back(n);
    }
    Triangle(p, first, first + 1, first + 2, centre);
    Triangle(p, first, first + 2, first + 3, centre);
  }
}
