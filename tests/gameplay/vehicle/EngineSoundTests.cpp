// The engine the player hears: the gearbox model on the real vehicle, and the
// link that feeds the synthesiser from it.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/EngineSoundLink.h"
#include "platform/audio/EngineSoundSynth.h"
#include "tests/gameplay/vehicle/TestCar.h"

namespace {

// The test car with the synthesiser and its link on an "Engine" child, the
// way vehicle templates carry them.
struct SoundingCar : TestCar {
  platform::EngineSoundSynth* synth = nullptr;
  EngineSoundLink* link = nullptr;

  // The base class has already built the engine and the car here. The option is set before any
  // frame runs with the synthesiser in place, so no frame sees the default.
  explicit SoundingCar(bool useReverseGear = true) {
    platform::Object& node = engine.CreateObject("Engine", &root->GetTransform());
    synth = node.AddComponent<platform::EngineSoundSynth>();
    synth->useReverseGear = useReverseGear;
    link = node.AddComponent<EngineSoundLink>();
    link->noneClip = platform::AudioClip::Named("none", 0.01f);
    // Lets the car settle on its springs, so each test begins with it standing.
    Seconds(0.5f);
  }
};

TEST(VehicleAudioModel, ChangesUpThroughTheGearsAndSelectsReverseBackwards) {
  TestCar t;
  t.Seconds(0.5f);
  EXPECT_EQ(t.audio->Gear(), 1);
  EXPECT_FLOAT_EQ(t.audio->EngineRpm(), t.car->tuning.idleRpm);
  // The inputs are steer, throttle, brake and handbrake. They hold until the next call, so one
  // call drives the whole loop below.
  t.car->SetInputs(0.0f, 1.0f, 0.0f, 0.0f);
  std::vector<int> gears{1};
  // Each starts at the far end of its range, so the first sample replaces it.
  float lowest = t.audio->MaxRpm(), highest = 0.0f;
  for (int i = 0; i < static_cast<int>(20.0f / TestCar::kStep); ++i) {
    t.Steps(1);
    // Only changes are recorded, so a skipped gear, or one dropped back into, shows up as a
    // different list. Sampling at every step keeps a short-lived gear from being missed.
    if (t.audio->Gear() != gears.back()) gears.push_back(t.audio->Gear());
    lowest = std::min(lowest, t.audio->EngineRpm());
    highest = std::max(highest, t.audio->EngineRpm());
  }
  // The ratios count the forward gears only; reverse is reported as -1.
  const int top = static_cast<int>(t.car->tuning.gearRatios.size());
  std::vector<int> allGears;
  for (int g = 1; g <= top; ++g) allGears.push_back(g);
  EXPECT_EQ(gears, allGears) << "one gear at a time, up to the top one";
  EXPECT_GE(lowest, t.car->tuning.idleRpm);
  EXPECT_LE(highest, t.audio->MaxRpm());
  EXPECT_GT(highest, 0.75f * t.audio->MaxRpm()) << "each gear is revved out";

  // Braking to a stop comes down through the gears; backing up selects reverse.
  t.car->SetInputs(0.0f, 0.0f, 1.0f, 0.0f);
  t.Seconds(5.0f);
  EXPECT_EQ(t.audio->Gear(), 1);
  t.car->SetInputs(0.0f, -1.0f, 0.0f, 0.0f);
  t.Seconds(1.0f);
  EXPECT_LT(t.car->ForwardSpeed(), -1.0f);
  EXPECT_EQ(t.audio->Gear(), -1);
  EXPECT_GT(t.audio->EngineRpm(), t.car->tuning.idleRpm);
}

TEST(VehicleAudioModel, RevsDropForAMomentAtEachChange) {
  TestCar t;
  t.Seconds(0.5f);
  t.car->SetInputs(0.0f, 1.0f, 0.0f, 0.0f);
  // The condition is tested before each step, so this returns with the change to second just begun
  // and the revs not yet fallen far.
  ASSERT_TRUE(t.Until([&] { return t.audio->Gear() == 2; }, 10.0f));
  EXPECT_TRUE(t.audio->Shifting());
  const float before = t.audio->EngineRpm();
  t.Seconds(0.2f);
  EXPECT_TRUE(t.audio->Shifting());
  EXPECT_LT(t.audio->EngineRpm(), before - 500.0f);
  // The pause is still on after 0.2 s and must be over by 0.4 s.
  t.Seconds(0.2f);
  EXPECT_FALSE(t.audio->Shifting());
}

TEST(EngineSoundLink, AGearChangeLiftsThePedalForItsPauseEvenWithTheThrottleDown) {
  SoundingCar t;
  t.car->SetInputs(0.0f, 1.0f, 0.0f, 0.0f);
  // Waiting for the link's own flag as well puts the change into second fully behind, so the pedal
  // is down before the change into third is watched.
  ASSERT_TRUE(t.Until([&] { return t.audio->Gear() == 2 && !t.link->gearChanging; }, 10.0f));
  t.Steps(1);
  EXPECT_TRUE(t.synth->gasPedal);
  ASSERT_TRUE(t.Until([&] { return t.audio->Gear() == 3; }, 10.0f));
  // Every frame of the 0.2 s pause: shifting, pedal up.
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(t.synth->shifting);
    EXPECT_FALSE(t.synth->gasPedal);
    t.Steps(1);
  }
  // Twelve steps after the change, the pause must have ended and the pedal be down again, with the
  // throttle never touched.
  t.Steps(2);
  EXPECT_FALSE(t.synth->shifting);
  EXPECT_TRUE(t.synth->gasPedal);
  EXPECT_FLOAT_EQ(t.synth->rpm, t.audio->EngineRpm());
  EXPECT_FLOAT_EQ(t.synth->speed, t.car->ForwardSpeed());
  EXPECT_EQ(t.synth->rpmLimit, t.audio->MaxRpm());
  EXPECT_EQ(t.synth->maxSpeed, t.car->MaxForwardSpeed());
  EXPECT_EQ(t.audio->engineSource->clip, t.link->noneClip) << "the synthesiser is the only engine heard";
}

TEST(EngineSoundLink, ReportsReverseOnlyWhenTheSynthesiserUsesIt) {
  for (bool option : {true, false}) {
    SCOPED_TRACE(option);
    SoundingCar t(option);
    t.car->SetInputs(0.0f, -1.0f, 0.0f, 0.0f);
    t.Seconds(1.0f);
    // Reverse is engaged with either option, so a difference in what is reported comes from the
    // option and not from the gearbox.
    ASSERT_EQ(t.audio->Gear(), -1);
    EXPECT_EQ(t.synth->reversing, option);
  }
}

TEST(EngineSoundLink, ThePedalIsDownForAnyForwardThrottleAndUpAtZero) {
  struct Case {
    float throttle;
    bool pedal;
  };
  // The 0.001 case shows there is no dead zone: the pedal changes over at zero itself.
  for (const Case c : {Case{1.0f, true}, Case{0.3f, true}, Case{0.001f, true}, Case{0.0f, false}}) {
    SCOPED_TRACE(c.throttle);
    SoundingCar t;
    t.car->SetInputs(0.0f, 1.0f, 0.0f, 0.0f);
    t.Steps(3);
    // The pedal must be seen down first, or the zero case would also pass with a pedal that had
    // never been pressed.
    ASSERT_TRUE(t.synth->gasPedal);
    t.car->SetInputs(0.0f, c.throttle, 0.0f, 0.0f);
    // One step is all the link gets to pass the new throttle on.
    t.Steps(1);
    EXPECT_EQ(t.synth->gasPedal, c.pedal);
  }
}

}  // namespace
