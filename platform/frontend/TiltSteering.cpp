/*
 * Scales the lean past the neutral zone by the span to full lock, keeping its sign: 17 degrees
 * gives 0.5 by default.
 */
#include "platform/frontend/TiltSteering.h"

#include <algorithm>
#include <cmath>

namespace platform {

float TiltSteering::Steer(float degrees) const {
  if (!std::isfinite(degrees)) return 0.0f;
  const float lean = std::fabs(degrees);
  if (lean <= neutralDegrees) return 0.0f;
  const float span = std::max(fullLockDegrees - neutralDegrees, 1e-3f);
  return std::copysign(std::min((lean - neutralDegrees) / span, 1.0f), degrees);
}

}  // namespace platform
