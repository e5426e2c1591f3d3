#pragma once

#include <cstddef>

// Bounds on what a content file may ask for, so that a slip of the keyboard
// (a dash of 1e-30 m, a line of 1e7 m, a million coins) is reported by its
// loader instead of building for ever or filling memory. Shipped content
// stays far inside them: levels span a few hundred metres.
namespace ContentLimits {

// Metres from the origin along each axis; also degrees of a rotation.
inline constexpr double kMaxCoordinate = 10000.0;
// Metres: each side of a box, a radius, a width, the length of a line.
inline constexpr double kMaxSize = 2000.0;
// Elements of one list (coins, blocks, points of a route ...).
inline constexpr size_t kMaxListLength = 10000;
// Metres of paint or of gap in a dashed line.
inline constexpr double kMinDash = 0.05;
// Dashes of one line.
inline constexpr int kMaxDashes = 1000;

}  // namespace ContentLimits
