#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;

// One part of a scene's build.
using SceneStep = std::function<void(Engine&)>;

// One entry of the build list: a scene's name and the function that creates
// its objects (scene data written as code, in scenes/).
struct SceneDef {
  SceneDef(std::string sceneName, std::function<void(Engine&)> buildAll)
      : name(std::move(sceneName)), build(std::move(buildAll)) {}
  static SceneDef InParts(std::string sceneName, std::function<std::vector<SceneStep>()> parts) {
    SceneDef def(std::move(sceneName), nullptr);
    def.steps = std::move(parts);
    return def;
  }

  std::string name;
  std::function<void(Engine&)> build;
  // A scene too big for one frame may instead give its build as parts, made
  // afresh for each load (so parts can share state of that load). A load
  // started with LoadSceneAsync runs one part per frame while the old scene
  // goes on; the parts' objects stay asleep and out of sight until the last
  // part is done, then the old scene goes and the new one wakes at once.
  // Any other load runs every part in one go. Used instead of `build`.
  std::function<std::vector<SceneStep>()> steps;
};

// The scene now running.
struct SceneInfo {
  int buildIndex = -1;  // -1 before the first load
  std::string name;
};

// Progress of an asynchronous load: 0 when asked, rising to 0.9 while the
// scene's parts are built (0.9 at once for a scene built in one go), 1 when
// the new scene is active (the figures loading screens expect).
struct AsyncSceneLoad {
  float progress = 0.0f;
  bool isDone = false;
};

}  // namespace platform
