// The render scene holds what is drawn, as the physics world holds bodies:
// components join when they become active and enabled, leave when they stop,
// and the lists stay in the order their objects were created.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderScene.h"
#include "platform/ui/RectTransform.h"

namespace {

using platform::Engine;
using platform::Object;
using platform::RenderScene;

template <class T>
std::vector<std::string> Names(const std::vector<T*>& members) {
  std::vector<std::string> names;
  for (const T* member : members) names.push_back(member->GetObject().Name());
  return names;
}
using NameList = std::vector<std::string>;

TEST(RenderScene, RenderersJoinWhenActiveAndEnabledAndLeaveWhenNot) {
  Engine engine;
  Object& a = engine.CreateObject("a");
  Object& b = engine.CreateObject("b");
  Object& c = engine.CreateObject("c", &b.GetTransform());
  engine.CreateObject("plain");  // nothing to draw: never listed
  auto* ra = a.AddComponent<platform::MeshRenderer>();
  b.AddComponent<platform::MeshRenderer>();
  c.AddComponent<platform::MeshRenderer>();
  RenderScene& scene = RenderScene::Of(engine);
  EXPECT_EQ(Names(scene.meshRenderers.Items()), (NameList{"a", "b", "c"}));

  b.SetActive(false);  // takes its child along
  EXPECT_EQ(Names(scene.meshRenderers.Items()), (NameList{"a"}));
  ra->SetEnabled(false);
  EXPECT_TRUE(scene.meshRenderers.Items().empty());

  // Back in, they take their places by age, not by when they came back.
  b.SetActive(true);
  ra->SetEnabled(true);
  EXPECT_EQ(Names(scene.meshRenderers.Items()), (NameList{"a", "b", "c"}));

  // A destroyed object stays drawn until the end of its frame, then leaves.
  b.Destroy();
  EXPECT_EQ(scene.meshRenderers.Items().size(), 3u);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(Names(scene.meshRenderers.Items()), (NameList{"a"}));
}

TEST(RenderScene, ComponentsOfOneObjectKeepTheirOrderAndEachKindHasItsList) {
  Engine engine;
  Object& car = engine.CreateObject("car");
  Object& older = engine.CreateObject("older");
  auto* body = car.AddComponent<platform::MeshRenderer>();
  auto* wheel = car.AddComponent<platform::MeshRenderer>();
  car.AddComponent<platform::Camera>();
  car.AddComponent<platform::ParticleEffect>();
  // Added later to an object made earlier: still listed by the object's age.
  older.AddComponent<platform::MeshRenderer>();
  RenderScene& scene = RenderScene::Of(engine);
  const auto& renderers = scene.meshRenderers.Items();
  ASSERT_EQ(renderers.size(), 3u);
  EXPECT_EQ(renderers[0], body);
  EXPECT_EQ(renderers[1], wheel);
  EXPECT_EQ(renderers[2]->GetObject().Name(), "older");
  EXPECT_EQ(scene.cameras.Items().size(), 1u);
  EXPECT_EQ(scene.particleEffects.Items().size(), 1u);

  body->SetEnabled(false);
  body->SetEnabled(true);
  EXPECT_EQ(scene.meshRenderers.Items()[0], body) << "the first component stays first on its object";
  wheel->Destroy();
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(scene.meshRenderers.Items().size(), 2u);
}

TEST(RenderScene, CanvasesAreTheRootsWithARectTransformWhereverTheyMove) {
  Engine engine;
  Object& hud = engine.CreateObject("hud");
  hud.AddComponent<platform::RectTransform>();
  Object& panel = engine.CreateObject("panel", &hud.GetTransform());
  panel.AddComponent<platform::RectTransform>();
  Object& toast = engine.CreateObject("toast");
  toast.AddComponent<platform::RectTransform>();
  RenderScene& scene = RenderScene::Of(engine);
  EXPECT_EQ(Names(scene.canvases.Items()), (NameList{"hud", "toast"}));

  panel.GetTransform().SetParent(nullptr, false);  // taken out: a canvas of its own
  EXPECT_EQ(Names(scene.canvases.Items()), (NameList{"hud", "panel", "toast"}));
  toast.GetTransform().SetParent(&hud.GetTransform(), false);  // put inside: no longer one
  EXPECT_EQ(Names(scene.canvases.Items()), (NameList{"hud", "panel"}));

  // A hidden canvas is not listed, nor does it come back when moved while hidden.
  hud.SetActive(false);
  panel.SetActive(false);
  panel.GetTransform().SetParent(&toast.GetTransform(), false);
  EXPECT_TRUE(scene.canvases.Items().empty());
  panel.GetTransform().SetParent(nullptr, false);
  panel.SetActive(true);
  EXPECT_EQ(Names(scene.canvases.Items()), (NameList{"panel"}));
}

TEST(RenderScene, AListNobodyReadsStaysSmallAndInOrderThroughChurn) {
  // A headless run never draws, so nothing settles the lists: switching
  // renderers on and off frame after frame must not grow them without end.
  Engine engine;
  std::vector<platform::MeshRenderer*> renderers;
  for (int i = 0; i < 8; ++i)
    renderers.push_back(engine.CreateObject("r" + std::to_string(i)).AddComponent<platform::MeshRenderer>());
  RenderScene& scene = RenderScene::Of(engine);
  ASSERT_EQ(scene.meshRenderers.Items().size(), 8u);  // settled once, then never read

  for (int round = 0; round < 1000; ++round) {
    platform::MeshRenderer* blinking = renderers[static_cast<size_t>(round) % 3];
    blinking->SetEnabled(false);
    blinking->SetEnabled(true);
    if (round % 7 == 0) renderers[5]->SetEnabled(round % 14 == 0);  // ends on
  }
  EXPECT_LE(scene.meshRenderers.Slots(), 2u * 8u + 1u);

  // Closing holes while some had rejoined out of order loses none and keeps the order.
  renderers[6]->SetEnabled(false);
  renderers[0]->SetEnabled(false);
  renderers[0]->SetEnabled(true);
  for (int i = 0; i < 20; ++i) {
    renderers[7]->SetEnabled(false);
    renderers[7]->SetEnabled(true);
  }
  EXPECT_EQ(Names(scene.meshRenderers.Items()), (NameList{"r0", "r1", "r2", "r3", "r4", "r5", "r7"}));
  for (int i = 0; i < 20; ++i) {
    renderers[1]->SetEnabled(false);
    renderers[1]->SetEnabled(true);
  }
  renderers[6]->SetEnabled(true);
  EXPECT_EQ(Names(scene.meshRenderers.Items()), (NameList{"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7"}));
  EXPECT_EQ(scene.meshRenderers.Slots(), 8u);
}

}  // namespace
