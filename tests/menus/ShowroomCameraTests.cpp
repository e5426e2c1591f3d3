/*
 * Tests camera motion and pointer input on a bare engine, run frame by frame, reading the
 * transforms back after each step. The gliding camera moves its own rig toward a target position,
 * while the orbit turns a separate pivot and lets the rig ease after it. Pointer events are given
 * to the engine's input between frames and show their effect in the next RunFrame, so input comes
 * first, then a frame, then the measurement.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "menus/CamRotate.h"
#include "menus/SelectionCamera.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

float YawDegrees(const platform::Transform& t) {
  // Turns the forward axis and measures it from +z toward +x, so an unturned object gives 0 and
  // the range is -180 to 180 degrees.
  const glm::vec3 f = t.Rotation() * glm::vec3(0, 0, 1);
  return glm::degrees(std::atan2(f.x, f.z));
}

TEST(SelectionCamera, GlidesToItsTargetAndStartsWhereItStands) {
  platform::Engine engine;
  platform::Object& rig = engine.CreateObject("Rig");
  rig.GetTransform().SetPosition({4, 1, 0});
  auto* camera = rig.AddComponent<SelectionCamera>();
  EXPECT_EQ(camera->targetPos, glm::vec3(4, 1, 0));
  camera->targetPos = {0, 1, 0};
  engine.RunFrame(kFrame);
  // 8/60 is 0.1333 of the way, so x goes from 4 to about 3.467 in the first frame.
  EXPECT_NEAR(rig.GetTransform().Position().x, 4.0f * (1.0f - 8.0f / 60.0f), 1e-4f)
      << "8 x frame time of the way";
  engine.Simulate(3.0);
  EXPECT_NEAR(rig.GetTransform().Position().x, 0.0f, 1e-3f);
}

struct OrbitTest : ::testing::Test {
  platform::Engine engine;
  platform::Object* pivot = nullptr;
  platform::Object* rig = nullptr;
  void SetUp() override {
    pivot = &engine.CreateObject("Pivot");
    rig = &engine.CreateObject("Rig");
    auto* orbit = rig->AddComponent<CamRotate>();
    orbit->target = pivot;
    orbit->camObj = rig;
    orbit->speed = 30.0f;
  }
  platform::Input& Pointer() { return platform::Input::Of(engine); }
};

TEST_F(OrbitTest, TurnsByItselfAndTheCameraEasesAfterThePivot) {
  engine.Simulate(1.0);
  EXPECT_NEAR(YawDegrees(pivot->GetTransform()), 30.0f, 0.6f);
  const float lag = YawDegrees(pivot->GetTransform()) - YawDegrees(rig->GetTransform());
  EXPECT_GT(lag, 0.0f) << "the camera follows, a little behind";
  EXPECT_LT(lag, 10.0f);
}

TEST_F(OrbitTest, ADragTurnsThePivotByAFifthOfADegreePerPixel) {
  Pointer().PressPointer({100, 300});
  engine.RunFrame(kFrame);  // went down: only remembered
  EXPECT_NEAR(YawDegrees(pivot->GetTransform()), 0.0f, 1e-4f);
  Pointer().MovePointer({150, 300});
  engine.RunFrame(kFrame);
  // 50 pixels at 0.2 degrees each give 10 degrees.
  EXPECT_NEAR(YawDegrees(pivot->GetTransform()), 10.0f, 1e-3f);
  engine.RunFrame(kFrame);  // held still: no idle turn while held
  EXPECT_NEAR(YawDegrees(pivot->GetTransform()), 10.0f, 1e-3f);
  Pointer().ReleasePointer();
  engine.RunFrame(kFrame);
  // One frame at 30 degrees a second adds 0.5 to the 10 left by the drag.
  EXPECT_NEAR(YawDegrees(pivot->GetTransform()), 10.5f, 1e-3f) << "idle turning again";
}

TEST(PointerInput, ATapBetweenFramesIsOneFrameHeld) {
  platform::Engine engine;
  platform::Input& input = platform::Input::Of(engine);
  input.PressPointer({5, 6});
  input.ReleasePointer();
  engine.RunFrame(kFrame);
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_TRUE(input.GetPointer());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(5, 6));
  // Nothing new was pressed, so both states have to clear in the second frame.
  engine.RunFrame(kFrame);
  EXPECT_FALSE(input.GetPointerDown());
  EXPECT_FALSE(input.GetPointer());
}

}  // namespace
