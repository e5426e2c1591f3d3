#include "gameplay/LevelInfo.h"

#include <glm/gtc/quaternion.hpp>

#include "gameplay/GameManager.h"
#include "platform/core/Engine.h"

namespace {

// Shows a checkpoint group's first child and hides every later one: each
// checkpoint reached reveals the next in its chain.
void ShowOnlyFirstChild(platform::Object& group) {
  platform::Transform& t = group.GetTransform();
  for (size_t i = 0; i < t.ChildCount(); ++i) t.GetChild(i).GetObject().SetActive(i == 0);
}

}  // namespace

void LevelInfo::Start() {
  switch (levelType) {
    case LevelType::Truck:
      if (waypoints1) {
        waypoints1->SetActive(true);
        ShowOnlyFirstChild(*waypoints1);
      }
      if (parkingPoint) parkingPoint->SetActive(true);
      break;
    case LevelType::ForkLifter:
      if (waypoints1) waypoints1->SetActive(true);
      if (waypoints2) waypoints2->SetActive(false);
      if (waypoints1) ShowOnlyFirstChild(*waypoints1);
      if (waypoints2) ShowOnlyFirstChild(*waypoints2);
      if (parkingPoint1) parkingPoint1->SetActive(true);
      if (parkingPoint) parkingPoint->SetActive(false);
      break;
    case LevelType::Parking:
      break;
  }
  if (endParticles) endParticles->SetActive(false);
  StartSequence(ArrowAnimation());
}

// Flips the shared arrow material every half second; every marker drawn with
// it flips together.
platform::Sequence LevelInfo::ArrowAnimation() {
  for (;;) {
    if (arrowMat && arrowTextures.size() >= 2) arrowMat->mainTexture = arrowTextures[0];
    co_await platform::Wait(0.5f);
    if (arrowMat && arrowTextures.size() >= 2) arrowMat->mainTexture = arrowTextures[1];
    co_await platform::Wait(0.5f);
  }
}

// The end shot: the camera mount circles the parked vehicle while the run is over.
void LevelInfo::Update() {
  GameManager* game = GameManager::instance.Get();
  if (!game || !game->isGameOver || !cameraEndPos || !carEndPos) return;
  platform::Transform& mount = cameraEndPos->GetTransform();
  const glm::vec3 pivot = carEndPos->GetTransform().Position();
  const float angle = glm::radians(kOrbitDegreesPerSecond * GetEngine().time.deltaTime);
  const glm::quat turn = glm::angleAxis(angle, glm::vec3(0, 1, 0));
  const glm::vec3 position = pivot + turn * (mount.Position() - pivot);
  mount.SetPositionAndRotation(position, platform::Transform::LookRotation(position, pivot));
}
