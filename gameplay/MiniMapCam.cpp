/*
 * Looks up the player by tag while none is set, then places the camera kHeight above it.
 */
#include "gameplay/MiniMapCam.h"

#include "gameplay/LevelTags.h"
#include "platform/core/Engine.h"

void MiniMapCam::LateUpdate() {
  if (GetEngine().device.visualsSkipped) return;
  if (!player) player = GetEngine().FindWithTag(LevelTags::Player);
  if (!player) return;
  pos = player->GetTransform().Position() + glm::vec3(0.0f, kHeight, 0.0f);
  GetTransform().SetPosition(pos);
}
