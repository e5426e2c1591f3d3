#pragma once

namespace platform {

class Engine;

// A subsystem the Engine drives each frame (input, physics, renderer, audio).
// Every hook is opt-in. Systems are owned by the Engine and outlive every object.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Before anything else in a frame: poll input, read devices.
  virtual void BeginFrame(Engine&) {}
  // After the FixedUpdate hooks of one fixed step; dt is the fixed step in seconds.
  virtual void FixedStep(Engine&, float /*dt*/) {}
  // After LateUpdate.
  virtual void Render(Engine&) {}
  // After end-of-frame sequences and destruction, before a scene switch.
  virtual void EndFrame(Engine&) {}
};

}  // namespace platform
