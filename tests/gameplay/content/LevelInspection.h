#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/LevelInfo.h"
#include "gameplay/content/LevelLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/device/Resources.h"
#include "platform/physics/BoxCollider.h"

// Looking at shipped levels: their files, and what their templates build.

inline constexpr const char* kModes[] = {"city", "port"};

// A shipped level file and what it reads as.
struct ShippedLevel {
  std::string file;
  LevelDef def;
};

inline std::vector<ShippedLevel> ReadLevels(std::string_view mode, std::vector<std::string>& errors) {
  std::vector<ShippedLevel> levels;
  for (int i = 0;; ++i) {
    const std::string file =
        "levels/" + std::string(mode) + "/" + (i < 10 ? "0" : "") + std::to_string(i) + ".json";
    if (!platform::Resources::Exists(file)) break;
    platform::Resources::ReadResult text = platform::Resources::ReadText(file);
    std::optional<LevelDef> def = ParseLevelDef(text.text.value_or(""), file, errors);
    if (def) levels.push_back({file, *def});
  }
  return levels;
}

// Every collider that takes part in physics.
inline std::vector<platform::Collider*> Colliders(const platform::Engine& engine) {
  std::vector<platform::Collider*> out;
  for (const auto& o : engine.Objects())
    if (o->ActiveInHierarchy())
      for (const auto& c : o->Components())
        if (auto* collider = dynamic_cast<platform::Collider*>(c.get()); collider && collider->IsEnabled())
          out.push_back(collider);
  return out;
}

// Whether a world point lies inside a box trigger.
inline bool Inside(const platform::BoxCollider& box, const glm::vec3& world) {
  const glm::vec3 local = box.GetTransform().InverseTransformPoint(world) - box.Center();
  return glm::all(glm::lessThanEqual(glm::abs(local), box.Size() * 0.5f + 1e-4f));
}

inline bool Inside(const platform::Ref<platform::Object>& volume,
                   const platform::Ref<platform::Object>& point) {
  auto* box = volume ? volume->GetComponent<platform::BoxCollider>() : nullptr;
  return box && point && Inside(*box, point->GetTransform().Position());
}

// The checkpoints of a group, in order.
inline std::vector<platform::Object*> Children(const platform::Ref<platform::Object>& group) {
  std::vector<platform::Object*> out;
  if (group)
    for (platform::Transform* t : group->GetTransform().Children()) out.push_back(&t->GetObject());
  return out;
}

// A level template built into an engine of its own.
struct Built {
  platform::Engine engine;
  platform::Object* root = nullptr;
  LevelInfo* info = nullptr;
};

inline void Build(Built& built, const platform::ObjectTemplate& level) {
  built.root = &level.Instantiate(built.engine);
  built.info = built.root->GetComponent<LevelInfo>();
}
