/*
 * Opens and closes a barrier by counting the player's colliders inside its trigger. Enter and exit
 * apply the same IsPlayer test, so the count stays balanced, and the open state itself lives in
 * the animator.
 */
#include "gameplay/ToolGate.h"

#include "gameplay/LevelTags.h"
#include "platform/animation/Animator.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

std::string ToolGate::Player = LevelTags::Player;

namespace {

// A vehicle's colliders sit on child nodes; the tag is on its root, where the body is.
bool IsPlayer(const platform::Collider& other) {
  // The collider's own tag is tried first, which also covers a player collider without a body.
  if (other.GetObject().CompareTag(ToolGate::Player)) return true;
  const platform::Rigidbody* body = other.AttachedRigidbody();
  return body && body->GetObject().CompareTag(ToolGate::Player);
}

}  // namespace

void ToolGate::Start() { animator = GetObject().GetComponent<platform::Animator>(); }

void ToolGate::OnTriggerEnter(platform::Collider& other) {
  if (!IsPlayer(other)) return;
  ++playerCollidersInside_;
  if (animator) animator->SetBool("open", true);
}

void ToolGate::OnTriggerExit(platform::Collider& other) {
  // The zero check keeps an exit without a matching enter from driving the count negative.
  if (!IsPlayer(other) || playerCollidersInside_ == 0) return;
  if (--playerCollidersInside_ == 0 && animator) animator->SetBool("open", false);
}

bool ToolGate::IsOpen() const { return animator && animator->GetBool("open"); }
