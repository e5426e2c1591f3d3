#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/frontend/FontAtlas.h"
#include "platform/frontend/GlShader.h"
#include "platform/frontend/PictureAtlas.h"
#include "platform/frontend/UiMotion.h"
#include "platform/frontend/UiSprites.h"
#include "platform/ui/TextMeshModifier.h"
#include "platform/ui/UiLayout.h"

namespace platform {

class Image;
class RawImage;
class Slider;
class Text;
class UiInput;
struct RenderTexture;

// Draws the UI tree over the 3D view: images as rounded cards, pills, buttons
// with a lip, bars that fill, slider tracks with a knob, a few drawn icons
// (coin, clock, hand, gear, lock, tick, arrows, control schemes,
// power, camera), pictures from content/ (a sprite naming a .png file), text
// with a dark outline so it reads over anything (through the text's mesh
// modifiers), and raw images of render textures. Everything goes into one
// vertex buffer, drawn in one call per run of elements between two raw images.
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
  // The GL texture of a render texture, 0 when it has none yet.
  using TextureLookup = std::function<unsigned(const RenderTexture*)>;
  // Draws `layout` (this frame's) into the window's framebuffer, or into `output`.
  void Render(const std::vector<UiElement>& layout, const CanvasFrame& canvas, glm::ivec2 drawable,
              double now, const UiInput* input, const TextureLookup& textures = {}, unsigned output = 0);

  const FontAtlas& Fonts() const { return fonts_; }

 private:
  struct Shape {
    glm::vec2 centre{0.0f};
    glm::vec2 half{0.0f};
    glm::vec4 color{1.0f};
    int kind = 0;  // see UiShaders.h
    float radius = 0.0f;
    float extra = 0.0f;  // gradient, blur or ring width
    float angle = 0.0f;  // radians, counter-clockwise
  };

  void Push(const Shape& shape);
  void PushRect(const ScreenRect& r, glm::vec4 color, float radius, float gradient = 0.0f);
  void PushShadow(const ScreenRect& r, float radius, float blur, float alpha);
  void PushCircle(glm::vec2 centre, float radius, glm::vec4 color);
  void PushRing(glm::vec2 centre, float radius, float width, glm::vec4 color);
  void PushPicture(const ScreenRect& r, const PictureAtlas::Place& place, glm::vec4 color, float radius);
  void UploadPictures();
  void DrawImage(const Image& image, glm::vec4 tint, const ScreenRect& r, float unit, float alpha,
                 bool pressed);
  void DrawSlider(const Slider& slider, const ScreenRect& r, float unit, float alpha);
  void DrawText(const Text& text, const ScreenRect& r, float unit, float alpha);
  void DrawCoin(const ScreenRect& r, float alpha);
  void DrawClock(const ScreenRect& r, float alpha);
  void DrawLeverHandle(const ScreenRect& r, bool reverse, float alpha);
  void DrawHand(const ScreenRect& r, float alpha);
  // Drawn icons; false when `sprite` is none of them.
  bool DrawIcon(UiSprite sprite, const ScreenRect& r, glm::vec4 color, float alpha);
  void PushBar(glm::vec2 from, glm::vec2 to, float width, glm::vec4 color);
  void DrawBump(const ScreenRect& r, float alpha);
  // The house ads' pictures ("ad:car", "ad:truck", "ad:forklift") and the
  // ad-choices mark ("ad:choices"), in UiAdArt.cpp. False for another name.
  bool DrawAdArt(const std::string& sprite, const ScreenRect& r, float alpha);
  void DrawCamera(const ScreenRect& r, glm::vec4 color, float alpha);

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

  // The UI's programs by what their pixels sample (UiShaders.h): 0 nothing, 1 the glyph atlas, 2 the
  // pictures.
  std::array<GlShader, 3> programs_;
  std::unordered_map<uint64_t, TextLayoutCache> textCache_;
  uint64_t frameStamp_ = 0;
  FontAtlas fonts_;
  unsigned atlasTexture_ = 0, vao_ = 0, vbo_ = 0;
  PictureAtlas pictures_;
  unsigned picturesTexture_ = 0;
  UiMotion motion_;
  std::vector<UiAffine> affines_;
  std::vector<float> vertices_;
  // Where a run of quads drawn by one program starts (floats of vertices_), in order.
  struct ProgramRun {
    size_t firstVertex = 0;
    size_t program = 0;
  };
  std::vector<ProgramRun> runs_;
  // Vertices pushed from here on are drawn with `program`.
  void BeginRun(size_t program);
  std::vector<UiVertex> glyphVertices_;  // one text's mesh, for its modifiers
  // Raw images in draw order, each drawn after the vertices recorded before it.
  struct RawDraw {
    size_t firstVertexAfter = 0;  // floats of vertices_ drawn before it
    unsigned texture = 0;
    ScreenRect rect;
    glm::vec4 tint{1.0f};
    bool round = false;
  };
  std::vector<RawDraw> rawDraws_;
  void DrawRawImage(const RawDraw& raw, glm::ivec2 drawable);
  GlShader rawShader_;
  unsigned rawVao_ = 0, rawVbo_ = 0;
};

}  // namespace platform
