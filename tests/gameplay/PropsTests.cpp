// The small props and cameras of a run: the toll barrier, the coin spinner,
// the mini-map, the title gradient, the screenshot key and the fly camera.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "GameplayFixture.h"
#include "gameplay/CameraFlyController.h"
#include "gameplay/CoinsRotator.h"
#include "gameplay/LevelTags.h"
#include "gameplay/MiniMapCam.h"
#include "gameplay/ScreenShotTaker.h"
#include "gameplay/TextGradient.h"
#include "gameplay/ToolGate.h"
#include "gameplay/content/BarrierBuilder.h"
#include "gameplay/content/ContentTemplates.h"
#include "gameplay/content/LevelLoader.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RawImage.h"
#include "support/Angles.h"
#include "tests/gameplay/content/ContentTestSupport.h"

using platform::Engine;
using platform::Object;

namespace {

// Simulated time moves in fixed steps, so results can be stated as frame counts: 0.5 seconds is 30
// frames.
constexpr double kFrame = 1.0 / 60.0;

// ============================================================================
// Toll barrier
// ============================================================================

// A body that drives itself along +Z: kinematic, its collider on a child node
// as on the game's vehicles, its tag on the root.
Object& Mover(Engine& engine, const std::string& name, const std::string& tag, float z) {
  Object& root = engine.CreateObject(name);
  root.SetTag(tag);
  root.GetTransform().SetPosition({0.0f, 0.8f, z});
  // A kinematic body is not moved by gravity or contacts, so the positions a test sets are exactly
  // the ones it has.
  root.AddComponent<platform::Rigidbody>()->SetKinematic(true);
  Object& body = engine.CreateObject(name + " Collider", &root.GetTransform());
  // The box is 4 m long and centred on the root, so the mover's nose is 2 m ahead of its position
  // and its tail 2 m behind.
  body.AddComponent<platform::BoxCollider>()->SetSize({1.8f, 1.4f, 4.0f});
  return root;
}

// The members are initialised in the order they are declared: the engine and the materials have to
// exist before the gate is built, and the gate before its script and pivot are looked up. The
// references hold as long as the engine keeps those objects.
struct Barrier : ::testing::Test {
  Engine engine;
  MaterialSet materials;
  Object& gate = BuildBarrier(engine, engine.CreateObject("Barriers"),
                              BarrierDef{"Gate", {{0, 0, 0}, {}}, 8.0f}, materials);
  ToolGate& tool = *gate.GetComponent<ToolGate>();
  Object& pivot = *gate.FindChild("Barrier Pivot");

  // Moves in a straight line with one engine frame per position, so the trigger sees the approach
  // instead of a jump. From -30 to -12 in 0.5 seconds is 18 m over 30 frames, 0.6 m each.
  void Drive(Object& mover, float toZ, double seconds) {
    const float fromZ = mover.GetTransform().Position().z;
    // Rounding matters because the division may come out a hair under a whole number, and plain
    // truncation would then drop a frame.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    // Counting from 1 up to and including the last frame makes the final position exactly the
    // target.
    for (int i = 1; i <= frames; ++i) {
      mover.GetTransform().SetPosition({0.0f, 0.8f, fromZ + (toZ - fromZ) * static_cast<float>(i) / frames});
      engine.RunFrame(kFrame);
    }
  }
  // The angle from the unrotated pose: 0 is the lowered arm, and the value has no sign, so it
  // tells how far the arm turned but not which way.
  float Lift() const { return DegreesBetween(pivot.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0)); }
};

