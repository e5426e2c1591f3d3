/*
 * Passes a component's requests on to its engine, which runs the hooks and owns the sequences.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/device/Log.h"

namespace platform {

Transform& Component::GetTransform() const { return object_->GetTransform(); }
Engine& Component::GetEngine() const { return object_->GetEngine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the refresh, which compares this flag with the hook state to choose OnEnable or
  // OnDisable.
  enabled_ = enabled;
  GetEngine().RefreshComponent(*this);
}

void Component::Destroy() {
  if (destroyPending_) return;
  // Keeps a second call from queueing it twice, and stops any later refresh from enabling it
  // again.
  destroyPending_ = true;
  GetEngine().HierarchyChanged();
  GetEngine().pendingComponentDestroys_.push_back(this);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  // The engine sets this flag just before OnEnable and clears it before OnDisable, so the first
  // may start sequences and the second may not.
  if (!onEnableCalled_) {
    Log::Error("sequence not started: component on '" + object_->Name() + "' is not active and enabled");
    return {};
  }
  return GetEngine().sequences.Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) { GetEngine().sequences.Stop(handle); }

void Component::StopAllSequences() { GetEngine().sequences.StopOwnedBy(this); }

}  // namespace platform
