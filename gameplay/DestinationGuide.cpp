/*
 * Each frame finds the nearest destination still waiting, sets the beacons and map marks of all of
 * them, and places the pointer towards the nearest. The choice is remembered in next_, so the
 * event goes out only when it changes.
 */
#include "gameplay/DestinationGuide.h"

#include <limits>

#include <glm/geometric.hpp>

#include "gameplay/LevelInfo.h"
#include "gameplay/content/FreeModeBuilder.h"
#include "platform/core/Transform.h"
#include "shell/GameEvents.h"

namespace {

// Reached: its LevelInfo is on for the celebration, or it is going after it.
bool Waiting(platform::Object& destination) {
  const LevelInfo* info = destination.GetComponent<LevelInfo>();
  return info && !info->IsEnabled() && !destination.IsDestroyPending();
}

// Ignores height, so a destination on a ramp or deck is not counted as farther away.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

void Show(platform::Object* mark, bool shown) {
  if (mark) mark->SetActive(shown);
}

// At most one beacon shows. The nearest at 20 m gets the next beacon and map mark, at 10 m only
// the map mark; another at 20 m gets the plain beacon.
void ShowMarks(platform::Object& destination, bool beacon, bool next) {
  Show(destination.FindChild(kBeaconName), beacon && !next);
  Show(destination.FindChild(kNextBeaconName), beacon && next);
  Show(destination.FindChild(kNextMarkName), next);
}

}  // namespace

void DestinationGuide::Update() {
  platform::Object* root = destinations.Get();
  if (!vehicle || !root) return;
  const glm::vec3 from = vehicle->GetTransform().Position();
  platform::Object* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (platform::Transform* child : root->GetTransform().Children()) {
    platform::Object& destination = child->GetObject();
    if (!Waiting(destination)) continue;
    const float metres = FlatDistance(from, destination.GetTransform().Position());
    if (metres < best) {
      best = metres;
      nearest = &destination;
    }
  }
  // Needs a second pass, as the nearest is known only once all have been measured.
  for (platform::Transform* child : root->GetTransform().Children()) {
    platform::Object& destination = child->GetObject();
    const bool waiting = Waiting(destination);
    const bool far = FlatDistance(from, destination.GetTransform().Position()) >= nearMetres;
    ShowMarks(destination, waiting && far, &destination == nearest);
  }
  if (platform::Object* mark = pointer.Get()) {
    mark->SetActive(nearest != nullptr);
    if (nearest) {
      glm::vec3 to = nearest->GetTransform().Position() - from;
      to.y = 0.0f;
      const float length = glm::length(to);
      // With a limit of 30, a destination 60 m off scales by 0.5; a closer one gets the pointer
      // right on it. A zero length never reaches the division.
      const glm::vec3 step = length > pointerMetres ? to * (pointerMetres / length) : to;
      glm::vec3 at = from + step;
      at.y = mark->GetTransform().Position().y;
      mark->GetTransform().SetPosition(at);
    }
  }
  // When none is left, next_ becomes null and no event is sent.
  if (nearest == next_.Get()) return;
  next_ = nearest;
  if (nearest)
    GameEvents::Emit("NextDestination", {{"name", nearest->Name()}, {"metres", static_cast<int>(best)}});
}
