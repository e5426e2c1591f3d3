#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace platform::ads {

// One house creative: what every network's ad shows. The game advertises
// itself (its vehicles and modes); the texts and pictures are content.
struct Creative {
  std::string image;  // a UI sprite ("ad:car", "ad:truck", "ad:forklift"); empty for none
  std::string headline;
  std::string body;
  std::string callToAction;              // the button's caption
  std::string adChoices = "ad:choices";  // the ad-choices mark, a UI sprite
  glm::vec4 accent{1.0f, 0.706f, 0.0f, 1.0f};
};

// Reads {"creatives": [{"image": ..., "headline": ..., "body": ...,
// "callToAction": ..., "accent": [r, g, b]}, ...]} from a content resource.
// A missing or malformed file is logged and one plain creative stands in, so
// an ad can always be drawn.
std::vector<Creative> LoadCreatives(const std::string& resource);

}  // namespace platform::ads
