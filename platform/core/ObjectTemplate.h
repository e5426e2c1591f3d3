#pragma once

#include <functional>
#include <string>

#include "platform/core/Engine.h"

namespace platform {

// Something the game creates objects from at run time (a vehicle, a level):
// a name and a function that builds the hierarchy and returns its root.
// Instantiate builds inside a build scope, so the root's components wake only
// once every field is wired.
struct ObjectTemplate {
  std::string name;
  std::function<Object&(Engine&)> build;

  Object& Instantiate(Engine& engine) const {
    Engine::BuildScope scope(engine);
    return build(engine);
  }
};

}  // namespace platform