TEST_F(Barrier, OpensForThePlayerAsItComesNearAndClosesBehindIt) {
  Object& car = Mover(engine, "Car", "Player", -30.0f);
  // At -12 the nose is at -10, still outside the volume; at -4 it is at -2, well inside.
  Drive(car, -12.0f, 0.5);
  EXPECT_FALSE(tool.IsOpen());
  EXPECT_LT(Lift(), 0.01f);
  Drive(car, -4.0f, 0.5);  // the volume reaches 5 m in front of the arm
  EXPECT_TRUE(tool.IsOpen());
  // The open state changes as soon as the vehicle enters, while the arm needs time to turn. The
  // state is therefore checked at once and the angle only after 1.3 seconds.
  engine.Simulate(1.3, kFrame);
  EXPECT_NEAR(Lift(), 82.0f, 0.5f) << "the arm stands up before the car is under it";
  // At 20 the tail is at 18, clear of the volume on the far side, so the whole vehicle has passed
  // through and not just turned back.
  Drive(car, 20.0f, 1.0);
  EXPECT_FALSE(tool.IsOpen()) << "down again once the car has left";
  engine.Simulate(1.3, kFrame);
  EXPECT_LT(Lift(), 0.01f);
}

TEST_F(Barrier, StaysClosedForAnotherVehicle) {
  Object& parked = Mover(engine, "Van", "Vehicle", -30.0f);
  // The van stops right at the arm, so its collider surely overlaps the volume. Only its tag
  // differs from the player's, and that is what keeps the gate shut.
  Drive(parked, 0.0f, 1.0);
  engine.Simulate(1.0, kFrame);
  EXPECT_FALSE(tool.IsOpen());
  EXPECT_LT(Lift(), 0.01f);
}

TEST(BarrierContent, ALevelNamesItsBarriersAndAWidthOutOfRangeIsItsFieldsMistake) {
  // The three entries cover a full description, one with nothing but a position, and one whose
  // width of 100 is refused.
  const std::string level = R"({
    "levelType": "Parking", "levelTime": 90, "reward": 500,
    "startPos": {"position": [0, 0, 0]},
    "parkingPoint": {"position": [0, 0, 40]},
    "barriers": [{"name": "Car Park Gate", "position": [0, 0, 20], "yaw": 90, "width": 6.5},
                 {"position": [5, 0, 30]},
                 {"position": [0, 0, 35], "width": 100}]
  })";
  std::vector<std::string> errors;
  const std::optional<LevelDef> def = ParseLevelDef(level, "levels/city/00.json", errors);
  // One bad barrier costs only itself: the level is still returned, along with the two good
  // entries.
  ASSERT_TRUE(def);
  ASSERT_EQ(def->scenery.barriers.size(), 2u) << "the broken one is left out";
  EXPECT_EQ(def->scenery.barriers[0].name, "Car Park Gate");
  EXPECT_FLOAT_EQ(def->scenery.barriers[0].width, 6.5f);
  EXPECT_FLOAT_EQ(def->scenery.barriers[0].placement.eulerDegrees.y, 90.0f);
  // A barrier without a name is called by its place in the list, and without a width it gets 8.
  EXPECT_EQ(def->scenery.barriers[1].name, "Barrier 1");
  EXPECT_FLOAT_EQ(def->scenery.barriers[1].width, 8.0f);
  ASSERT_EQ(errors.size(), 1u);
  // The message has to give the place in the source list, 2, and the field, so that whoever edits
  // the level can find the entry.
  EXPECT_NE(errors[0].find("barriers[2]"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("width"), std::string::npos) << errors[0];
}

