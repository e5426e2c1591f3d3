/*
 * Shows two toasts in a row with the time scale at zero, then steps quarter-second frames to check
 * that the newer text wins and that real time ends it.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/toast/Toast.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

TEST(Toast, ShowsItsTextOverEverythingForItsTimeEvenWhilePausedAndANewOneReplacesIt) {
  platform::Engine engine;
  engine.time.timeScale = 0.0f;
  platform::Toast::Show(engine, "first");
  platform::Toast::Show(engine, "Reward hase added");
  engine.RunFrame(0.25);
  EXPECT_EQ(platform::Toast::Showing(engine), "Reward hase added");
  platform::Object* toast = engine.FindObject("Toast");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->GetComponent<platform::RectTransform>()->sortingOrder, platform::Toast::kSortingOrder);
  EXPECT_EQ(toast->FindChild("ToastText")->GetComponent<platform::Text>()->text, "Reward hase added");
  EXPECT_TRUE(toast->SurvivesSceneLoad());
  for (int i = 0; i < 6; ++i) engine.RunFrame(0.25);  // 1.75 s of real time
  EXPECT_EQ(platform::Toast::Showing(engine), "Reward hase added");
  // The eighth frame brings the total to exactly 2.0 s; quarters add up without rounding in
  // binary, so the boundary is sharp.
  engine.RunFrame(0.25);
  EXPECT_EQ(platform::Toast::Showing(engine), "");
}
