/*
 * Starts a timed sequence on enable that ends by destroying its own object.
 */
#include "ads/DestroyAdsLoadPannel.h"

#include "platform/core/Object.h"

void DestroyAdsLoadPannel::OnEnable() { StartSequence(RemoveLater()); }

platform::Sequence DestroyAdsLoadPannel::RemoveLater() {
  co_await platform::WaitRealtime(kSeconds);
  GetObject().Destroy();
}
