/*
 * Start launches a coroutine that suspends for the wait and then resumes to load the menu through
 * Switch.
 */
#include "shell/SceneSwitch_Kest.h"

#include "platform/core/Engine.h"
#include "shell/SceneNames.h"

void SceneSwitch_Kest::Start() { StartSequence(SwitchLater()); }

void SceneSwitch_Kest::Switch() { GetEngine().LoadScene(SceneNames::kMenuIndex); }

platform::Sequence SceneSwitch_Kest::SwitchLater() {
  co_await platform::Wait(static_cast<float>(time));
  Switch();
}
