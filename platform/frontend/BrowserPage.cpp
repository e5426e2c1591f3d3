#include "platform/frontend/BrowserPage.h"

#include <emscripten.h>

#include <cmath>

namespace {

// Set from the page's deviceorientation listener, read once per frame.
float tiltDegrees = 0.0f;
bool tiltKnown = false;

}  // namespace

// Called by web/touch.js: `known` 0 forgets the reading (the page lost it).
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_set_tilt(float degrees, int known) {
  tiltKnown = known != 0 && std::isfinite(degrees);
  tiltDegrees = tiltKnown ? degrees : 0.0f;
}

namespace platform::browser {

bool TiltDegrees(float& degrees) {
  degrees = tiltDegrees;
  return tiltKnown;
}

glm::ivec2 PageSize() {
  return {EM_ASM_INT({ return Math.max(1, Math.floor(window.innerWidth)); }),
          EM_ASM_INT({ return Math.max(1, Math.floor(window.innerHeight)); })};
}

}  // namespace platform::browser
