#include "platform/frontend/RenderQuality.h"

#include <algorithm>

namespace platform {

RenderQuality QualityPreset(int level) {
  switch (std::clamp(level, 1, 3)) {
    case 1: return {.resolutionScale = 0.7f, .shadows = false, .shadowMapSize = 0, .softShadows = false,
                    .msaaSamples = 0, .drawDistance = 160.0f};
    case 2: return {.resolutionScale = 1.0f, .shadows = true, .shadowMapSize = 1024, .softShadows = false,
                    .msaaSamples = 0, .drawDistance = 300.0f};
    default: return {.resolutionScale = 1.0f, .shadows = true, .shadowMapSize = 2048, .softShadows = true,
                     .msaaSamples = 4, .drawDistance = 600.0f};
  }
}

}  // namespace platform
