#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

class Camera;
class Component;
class Engine;
class MeshRenderer;
class ParticleEffect;
class RectTransform;

// What the renderer and the UI draw, as the physics world holds its bodies:
// mesh renderers, cameras, particle effects and UI canvases (root objects
// with a RectTransform) join their list when they become active and enabled
// and leave it when they stop, so a frame reads the lists and never walks
// the objects. Each list is in the order the objects were created
// (components of one object in their order): the order ties are drawn in.
class RenderScene : public EngineSystem {
 public:
  // The engine's render scene, made on first use.
  static RenderScene& Of(Engine& engine);
  // The engine's render scene, or null while nothing has joined one.
  static RenderScene* Find(const Engine& engine);

  // Creation order of two components: their objects', then their place on one object.
  static bool CreatedBefore(const Component& a, const Component& b);

  // Components kept in creation order. Joining at the end (what building a
  // scene does) keeps the order; leaving leaves a hole. Both are settled the
  // next time the list is read, so a frame that changes nothing pays nothing.
  template <class T>
  class List {
   public:
    static constexpr size_t kNotListed = static_cast<size_t>(-1);

    void Add(T& member) {
      if (member.sceneSlot_ != kNotListed) return;
      member.sceneSlot_ = items_.size();
      items_.push_back(&member);
    }
    void Remove(T& member) {
      if (member.sceneSlot_ == kNotListed) return;
      items_[member.sceneSlot_] = nullptr;
      member.sceneSlot_ = kNotListed;
      holes_ = true;
    }
    // Settled: the members in creation order, none twice, no holes.
    const std::vector<T*>& Items() {
      if (!holes_ && settled_ == items_.size()) return items_;
      // Those settled before, and those that joined since (few, but they may
      // be old objects switched on again) put in among them one by one.
      const auto joined = items_.begin() + static_cast<std::ptrdiff_t>(settled_);
      const auto keptEnd = std::remove(items_.begin(), joined, nullptr);
      const auto joinedEnd = std::remove(joined, items_.end(), nullptr);
      const size_t kept = static_cast<size_t>(keptEnd - items_.begin());
      items_.erase(std::move(joined, joinedEnd, keptEnd), items_.end());
      const auto before = [](const T* a, const T* b) { return CreatedBefore(*a, *b); };
      for (size_t i = kept; i < items_.size(); ++i) {
        const auto at = items_.begin() + static_cast<std::ptrdiff_t>(i);
        std::rotate(std::upper_bound(items_.begin(), at, *at, before), at, at + 1);
      }
      for (size_t i = 0; i < items_.size(); ++i) items_[i]->sceneSlot_ = i;
      settled_ = items_.size();
      holes_ = false;
      return items_;
    }

   private:
    std::vector<T*> items_;
    size_t settled_ = 0;  // items_ before this are in order
    bool holes_ = false;
  };

  List<MeshRenderer> meshRenderers;
  List<Camera> cameras;
  List<ParticleEffect> particleEffects;
  List<RectTransform> canvases;
};

}  // namespace platform