// Every barrier of a shipped level stands where the level's route goes in,
// so the player's vehicle passes through its volume; the free world has some.
TEST_F(ShippedContent, BarriersStandOnTheWayIntoTheCarParks) {
  // Counts the barriers examined. If none were found, the loop would check nothing and still pass,
  // which the minimum at the end rules out.
  size_t barriers = 0;
  for (const char* mode : {"city", "port"}) {
    const auto templates = LoadLevelTemplates(mode);
    for (size_t i = 0; i < templates.size(); ++i) {
      Engine engine;
      Object& level = templates[i].Instantiate(engine);
      std::vector<glm::vec3> route;
      // The route is the positions of these children in their order, so neighbouring entries are
      // the ends of one stretch.
      for (platform::Transform* p : level.FindChild("HintRoute")->GetTransform().Children())
        route.push_back(p->Position());
      for (const auto& object : engine.Objects()) {
        // Toll barriers, and the arms the vehicle's rules swing up (tag AnimTrigger).
        const bool arm =
            object->CompareTag(LevelTags::AnimTrigger) && object->GetComponent<platform::BoxCollider>();
        if (!object->GetComponent<ToolGate>() && !arm) continue;
        ++barriers;
        const platform::Transform& gate = object->GetTransform();
        // Half the size on each axis is the distance from the centre to a face, which lets the
        // test below compare absolute values.
        const glm::vec3 half = object->GetComponent<platform::BoxCollider>()->Size() * 0.5f;
        bool crossed = false;
        // Starts at 1 because each stretch needs the point before it. Both loops stop at the first
        // hit.
        for (size_t k = 1; k < route.size() && !crossed; ++k)
          for (int step = 0; step <= 20 && !crossed; ++step) {
            // Each stretch is sampled at 21 points, a 20 m one at every metre. The point is taken
            // into the gate's own space, so the box test works whatever the gate's yaw. Height is
            // left out, as the route is only compared on the ground plane.
            const glm::vec3 p = gate.InverseTransformPoint(glm::mix(route[k - 1], route[k], step / 20.0f));
            crossed = std::fabs(p.x) < half.x && std::fabs(p.z) < half.z;
          }
        EXPECT_TRUE(crossed) << mode << " level " << i << ": " << object->Name() << " is off the route";
      }
    }
  }
  EXPECT_GE(barriers, 2u);
  Engine engine;
  LoadFreeModeTemplate().Instantiate(engine);
  EXPECT_NE(engine.FindObjectOfType<ToolGate>(), nullptr);
}

// ============================================================================
// Coins
// ============================================================================

TEST(CoinsRotator, SpinsEveryCoinOfItsGroupAtAHundredDegreesASecond) {
  Engine engine;
  Object& group = engine.CreateObject("Coins");
  Object& coin = engine.CreateObject("Coin 0", &group.GetTransform());
  Object& taken = engine.CreateObject("Coin 1", &group.GetTransform());
  // The coin is tipped upright first, so its own up axis differs from the world's. A spin about
  // the wrong one would give a different rotation.
  const glm::quat standing = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  coin.GetTransform().SetLocalRotation(standing);
  auto* spinner = group.AddComponent<CoinsRotator>();
  spinner->rotSpeed = 500.0f;  // as a scene might give it: rewritten every frame
  // One frame runs before the second coin is hidden, so that coin turns by a single step and is
  // already in the spinner's list.
  engine.RunFrame(kFrame);
  taken.SetActive(false);  // picked up
  engine.Simulate(0.9, kFrame);
  ASSERT_EQ(spinner->coins.size(), 2u);
  // One frame before and 54 frames in the 0.9 seconds make 55 steps, about 91.7 degrees. The spin
  // is multiplied on the right, which turns the coin about its own axis.
  const glm::quat expected =
      standing * glm::angleAxis(glm::radians(100.0f * 55.0f / 60.0f), glm::vec3(0, 1, 0));
  EXPECT_LT(DegreesBetween(coin.GetTransform().LocalRotation(), expected), 0.05f) << "about its own up axis";
  // The field holds degrees per frame, not per second: 100 / 60 is about 1.67, and the 500 set
  // above is gone.
  EXPECT_NEAR(spinner->rotSpeed, 100.0f / 60.0f, 1e-4f);
  EXPECT_LT(DegreesBetween(taken.GetTransform().LocalRotation(),
                           glm::angleAxis(glm::radians(100.0f / 60.0f), glm::vec3(0, 1, 0))),
            0.05f)
      << "a hidden coin stops";

  // A group without children must run without error and end with an empty list.
  Object& empty = engine.CreateObject("No Coins");
  empty.AddComponent<CoinsRotator>();
  engine.Simulate(0.5, kFrame);
  EXPECT_TRUE(empty.GetComponent<CoinsRotator>()->coins.empty());
}

// ============================================================================
// Mini-map
// ============================================================================

