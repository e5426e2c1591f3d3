// Key names from SDL's to the ones the input axes and drive keys read.
#include <gtest/gtest.h>

#include "platform/frontend/SdlInput.h"
#include "platform/input/Input.h"

namespace {

TEST(SdlInput, KeyNamesLoseTheirSpacesSoTheAxesHearThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"Left Shift", "LeftShift"}, {"Right Shift", "RightShift"}, {"Left Alt", "LeftAlt"}, {"W", "W"},
      {"Space", "Space"},          {"Escape", "Escape"},
  };
  for (const auto& [sdl, game] : cases) EXPECT_EQ(platform::GameKeyName(sdl), game);
  EXPECT_TRUE(platform::Input::IsKeyName("LeftShift"));
}

}  // namespace
