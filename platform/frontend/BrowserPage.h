#pragma once

#include <glm/vec2.hpp>

namespace platform::browser {

// What the page around the game reports (web/touch.js), for the browser
// front end. Main thread only.

// The phone's latest lean to the right of upright as the player holds it,
// degrees; false while the page has no orientation reading (a desktop, or
// permission not given).
bool TiltDegrees(float& degrees);

// The page's size in CSS pixels: the canvas fills it.
glm::ivec2 PageSize();

}  // namespace platform::browser
