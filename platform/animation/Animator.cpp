#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace platform {

void Animator::Update() {
  time_ += GetEngine().time.deltaTime;
  if (loop && clipLength > 0.0f) time_ = std::fmod(time_, clipLength);
  else if (time_ > clipLength) time_ = clipLength;
}

}  // namespace platform
