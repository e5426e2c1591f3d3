/*
 * Finds or creates the engine's render scene and supplies the ordering its lists are sorted by.
 */
#include "platform/render/RenderScene.h"

#include "platform/core/Engine.h"

namespace platform {

RenderScene& RenderScene::Of(Engine& engine) {
  if (RenderScene* scene = engine.GetSystem<RenderScene>()) return *scene;
  return engine.AddSystem<RenderScene>();
}

RenderScene* RenderScene::Find(const Engine& engine) { return engine.GetSystem<RenderScene>(); }

bool RenderScene::CreatedBefore(const Component& a, const Component& b) {
  const Object& objectA = a.GetObject();
  const Object& objectB = b.GetObject();
  if (&objectA != &objectB) return objectA.CreationOrder() < objectB.CreationOrder();
  // On one object, list position decides. Testing b first makes a component not precede itself,
  // the strict ordering upper_bound needs.
  for (const auto& component : objectA.Components()) {
    if (component.get() == &b) return false;
    if (component.get() == &a) return true;
  }
  return false;
}

}  // namespace platform