TEST(MiniMap, HoversAboveThePlayerLookingDownAndDrawsIntoTheHudsRoundView) {
  GameplayRun::Options options;
  options.shippedVehicles = true;
  GameplayRun run(options);
  run.Seconds(4.0f);
  Object& cameraObject = *run.Find("MiniMapCamera");
  const auto& camera = *cameraObject.GetComponent<platform::Camera>();
  // The rotation is noted before the vehicle moves, so that any turning with it would show as a
  // difference afterwards.
  const glm::quat down = cameraObject.GetTransform().Rotation();
  run.Teleport({12.0f, 0.05f, 30.0f});
  run.Seconds(0.5f);
  // The vehicle's position is read again after the half second, because it may have settled or
  // rolled since the teleport.
  const glm::vec3 car = run.Vehicle().GetTransform().Position();
  const glm::vec3 at = cameraObject.GetTransform().Position();
  EXPECT_NEAR(at.x, car.x, 1e-3f);
  EXPECT_NEAR(at.z, car.z, 1e-3f);
  EXPECT_NEAR(at.y, car.y + MiniMapCam::kHeight, 1e-3f);
  EXPECT_LT(DegreesBetween(cameraObject.GetTransform().Rotation(), down), 1e-3f)
      << "its rotation is the scene's";
  EXPECT_NEAR(cameraObject.GetTransform().Forward().y, -1.0f, 1e-4f) << "straight down";

  ASSERT_TRUE(camera.targetTexture);
  EXPECT_TRUE(camera.orthographic);
  EXPECT_TRUE(camera.cullingMask & platform::RenderLayers::Map);
  const auto* view = run.Find("MiniMap")->GetComponent<platform::RawImage>();
  ASSERT_NE(view, nullptr);
  // The camera and the HUD have to share one texture: what the first draws is what the second
  // shows.
  EXPECT_EQ(view->texture, camera.targetTexture);
  EXPECT_TRUE(view->round);
  // Layers are bits in the mask, so a zero result means that this camera skips the map layer
  // altogether.
  EXPECT_FALSE(run.Find("MainCamera")->GetComponent<platform::Camera>()->cullingMask &
               platform::RenderLayers::Map)
      << "the player's view does not show the map's marks";
}

// Counts the mesh renderers on the map layer on the object and, by recursion, on all its
// descendants. Other components fail the cast and add nothing, and a match adds 1.
size_t MapMarksUnder(const Object& object) {
  size_t n = 0;
  for (const auto& c : object.Components())
    if (const auto* r = dynamic_cast<const platform::MeshRenderer*>(c.get()))
      n += r->layer == platform::RenderLayers::Map;
  for (platform::Transform* child : object.GetTransform().Children()) n += MapMarksUnder(child->GetObject());
  return n;
}

TEST_F(ShippedContent, TheMapShowsTheRouteTheBayTheCheckpointsAndThePlayer) {
  // The first shipped level with checkpoints.
  for (const char* mode : {"city", "port"}) {
    const auto templates = LoadLevelTemplates(mode);
    for (size_t i = 0; i < templates.size(); ++i) {
      Engine engine;
      Object& level = templates[i].Instantiate(engine);
      const Object& checkpoints = *level.FindChild("Waypoints1");
      // Levels without checkpoints are passed over, since the check on the gates' marks would have
      // nothing to look at.
      if (checkpoints.GetTransform().ChildCount() == 0) continue;
      EXPECT_GT(MapMarksUnder(*level.FindChild("ParkingPoint")), 0u);
      EXPECT_GT(MapMarksUnder(*level.FindChild("MapRoute")), 2u);
      for (platform::Transform* gate : checkpoints.GetTransform().Children())
        EXPECT_GT(MapMarksUnder(gate->GetObject()), 0u) << "a mark that goes with its gate";
      // The file number has two digits, so index 3 in the city gives levels/city/03.json. This
      // relies on the templates being in the order of their file numbers.
      const std::string file =
          std::string("levels/") + mode + "/" + (i < 10 ? "0" : "") + std::to_string(i) + ".json";
      std::vector<std::string> errors;
      const auto def = ParseLevelDef(*platform::Resources::ReadText(file).text, file, errors);
      ASSERT_TRUE(def);
      // The route's children must match its definition one for one. A map mark placed under the
      // same node would be taken for another point to drive to.
      EXPECT_EQ(level.FindChild("HintRoute")->GetTransform().ChildCount(), def->hintRoute.size())
          << "the route's points stay the autopilot's alone";
      Object& car = LoadVehicleTemplates()[0].Instantiate(engine);
      EXPECT_GT(MapMarksUnder(*car.FindChild("Map Player")), 0u);
      // One level is enough, so the test ends here. The failure below is reached only when both
      // modes have been searched in vain.
      return;
    }
  }
  ADD_FAILURE() << "no shipped level has checkpoints";
}

