#pragma once

#include <cstddef>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/frontend/LitPrograms.h"
#include "platform/frontend/WorldDrawItem.h"

namespace platform {

class GpuResourceCache;
struct GpuMesh;

// Draws opaque things as instances: one draw call for every one of a kind
// that shares a mesh, a texture and a look. On a software renderer the call
// itself, not the two dozen vertices of a box, is what a draw costs. Groups
// and buffers are kept with their capacity between frames, so a steady frame
// does not allocate. Needs the window's GL context current while it lives.
class InstanceBatcher {
 public:
  InstanceBatcher() = default;
  ~InstanceBatcher();
  InstanceBatcher(const InstanceBatcher&) = delete;
  InstanceBatcher& operator=(const InstanceBatcher&) = delete;

  // A new frame: its passes take the instance buffers from the first again.
  void BeginFrame() { pass_ = 0; }
  // Draws `items` (nearest first) with the instanced lit programs of `mode`,
  // whose view uniforms are set; returns the draw calls made.
  int Draw(const std::vector<const WorldDrawItem*>& items, GpuResourceCache& resources,
           const LitPrograms& programs, ShadowMode mode);

 private:
  // Per-object values of one instance, as the instanced lit program reads them.
  struct Instance {
    glm::mat4 model;
    glm::mat3 normalMat;
    glm::vec3 size;
    glm::vec4 color;
  };
  struct Group {
    int band = 0;  // of distance from the camera
    const GpuMesh* mesh = nullptr;
    unsigned texture = 0;
    float tile = 0.0f, emission = 0.0f;
    bool textured = false, bevel = false, cull = true;
    std::vector<Instance> instances;
  };
  // Points a shape's instanced vertex array at instances from `firstInstance` on.
  static void PointInstanceAttributes(const GpuMesh& mesh, size_t firstInstance);

  std::vector<Group> groups_;  // kept with their capacity between frames
  size_t usedGroups_ = 0;
  std::vector<Instance> upload_;
  // One instance buffer per pass of a frame: refilling one a pending pass still
  // reads would make the driver finish that pass first.
  std::vector<unsigned> buffers_;
  size_t pass_ = 0;
};

}  // namespace platform
