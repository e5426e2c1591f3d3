// The vehicle's rules: parking fills, checkpoints, pick-ups, hurdles, other
// vehicles and water, driven by moving the vehicle through real trigger volumes.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "gameplay/CarController.h"
#include "gameplay/LevelInfo.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using Options = GameplayRun::Options;

namespace {

// Where the vehicle's origin must stand for its box to be inside a volume.
glm::vec3 Inside(const glm::vec3& volumeCentre) { return volumeCentre - glm::vec3(0, 0.95f, 0); }
// Used as the place to leave a volume for, so this point has to stay clear of the fixture's
// trigger volumes; otherwise a fill would not be seen to stop.
const glm::vec3 kOpenGround{-30.0f, 0.05f, 40.0f};

// Counts over the whole run so far, not since the last call. Expectations later in a test are
// therefore cumulative: one coin and then one gift give 2.
int ClipsPlayed(GameplayRun& run, const std::string& clip) {
  int n = 0;
  for (const auto& e : platform::AudioSystem::Of(run.engine).Record())
    n += e.kind == platform::AudioSystem::Event::Kind::OneShot && e.clip == clip;
  return n;
}

// Asked of the running game at each use instead of being kept, so a test needs no variable of its
// own for it.
platform::Object* GaugePanel(GameplayRun& run) { return run.Game().ParkingGaugePanel(); }

// Without arguments the level has no checkpoints before the pick-up and one after the lift, so a
// test can teleport straight to the pick-up.
Options ForkLifter(int waypoints1 = 0, int waypoints2 = 1) {
  Options options;
  options.mode = 2;
  options.levels[0].type = LevelType::ForkLifter;
  options.levels[0].waypoints1 = waypoints1;
  options.levels[0].waypoints2 = waypoints2;
  return options;
}

// The first fill step falls on the frame of the ParkingFill event itself. Starting at frame f,
// step 50 lands on f + 49, hence a difference of 49.
TEST(ParkingFill, StayingFiftyFramesInThePickUpCompletesItOnce) {
  GameplayRun run(ForkLifter());
  run.Seconds(5.0f);
  run.Teleport(Inside(TestPoints::pickUp));
  ASSERT_TRUE(run.RunUntil("ParkingFill", 1.0f));
  // RunUntil stops with the awaited event last in the timeline, so its frame must be read before
  // more frames run and add events behind it.
  const uint64_t started = run.timeline.back().frame;
  EXPECT_TRUE(GaugePanel(run)->ActiveSelf());
  ASSERT_TRUE(run.RunUntil("Parking1Complete", 2.0f));
  EXPECT_EQ(run.timeline.back().frame - started, 49u) << "fifty ends of frame, counting the first";
  // The vehicle is still standing in the volume, so a fill that restarted would have time for a
  // second completion here.
  run.Seconds(2.0f);
  EXPECT_EQ(run.Count("Parking1Complete"), 1);
}

TEST(ParkingFill, LeavingEarlyStopsAndResetsTheGauge) {
  GameplayRun run(ForkLifter());
  run.Seconds(5.0f);
  run.Teleport(Inside(TestPoints::pickUp));
  ASSERT_TRUE(run.RunUntil("ParkingFill", 1.0f));
  // Forty frames stay short of the fifty a completion takes: the gauge is well past half, yet
  // leaving now must still cancel it.
  run.Frames(40);
  EXPECT_GT(run.Game().parkingFillImage->FillAmount(), 0.5f);
  run.Teleport(kOpenGround);
  // Leaving is only noticed by frames that run after the teleport, so a few are allowed before
  // looking.
  run.Frames(3);
  EXPECT_EQ(run.Texts("ParkingFill", "state"), (std::vector<std::string>{"started", "stopped"}));
  EXPECT_FALSE(GaugePanel(run)->ActiveSelf());
  EXPECT_EQ(run.Game().parkingFillImage->FillAmount(), 0.0f);
  EXPECT_EQ(run.Count("Parking1Complete"), 0);

  // Three frames of a fresh fill come to about 3/50 = 0.06, under the 0.1 limit. A gauge that went
  // on from the earlier forty frames would be near 0.8.
  run.Teleport(Inside(TestPoints::pickUp));
  run.Frames(3);
  EXPECT_LT(run.Game().parkingFillImage->FillAmount(), 0.1f) << "starts again from 0";
  ASSERT_TRUE(run.RunUntil("Parking1Complete", 2.0f));
}

TEST(ParkingFill, TheFinalVolumeCompletesTheLevelAtTheEndPosition) {
  GameplayRun run(Options{});
  run.Seconds(5.0f);
  // Dropped about 1.8 m from the volume's centre (1.0 across, 1.5 back), so that ending within
  // 0.05 m of carEndPos has to come from the completion moving the vehicle.
  run.Teleport(Inside(TestPoints::parking) + glm::vec3(1.0f, 0, -1.5f));
  ASSERT_TRUE(run.RunUntil("MissionComplete", 3.0f));
  const glm::vec3 end = run.Game().levelInfo->carEndPos->GetTransform().Position();
  EXPECT_LT(glm::distance(run.Game().vehicleTransform->Position(), end), 0.05f);
}

// Opposite rule to the pick-up: once the fill has started here, driving out does not cancel it.
// The event must also appear exactly once, because the whole list of destination texts is
// compared.
TEST(ParkingFill, AFreeModeDestinationCompletesEvenWhenLeftAtOnce) {
  Options options;
  options.mode = 0;
  GameplayRun run(options);
  run.Seconds(5.0f);
  run.Teleport({30, 0.05f, 30});
  ASSERT_TRUE(run.RunUntil("ParkingFill", 1.0f));
  run.Teleport(kOpenGround);
  ASSERT_TRUE(run.RunUntil("LevelComplete", 2.0f));
  EXPECT_EQ(run.Texts("LevelComplete", "destination"), (std::vector<std::string>{"Destination"}));
}

TEST(Checkpoints, EachOneMovesTheRespawnPointAndRevealsTheNext) {
  Options options;
  options.mode = 2;
  options.levels[0].type = LevelType::Truck;
  options.levels[0].waypoints1 = 3;
  GameplayRun run(options);
  run.Seconds(5.0f);
  GameManager& g = run.Game();
  platform::Object* first = run.Find("Waypoints1 0");
  platform::Object* second = run.Find("Waypoints1 1");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(g.carController->targetLookAt.Get(), g.levelInfo->firstPoint.Get());

  // Kept in a variable because the respawn point is later compared with it. It is the vehicle's
  // own position, 0.95 below the checkpoint's centre, that gets saved.
  const glm::vec3 at = TestPoints::Checkpoint(1, 0) - glm::vec3(0, 0.95f, 0);
  run.Teleport(at);
  ASSERT_TRUE(run.RunUntil("Checkpoint", 1.0f));
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_TRUE(second->ActiveSelf());
  EXPECT_EQ(g.carController->targetLookAt.Get(), second);
  // The tolerance leaves room for the vehicle to settle a little between the teleport and the
  // moment its position is saved.
  EXPECT_LT(glm::distance(g.lastSavedPos->GetTransform().Position(), at), 0.2f);
  EXPECT_EQ(g.checkPointPS->PlayCount(), 1);
  EXPECT_EQ(ClipsPlayed(run, "checkpoint"), 1);
  EXPECT_TRUE(run.Logged("LastSavedPos Updated"));
  EXPECT_FALSE(g.carController->arrow->ActiveSelf()) << "the arrow stays hidden";

  // The last checkpoint of a chain points the arrow at the parking point.
  run.Teleport(TestPoints::Checkpoint(1, 1) - glm::vec3(0, 0.95f, 0));
  // The last argument is the count to wait for over the whole run. One Checkpoint event has
  // already happened, so this asks for the second and the next wait for the third.
  run.RunUntil("Checkpoint", 1.0f, 2);
  run.Teleport(TestPoints::Checkpoint(1, 2) - glm::vec3(0, 0.95f, 0));
  ASSERT_TRUE(run.RunUntil("Checkpoint", 1.0f, 3));
  EXPECT_EQ(g.carController->targetLookAt.Get(), g.levelInfo->parkingPoint.Get());
}

TEST(Pickups, CoinsGiftsAndWater) {
  GameplayRun run(Options{});
  run.Seconds(5.0f);
  GameManager& g = run.Game();
  // These objects are added while the level is already running, and the tag is what selects the
  // reaction. Each cube is 2 m wide and centred 1 m up, so it reaches from the ground to 2 m, and
  // the three stand 10 m apart so that one teleport enters one volume.
  auto makeTrigger = [&](const char* name, const char* tag, glm::vec3 at) {
    platform::Object& o = run.engine.CreateObject(name);
    o.SetTag(tag);
    o.GetTransform().SetPosition(at);
    auto* c = o.AddComponent<platform::BoxCollider>();
    c->SetSize({2, 2, 2});
    c->SetTrigger(true);
    return &o;
  };
  platform::Object* coin = makeTrigger("Coin", "Coin", {-20, 1, 0});
  platform::Object* gift = makeTrigger("Gift", "Gift", {-20, 1, 10});
  makeTrigger("Pond", "Water", {-20, 1, 20});

  run.Teleport({-20, 0.05f, 0});
  ASSERT_TRUE(run.RunUntil("CoinPick", 1.0f));
  EXPECT_FALSE(coin->ActiveSelf());
  run.Teleport({-20, 0.05f, 10});
  ASSERT_TRUE(run.RunUntil("GiftPick", 1.0f));
  EXPECT_FALSE(gift->ActiveSelf());
  EXPECT_EQ(ClipsPlayed(run, "coin_pick"), 2) << "a gift plays the coin sound";
  EXPECT_EQ(run.Store().GetCoins(), 1100);
  EXPECT_EQ(g.coinsPS->GetTransform().Parent(), g.vehicleTransform) << "carried by the vehicle";

  run.Teleport({-20, 0.05f, 20});
  // Water comes last because it ends the mission; the coin and gift checks need a run that is
  // still going.
  ASSERT_TRUE(run.RunUntil("MissionFail", 1.0f));
  EXPECT_EQ(run.Texts("MissionFail", "reason"), (std::vector<std::string>{"2"}));
}

TEST(Hurdles, OnlyTheFirstHitFlashesSoundsAndReports) {
  Options options;
  options.levels[0].hurdle = true;
  options.levels[0].parkedCar = true;
  GameplayRun run(options);
  run.Seconds(5.0f);
  GameManager& g = run.Game();
  platform::Object* cone = run.Find("Cone");
  auto* renderer = cone->GetComponent<platform::MeshRenderer>();
  // Taken before the impact, since the flash swaps the renderer's material and there would be
  // nothing left to compare with.
  const auto ownMaterial = renderer->material;

  // Drive into the cone sideways.
  run.Teleport(TestPoints::hurdle + glm::vec3(-3.0f, -0.45f, 0));
  // At 8 m/s the 3 m to the cone take less than 0.4 s, so a one second wait is ample.
  g.vehicleRB->SetVelocity({8, 0, 0});
  ASSERT_TRUE(run.RunUntil("HurdleHit", 1.0f));
  EXPECT_FALSE(g.canCollide);
  EXPECT_EQ(g.carController->failParticle->PlayCount(), 1);
  EXPECT_EQ(ClipsPlayed(run, "hurdle_hit"), 1);
  // The samples fall at about 0.45 s, 0.85 s and 4.15 s after the hit: inside the first red phase,
  // inside the following normal phase, and just past the four seconds of flashing.
  run.Seconds(0.45f);
  EXPECT_EQ(renderer->material, g.carController->redMat) << "red in the first flash";
  run.Seconds(0.4f);
  EXPECT_EQ(renderer->material, ownMaterial);
  run.Seconds(3.3f);
  EXPECT_EQ(renderer->material, ownMaterial) << "back to its own after four seconds";

  // A second hurdle contact: nothing at all. Another vehicle still counts.
  run.Teleport(TestPoints::hurdle + glm::vec3(-3.0f, -0.45f, 0));
  g.vehicleRB->SetVelocity({8, 0, 0});
  // There is no event to wait for when nothing should happen, so a full second passes, more than
  // the approach needs.
  run.Seconds(1.0f);
  EXPECT_EQ(run.Count("HurdleHit"), 1);
  EXPECT_EQ(ClipsPlayed(run, "hurdle_hit"), 1);
  run.Teleport(TestPoints::parkedCar + glm::vec3(4.0f, -0.7f, 0));
  g.vehicleRB->SetVelocity({-8, 0, 0});
  ASSERT_TRUE(run.RunUntil("VehicleHit", 1.0f));
  // The first cone contact and the parked vehicle make 2. Had the ignored second cone contact been
  // counted, this would be 3.
  EXPECT_EQ(g.hitCounter, 2);
}

TEST(Shortcuts, KeysPAndOMoveTheVehicleToThePickUpAndTheEnd) {
  GameplayRun run(ForkLifter());
  run.Seconds(5.0f);
  platform::Input& input = platform::Input::Of(run.engine);
  input.PressKey("O");
  // The key is held for one whole frame so that the game's update can see it before it is
  // released.
  run.Frames(1);
  input.ReleaseKey("O");
  const glm::vec3 end = run.Game().levelInfo->carEndPos->GetTransform().Position();
  EXPECT_LT(glm::distance(run.Game().vehicleTransform->Position(), end), 0.1f);
  input.PressKey("P");
  run.Frames(1);
  input.ReleaseKey("P");
  const glm::vec3 pickUp = run.Game().levelInfo->parkingPos1->GetTransform().Position();
  EXPECT_LT(glm::distance(run.Game().vehicleTransform->Position(), pickUp), 0.1f);
}

// Walks through the whole level in order: pick-up fill, slider lift, final parking, payout. Each
// stage switches on what the next one needs, so the steps cannot be reordered.
TEST(ForkLifter, PickUpLiftAndParkCompletesTheLevel) {
  Options options = ForkLifter(2, 2);
  options.levels[0].reward = 800;
  GameplayRun run(options);
  run.Seconds(5.0f);
  GameManager& g = run.Game();
  LevelInfo& level = *g.levelInfo;
  EXPECT_FALSE(level.parkingPoint->ActiveSelf()) << "the final point waits for the lift";
  EXPECT_FALSE(level.waypoints2->ActiveSelf());

  run.Teleport(Inside(TestPoints::pickUp));
  ASSERT_TRUE(run.RunUntil("Parking1Complete", 3.0f));
  EXPECT_TRUE(g.isConnecting);
  EXPECT_TRUE(g.tutorialHand->ActiveSelf());
  EXPECT_TRUE(g.moveSlider->GetObject().ActiveSelf());
  // The body is kinematic for as long as the lift lasts, so physics cannot push the vehicle about
  // under the load; it is handed back to physics once VehicleLifted is reported.
  EXPECT_TRUE(g.vehicleRB->IsKinematic());
  // The load becomes a child of the moving part, which is how it rises along with it.
  EXPECT_EQ(level.objToLift->GetTransform().Parent(), &g.carController->moverPart->GetTransform());
  EXPECT_FALSE(level.parkingPoint1->ActiveSelf());

  // The player grabs the slider and pushes it to the top.
  g.moveSlider->PointerDown();
  EXPECT_FALSE(g.tutorialHand->ActiveSelf());
  // The value is set between pressing and releasing, as a player's drag would do, and the lift
  // carries on after the release.
  g.moveSlider->SetValue(g.moveSlider->maxValue);
  g.moveSlider->PointerUp();
  ASSERT_TRUE(run.RunUntil("VehicleLifted", 3.0f));
  // Expected 0.95 * 2.0 = 1.9 s: the load counts as lifted at 95 percent of the range, with the
  // full range taking two seconds.
  const double liftTime = run.TimeOf("VehicleLifted") - run.TimeOf("Parking1Complete");
  EXPECT_NEAR(liftTime, 0.95 * 2.0, 0.05) << "the whole range takes two seconds";
  EXPECT_FALSE(g.vehicleRB->IsKinematic());
  EXPECT_TRUE(level.waypoints2->ActiveSelf());
  EXPECT_TRUE(level.parkingPoint->ActiveSelf());

  run.Teleport(Inside(TestPoints::parking));
  ASSERT_TRUE(run.RunUntil("MissionComplete", 3.0f));
  // The reward and its texts follow some time after MissionComplete, so the store is read only
  // after a long wait.
  run.Seconds(12.0f);
  EXPECT_EQ(run.Store().GetPortLevelsUnlocked(), 1);
  EXPECT_EQ(run.Store().GetCoins(), 800);
  EXPECT_EQ(g.levelCompleteRewardText->text, "Level Complete Reward: 800");
  EXPECT_EQ(g.coinsTextGameComplete->text, "Total Coins: 800");
  EXPECT_EQ(run.Store().GetGenericInt("GameEarnings"), 800 + 800);
}

TEST(LevelStart, PreparesCheckpointsAndParkingByLevelType) {
  struct Case {
    LevelType type;
    int waypoints;
    // secondGroupShown is read for ForkLifter cases only, and the first two flags only when the
    // case has checkpoints.
    bool firstShown, laterShown, secondGroupShown, parkingShown;
  };
  const Case cases[] = {
      {LevelType::Truck, 3, true, false, false, true},
      {LevelType::Truck, 0, false, false, false, true},  // no checkpoints at all
      {LevelType::ForkLifter, 3, true, false, false, false},
  };
  for (const Case& c : cases) {
    Options options;
    options.mode = 2;
    options.levels[0].type = c.type;
    options.levels[0].waypoints1 = c.waypoints;
    options.levels[0].waypoints2 = 3;
    GameplayRun run(options);
    // One frame and no more: the subject is what the level looks like at its start.
    run.Frames(1);
    LevelInfo& level = *run.Game().levelInfo;
    if (c.waypoints > 0) {
      EXPECT_EQ(level.waypoints1->GetTransform().GetChild(0).GetObject().ActiveSelf(), c.firstShown);
      EXPECT_EQ(level.waypoints1->GetTransform().GetChild(2).GetObject().ActiveSelf(), c.laterShown);
    } else {
      EXPECT_FALSE(level.waypoints1);
    }
    if (c.type == LevelType::ForkLifter) {
      EXPECT_EQ(level.waypoints2->ActiveSelf(), c.secondGroupShown);
      // ActiveSelf is the object's own flag, whatever its parent's state. The group is hidden here
      // while its first child is already marked, so switching on the group reveals that one
      // checkpoint.
      EXPECT_TRUE(level.waypoints2->GetTransform().GetChild(0).GetObject().ActiveSelf())
          << "marked as shown for when its group appears";
      EXPECT_FALSE(level.waypoints2->GetTransform().GetChild(1).GetObject().ActiveSelf());
      EXPECT_TRUE(level.parkingPoint1->ActiveSelf());
    }
    EXPECT_EQ(level.parkingPoint->ActiveSelf(), c.parkingShown);
    EXPECT_FALSE(level.endParticles->ActiveSelf());
  }
}

TEST(LevelStart, TheArrowTextureFlipsEveryHalfSecondAndTheMountWaits) {
  GameplayRun run(Options{});
  run.Frames(1);
  LevelInfo& level = *run.Game().levelInfo;
  EXPECT_EQ(level.arrowMat->mainTexture->name, "arrow_a");
  // Three samples half a second apart read a, b, a: one full cycle per second, starting from
  // arrow_a.
  run.Seconds(0.5f);
  EXPECT_EQ(level.arrowMat->mainTexture->name, "arrow_b");
  run.Seconds(0.5f);
  EXPECT_EQ(level.arrowMat->mainTexture->name, "arrow_a");
  const glm::vec3 mount = level.cameraEndPos->GetTransform().Position();
  run.Seconds(3.0f);
  // Compared without a tolerance, so even the slightest drift of the mount fails.
  EXPECT_EQ(level.cameraEndPos->GetTransform().Position(), mount) << "still while the run goes on";
}

}  // namespace
