// The house ads' pictures, drawn from the same rounded shapes as the rest of
// the UI: side views of the game's own vehicles, and the ad-choices mark.
#include <algorithm>

#include <glm/vec3.hpp>

#include "platform/frontend/UiRenderer.h"

namespace platform {

namespace {

constexpr glm::vec4 kBody{0.97f, 0.97f, 0.98f, 1.0f};
constexpr glm::vec4 kGlass{0.15f, 0.2f, 0.28f, 1.0f};
constexpr glm::vec4 kTyre{0.08f, 0.09f, 0.11f, 1.0f};
constexpr glm::vec4 kRim{0.72f, 0.75f, 0.8f, 1.0f};
constexpr glm::vec4 kSteel{0.227f, 0.431f, 0.647f, 1.0f};
constexpr glm::vec4 kAmber{1.0f, 0.706f, 0.0f, 1.0f};
constexpr glm::vec4 kRed{0.906f, 0.298f, 0.235f, 1.0f};
constexpr glm::vec4 kCrate{0.62f, 0.42f, 0.22f, 1.0f};
constexpr glm::vec4 kShadow{0.0f, 0.02f, 0.06f, 0.28f};

// Pieces are placed in picture units: the picture is 2 wide and 1.2 tall,
// centred on the sprite's rectangle.
struct Canvas {
  glm::vec2 centre;
  float unit;
  float alpha;
  glm::vec2 At(float x, float y) const { return centre + glm::vec2(x, y) * unit; }
  glm::vec4 Tint(glm::vec4 c) const { return {glm::vec3(c), c.a * alpha}; }
};

}  // namespace

bool UiRenderer::DrawAdArt(const std::string& sprite, const ScreenRect& r, float alpha) {
  const Canvas k{r.Centre(), std::min(r.size.x / 2.0f, r.size.y / 1.2f), alpha};
  auto box = [&](float x, float y, float hx, float hy, float radius, glm::vec4 color) {
    PushRect({k.At(x - hx, y - hy), glm::vec2(2 * hx, 2 * hy) * k.unit}, k.Tint(color), radius * k.unit);
  };
  auto wheel = [&](float x, float y, float radius) {
    PushCircle(k.At(x, y), radius * k.unit, k.Tint(kTyre));
    PushCircle(k.At(x, y), radius * 0.45f * k.unit, k.Tint(kRim));
  };

  if (sprite == "ad:car") {
    box(0.0f, -0.5f, 0.95f, 0.05f, 0.05f, kShadow);
    box(-0.05f, 0.16f, 0.52f, 0.2f, 0.16f, kBody);    // roof and pillars
    box(-0.28f, 0.17f, 0.2f, 0.12f, 0.05f, kGlass);   // rear window
    box(0.18f, 0.17f, 0.2f, 0.12f, 0.05f, kGlass);    // front window
    box(0.0f, -0.15f, 0.95f, 0.2f, 0.12f, kBody);     // body
    box(0.0f, -0.14f, 0.93f, 0.025f, 0.02f, kSteel);  // waist line
    box(0.9f, -0.08f, 0.05f, 0.045f, 0.03f, kAmber);  // head light
    box(-0.91f, -0.08f, 0.04f, 0.045f, 0.03f, kRed);  // tail light
    wheel(-0.55f, -0.33f, 0.19f);
    wheel(0.55f, -0.33f, 0.19f);
    return true;
  }
  if (sprite == "ad:truck") {
    box(0.0f, -0.5f, 0.97f, 0.05f, 0.05f, kShadow);
    box(-0.3f, 0.08f, 0.62f, 0.36f, 0.04f, kBody);   // box trailer
    box(-0.3f, 0.08f, 0.56f, 0.03f, 0.02f, kSteel);  // its stripe
    box(0.66f, -0.02f, 0.28f, 0.3f, 0.08f, kSteel);  // cab
    box(0.74f, 0.12f, 0.15f, 0.1f, 0.04f, kGlass);   // cab window
    box(0.0f, -0.33f, 0.96f, 0.05f, 0.02f, kTyre);   // chassis
    box(0.93f, -0.16f, 0.03f, 0.04f, 0.02f, kAmber);
    wheel(-0.68f, -0.36f, 0.15f);
    wheel(-0.36f, -0.36f, 0.15f);
    wheel(0.62f, -0.36f, 0.15f);
    return true;
  }
  if (sprite == "ad:forklift") {
    box(0.0f, -0.5f, 0.9f, 0.05f, 0.05f, kShadow);
    box(-0.5f, 0.1f, 0.04f, 0.52f, 0.02f, kTyre);     // mast
    box(-0.72f, -0.4f, 0.24f, 0.03f, 0.01f, kTyre);   // forks
    box(-0.72f, -0.22f, 0.2f, 0.15f, 0.03f, kCrate);  // the load
    box(-0.1f, 0.22f, 0.03f, 0.3f, 0.01f, kTyre);     // overhead guard
    box(0.36f, 0.22f, 0.03f, 0.3f, 0.01f, kTyre);
    box(0.13f, 0.53f, 0.28f, 0.035f, 0.02f, kTyre);
    box(0.17f, -0.14f, 0.44f, 0.2f, 0.08f, kBody);  // body
    box(0.5f, 0.0f, 0.12f, 0.1f, 0.05f, kBody);     // counterweight
    wheel(0.42f, -0.36f, 0.16f);
    wheel(-0.16f, -0.38f, 0.13f);
    return true;
  }
  if (sprite == "ad:choices") {
    const float radius = std::min(r.size.x, r.size.y) * 0.5f;
    const glm::vec2 c = r.Centre();
    PushCircle(c, radius, k.Tint({1.0f, 1.0f, 1.0f, 0.92f}));
    PushRing(c, radius, radius * 0.14f, k.Tint({0.0f, 0.6f, 0.85f, 1.0f}));
    PushCircle(c + glm::vec2(0.0f, radius * 0.42f), radius * 0.14f, k.Tint({0.0f, 0.6f, 0.85f, 1.0f}));
    PushRect({c + glm::vec2(-radius * 0.11f, -radius * 0.5f), {radius * 0.22f, radius * 0.66f}},
             k.Tint({0.0f, 0.6f, 0.85f, 1.0f}), radius * 0.08f);
    return true;
  }
  return false;
}

}  // namespace platform
