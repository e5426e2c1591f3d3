#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/content/Placement.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace platform {
class BoxCollider;
}

// How a material looks beyond its colour.
struct MaterialLook {
  std::string texture;  // generated texture's name, "" for none
  bool transparent = false;
  float emission = 0.0f;

  static MaterialLook Glowing(float emission) { return {"", false, emission}; }
  static MaterialLook Textured(std::string texture) { return {std::move(texture), false, 0.0f}; }
  static MaterialLook SeeThrough(float emission, std::string texture = "") {
    return {std::move(texture), true, emission};
  }
};

// The materials of one built template: one per distinct look, shared by every
// renderer that asks for it, so a level costs a handful of materials, not one
// per box. Each instantiation gets its own set: tinting one level's materials
// never reaches another.
class MaterialSet {
 public:
  std::shared_ptr<platform::Material> Get(const std::string& name, const glm::vec4& color,
                                          const MaterialLook& look = {});

 private:
  std::map<std::string, std::shared_ptr<platform::Material>> materials_;
};

// A turn about +Y by `degrees`.
glm::quat Yaw(float degrees);
// Turns a shape whose axis is its local Y (cylinder, cone) to lie along X or Z.
glm::quat AlongX();
glm::quat AlongZ();

// An empty child of `parent` at a local pose.
platform::Object& Node(platform::Engine& engine, platform::Object& parent, const std::string& name,
                       const glm::vec3& localPosition, const glm::quat& localRotation = {1, 0, 0, 0});
// An empty child of `parent` at a world pose: a point the rules move things to.
platform::Object& PointAt(platform::Engine& engine, platform::Object& parent, const std::string& name,
                          const Placement& at);
// Puts an object that is `height` tall on its base, in world space (content
// files give world coordinates): its origin goes to the middle of the thing,
// which is where renderers and colliders are centred.
void StandOnBase(platform::Object& object, const Placement& base, float height);

// Draws `object` with a procedural shape. Shapes are centred on the origin;
// a cylinder's or cone's axis is its local Y.
platform::MeshRenderer& Draw(platform::Object& object, platform::MeshShape shape, const glm::vec3& size,
                             std::shared_ptr<platform::Material> material);
// A drawn child of `parent`, centred at `localCentre`.
platform::MeshRenderer& Visual(platform::Engine& engine, platform::Object& parent, const std::string& name,
                               platform::MeshShape shape, const glm::vec3& size,
                               std::shared_ptr<platform::Material> material, const glm::vec3& localCentre,
                               const glm::quat& localRotation = {1, 0, 0, 0});
// A box collider on `object`, centred on its origin.
platform::BoxCollider& BoxShape(platform::Object& object, const glm::vec3& size, bool trigger);
