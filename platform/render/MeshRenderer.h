#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderScene.h"

namespace platform {

// The procedural shapes everything in the world is built from.
enum class MeshShape { Box, Cylinder, Sphere, Quad, Cone, Ring };

// The renderer layers the game uses.
namespace RenderLayers {
inline constexpr uint32_t World = 1u;
inline constexpr uint32_t Map = 2u;  // route, bays and markers seen from above on the mini-map
}  // namespace RenderLayers

// Draws a procedural mesh of its object with a material. The material is held
// shared: give a renderer its own copy before tinting it alone.
class MeshRenderer : public Component {
 public:
  MeshShape shape = MeshShape::Box;
  glm::vec3 size{1.0f};  // metres, before the transform's scale
  std::shared_ptr<Material> material;
  bool castShadows = true;
  // 0..1, times the material's alpha: below 1 it is drawn see-through. The
  // camera fades what stands between it and the vehicle this way.
  float opacity = 1.0f;
  // A small decoration (a parked car's wheels, a cone's band): the lowest
  // graphics preset leaves it out.
  bool detail = false;
  // Layer bits a camera's culling mask picks from: 1 the world everyone
  // sees, 2 marks drawn only for maps (see RenderLayers).
  uint32_t layer = 1u;
  // When set, drawn instead of `shape`, at its own size (`size` scales it).
  std::shared_ptr<const Mesh> mesh;

  void OnEnable() final { RenderScene::Of(GetEngine()).meshRenderers.Add(*this); }
  void OnDisable() final { RenderScene::Of(GetEngine()).meshRenderers.Remove(*this); }

 private:
  template <class>
  friend class RenderScene::List;
  size_t sceneSlot_ = RenderScene::List<MeshRenderer>::kNotListed;
};

}  // namespace platform
