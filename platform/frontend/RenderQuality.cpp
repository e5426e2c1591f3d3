#include "platform/frontend/RenderQuality.h"

#include <algorithm>

namespace platform {

// Each step up is something a phone player sees and pays for: a sharper
// view, shadows and then soft ones, smooth edges (a filter over the finished
// view: 4x multisampling cost 2.7 times a frame on a software rasteriser), a farther and clearer view
// down the street, and the small decorations.
RenderQuality QualityPreset(int level) {
  switch (std::clamp(level, 1, 3)) {
    case 1:
      return {.resolutionScale = 0.6f,
              .shadows = false,
              .shadowMapSize = 0,
              .softShadows = false,
              .msaaSamples = 0,
              .drawDistance = 90.0f,
              .fogStart = 15.0f,
              .detailProps = false};
    case 2:
      return {.resolutionScale = 0.85f,
              .shadows = true,
              .shadowMapSize = 1536,
              .softShadows = false,
              .msaaSamples = 0,
              .drawDistance = 200.0f,
              .fogStart = 40.0f,
              .detailProps = true};
    default:
      return {.resolutionScale = 1.0f,
              .shadows = true,
              .shadowMapSize = 2048,
              .softShadows = true,
              .msaaSamples = 0,
              .edgeFilter = true,
              .drawDistance = 500.0f,
              .fogStart = 90.0f,
              .detailProps = true};
  }
}

}  // namespace platform
