#include "scenes/HomeScene.h"

#include "scenes/BootScene.h"

void BuildHomeScene(platform::Engine& engine) {
  // The services survive from the first scene; copies built here remove themselves.
  BuildBootScene(engine);
}
