#include "platform/frontend/UiMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/Object.h"
#include "platform/frontend/UiInput.h"

namespace platform {

namespace {

uint64_t KeyOf(const Object& object) {
  const auto id = object.HandleId();
  return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

// Overshoots a little before settling: the friendly "pop".
float EaseOutBack(float t) {
  constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
  const float u = t - 1.0f;
  return 1.0f + c3 * u * u * u + c1 * u * u;
}

constexpr char kShown = 1;        // newly shown this frame
constexpr char kShownAtOnce = 2;  // newly shown with no entrance (an opaque picture and its contents)

struct OwnMotion {
  float scale = 1.0f;
  glm::vec2 offset{0.0f};  // window pixels
  float alpha = 1.0f;
};

void ApplyAnimator(const Animator& animator, const ScreenRect& rect, OwnMotion& m) {
  const float length = std::max(animator.clipLength, 1e-3f);
  const float t = animator.Time();
  const float u = std::clamp(t / length, 0.0f, 1.0f);
  if (animator.loop) {
    m.offset.y += std::sin(6.2831853f * t / length) * rect.size.y * 0.25f;
  } else if (length <= 0.5f) {
    m.scale *= 1.0f + 0.45f * (1.0f - u) * (1.0f - u);
    m.alpha *= std::min(1.0f, 0.3f + u * 4.0f);
  } else {
    const float pop = std::clamp(t / 0.25f, 0.0f, 1.0f);
    m.scale *= 0.7f + 0.3f * EaseOutBack(pop);
    m.offset.y += rect.size.y * 0.9f * u;
    m.alpha *= 1.0f - std::clamp((u - 0.6f) / 0.4f, 0.0f, 1.0f);
  }
}

}  // namespace

void UiMotion::Update(const std::vector<UiElement>& layout, double now, const UiInput* input,
                      std::vector<UiAffine>& out) {
  ++stamp_;
  out.resize(layout.size());
  newlyShown_.assign(layout.size(), 0);
  for (size_t i = 0; i < layout.size(); ++i) {
    const UiElement& e = layout[i];
    auto [it, inserted] = seen_.try_emplace(KeyOf(*e.object));
    Seen& seen = it->second;
    // Shown this frame if it was not drawn on the last one. Only the top of
    // what appeared together moves, plus the cards on a new full-screen layer.
    if (inserted || seen.stamp + 1 != stamp_) {
      seen.appearedAt = now;
      const char parentShown = e.parent >= 0 ? newlyShown_[static_cast<size_t>(e.parent)] : 0;
      const bool parentNew = parentShown != 0;
      const bool parentIsNewLayer = parentNew && layout[static_cast<size_t>(e.parent)].fillsParent;
      // What appears with an opaque picture appears with it, at once.
      // (Fading in a picture that hides the view would show what it covers.)
      const bool opaque = parentShown == kShownAtOnce || CoversTheView(e);
      newlyShown_[i] = opaque ? kShownAtOnce : kShown;
      seen.entrance = opaque                             ? Entrance::None
                      : e.fillsParent                    ? Entrance::Fade
                      : (!parentNew || parentIsNewLayer) ? Entrance::Pop
                                                         : Entrance::None;
    }
    seen.stamp = stamp_;

    OwnMotion own;
    const float t = std::clamp(static_cast<float>(now - seen.appearedAt) / kPopSeconds, 0.0f, 1.0f);
    if (seen.entrance == Entrance::Fade) {
      own.alpha = t;
    } else if (seen.entrance == Entrance::Pop) {
      own.scale = 0.8f + 0.2f * EaseOutBack(t);
      own.alpha = std::min(1.0f, t * 1.6f);
    }
    if (input && input->IsHeld(*e.object)) own.scale *= kPressedScale;
    // A scale the game gives the element (a grid popping in) applies too.
    own.scale *= e.object->GetTransform().LocalScale().x;
    if (const auto* animator = e.object->GetComponent<Animator>(); animator && animator->IsActiveAndEnabled())
      ApplyAnimator(*animator, e.screen, own);

    // This element's own motion about its centre, then its parent's on top.
    const glm::vec2 c = e.screen.Centre();
    UiAffine local{own.scale, c * (1.0f - own.scale) + own.offset, own.alpha};
    if (e.parent >= 0) {
      const UiAffine& p = out[static_cast<size_t>(e.parent)];
      out[i] = {p.scale * local.scale, p.scale * local.translate + p.translate, p.alpha * local.alpha};
    } else {
      out[i] = local;
    }
  }
  for (auto it = seen_.begin(); it != seen_.end();)
    it = it->second.stamp == stamp_ ? std::next(it) : seen_.erase(it);
}

}  // namespace platform