// ============================================================================
// Title gradient
// ============================================================================

TEST(TextGradient, ColoursEachCornerByWhereItSitsAlongTheAxis) {
  // The place between the lowest and highest corner on the axis, less the offset, gives t, held
  // within 0 and 1. With offset 0.25 the corner at 50 of 100 gets 0.5 - 0.25 = 0.25; with -0.5 the
  // one at 40 gets 0.9, and the one at 100 would get 1.5 and stops at 1.
  struct Case {
    TextGradient::Type type;
    float offset;
    std::vector<glm::vec2> corners;
    std::vector<float> expectedT;  // 0 EndColor .. 1 StartColor
  };
  const Case cases[] = {
      {TextGradient::Type::Vertical, 0.0f, {{0, 10}, {5, 20}, {9, 30}}, {0.0f, 0.5f, 1.0f}},
      {TextGradient::Type::Horizontal, 0.0f, {{0, 10}, {5, 20}, {10, 30}}, {0.0f, 0.5f, 1.0f}},
      {TextGradient::Type::Vertical, 0.25f, {{0, 0}, {0, 50}, {0, 100}}, {0.0f, 0.25f, 0.75f}},
      {TextGradient::Type::Vertical, -0.5f, {{0, 0}, {0, 40}, {0, 100}}, {0.5f, 0.9f, 1.0f}},
      {TextGradient::Type::Horizontal, 0.0f, {{3, 0}, {3, 50}}, {0.5f, 0.5f}},  // no extent: halfway
  };
  Engine engine;
  auto* gradient = engine.CreateObject("Title").AddComponent<TextGradient>();
  gradient->StartColor = {1.0f, 1.0f, 0.0f, 1.0f};
  gradient->EndColor = {0.0f, 0.0f, 1.0f, 0.5f};
  for (const Case& c : cases) {
    gradient->GradientType = c.type;
    gradient->Offset = c.offset;
    std::vector<platform::UiVertex> mesh;
    // The starting colour matches neither end of the gradient, so a corner left untouched would be
    // noticed.
    for (const glm::vec2& p : c.corners) mesh.push_back({p, glm::vec4(0.3f)});
    gradient->ModifyMesh(mesh);
    for (size_t i = 0; i < mesh.size(); ++i) {
      // The colour is replaced, alpha included, not tinted: t = 0.5 gives 0.5, 0.5, 0.5 with an
      // alpha of 0.75, whatever the corner had before.
      const glm::vec4 expected =
          gradient->EndColor + (gradient->StartColor - gradient->EndColor) * c.expectedT[i];
      EXPECT_NEAR(glm::distance(mesh[i].color, expected), 0.0f, 1e-5f)
          << "case offset " << c.offset << " corner " << i;
    }
  }
  gradient->SetEnabled(false);
  std::vector<platform::UiVertex> mesh{{{0, 0}, glm::vec4(0.3f)}, {{0, 9}, glm::vec4(0.3f)}};
  gradient->ModifyMesh(mesh);
  EXPECT_EQ(mesh[1].color, glm::vec4(0.3f)) << "an inactive gradient leaves the mesh alone";
}

// ============================================================================
// Development aids
// ============================================================================

