// The sound device mixes the engine synthesisers the audio system lists, so
// the list must hold exactly those that are active and enabled, as the
// render scene does for what is drawn.
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/EngineSoundSynth.h"
#include "platform/core/Engine.h"

namespace {

using platform::AudioSystem;
using platform::EngineSoundSynth;

TEST(EngineSynthList, SynthsJoinWhenActiveAndEnabledAndLeaveWhenNot) {
  platform::Engine engine;
  platform::Object& car = engine.CreateObject("car");
  platform::Object& engineBay = engine.CreateObject("engine bay", &car.GetTransform());
  auto* own = car.AddComponent<EngineSoundSynth>();
  auto* child = engineBay.AddComponent<EngineSoundSynth>();
  const auto& synths = AudioSystem::Of(engine).Synths();
  EXPECT_EQ(synths.size(), 2u);

  own->SetEnabled(false);
  EXPECT_EQ(synths, (std::vector<EngineSoundSynth*>{child}));
  car.SetActive(false);  // takes its child along
  EXPECT_TRUE(synths.empty());
  car.SetActive(true);
  own->SetEnabled(true);
  EXPECT_EQ(synths.size(), 2u);

  engineBay.Destroy();
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(synths, (std::vector<EngineSoundSynth*>{own}));
}

}  // namespace
