#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace platform {

// A triangle mesh made outside the engine (a vehicle body from content/),
// in its object's own metres. Shared read-only by every renderer that draws
// it; the renderer uploads it once, the first time it is drawn.
struct Mesh {
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // one per position, unit length
  std::vector<uint32_t> indices;   // triangles, counter-clockwise seen from outside
  // The same thing in far fewer triangles, drawn where it is small on
  // screen (or in the sun's map); none when the mesh has no such version.
  std::shared_ptr<const Mesh> coarse;
};

}  // namespace platform
