#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

// A low-poly vehicle body built by lofting rounded cross-sections along the
// vehicle: smooth normals round each loft, crisp edges where a loft ends.
struct MeshPart {
  std::string paint;  // which of the vehicle's materials draws it
  std::vector<glm::vec3> positions, normals;
  std::vector<uint32_t> indices;
};

// One cross-section of a loft, at `z` along the vehicle (metres, + forward).
struct Section {
  float z = 0.0f;
  float halfWidth = 0.9f;
  float bottom = 0.3f, top = 1.0f;  // metres above the ground
};

// A closed skin through the sections (rear to front), each a superellipse
// of exponent `roundness` (2 an ellipse, larger ever squarer), capped at both ends.
void Loft(MeshPart& part, const std::vector<Section>& sections, float roundness, int around = 20);

// Sections from a side profile: `top` and `bottom` lines and a plan `halfWidth`
// line, each as (z, value) points rear to front, sampled every `step` metres.
using Line = std::vector<glm::vec2>;
std::vector<Section> Profile(const Line& top, const Line& bottom, const Line& halfWidth, float step = 0.2f);

// A box with flat faces (crisp edges), centred at `centre`.
void Box(MeshPart& part, const glm::vec3& centre, const glm::vec3& size);

// A bar of rectangular section from `a` to `b` (pillars, frames, panel
// lines): `thickness` across it, the first along `side` (which it keeps as
// square to the bar as it can), the second across both. Flat faces, no end caps
// unless `capped`.
void Strut(MeshPart& part, const glm::vec3& a, const glm::vec3& b, const glm::vec2& thickness,
           const glm::vec3& side = {1, 0, 0}, bool capped = false);

// The x of a loft's skin at height `y` of a section (its half width where
// the superellipse of exponent `roundness` passes that height; 0 above or below it).
float SkinX(const Section& section, float y, float roundness);

// The section of a profile at `z`, as Profile samples it.
Section SectionAt(const Line& top, const Line& bottom, const Line& halfWidth, float z);
