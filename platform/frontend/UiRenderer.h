#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/frontend/FontAtlas.h"
#include "platform/frontend/GlShader.h"
#include "platform/frontend/PictureAtlas.h"
#include "platform/ui/UiLayout.h"
#include "platform/frontend/UiMotion.h"

namespace platform {

class Image;
class Slider;
class Text;
class UiInput;

// Draws the UI tree over the 3D view: images as rounded cards, pills, buttons
// with a lip, bars that fill, slider tracks with a knob, a few drawn icons
// (coin, clock, hand, gear, lock, tick, arrows, control schemes,
// power), pictures from content/ (a sprite naming a .png file), and text
// with a dark outline so it reads over anything.
// Everything goes into one vertex buffer and one draw call per frame.
class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Loads the fonts (see FontDirectory) and builds the shader; GL context current.
  bool Init(std::string& error);
  // The same with fonts already loaded (they can be baked while the window opens).
  bool Init(FontAtlas fonts, std::string& error);
  // Draws `layout` (this frame's) into the window's framebuffer.
  void Render(const std::vector<UiElement>& layout, const CanvasFrame& canvas, glm::ivec2 drawable, double now,
              const UiInput* input);

  const FontAtlas& Fonts() const { return fonts_; }

 private:
  struct Shape {
    glm::vec2 centre{0.0f};
    glm::vec2 half{0.0f};
    glm::vec4 color{1.0f};
    int kind = 0;            // see UiShaders.h
    float radius = 0.0f;
    float extra = 0.0f;      // gradient, blur or ring width
    float angle = 0.0f;      // radians, counter-clockwise
  };

  void Push(const Shape& shape);
  void PushRect(const ScreenRect& r, glm::vec4 color, float radius, float gradient = 0.0f);
  void PushShadow(const ScreenRect& r, float radius, float blur, float alpha);
  void PushCircle(glm::vec2 centre, float radius, glm::vec4 color);
  void PushRing(glm::vec2 centre, float radius, float width, glm::vec4 color);
  void PushPicture(const ScreenRect& r, const PictureAtlas::Place& place, glm::vec4 color, float radius);
  void UploadPictures();
  void DrawImage(const Image& image, glm::vec4 tint, const ScreenRect& r, float unit, float alpha, bool pressed);
  void DrawSlider(const Slider& slider, const ScreenRect& r, float unit, float alpha);
  void DrawText(const Text& text, const ScreenRect& r, float unit, float alpha);
  void DrawCoin(const ScreenRect& r, float alpha);
  void DrawClock(const ScreenRect& r, float alpha);
  void DrawLeverHandle(const ScreenRect& r, bool reverse, float alpha);
  void DrawHand(const ScreenRect& r, float alpha);
  // Drawn icons; false when `sprite` names none of them.
  bool DrawIcon(const std::string& sprite, const ScreenRect& r, glm::vec4 color, float alpha);
  void PushBar(glm::vec2 from, glm::vec2 to, float width, glm::vec4 color);
  void DrawBump(const ScreenRect& r, float alpha);
  // The house ads' pictures ("ad:car", "ad:truck", "ad:forklift") and the
  // ad-choices mark ("ad:choices"), in UiAdArt.cpp. False for another name.
  bool DrawAdArt(const std::string& sprite, const ScreenRect& r, float alpha);

  // Laid-out text kept from frame to frame: a steady frame re-uses it and
  // allocates nothing; only text that changed, or is animating, is laid out again.
  struct TextLayoutCache {
    std::string text;
    float pixelsPerEm = 0.0f;
    bool bold = false;
    glm::vec2 box{0.0f};
    float scale = 1.0f;
    std::vector<PlacedGlyph> glyphs;
    uint64_t stamp = 0;
  };
  const TextLayoutCache& LaidOut(const Text& text, float pixelsPerEm, glm::vec2 box);

  GlShader shader_;
  std::unordered_map<uint64_t, TextLayoutCache> textCache_;
  uint64_t frameStamp_ = 0;
  FontAtlas fonts_;
  unsigned atlasTexture_ = 0, vao_ = 0, vbo_ = 0;
  PictureAtlas pictures_;
  unsigned picturesTexture_ = 0;
  UiMotion motion_;
  std::vector<UiAffine> affines_;
  std::vector<float> vertices_;
};

}  // namespace platform
