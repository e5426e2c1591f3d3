/*
 * Builds the vertices and 16-bit triangle indices of the basic shapes in code. BuildUnitMesh
 * starts an empty MeshData and passes it through one or more Add helpers, each appending its part,
 * so a cylinder is a side and two caps in one mesh. The helpers remember where their own vertices
 * begin and index from there, which lets them run one after another. Round parts repeat their
 * first column of vertices at the end, so the texture can run from 0 to 1 without wrapping back.
 */
#include "platform/frontend/ProceduralMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

// Returns the new vertex's index. Indices are 16 bits wide, so a mesh must stay within 65536
// vertices; the sphere at 28 segments has 17 * 29 = 493.
uint16_t Add(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  m.vertices.push_back({p, n, uv});
  return static_cast<uint16_t>(m.vertices.size() - 1);
}

// The corners must run counter-clockwise seen from outside; both triangles share the diagonal from
// a to c and keep that winding.
void Quad(MeshData& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

void AddBox(MeshData& m) {
  // Each face from its normal and two in-plane axes (u right, v up seen from outside).
  struct Face {
    glm::vec3 n, u, v;
  };
  // In each row u cross v equals n, which is what makes the corner order below counter-clockwise
  // from outside. Faces share no vertices, since each corner needs a different normal per face: 24
  // vertices in all.
  const Face faces[] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    const glm::vec3 c = f.n * 0.5f;
    const uint16_t a = Add(m, c - f.u * 0.5f - f.v * 0.5f, f.n, {0, 0});
    const uint16_t b = Add(m, c + f.u * 0.5f - f.v * 0.5f, f.n, {1, 0});
    const uint16_t cc = Add(m, c + f.u * 0.5f + f.v * 0.5f, f.n, {1, 1});
    const uint16_t d = Add(m, c - f.u * 0.5f + f.v * 0.5f, f.n, {0, 1});
    Quad(m, a, b, cc, d);
  }
}