struct Screenshots : ::testing::Test {
  Engine engine;
  ScreenShotTaker* taker = nullptr;
  void SetUp() override {
    // The folder is set before the taker exists, and one frame then runs so that it has started by
    // the time a test uses it.
    engine.device.dataDirectory = "/data";
    taker = engine.CreateObject("ScreenShotTaker").AddComponent<ScreenShotTaker>();
    engine.RunFrame(kFrame);
  }
  // The release gets a frame of its own, so that a second call is seen as a new press and not as
  // the key still held.
  void PressA() {
    platform::Input::Of(engine).PressKey("A");
    engine.RunFrame(kFrame);
    platform::Input::Of(engine).ReleaseKey("A");
    engine.RunFrame(kFrame);
  }
  // Returns the requested paths in order. It checks the scale of every request on the way, so each
  // test that asks for the files checks that too.
  std::vector<std::string> Files() const {
    std::vector<std::string> files;
    for (const auto& r : engine.device.screenshotRequests) {
      files.push_back(r.file.string());
      EXPECT_EQ(r.superSize, 2) << "twice the screen's resolution";
    }
    return files;
  }
};

// The key saves under the current number and then counts on, while the button counts on first. Two
// presses save 0 and 1 and leave 2 stored; the button raises that to 3 and saves 3, so number 2 is
// never used here.
TEST_F(Screenshots, OnAFreshInstallTheKeySavesFileZeroAndCountsOn) {
  PressA();
  PressA();
  EXPECT_EQ(Files(), (std::vector<std::string>{"/data/0.png", "/data/1.png"}));
  EXPECT_EQ(engine.Prefs().GetInt("ssNo"), 2);
  taker->TakeScreenShot();  // the button counts on first
  EXPECT_EQ(Files().back(), "/data/3.png");
  EXPECT_EQ(engine.Prefs().GetInt("ssNo"), 3);
}

TEST_F(Screenshots, OnAFreshInstallTheButtonSavesFileOne) {
  taker->TakeScreenShot();
  EXPECT_EQ(Files(), (std::vector<std::string>{"/data/1.png"}));
  // The number is stored as well as kept in the field, so the count can go on after a restart.
  EXPECT_EQ(engine.Prefs().GetInt("ssNo"), 1);
  EXPECT_EQ(taker->ssNo, 1);
}

TEST(FlyCamera, FliesOnRealTimeInAPausedGameAndTurnsAFullCircleForAScreenWidthOfDrag) {
  Engine engine;
  engine.device.screenWidth = 1000;
  Object& fly = engine.CreateObject("FlyCamera");
  auto* controller = fly.AddComponent<CameraFlyController>();
  // The controller gets one frame at normal speed before the time scale drops to 0. From then on,
  // movement based on scaled time would come to nothing.
  engine.RunFrame(kFrame);
  engine.time.timeScale = 0.0f;
  platform::Input& input = platform::Input::Of(engine);
  input.PressKey("W");
  engine.Simulate(1.0, kFrame);
  EXPECT_NEAR(fly.GetTransform().Position().z, controller->speed * 1.0f, 0.1f);
  input.PressKey("LeftShift");
  input.PressKey("D");
  // Half a second at double speed covers as much as a full second at normal speed. W is still
  // held, so the camera also moves on along z, but only x is checked.
  engine.Simulate(0.5, kFrame);
  input.ReleaseKey("W");
  input.ReleaseKey("D");
  input.ReleaseKey("LeftShift");
  engine.RunFrame(kFrame);
  EXPECT_NEAR(fly.GetTransform().Position().x, 2.0f * controller->speed * 0.5f, 0.2f) << "Shift doubles";

  // The pointer is placed before the button goes down and a frame runs in between, so the drag is
  // measured from 100 and not from wherever the pointer was.
  input.SetMousePosition({100, 300});
  input.PressKey("Mouse1");
  engine.RunFrame(kFrame);
  input.SetMousePosition({350, 300});  // a quarter of the width to the right
  engine.RunFrame(kFrame);
  // 250 of 1000 pixels is a quarter of the width, so 90 degrees: the view turns from +Z to +X.
  EXPECT_NEAR(glm::dot(fly.GetTransform().Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-3f) << "a quarter turn";
  input.ReleaseKey("Mouse1");
}

}  // namespace
