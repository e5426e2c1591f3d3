#include "platform/frontend/DrawOrder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

#include "platform/render/MeshRenderer.h"

namespace platform {

namespace {

constexpr float kFloorTop = 0.6f;  // metres above the world's zero

// Whether the item's model matrix places a unit box (-0.5..0.5 on each axis).
bool IsUnitBox(const WorldDrawItem& item) {
  return !item.renderer->mesh && item.renderer->shape != MeshShape::Quad;
}

// Half the world height of the unit box the item's model matrix places.
float HalfHeight(const WorldDrawItem& item) {
  return 0.5f * (std::abs(item.model[0].y) + std::abs(item.model[1].y) + std::abs(item.model[2].y));
}

}  // namespace

bool IsFloor(const WorldDrawItem& item) {
  if (!IsUnitBox(item)) return false;
  // The radius is half the diagonal: a slab 20 times broader than tall, at
  // most knee-high. Higher slabs (a roof, an awning) hide what is under them
  // from the street and stay among the standing things; one of them sharing
  // a texture with the ground would also take the ground's instances into
  // its own, earlier draw call.
  const float halfHeight = HalfHeight(item);
  return halfHeight < 0.05f * item.radius && item.centre.y + halfHeight < kFloorTop;
}

float TopOf(const WorldDrawItem& item) { return item.centre.y + HalfHeight(item); }

std::optional<float> GroundLevel(const std::vector<WorldDrawItem>& items) {
  std::optional<float> lowest;
  for (const WorldDrawItem& item : items)
    if (IsFloor(item)) lowest = std::min(lowest.value_or(TopOf(item)), TopOf(item));
  return lowest;
}

float NearestDistance(const WorldDrawItem& item, const glm::vec3& eye) {
  if (!IsUnitBox(item)) return std::max(glm::distance(item.centre, eye) - item.radius, 0.0f);
  // Clamped in the box's own space: exact for a turned box of any proportions.
  const glm::vec3 local = glm::vec3(glm::inverse(item.model) * glm::vec4(eye, 1.0f));
  const glm::vec3 nearest = glm::vec3(item.model * glm::vec4(glm::clamp(local, -0.5f, 0.5f), 1.0f));
  return glm::distance(nearest, eye);
}

void SortForDrawing(OpaqueOrder& order, const glm::vec3& eye) {
  order.keyed.clear();
  for (const WorldDrawItem* item : order.standing)
    order.keyed.emplace_back(NearestDistance(*item, eye), item);
  std::sort(order.keyed.begin(), order.keyed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < order.keyed.size(); ++i) order.standing[i] = order.keyed[i].second;

  order.keyed.clear();
  for (const WorldDrawItem* item : order.floors) order.keyed.emplace_back(-TopOf(*item), item);
  std::sort(order.keyed.begin(), order.keyed.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second->viewDistance < b.second->viewDistance;
  });
  order.floors.clear();
  order.ground.clear();
  const float lowestTop = order.keyed.empty() ? 0.0f : -order.keyed.back().first;
  for (const auto& [key, item] : order.keyed)
    (-key < lowestTop + kSameLevel ? order.ground : order.floors).push_back(item);
}

}  // namespace platform
