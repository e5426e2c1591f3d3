#include "gameplay/MiniMapCam.h"

#include "gameplay/LevelTags.h"
#include "platform/core/Engine.h"

void MiniMapCam::LateUpdate() {
  if (!player) {
    for (const auto& object : GetEngine().Objects())
      if (object->CompareTag(LevelTags::Player) && object->ActiveInHierarchy() && !object->IsDestroyPending()) {
        player = object.get();
        break;
      }
    if (!player) return;
  }
  pos = player->GetTransform().Position() + glm::vec3(0.0f, kHeight, 0.0f);
  GetTransform().SetPosition(pos);
}
