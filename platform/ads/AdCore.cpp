/*
 * Deals out the house creatives in rotation, loading them on first use, and counts finished loads
 * per network and kind to step through each fill rule.
 */
#include "platform/ads/AdCore.h"

namespace platform::ads {

const Creative& AdCore::NextCreative() {
  if (creatives_.empty()) creatives_ = LoadCreatives(settings.creativesResource);
  const Creative& creative = creatives_[nextCreative_ % creatives_.size()];
  ++nextCreative_;
  return creative;
}

bool AdCore::NextFill(Network network, AdKind kind, const FillRule& rule) {
  std::lock_guard lock(fillMutex_);
  return rule.Fills(finishedLoads_[{network, kind}]++);
}

}  // namespace platform::ads
