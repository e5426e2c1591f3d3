#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// Keeps the shadows of what stands still: those casters are drawn once into a
// kept depth map, and each frame mends only where something moves. The kept
// map is drawn again when the shadows' centre has wandered too far, when one
// of its casters moved or went, or, now and then, to take in casters that
// have come to rest since.
class ShadowBake {
 public:
  struct Caster {
    const void* id = nullptr;  // the renderer
    glm::mat4 model{1.0f};
    int shape = 0;
  };

  // Metres the centre may wander from the kept map's before it is redrawn;
  // the map reaches this much farther than the shadows need.
  explicit ShadowBake(float wander) : wander_(wander) {}

  // This frame's casters and the point the shadows centre on. True when the
  // kept map must be drawn again around Centre() from `still` first; either
  // way `moving` lists what to draw over its copy this frame (indices into
  // `casters`).
  bool Plan(const std::vector<Caster>& casters, const glm::vec3& focus, int mapSize,
            std::vector<size_t>& still, std::vector<size_t>& moving);
  glm::vec3 Centre() const { return centre_; }
  void Forget() { valid_ = false; }

 private:
  static constexpr int kSettleFrames = 120;  // at most this long before resting casters join

  struct Entry {
    const void* id;
    glm::mat4 model;
    int shape;
    size_t index;  // into this frame's casters
    bool operator<(const Entry& other) const { return id < other.id; }
    bool Same(const Entry& other) const {
      return id == other.id && shape == other.shape && model == other.model;
    }
  };
  // The entry of `id` in a sorted list, or nullptr.
  static const Entry* Find(const std::vector<Entry>& sorted, const void* id);

  float wander_;
  std::vector<Entry> baked_;      // in the kept map, sorted by id
  std::vector<Entry> lastFrame_;  // every caster of the last frame, sorted by id
  std::vector<Entry> now_;
  glm::vec3 centre_{0.0f};
  int size_ = 0;
  bool valid_ = false;
  int framesSinceBake_ = 0;
};

}  // namespace platform