// A disc of radius 0.5 at height y, facing up or down.
void AddCap(MeshData& m, float y, bool up, int segments) {
  const glm::vec3 n{0, up ? 1.0f : -1.0f, 0};
  const uint16_t centre = Add(m, {0, y, 0}, n, {0.5f, 0.5f});
  // The rim starts after whatever the mesh already holds, here the side of a cylinder or cone and
  // this cap's centre.
  const uint16_t first = static_cast<uint16_t>(m.vertices.size());
  for (int i = 0; i <= segments; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    Add(m, {0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n,
        {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int i = 0; i < segments; ++i) {
    const auto a = static_cast<uint16_t>(first + i), b = static_cast<uint16_t>(first + i + 1);
    // The angle grows from +X towards +Z, which is clockwise seen from above, so the upper cap
    // swaps its rim vertices to face up.
    if (up)
      m.indices.insert(m.indices.end(), {centre, b, a});
    else
      m.indices.insert(m.indices.end(), {centre, a, b});
  }
}

// The side of a cylinder (topRadius 0.5) or cone (topRadius 0) from y -0.5 to 0.5.
void AddSide(MeshData& m, float topRadius, int segments) {
  // For a cone this is 0.5, and the normal (cos a, 0.5, sin a) is perpendicular to a side that
  // moves in by 0.5 while rising 1. For a cylinder it is 0 and the normal is purely radial.
  const float slope = 0.5f - topRadius;  // radial change over the unit height
  const uint16_t first = static_cast<uint16_t>(m.vertices.size());
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    const float a = 2.0f * kPi * u;
    const glm::vec3 radial{std::cos(a), 0, std::sin(a)};
    const glm::vec3 n = glm::normalize(radial + glm::vec3(0, slope, 0));
    Add(m, radial * 0.5f + glm::vec3(0, -0.5f, 0), n, {u, 0});
    // A cone gets one apex vertex per step, all at the same point but each with the normal of its
    // own direction, so the shading still turns around the tip.
    Add(m, radial * topRadius + glm::vec3(0, 0.5f, 0), n, {u, 1});
  }
  for (int i = 0; i < segments; ++i) {
    // Vertices alternate bottom and top, so step i starts at first + 2 * i and its right-hand
    // neighbours are two further on. On a cone t0 and t1 coincide, and the first triangle has no
    // area.
    const auto b0 = static_cast<uint16_t>(first + 2 * i), t0 = static_cast<uint16_t>(b0 + 1);
    const auto b1 = static_cast<uint16_t>(b0 + 2), t1 = static_cast<uint16_t>(b0 + 3);
    m.indices.insert(m.indices.end(), {b0, t0, t1, b0, t1, b1});
  }
}

void AddSphere(MeshData& m, int segments) {
  // The integer division gives 6 rings for 12 segments. Below 4 segments there are fewer than 2
  // rings, and no vertices between the poles to give the sphere any volume.
  const int rings = segments * 4 / 7;  // 16 at full detail
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings);
    const float polar = kPi * v;
    for (int i = 0; i <= segments; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(segments);
      const float a = 2.0f * kPi * u;
      // Row 0 is the south pole, because y is -cos(polar); v therefore rises with height. On a
      // sphere around the origin the normal is the position's direction.
      const glm::vec3 n{std::sin(polar) * std::cos(a), -std::cos(polar), std::sin(polar) * std::sin(a)};
      Add(m, n * 0.5f, n, {u, v});
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int i = 0; i < segments; ++i) {
      // a and b lie on the lower ring, c and d above them. At each pole one triangle of the pair
      // collapses, as a whole row sits on one point there.
      const auto a = static_cast<uint16_t>(r * row + i), b = static_cast<uint16_t>(a + 1);
      const auto c = static_cast<uint16_t>(a + row), d = static_cast<uint16_t>(c + 1);
      m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
    }
}

void AddRing(MeshData& m, int segments) {
  // The outer radius is 0.4 + 0.1 = 0.5, which makes the ring 1 across; the hole has radius 0.3.
  constexpr float major = 0.4f, minor = 0.1f;
  // A multiple of four, so the tube reaches its full height: 12 at full detail.
  const int tube = std::max(4, (segments * 3 / 7 + 3) / 4 * 4);
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    const float a = 2.0f * kPi * u;
    const glm::vec3 radial{std::cos(a), 0, std::sin(a)};
    for (int j = 0; j <= tube; ++j) {
      const float v = static_cast<float>(j) / static_cast<float>(tube);
      const float b = 2.0f * kPi * v;
      // The tube is squashed into an ellipse 0.2 wide and 1 tall (unit height).
      const glm::vec3 p = radial * (major + minor * std::cos(b)) + glm::vec3(0, 0.5f * std::sin(b), 0);
      // An ellipse's normal is not its radial direction: each component is divided by its own
      // half-axis, 0.1 across and 0.5 up, before normalizing.
      const glm::vec3 n = glm::normalize(radial * std::cos(b) / minor + glm::vec3(0, std::sin(b) / 0.5f, 0));
      Add(m, p, n, {u, v});
    }
  }
  const int row = tube + 1;
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < tube; ++j) {
      const auto a = static_cast<uint16_t>(i * row + j), b = static_cast<uint16_t>(a + 1);
      const auto c = static_cast<uint16_t>(a + row), d = static_cast<uint16_t>(c + 1);
      m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
    }
}

}  // namespace

// The segment count is a divisor in the round shapes and must be above zero; Box and Quad ignore
// it.
MeshData BuildUnitMesh(MeshShape shape, int segments) {
  MeshData m;
  switch (shape) {
    case MeshShape::Box:
      AddBox(m);
      break;
    case MeshShape::Cylinder:
      AddSide(m, 0.5f, segments);
      AddCap(m, 0.5f, true, segments);
      AddCap(m, -0.5f, false, segments);
      break;
    case MeshShape::Cone:
      // The side closes to a point at the top, so only the base needs a cap.
      AddSide(m, 0.0f, segments);
      AddCap(m, -0.5f, false, segments);
      break;
    case MeshShape::Sphere:
      AddSphere(m, segments);
      break;
    case MeshShape::Quad: {
      const glm::vec3 up{0, 1, 0};
      const uint16_t a = Add(m, {-0.5f, 0, 0.5f}, up, {0, 0});
      const uint16_t b = Add(m, {0.5f, 0, 0.5f}, up, {1, 0});
      const uint16_t c = Add(m, {0.5f, 0, -0.5f}, up, {1, 1});
      const uint16_t d = Add(m, {-0.5f, 0, -0.5f}, up, {0, 1});
      Quad(m, a, b, c, d);
      break;
    }
    case MeshShape::Ring:
      AddRing(m, segments);
      break;
  }
  return m;
}

}  // namespace platform
