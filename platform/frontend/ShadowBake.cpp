#include "platform/frontend/ShadowBake.h"

#include <algorithm>

namespace platform {

const ShadowBake::Entry* ShadowBake::Find(const std::vector<Entry>& sorted, const void* id) {
  const auto it = std::lower_bound(sorted.begin(), sorted.end(), id,
                                   [](const Entry& e, const void* key) { return e.id < key; });
  return it != sorted.end() && it->id == id ? &*it : nullptr;
}

bool ShadowBake::Plan(const std::vector<Caster>& casters, const glm::vec3& focus, int mapSize,
                      std::vector<size_t>& still, std::vector<size_t>& moving) {
  now_.clear();
  for (size_t i = 0; i < casters.size(); ++i)
    now_.push_back({casters[i].id, casters[i].model, casters[i].shape, i});
  std::sort(now_.begin(), now_.end());
  const auto standsStill = [&](const Entry& e) {
    const Entry* before = Find(lastFrame_, e.id);
    return before && before->Same(e);
  };

  bool redraw = !valid_ || mapSize != size_ || glm::distance(focus, centre_) > wander_;
  size_t unbakedStill = 0;
  if (!redraw) {
    // Every kept caster must still be there, unchanged.
    for (const Entry& kept : baked_) {
      const Entry* e = Find(now_, kept.id);
      if (!e || !e->Same(kept)) {
        redraw = true;
        break;
      }
    }
  }
  // Casters that came to rest join the kept map at once while it holds
  // nothing, else every few seconds at most.
  if (!redraw && (++framesSinceBake_ >= kSettleFrames || baked_.empty())) {
    for (const Entry& e : now_)
      if (!Find(baked_, e.id) && standsStill(e)) ++unbakedStill;
    redraw = unbakedStill > 0;
    if (!redraw) framesSinceBake_ = 0;
  }

  still.clear();
  moving.clear();
  if (redraw) {
    centre_ = focus;
    size_ = mapSize;
    valid_ = true;
    framesSinceBake_ = 0;
    baked_.clear();
    for (const Entry& e : now_) {
      if (standsStill(e)) {
        baked_.push_back(e);
        still.push_back(e.index);
      } else {
        moving.push_back(e.index);
      }
    }
  } else {
    for (const Entry& e : now_)
      if (!Find(baked_, e.id)) moving.push_back(e.index);
  }
  // Drawn in the order they came, as the renderer would have.
  std::sort(still.begin(), still.end());
  std::sort(moving.begin(), moving.end());
  lastFrame_.swap(now_);
  return redraw;
}

}  // namespace platform
