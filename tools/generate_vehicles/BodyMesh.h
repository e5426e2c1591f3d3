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
