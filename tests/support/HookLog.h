#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

// A component that writes every hook it receives as "<object>.<hook>" into a
// shared list, so tests can compare whole call orders.
class HookRecorder : public platform::Component {
 public:
  explicit HookRecorder(std::vector<std::string>& log) : log_(log) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& what) { log_.push_back(GetObject().Name() + "." + what); }

 private:
  std::vector<std::string>& log_;
};
