/*
 * Creates scene objects under a parent, poses them, and gives them renderers, box colliders and
 * shared materials. Visual() is the usual path: Node() makes the posed child, then Draw() puts a
 * renderer on it with a material that usually comes from MaterialSet::Get(). Node() takes poses in
 * the parent's space, while PointAt() and StandOnBase() set world poses.
 */
#include "gameplay/content/BuildKit.h"

#include <cstdio>

#include "platform/physics/BoxCollider.h"

std::shared_ptr<platform::Material> MaterialSet::Get(const std::string& name, const glm::vec4& color,
                                                     const MaterialLook& look) {
  char key[160];
  // The name, the rounded colour and the look together decide sharing. Reds of 0.3201 and 0.3204
  // both print as 0.320 and give one material, which keeps the values of whichever request came
  // first.
  std::snprintf(key, sizeof key, "%s|%.3f,%.3f,%.3f,%.3f|%s|%d|%.2f", name.c_str(), color.r, color.g, color.b,
                color.a, look.texture.c_str(), look.transparent ? 1 : 0, look.emission);
  // A new key inserts a null pointer, and since slot refers to the map's own entry, filling it
  // below also stores it for later calls.
  std::shared_ptr<platform::Material>& slot = materials_[key];
  if (!slot) {
    slot = platform::Material::Make(name, color);
    if (!look.texture.empty())
      slot->mainTexture = std::make_shared<platform::Texture>(platform::Texture{look.texture});
    slot->transparent = look.transparent;
    slot->emission = look.emission;
  }
  return slot;
}

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
// A quarter turn about Z carries local +Y to -X; the one about X below carries +Y to +Z.
glm::quat AlongX() { return glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)); }
glm::quat AlongZ() { return glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)); }

platform::Object& Node(platform::Engine& engine, platform::Object& parent, const std::string& name,
                       const glm::vec3& localPosition, const glm::quat& localRotation) {
  platform::Object& o = engine.CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPositionAndRotation(localPosition, localRotation);
  return o;
}

platform::Object& PointAt(platform::Engine& engine, platform::Object& parent, const std::string& name,
                          const Placement& at) {
  platform::Object& o = engine.CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetPositionAndRotation(at.position, at.Rotation());
  return o;
}

void StandOnBase(platform::Object& object, const Placement& base, float height) {
  // The half height goes through the base's own frame: an object 3 m tall has its origin placed at
  // {0, 1.5, 0} of that frame.
  object.GetTransform().SetPositionAndRotation(base.Apply({0.0f, height * 0.5f, 0.0f}), base.Rotation());
}

platform::MeshRenderer& Draw(platform::Object& object, platform::MeshShape shape, const glm::vec3& size,
                             std::shared_ptr<platform::Material> material) {
  auto* renderer = object.AddComponent<platform::MeshRenderer>();
  renderer->shape = shape;
  renderer->size = size;
  renderer->material = std::move(material);
  return *renderer;
}

platform::MeshRenderer& Visual(platform::Engine& engine, platform::Object& parent, const std::string& name,
                               platform::MeshShape shape, const glm::vec3& size,
                               std::shared_ptr<platform::Material> material, const glm::vec3& localCentre,
                               const glm::quat& localRotation) {
  // The size goes to the renderer and not into the node's scale, so it doesn't stretch anything
  // later parented to the node.
  return Draw(Node(engine, parent, name, localCentre, localRotation), shape, size, std::move(material));
}

platform::BoxCollider& BoxShape(platform::Object& object, const glm::vec3& size, bool trigger) {
  auto* collider = object.AddComponent<platform::BoxCollider>();
  collider->SetSize(size);
  collider->SetTrigger(trigger);
  return *collider;
}
