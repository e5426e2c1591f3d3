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
  // A list nobody reads (a headless run draws nothing) closes its holes when
  // they pass half its slots, so churn never grows it past about twice the
  // most members it has held at once.
  template <class T>
  class List {
   public:
    static constexpr size_t kNotListed = static_cast<size_t>(-1);

    void Add(T& member) {
      if (member.sceneSlot_ != kNotListed) return;
      if (holes_ * 2 > items_.size()) CloseHoles();
      member.sceneSlot_ = items_.size();
      items_.push_back(&member);
    }
    void Remove(T& member) {
      if (member.sceneSlot_ == kNotListed) return;
      items_[member.sceneSlot_] = nullptr;
      member.sceneSlot_ = kNotListed;
      ++holes_;
    }
    // Settled: the members in creation order, none twice, no holes.
    const std::vector<T*>& Items() {
      if (holes_ == 0 && settled_ == items_.size()) return items_;
      CloseHoles();
      // Those that joined since the last read (few, but they may be old
      // objects switched on again) put in among the settled ones one by one.
      const auto before = [](const T* a, const T* b) { return CreatedBefore(*a, *b); };
      for (size_t i = settled_; i < items_.size(); ++i) {
        const auto at = items_.begin() + static_cast<std::ptrdiff_t>(i);
        std::rotate(std::upper_bound(items_.begin(), at, *at, before), at, at + 1);
      }
      Renumber();
      settled_ = items_.size();
      return items_;
    }
    // Members and holes: what the list holds until it is next read or compacted.
    size_t Slots() const { return items_.size(); }

   private:
    // Drops the holes, keeping the settled members and those joined since
    // each in their order, and the boundary between them.
    void CloseHoles() {
      size_t kept = 0, settledKept = 0;
      for (size_t i = 0; i < items_.size(); ++i) {
        if (i == settled_) settledKept = kept;
        if (items_[i]) items_[kept++] = items_[i];
      }
      settled_ = settled_ < items_.size() ? settledKept : kept;
      items_.resize(kept);
      Renumber();
      holes_ = 0;
    }
    void Renumber() {
      for (size_t i = 0; i < items_.size(); ++i) items_[i]->sceneSlot_ = i;
    }

    std::vector<T*> items_;
    size_t settled_ = 0;  // items_ before this are in order
    size_t holes_ = 0;    // null entries in items_
  };

  List<MeshRenderer> meshRenderers;
  List<Camera> cameras;
  List<ParticleEffect> particleEffects;
  List<RectTransform> canvases;
};

}  // namespace platform
