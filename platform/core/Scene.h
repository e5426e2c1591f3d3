#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Engine;

// One entry of the build list: a scene's name and the function that creates
// its objects (scene data written as code, in scenes/).
struct SceneDef {
  std::string name;
  std::function<void(Engine&)> build;
};

// The scene now running.
struct SceneInfo {
  int buildIndex = -1;  // -1 before the first load
  std::string name;
};

// Progress of an asynchronous load: 0 when asked, 0.9 while loading, 1 when
// the new scene is active (Unity-like figures that loading screens expect).
struct AsyncSceneLoad {
  float progress = 0.0f;
  bool isDone = false;
};

}  // namespace platform
