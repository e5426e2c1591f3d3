/*
 * Draws a laid-out UI with GL, one frame at a time. Render walks the elements in layout order,
 * places each by its motion, and lets the draw methods append triangles to vertices_. Meanwhile
 * runs_ records where the shader program changes, and rawDraws_ where an outside texture has to
 * come in between. The vertices then go to GL in one buffer and are drawn in the order they were
 * pushed, so later pieces cover earlier ones. Init must have succeeded before Render is called,
 * and the GL context must be current for both and for the destructor.
 */
#include "platform/frontend/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include "platform/frontend/GlApi.h"

#include "platform/core/Object.h"
#include "platform/frontend/UiInput.h"
#include "platform/frontend/UiShaders.h"
#include "platform/frontend/UiSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeshModifier.h"

namespace platform {

namespace {

// Position, offset from the shape's centre, half size and texture coordinates take two floats
// each, the colour four, and the last four are the Kind, radius, extra and one more that glyphs
// use. Init's attribute sizes and every insert into vertices_ must keep to this layout.
constexpr int kFloatsPerVertex = 16;
// The number reaches the shader as a float in the vertex's thirteenth slot, so renumbering here
// changes what the shader receives.
enum Kind : int { kShape = 0, kGlyph = 1, kShadow = 2, kRing = 3, kPicture = 4 };
// The programs that draw them (UiShaders.h's UI_PROGRAM).
enum Program : size_t { kShapesProgram = 0, kGlyphsProgram = 1, kPicturesProgram = 2 };
// How dark a text's drop shadow is, at the text's own opacity.
constexpr float kTextShadowAlpha = 0.5f;

// DrawIcon, DrawCoin and the slider take their yellow from here, whatever tint the element has.
const glm::vec4 kAmber{1.0f, 0.706f, 0.0f, 1.0f};
const glm::vec4 kWhite{1.0f};

// Scales the opacity alone and leaves the colour unmultiplied, which is what the source-alpha
// blending in Render expects.
glm::vec4 Fade(glm::vec4 c, float alpha) { return {glm::vec3(c), c.a * alpha}; }
// Darkens with k below 1 and keeps the opacity, so it can be combined with Fade in either order.
glm::vec4 Shade(glm::vec4 c, float k) { return {glm::vec3(c) * k, c.a}; }

}  // namespace

// GL ignores the name 0 when deleting, and picturesTexture_ still has it if no picture was ever
// uploaded.
UiRenderer::~UiRenderer() {
  glDeleteTextures(1, &atlasTexture_);
  glDeleteTextures(1, &picturesTexture_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &rawVao_);
  glDeleteBuffers(1, &rawVbo_);
}

// The fonts are loaded before any GL call, so a failed load returns without having created a GL
// object here.
bool UiRenderer::Init(std::string& error) {
  FontAtlas fonts;
  if (!fonts.Load(FontDirectory(), error)) return false;
  return Init(std::move(fonts), error);
}

// Takes over the atlas, builds the four programs and sets up two vertex layouts: a wide one for
// shapes, glyphs and pictures, and a small one for raw images. The pictures' texture is left for
// UploadPictures to make. Call it once, as it generates new GL objects each time.
bool UiRenderer::Init(FontAtlas fonts, std::string& error) {
  fonts_ = std::move(fonts);
  const char* names[] = {"ui shapes", "ui glyphs", "ui pictures"};
  // One fragment source becomes three programs, told apart by the UI_PROGRAM number put in front
  // of it. The names and the numbers follow the order of the Program enum, because programs_ is
  // indexed with it later.
  for (int program = 0; program < 3; ++program) {
    const std::string defines = "#define UI_PROGRAM " + std::to_string(program) + "\n";
    if (!programs_[static_cast<size_t>(program)].Build(names[program], ui_shaders::kVertex,
                                                       defines + ui_shaders::kFragment, error))
      return false;
  }
  if (!rawShader_.Build("ui raw image", ui_shaders::kRawVertex, ui_shaders::kRawFragment, error))
    return false;
  glGenVertexArrays(1, &rawVao_);
  glBindVertexArray(rawVao_);
  glGenBuffers(1, &rawVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, rawVbo_);
  glEnableVertexAttribArray(0);
  // Four floats a corner, position and then texture coordinates, the way DrawRawImage fills its
  // quad.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                        reinterpret_cast<void*>(2 * sizeof(float)));
  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  // The atlas has one byte a texel and no padding between rows. With GL's default alignment of 4,
  // a width of 510 would be read as 512 bytes a row and the glyphs would shear. The default is put
  // back after the upload so that other uploads still find it.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, fonts_.Width(), fonts_.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               fonts_.Pixels().data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // GL has copied the pixels by the time glTexImage2D returns, so this may come after the upload
  // but not before it.
  fonts_.DropPixels();
  // GL's default minifying filter needs mipmaps. This texture has a single level and would count
  // as incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
  // Floats in each attribute, for locations 0 to 5. They add up to kFloatsPerVertex, and the loop
  // turns them into the offsets 0, 2, 4, 6, 8 and 12.
  const int sizes[] = {2, 2, 2, 2, 4, 4};
  int offset = 0;
  for (GLuint i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset * sizeof(float)));
    offset += sizes[i];
  }
  glBindVertexArray(0);
  return true;
}

// ============================================================================
// Shapes
// ============================================================================

void UiRenderer::BeginRun(size_t program) {
  // Has to be called before the vertices it is meant for are appended, since a run starts at the
  // current end of vertices_. Despite its name, firstVertex counts floats. Neighbours that use the
  // same program share a run, and so a draw call.
  if (runs_.empty() || runs_.back().program != program) runs_.push_back({vertices_.size(), program});
}

// Turns a shape into two triangles. What radius and extra mean depends on the kind: a ring keeps
// its width in radius, a shadow its blur in extra, and a plain shape its gradient there. The angle
// is in radians, anticlockwise with y up.
void UiRenderer::Push(const Shape& s) {
  BeginRun(kShapesProgram);
  // The quad reaches past the shape so its anti-aliased edge and blur fit.
  const float margin = 1.5f + (s.kind == kShadow ? s.extra : 0.0f);
  // A 100 by 40 rectangle has a half size of 50 by 20 and gets a quad reaching 51.5 by 21.5. A
  // shadow with a blur of 10 would reach 61.5 by 31.5.
  const glm::vec2 reach = s.half + glm::vec2(margin);
  const float c = std::cos(s.angle), n = std::sin(s.angle);
  const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (const glm::vec2& k : corners) {
    const glm::vec2 local = k * reach;
    // Only the position is turned. The vertex also carries the unturned offset, so the shader can
    // work in the shape's own axes and needs no angle.
    const glm::vec2 pos = s.centre + glm::vec2(local.x * c - local.y * n, local.x * n + local.y * c);
    vertices_.insert(vertices_.end(),
                     {pos.x, pos.y, local.x, local.y, s.half.x, s.half.y, 0.0f, 0.0f, s.color.r, s.color.g,
                      s.color.b, s.color.a, static_cast<float>(s.kind), s.radius, s.extra, 0.0f});
  }
}

// A rectangle with no area or opacity is dropped here, so callers may pass sizes that have shrunk
// to zero or below.
void UiRenderer::PushRect(const ScreenRect& r, glm::vec4 color, float radius, float gradient) {
  if (color.a <= 0.0f || r.size.x <= 0.0f || r.size.y <= 0.0f) return;
  Push({r.Centre(), r.size * 0.5f, color, kShape, radius, gradient, 0.0f});
}

// The colour is fixed and only its opacity is chosen. The shadow keeps the rectangle's place, so
// callers shift the rectangle down themselves to make it fall below.
void UiRenderer::PushShadow(const ScreenRect& r, float radius, float blur, float alpha) {
  Push({r.Centre(), r.size * 0.5f, {0.0f, 0.02f, 0.06f, alpha}, kShadow, radius, blur, 0.0f});
}

// A square whose corner radius is half its side, so circles need no kind of their own.
void UiRenderer::PushCircle(glm::vec2 centre, float radius, glm::vec4 color) {
  Push({centre, glm::vec2(radius), color, kShape, radius, 0.0f, 0.0f});
}

// The width travels in the slot where other shapes keep their corner radius, and the half size
// gives the ring's radius.
void UiRenderer::PushRing(glm::vec2 centre, float radius, float width, glm::vec4 color) {
  Push({centre, glm::vec2(radius), color, kRing, width, 0.0f, 0.0f});
}

// A picture filling the rectangle (its middle, cut to the rectangle's
// proportions), with rounded corners, tinted by `color`.
void UiRenderer::PushPicture(const ScreenRect& r, const PictureAtlas::Place& place, glm::vec4 color,
                             float radius) {
  // This also protects the divisions by the height and the half size below.
  if (color.a <= 0.0f || r.size.x <= 0.0f || r.size.y <= 0.0f) return;
  const PictureAtlas::Place crop = CoverCrop(place, r.size.x / r.size.y);
  const glm::vec2 half = r.size * 0.5f, centre = r.Centre();
  // The same margin as for shapes, so the rounded edge has room to fade out.
  const glm::vec2 reach = half + glm::vec2(1.5f);
  // The coordinates are worked out from the crop's middle, so the margin samples a little past the
  // crop instead of squeezing the picture. With a half width of 50, the quad's edge at 51.5 lies
  // 1.03 half crops from the middle.
  const glm::vec2 uvMiddle = (crop.uvMin + crop.uvMax) * 0.5f, uvHalf = (crop.uvMax - crop.uvMin) * 0.5f;
  const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  BeginRun(kPicturesProgram);
  for (const glm::vec2& k : corners) {
    const glm::vec2 local = k * reach;
    // Screen y runs up, the picture's rows down.
    const glm::vec2 uv = uvMiddle + glm::vec2(local.x / half.x, -local.y / half.y) * uvHalf;
    vertices_.insert(vertices_.end(),
                     {centre.x + local.x, centre.y + local.y, local.x, local.y, half.x, half.y, uv.x, uv.y,
                      color.r, color.g, color.b, color.a, static_cast<float>(kPicture), radius, 0.0f, 0.0f});
  }
}

// ============================================================================
// Widgets
// ============================================================================

void UiRenderer::DrawCoin(const ScreenRect& r, float alpha) {
  // Painted from the bottom up: a darker disc set 8 % of the radius lower, which shows as the
  // coin's thickness, then the face, an inner ring and a small highlight.
  const glm::vec2 c = r.Centre();
  const float radius = std::min(r.size.x, r.size.y) * 0.5f;
  PushCircle(c + glm::vec2(0, -radius * 0.08f), radius, Fade(Shade(kAmber, 0.6f), alpha));
  PushCircle(c, radius, Fade(kAmber, alpha));
  PushRing(c, radius * 0.72f, radius * 0.12f, Fade(Shade(kAmber, 0.78f), alpha));
  PushCircle(c + glm::vec2(-radius * 0.3f, radius * 0.3f), radius * 0.16f, Fade({1, 1, 0.85f, 0.8f}, alpha));
}

void UiRenderer::DrawClock(const ScreenRect& r, float alpha) {
  const glm::vec2 c = r.Centre();
  const float radius = std::min(r.size.x, r.size.y) * 0.5f;
  PushCircle(c, radius, Fade({0.95f, 0.97f, 1.0f, 1.0f}, alpha));
  PushRing(c, radius, radius * 0.16f, Fade(kAmber, alpha));
  PushRect({c + glm::vec2(-radius * 0.3f, radius * 0.32f), glm::vec2(radius * 0.6f, radius * 0.18f)},
           Fade(Shade(kAmber, 0.8f), alpha), radius * 0.09f);
  const float w = radius * 0.14f;
  // The upright hand. At a radius of 50 it runs from 2.5 below the centre to 27.5 above it, so it
  // overlaps the other hand where they meet.
  Push({c + glm::vec2(0, radius * 0.25f),
        {w * 0.5f, radius * 0.3f},
        Fade({0.1f, 0.14f, 0.2f, 1}, alpha),
        kShape,
        w * 0.5f,
        0,
        0});
  // The level hand, from 2 left of the centre to 20 right of it at the same radius.
  Push({c + glm::vec2(radius * 0.18f, 0),
        {radius * 0.22f, w * 0.5f},
        Fade({0.1f, 0.14f, 0.2f, 1}, alpha),
        kShape,
        w * 0.5f,
        0,
        0});
  // A knob on top reads as a stopwatch.
  PushRect({c + glm::vec2(-radius * 0.15f, radius * 1.0f), glm::vec2(radius * 0.3f, radius * 0.25f)},
           Fade(kAmber, alpha), radius * 0.06f);
}

void UiRenderer::DrawHand(const ScreenRect& r, float alpha) {
  // A pointing hand from rounded pieces: an outline pass, then the fill.
  const float u = std::min(r.size.x, r.size.y);
  // Piece positions and half sizes are fractions of the short side, measured from this centre, so
  // the hand keeps its proportions in a rectangle of any shape.
  const glm::vec2 c = r.Centre();
  struct Piece {
    glm::vec2 at, half;
    float angle;
  };
  const Piece pieces[] = {
      {{0.02f, -0.2f}, {0.26f, 0.24f}, 0.0f},                                              // palm
      {{-0.12f, 0.16f}, {0.085f, 0.28f}, 0.0f},                                            // index finger
      {{0.03f, 0.0f}, {0.08f, 0.15f}, 0.0f},                                               // curled fingers
      {{0.17f, -0.03f}, {0.08f, 0.13f}, 0.0f},  {{-0.3f, -0.18f}, {0.075f, 0.17f}, 0.7f},  // thumb
  };
  // All the outlines go down before any fill. Drawn piece by piece, the dark edge of one would cut
  // across the one before it; this way only the rim round the whole hand stays visible.
  for (int pass = 0; pass < 2; ++pass) {
    // The half size and the corner radius grow by the same amount, which keeps the rim even: 3.5
    // pixels for a hand 100 pixels wide.
    const float grow = pass == 0 ? u * 0.035f : 0.0f;
    const glm::vec4 color =
        pass == 0 ? glm::vec4(0.1f, 0.12f, 0.16f, 0.9f) : glm::vec4(1.0f, 0.93f, 0.85f, 1.0f);
    for (const Piece& p : pieces)
      Push({c + p.at * u, p.half * u + glm::vec2(grow), Fade(color, alpha), kShape,
            std::min(p.half.x, p.half.y) * u + grow, 0.0f, p.angle});
  }
  // A ring round the fingertip: the index finger ends 0.44 above the centre (0.16 plus 0.28), and
  // the ring is centred at 0.46.
  PushRing(c + glm::vec2(-0.12f, 0.46f) * u, u * 0.14f, u * 0.04f, Fade(kWhite, alpha * 0.7f));
}

// The hits counter's picture: a small car side-on with a red burst at its
// nose, where it met another.
void UiRenderer::DrawBump(const ScreenRect& r, float alpha) {
  const float u = std::min(r.size.x, r.size.y);
  // Moved left and down, since the burst sticks out to the right of the car.
  const glm::vec2 c = r.Centre() + glm::vec2(-0.1f, -0.05f) * u;
  const glm::vec4 red{0.906f, 0.298f, 0.235f, 1.0f};
  // The burst behind the nose: a ring of rounded rays round a hot centre.
  const glm::vec2 burst = c + glm::vec2(0.36f, 0.1f) * u;
  // Eight rays, 45 degrees apart. Each is turned by its own angle so that its long side points
  // outwards, and the far ends lie 0.27 of the short side from the burst's centre.
  for (int i = 0; i < 8; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 8.0f;
    const glm::vec2 at = burst + glm::vec2(std::cos(a), std::sin(a)) * u * 0.17f;
    Push({at, glm::vec2(u * 0.1f, u * 0.035f), Fade(red, alpha), kShape, u * 0.035f, 0.0f, a});
  }
  PushCircle(burst, u * 0.12f, Fade(kAmber, alpha));
  // Body, cabin and two wheels.
  PushRect({c + glm::vec2(-0.4f, -0.12f) * u, glm::vec2(0.72f, 0.24f) * u}, Fade(kWhite, alpha), u * 0.08f);
  // The cabin starts at 0.08, inside the body, whose top is at 0.12, so no gap shows between them.
  PushRect({c + glm::vec2(-0.26f, 0.08f) * u, glm::vec2(0.38f, 0.2f) * u}, Fade(kWhite, alpha), u * 0.07f);
  for (float x : {-0.22f, 0.16f}) {
    PushCircle(c + glm::vec2(x, -0.13f) * u, u * 0.1f, Fade({0.1f, 0.12f, 0.16f, 1.0f}, alpha));
    PushCircle(c + glm::vec2(x, -0.13f) * u, u * 0.045f, Fade({0.75f, 0.78f, 0.82f, 1.0f}, alpha));
  }
}

// A camera: a rounded body, a viewfinder bump and a lens.
void UiRenderer::DrawCamera(const ScreenRect& r, glm::vec4 color, float alpha) {
  const float u = std::min(r.size.x, r.size.y);
  const glm::vec2 c = r.Centre();
  // Takes an unfaded colour and applies the opacity itself, unlike DrawIcon, whose colour arrives
  // already faded.
  const glm::vec4 body = Fade(color, alpha), dark = Fade({0.1f, 0.14f, 0.2f, 1.0f}, alpha);
  PushRect({c + glm::vec2(-0.2f, 0.18f) * u, glm::vec2(0.22f, 0.12f) * u}, body, 0.04f * u);
  PushRect({c + glm::vec2(-0.45f, -0.3f) * u, glm::vec2(0.9f, 0.55f) * u}, body, 0.1f * u);
  PushCircle(c + glm::vec2(0.0f, -0.03f) * u, 0.2f * u, dark);
  // A smaller disc in the body's colour over the dark one leaves a dark ring 0.08 of the short
  // side wide as the lens.
  PushCircle(c + glm::vec2(0.0f, -0.03f) * u, 0.12f * u, body);
  PushCircle(c + glm::vec2(0.3f, 0.13f) * u, 0.045f * u, dark);
}

// The gear lever's handle: a knob at the top of its track for forward ("D"),
// at the bottom for reverse ("R"), with a short stem towards the middle.
void UiRenderer::DrawLeverHandle(const ScreenRect& r, bool reverse, float alpha) {
  // Limited by both sides, so the knob fits across a narrow track and leaves room to travel in a
  // short one.
  const float knob = std::min(r.size.x * 0.42f, r.size.y * 0.2f);
  const glm::vec2 c = r.Centre();
  // Stops the knob 0.15 of its radius short of the end. In a 100 by 200 rectangle the knob is 40
  // and the reach 54, so its edge comes to 94 of the 100 available.
  const float reach = r.size.y * 0.5f - knob * 1.15f;
  const glm::vec2 at = c + glm::vec2(0.0f, reverse ? -reach : reach);
  const float stem = knob * 0.28f;
  // The smaller y and the absolute height make this work in both directions; PushRect would drop
  // the negative height that reverse gives otherwise.
  PushRect({glm::vec2(c.x - stem, std::min(c.y, at.y)), glm::vec2(2 * stem, std::fabs(at.y - c.y))},
           Fade({0.75f, 0.78f, 0.82f, 1.0f}, alpha), stem);
  // Pushed after the stem and before the knob, so that the shadow falls on the one and stays under
  // the other.
  PushShadow({at - glm::vec2(knob) + glm::vec2(0, -knob * 0.15f), glm::vec2(2 * knob)}, knob, knob * 0.25f,
             0.45f * alpha);
  PushCircle(at, knob, Fade(reverse ? glm::vec4(0.906f, 0.298f, 0.235f, 1.0f) : kAmber, alpha));
  PushRing(at, knob, knob * 0.16f, Fade(kWhite, alpha * 0.85f));
}

// A line with round ends that reach half the width past both points, so bars sharing an end point
// join smoothly. From (0, 0) to (30, 40) with width 10, the length is 50, the half size 30 by 5
// and the angle about 0.93. Equal end points give a dot.
void UiRenderer::PushBar(glm::vec2 from, glm::vec2 to, float width, glm::vec4 color) {
  const glm::vec2 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  Push({(from + to) * 0.5f,
        {length * 0.5f + width * 0.5f, width * 0.5f},
        color,
        kShape,
        width * 0.5f,
        0.0f,
        std::atan2(d.y, d.x)});
}

// Returns false, with nothing pushed, for a sprite it has no drawing for, and DrawImage then goes
// on to its other cases. The colour comes in already faded; the icon's own fixed colours are faded
// here.
bool UiRenderer::DrawIcon(UiSprite sprite, const ScreenRect& r, glm::vec4 color, float alpha) {
  const glm::vec2 c = r.Centre();
  const float u = std::min(r.size.x, r.size.y) * 0.5f;  // half the short side
  const glm::vec4 dark = Fade({0.08f, 0.11f, 0.16f, 1.0f}, alpha);
  if (sprite == UiSprite::Gear) {
    // Eight teeth centred at 0.72 of the radius. The disc of 0.74 drawn next hides their inner
    // halves, leaving stubs that end at 0.92.
    for (int i = 0; i < 8; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / 8.0f;
      Push({c + glm::vec2(std::cos(a), std::sin(a)) * u * 0.72f,
            {u * 0.2f, u * 0.16f},
            color,
            kShape,
            u * 0.05f,
            0.0f,
            a});
    }
    PushCircle(c, u * 0.74f, color);
    PushCircle(c, u * 0.3f, dark);
  } else if (sprite == UiSprite::Lock) {
    PushRing(c + glm::vec2(0, u * 0.28f), u * 0.42f, u * 0.16f, color);
    // The body's top is at 0.18 of the radius, above the lowest part of the ring, so it covers
    // that part and what remains looks like a shackle.
    PushRect({c + glm::vec2(-u * 0.62f, -u * 0.8f), {u * 1.24f, u * 0.98f}}, color, u * 0.18f);
    PushCircle(c + glm::vec2(0, -u * 0.28f), u * 0.14f, dark);
  } else if (sprite == UiSprite::Tick) {
    PushCircle(c, u, Fade({0.18f, 0.8f, 0.25f, 1.0f}, alpha));
    const glm::vec4 white = Fade(kWhite, alpha);
    // The two strokes share their lower point, and the round ends of the bars make the corner. The
    // badge is green whatever the element's tint.
    PushBar(c + glm::vec2(-u * 0.45f, 0.0f), c + glm::vec2(-u * 0.12f, -u * 0.34f), u * 0.2f, white);
    PushBar(c + glm::vec2(-u * 0.12f, -u * 0.34f), c + glm::vec2(u * 0.48f, u * 0.36f), u * 0.2f, white);
  } else if (sprite == UiSprite::Star) {
    // A five-pointed star: each point is its two edges and its spine drawn as
    // bars laid just inside the outline, round a heart that fills the middle;
    // a dark rim first so an unlit star still reads over the panel.
    const float outer = u * 0.98f, inner = outer * 0.4f;
    // A point at a distance and an angle from the star's centre, anticlockwise from the right.
    const auto at = [&](float radius, float angle) {
      return c + glm::vec2(std::cos(angle), std::sin(angle)) * radius;
    };
    for (int pass = 0; pass < 2; ++pass) {
      const float grow = pass == 0 ? u * 0.06f : 0.0f;
      const glm::vec4 fill = pass == 0 ? Fade({0.05f, 0.07f, 0.1f, 0.6f}, alpha) : color;
      // Twice the growth, because the rim has to show on both sides of the bar.
      const float width = u * 0.2f + 2.0f * grow;
      for (int i = 0; i < 5; ++i) {
        // The first point is at a quarter turn, straight up, and the others follow every 72
        // degrees. The feet lie 36 degrees to either side, halfway to the next point.
        const float a = 1.5707963f + 6.2831853f * static_cast<float>(i) / 5.0f;
        const glm::vec2 tip = at(outer - u * 0.08f, a);
        for (float side : {-1.0f, 1.0f}) {
          const glm::vec2 foot = at(inner, a + side * 0.6283185f);
          // Moved half a bar towards the point's middle so its outer side is the outline.
          const glm::vec2 toward = glm::normalize(at(inner * 0.5f, a) - (tip + foot) * 0.5f);
          // The shift is the same in both passes, so the dark bar lies centred under the bright
          // one. At a half side of 50, the rim pass has width 16 and growth 3, the fill width 10
          // and none: both move by 5, and the rim sticks out by 3.
          const glm::vec2 shift = toward * (width * 0.5f - grow);
          PushBar(tip + shift, foot + shift, width, fill);
        }
        // The spine closes the gap between the two edges. It stops short of the tip so that its
        // round end stays inside the point.
        PushBar(c, at(outer - u * 0.2f, a), width, fill);
      }
      PushCircle(c, inner + grow, fill);
    }
  } else if (sprite == UiSprite::ArrowYellow || sprite == UiSprite::ArrowGreen) {
    // The colour follows from the sprite alone. The element's tint has no effect on these two.
    const glm::vec4 fill =
        sprite == UiSprite::ArrowYellow ? Fade(kAmber, alpha) : Fade({0.18f, 0.8f, 0.25f, 1.0f}, alpha);
    // A chunky arrow pointing down at the tile.
    PushBar(c + glm::vec2(0, u * 0.8f), c + glm::vec2(0, -u * 0.1f), u * 0.38f, fill);
    // Both slanting bars end at the same point, 0.72 below the centre, which forms the arrow's
    // tip.
    PushBar(c + glm::vec2(-u * 0.62f, u * 0.05f), c + glm::vec2(0, -u * 0.72f), u * 0.34f, fill);
    PushBar(c + glm::vec2(u * 0.62f, u * 0.05f), c + glm::vec2(0, -u * 0.72f), u * 0.34f, fill);
  } else if (sprite == UiSprite::IconButtons) {
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec2 at = c + glm::vec2(side * u * 0.5f, 0.0f);
      PushRect({at - glm::vec2(u * 0.42f), glm::vec2(u * 0.84f)}, color, u * 0.16f);
      // The two strokes of an arrowhead. Multiplying x by the side mirrors it, so the left square
      // points left and the right one points right.
      PushBar(at + glm::vec2(side * u * 0.14f, 0.0f), at + glm::vec2(-side * u * 0.1f, u * 0.2f), u * 0.1f,
              dark);
      PushBar(at + glm::vec2(side * u * 0.14f, 0.0f), at + glm::vec2(-side * u * 0.1f, -u * 0.2f), u * 0.1f,
              dark);
    }
  } else if (sprite == UiSprite::IconTilt) {
    Push({c, {u * 0.36f, u * 0.7f}, color, kShape, u * 0.12f, 0.0f, -0.45f});
    // Turned by the same negative angle as the body, so both lean clockwise. The dark screen
    // leaves a border of 0.1 at the sides and 0.16 at the ends.
    Push({c, {u * 0.26f, u * 0.54f}, dark, kShape, u * 0.06f, 0.0f, -0.45f});
    PushBar(c + glm::vec2(-u * 0.95f, -u * 0.55f), c + glm::vec2(-u * 0.7f, -u * 0.9f), u * 0.1f, color);
    PushBar(c + glm::vec2(u * 0.95f, u * 0.55f), c + glm::vec2(u * 0.7f, u * 0.9f), u * 0.1f, color);
  } else if (sprite == UiSprite::IconWheel) {
    PushRing(c, u * 0.9f, u * 0.2f, color);
    PushCircle(c, u * 0.24f, color);
    PushBar(c, c + glm::vec2(-u * 0.75f, u * 0.1f), u * 0.16f, color);
    PushBar(c, c + glm::vec2(u * 0.75f, u * 0.1f), u * 0.16f, color);
    PushBar(c, c + glm::vec2(0, -u * 0.75f), u * 0.16f, color);
  } else if (sprite == UiSprite::Gift) {
    // A wrapped box with a ribbon and a bow.
    const glm::vec4 ribbon = Fade({0.906f, 0.298f, 0.235f, 1.0f}, alpha);
    PushRect({c + glm::vec2(-u * 0.66f, -u * 0.72f), {u * 1.32f, u * 0.98f}}, color, u * 0.1f);
    PushRect({c + glm::vec2(-u * 0.78f, u * 0.22f), {u * 1.56f, u * 0.34f}}, color, u * 0.08f);
    // Pushed after the box and the lid so that it crosses both. It runs from the box's bottom at
    // -0.72 to the lid's top at 0.56.
    PushRect({c + glm::vec2(-u * 0.13f, -u * 0.72f), {u * 0.26f, u * 1.28f}}, ribbon, 0.0f);
    Push({c + glm::vec2(-u * 0.26f, u * 0.72f),
          {u * 0.26f, u * 0.14f},
          ribbon,
          kShape,
          u * 0.12f,
          0.0f,
          0.5f});
    Push({c + glm::vec2(u * 0.26f, u * 0.72f),
          {u * 0.26f, u * 0.14f},
          ribbon,
          kShape,
          u * 0.12f,
          0.0f,
          -0.5f});
  } else if (sprite == UiSprite::Trophy) {
    // A cup on a stem and a base, handles either side.
    PushRing(c + glm::vec2(-u * 0.5f, u * 0.3f), u * 0.24f, u * 0.1f, color);
    PushRing(c + glm::vec2(u * 0.5f, u * 0.3f), u * 0.24f, u * 0.1f, color);
    // The cup's sides are at -0.5 and 0.5, exactly where the handles are centred, so it covers
    // their inner halves.
    PushRect({c + glm::vec2(-u * 0.5f, -u * 0.05f), {u * 1.0f, u * 0.75f}}, color, u * 0.32f);
    PushRect({c + glm::vec2(-u * 0.1f, -u * 0.5f), {u * 0.2f, u * 0.5f}}, color, 0.0f);
    PushRect({c + glm::vec2(-u * 0.45f, -u * 0.8f), {u * 0.9f, u * 0.3f}}, color, u * 0.08f);
  } else if (sprite == UiSprite::Power) {
    PushRing(c, u * 0.72f, u * 0.16f, color);
    // The gap at the top of the ring is dark paint laid over it, not a hole. The bar comes last
    // because it stands in that gap.
    PushRect({c + glm::vec2(-u * 0.22f, u * 0.1f), {u * 0.44f, u * 0.8f}}, dark, u * 0.1f);
    PushBar(c + glm::vec2(0, u * 0.05f), c + glm::vec2(0, u * 0.85f), u * 0.16f, color);
  } else {
    return false;
  }
  return true;
}

// Picks the drawing by the sprite's name. The tint arrives unfaded, and unit is the size in window
// pixels of one layout unit, with the element's own motion included. The order of the cases
// matters near the end: DrawIcon and DrawAdArt draw as part of being asked, and a false answer
// sends the sprite on to the next case.
void UiRenderer::DrawImage(const Image& image, glm::vec4 tint, const ScreenRect& r, float unit, float alpha,
                           bool pressed) {
  const std::string& sprite = image.sprite;
  const UiSprite kind = UiSpriteNamed(sprite);
  const glm::vec4 color = Fade(tint, alpha);
  const float shortSide = std::min(r.size.x, r.size.y);
  if (kind == UiSprite::Solid) {
    PushRect(r, color, 0.0f);
  } else if (kind == UiSprite::Card) {
    const float radius = 26.0f * unit;
    PushShadow({r.min + glm::vec2(0, -8 * unit), r.size}, radius, 14.0f * unit, 0.35f * alpha);
    PushRect(r, color, radius, 0.05f);
    // A faint lighter rim along the top edge gives the card some depth.
    PushRect({r.min + glm::vec2(0, r.size.y - 3 * unit), {r.size.x, 3 * unit}}, Fade({1, 1, 1, 0.05f}, alpha),
             0.0f);
  } else if (kind == UiSprite::Pill) {
    PushShadow({r.min + glm::vec2(0, -4 * unit), r.size}, shortSide * 0.5f, 8.0f * unit, 0.3f * alpha);
    PushRect(r, color, shortSide * 0.5f, 0.06f);
  } else if (kind == UiSprite::Button) {
    // Never more than half the short side, so a low button becomes a pill.
    const float radius = std::min(22.0f * unit, shortSide * 0.5f);
    const float lip = 6.0f * unit;
    // Only the face moves when pressed, by 4.2 of the lip's 6 units. The lip and the shadow stay
    // where they are, which makes the button seem to go down into its base.
    const float sink = pressed ? lip * 0.7f : 0.0f;
    PushShadow({r.min + glm::vec2(0, -lip - 4 * unit), r.size}, radius, 10.0f * unit, 0.3f * alpha);
    PushRect({r.min + glm::vec2(0, -lip), r.size}, Fade(Shade(tint, 0.62f), alpha), radius);
    const ScreenRect face{r.min + glm::vec2(0, -sink), r.size};
    PushRect(face, pressed ? Shade(color, 0.92f) : color, radius, 0.12f);
    // Gloss on the upper half of the face.
    PushRect(
        {face.min + glm::vec2(4 * unit, face.size.y * 0.52f), {face.size.x - 8 * unit, face.size.y * 0.4f}},
        Fade({1, 1, 1, 0.12f}, alpha), std::max(radius - 4 * unit, 0.0f));
  } else if (kind == UiSprite::Bar) {
    PushRect(r, Fade({0.02f, 0.04f, 0.08f, 0.55f}, alpha), shortSide * 0.5f);
    const float fill = image.FillAmount();
    if (fill > 0.0f) {
      // The filled part is at least as wide as it is high, so its round ends keep their shape: 5 %
      // of a 200 by 20 bar is drawn 20 wide instead of 10. An empty bar skips this altogether.
      const ScreenRect filled{r.min, {std::max(r.size.y, r.size.x * fill), r.size.y}};
      PushRect(filled, color, shortSide * 0.5f, 0.18f);
      PushRect({filled.min + glm::vec2(r.size.y * 0.3f, r.size.y * 0.55f),
                {filled.size.x - r.size.y * 0.6f, r.size.y * 0.22f}},
               Fade({1, 1, 1, 0.22f}, alpha), r.size.y * 0.11f);
    }
  } else if (kind == UiSprite::Track) {
    PushShadow({r.min + glm::vec2(0, -4 * unit), r.size}, shortSide * 0.5f, 8.0f * unit, 0.3f * alpha);
    PushRect(r, color, shortSide * 0.5f);
  } else if (kind == UiSprite::Circle) {
    PushCircle(r.Centre(), shortSide * 0.5f, color);
  } else if (kind == UiSprite::Ring) {
    PushRing(r.Centre(), shortSide * 0.5f, shortSide * 0.12f, color);
  } else if (kind == UiSprite::ThinRing) {
    // A frame: a dark edge outside a light band, so it reads over any picture.
    const float band = std::max(3.0f * unit, shortSide * 0.025f);
    // The wider dark ring goes first and the light band is laid on top of it, so dark remains
    // visible beside the band.
    PushRing(r.Centre(), shortSide * 0.5f, band * 2.2f, Fade({0.05f, 0.07f, 0.1f, 0.85f}, alpha));
    PushRing(r.Centre(), shortSide * 0.5f - band * 0.6f, band, color);
  } else if (kind == UiSprite::Camera) {
    // Gets the plain tint, because DrawCamera fades it itself; passing the faded colour would
    // apply the opacity twice.
    DrawCamera(r, tint, alpha);
  } else if (kind == UiSprite::Coin) {
    DrawCoin(r, alpha);
  } else if (kind == UiSprite::Clock) {
    DrawClock(r, alpha);
  } else if (kind == UiSprite::Hand) {
    DrawHand(r, alpha);
  } else if (kind == UiSprite::Bump) {
    DrawBump(r, alpha);
  } else if (kind == UiSprite::LeverForward || kind == UiSprite::LeverReverse) {
    DrawLeverHandle(r, kind == UiSprite::LeverReverse, alpha);
  } else if (DrawIcon(kind, r, color, alpha)) {
    // one of the drawn icons
  } else if (kind == UiSprite::AdArt && DrawAdArt(sprite, r, alpha)) {
    // a house ad's picture
  } else if (kind == UiSprite::Picture) {
    // a picture from content/, such as a level's thumbnail
    if (const PictureAtlas::Place* place = pictures_.Find(sprite))
      PushPicture(r, *place, color, 10.0f * unit);
  } else {
    // Sprites that no case above has drawn end up as a plain rounded rectangle. A picture that is
    // not found does not get here: it draws nothing.
    PushRect(r, color, 12.0f * unit);
  }
}

void UiRenderer::DrawSlider(const Slider& slider, const ScreenRect& r, float unit, float alpha) {
  // The longer side sets the direction, and a square slider counts as horizontal.
  const bool vertical = r.size.y > r.size.x;
  const float range = slider.maxValue - slider.minValue;
  // Equal limits would divide by zero, so the knob then rests at the start. A value outside the
  // limits is held at the nearer end.
  const float t = range != 0.0f ? std::clamp((slider.Value() - slider.minValue) / range, 0.0f, 1.0f) : 0.0f;
  const float thickness = (vertical ? r.size.x : r.size.y) * 0.34f;
  const float knob = (vertical ? r.size.x : r.size.y) * 0.42f;
  // The groove runs between the knob's end positions.
  ScreenRect groove, filled;
  glm::vec2 knobAt;
  if (vertical) {
    const float x = r.Centre().x - thickness * 0.5f;
    // The knob's centre stays one radius inside the rectangle. For a slider 50 wide and 200 high
    // the knob is 21, so the centre moves between 21 and 179.
    const float y0 = r.min.y + knob, y1 = r.Max().y - knob;
    groove = {{x, y0 - thickness * 0.5f}, {thickness, y1 - y0 + thickness}};
    knobAt = {r.Centre().x, y0 + (y1 - y0) * t};
    // The fill ends under the knob's centre, where the knob hides its edge. At the lowest value
    // half a thickness is left, also beneath the knob.
    filled = {groove.min, {thickness, knobAt.y - groove.min.y}};
  } else {
    const float y = r.Centre().y - thickness * 0.5f;
    const float x0 = r.min.x + knob, x1 = r.Max().x - knob;
    groove = {{x0 - thickness * 0.5f, y}, {x1 - x0 + thickness, thickness}};
    knobAt = {x0 + (x1 - x0) * t, r.Centre().y};
    filled = {groove.min, {knobAt.x - groove.min.x, thickness}};
  }
  PushRect(groove, Fade({0.0f, 0.0f, 0.0f, 0.45f}, alpha), thickness * 0.5f);
  PushRect(filled, Fade(kAmber, alpha), thickness * 0.5f, 0.15f);
  // Enlarges the knob and its ring while pressed; the shadow and the travel keep their size.
  const float grow = slider.IsPressed() ? 1.1f : 1.0f;
  PushShadow({knobAt - glm::vec2(knob) + glm::vec2(0, -4 * unit), glm::vec2(2 * knob)}, knob, 6 * unit,
             0.4f * alpha);
  PushCircle(knobAt, knob * grow, Fade(kWhite, alpha));
  PushRing(knobAt, knob * grow, knob * 0.22f, Fade(kAmber, alpha));
}

// Gives a label's glyph layout, made again only when the text, size, weight or box has changed.
// The colour, outline and shadow are not compared, since DrawText applies them afterwards. A label
// that is being scaled by a motion changes its size, and so is laid out again while that lasts.
const UiRenderer::TextLayoutCache& UiRenderer::LaidOut(const Text& text, float pixelsPerEm, glm::vec2 box) {
  const auto id = text.HandleId();
  // Index and generation together make the key, so an object that reuses a slot does not get the
  // layout of the one before it.
  TextLayoutCache& entry = textCache_[(static_cast<uint64_t>(id.index) << 32) | id.generation];
  // Marks the entry as used in this frame; Render erases those without the current stamp.
  entry.stamp = frameStamp_;
  if (entry.text != text.text || entry.pixelsPerEm != pixelsPerEm || entry.bold != text.bold ||
      entry.box != box) {
    entry.text = text.text;
    entry.pixelsPerEm = pixelsPerEm;
    entry.bold = text.bold;
    entry.box = box;
    entry.scale = LayOutText(fonts_, text.text, pixelsPerEm, text.bold, box, entry.glyphs);
  }
  return entry;
}

void UiRenderer::DrawText(const Text& text, const ScreenRect& r, float unit, float alpha) {
  // Returning before LaidOut leaves the layout unstamped, so an empty or invisible label loses it
  // at the end of the frame's walk.
  if (text.text.empty() || text.color.a * alpha <= 0.0f) return;
  const TextLayoutCache& laid = LaidOut(text, text.fontSize * unit, r.size);
  const float scale = laid.scale;
  // The distance field reaches only so far past a glyph's edge.
  const float reach = static_cast<float>(FontAtlas::kPadding) * scale - 0.5f;
  // The reach can be negative for very small text. Raising it to 0 keeps the bounds in order,
  // which std::clamp requires.
  const float outline = std::clamp(text.outline * unit, 0.0f, std::max(reach, 0.0f));
  const glm::vec2 c = r.Centre();
  // The text's mesh: six corners a glyph, in the text's colour, for its
  // modifiers (a gradient) to work on before it is faded and drawn.
  glyphVertices_.clear();
  // Glyph positions are relative to the box's centre, so a label that only moves keeps its cached
  // layout. The corner order here must match the one in uvOf.
  for (const PlacedGlyph& g : laid.glyphs) {
    const glm::vec2 p0 = c + g.min, p1 = c + g.max;
    for (const glm::vec2& p : {p0, glm::vec2(p1.x, p0.y), p1, p0, p1, glm::vec2(p0.x, p1.y)})
      glyphVertices_.push_back({p, text.color});
  }
  // Modifiers run in component order, each on the result of the one before. The mesh is built
  // afresh from the text's colour every frame, so their changes do not add up over time.
  for (const auto& component : text.GetObject().Components())
    if (auto* modifier = dynamic_cast<TextMeshModifier*>(component.get());
        modifier && modifier->IsActiveAndEnabled())
      modifier->ModifyMesh(glyphVertices_);
  // A modifier may move or recolour corners but not add or remove them: uvOf finds the glyph from
  // the corner's index and would read past the end of the glyphs.
  if (glyphVertices_.size() != laid.glyphs.size() * 6)
    return;  // a modifier broke the mesh: nothing sensible to draw
  BeginRun(kGlyphsProgram);
  // uv y runs down the atlas while screen y runs up.
  const auto uvOf = [&laid](size_t i) {
    // Six corners belong to each glyph: corner 14 is number 2 of glyph 2, its upper right.
    const PlacedGlyph& g = laid.glyphs[i / 6];
    const glm::vec2 uvs[6] = {{g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y},
                              {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, {g.uvMin.x, g.uvMin.y}};
    return uvs[i % 6];
  };
  // The shadow first, all of it, so no glyph's shadow falls on its
  // neighbour: the same glyphs, dark, offset, their edge widened to soften it.
  if (text.shadow != glm::vec2(0.0f)) {
    const glm::vec2 offset = text.shadow * unit;
    // Two units wider than the outline, but held to the reach of the distance field like the
    // outline itself.
    const float soft = std::min(outline + 2.0f * unit, std::max(reach, 0.0f));
    for (size_t i = 0; i < glyphVertices_.size(); ++i) {
      const glm::vec2 p = glyphVertices_[i].position + offset;
      const glm::vec2 uv = uvOf(i);
      // Uses the opacity the modifiers left on this corner, so a text that fades out along a
      // gradient takes its shadow with it.
      const float a = kTextShadowAlpha * glyphVertices_[i].color.a * alpha;
      vertices_.insert(vertices_.end(), {p.x, p.y, 0, 0, 0, 0, uv.x, uv.y, 0.0f, 0.0f, 0.0f, a,
                                         static_cast<float>(kGlyph), 0.0f, scale, soft});
    }
  }
  for (size_t i = 0; i < glyphVertices_.size(); ++i) {
    const UiVertex& v = glyphVertices_[i];
    const glm::vec2 uv = uvOf(i);
    const glm::vec4 color = Fade(v.color, alpha);
    // The same sixteen floats as a shape, but with the offset and half size left at zero. The last
    // two slots hold the layout's scale and the outline.
    vertices_.insert(vertices_.end(), {v.position.x, v.position.y, 0, 0, 0, 0, uv.x, uv.y, color.r, color.g,
                                       color.b, color.a, static_cast<float>(kGlyph), 0.0f, scale, outline});
  }
}

// ============================================================================
// Frame
// ============================================================================

// The pictures' texture is made the first time a picture is drawn; each
// picture packed since is sent into its own slot, and its pixels let go.
void UiRenderer::UploadPictures() {
  std::vector<PictureAtlas::Upload> uploads = pictures_.TakeUploads();
  if (uploads.empty()) return;
  if (!picturesTexture_) {
    glGenTextures(1, &picturesTexture_);
    glBindTexture(GL_TEXTURE_2D, picturesTexture_);
    // Null pixels reserve the storage without filling it; each slot gets its contents from
    // glTexSubImage2D below.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, PictureAtlas::kWidth, PictureAtlas::kHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // Needed when the texture was made in an earlier frame, as glTexSubImage2D writes to whatever is
  // bound.
  glBindTexture(GL_TEXTURE_2D, picturesTexture_);
  for (const PictureAtlas::Upload& u : uploads)
    glTexSubImage2D(GL_TEXTURE_2D, 0, u.x, u.y, u.width, u.height, GL_RGBA, GL_UNSIGNED_BYTE, u.rgba.data());
}

// Collects the whole frame first and touches GL only afterwards. On the way out blending is off
// and no vertex array is bound, but the output framebuffer stays bound and depth testing and
// culling stay off, so a later pass must set what it needs.
void UiRenderer::Render(const std::vector<UiElement>& layout, const CanvasFrame& canvas, glm::ivec2 drawable,
                        double now, const UiInput* input, const TextureLookup& textures, unsigned output) {
  // Goes before the walk, which reads affines_ by the element's index.
  motion_.Update(layout, now, input, affines_);
  vertices_.clear();
  runs_.clear();
  rawDraws_.clear();
  ++frameStamp_;
  for (size_t i = 0; i < layout.size(); ++i) {
    const UiElement& e = layout[i];
    const UiAffine& a = affines_[i];
    // About one step of an 8-bit channel; anything fainter would hardly show.
    if (a.alpha <= 0.004f) continue;
    const ScreenRect r = a.Apply(e.screen);
    // Radii, lips and font sizes follow the element's motion through this, so a panel popping in
    // scales as a whole.
    const float unit = canvas.scale * a.scale;
    const Button* button = e.object->GetComponent<Button>();
    const bool pressed = button && input && input->IsHeld(*e.object);
    const Slider* slider = e.object->GetComponent<Slider>();
    if (const auto* image = e.object->GetComponent<Image>()) {
      // A disabled button greys out so it does not invite a tap.
      const glm::vec4 tint =
          button && !button->interactable ? glm::vec4(glm::vec3(0.45f), image->color.a) : image->color;
      DrawImage(*image, tint, r, unit, a.alpha, pressed);
    }
    // Remembers how far vertices_ had got, which puts the image above the element's own Image and
    // below its slider and text. Without a lookup, or when it gives 0, the image is skipped.
    if (const auto* raw = e.object->GetComponent<RawImage>(); raw && raw->texture && textures)
      if (const unsigned id = textures(raw->texture.get()))
        rawDraws_.push_back({vertices_.size(), id, r, Fade(raw->color, a.alpha), raw->round});
    if (slider) DrawSlider(*slider, r, unit, a.alpha);
    if (const auto* text = e.object->GetComponent<Text>()) DrawText(*text, r, unit, a.alpha);
  }
  // Labels that were not drawn this frame let go of their layout.
  std::erase_if(textCache_, [&](const auto& entry) { return entry.second.stamp != frameStamp_; });
  if (vertices_.empty() && rawDraws_.empty()) return;
  // Has to come before the texture units are set up below, because it binds a texture of its own.
  UploadPictures();

  glBindFramebuffer(GL_FRAMEBUFFER, output);
  glViewport(0, 0, drawable.x, drawable.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the output's coverage adds up properly: half-opaque UI over
  // an opaque pixel leaves alpha at 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Uniforms belong to a program and are set on the one in use, so the screen size is given to all
  // three in turn.
  for (const GlShader& program : programs_) {
    program.Use();
    glUniform2f(program.Uniform("uScreen"), static_cast<float>(drawable.x), static_cast<float>(drawable.y));
  }
  programs_[kGlyphsProgram].Use();
  glUniform1f(programs_[kGlyphsProgram].Uniform("uFieldUnitsPerPixel"), FontAtlas::kDistanceScale);
  glUniform1i(programs_[kGlyphsProgram].Uniform("uAtlas"), 0);
  programs_[kPicturesProgram].Use();
  glUniform1i(programs_[kPicturesProgram].Uniform("uPictures"), 1);
  // Pictures stay on unit 1 and the glyph atlas on unit 0, so changing between those programs
  // needs no new binding. Unit 0 is left active.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, picturesTexture_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
  // Runs of shapes, glyphs and pictures, each with its program, and the raw
  // images between them in order.
  size_t drawn = 0, run = 0;
  // Draws the part of vertices_ from where the last call stopped up to end, counted in floats.
  // When two raw images follow each other directly there is nothing between them and it returns at
  // once. The atlas and vertex array are bound again because DrawRawImage replaces both.
  auto drawUpTo = [&](size_t end) {
    if (end <= drawn) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glBindVertexArray(vao_);
    while (drawn < end) {
      while (run + 1 < runs_.size() && runs_[run + 1].firstVertex <= drawn) ++run;
      // Stops at the next run or at end, whichever is nearer. With runs starting at floats 0 and
      // 960 and a raw image at 480, vertices 0 to 29 are drawn, then the image, then 30 to 59 with
      // the same program, and the second run begins at vertex 60.
      const size_t runEnd = run + 1 < runs_.size() ? std::min(end, runs_[run + 1].firstVertex) : end;
      programs_[runs_[run].program].Use();
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(drawn / kFloatsPerVertex),
                   static_cast<GLsizei>((runEnd - drawn) / kFloatsPerVertex));
      drawn = runEnd;
    }
  };
  for (const RawDraw& raw : rawDraws_) {
    drawUpTo(raw.firstVertexAfter);
    DrawRawImage(raw, drawable);
  }
  // Whatever comes after the last raw image, or the whole frame when there is none.
  drawUpTo(vertices_.size());
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

// Draws one outside texture on its own, between two parts of the shared buffer. It leaves its
// program, texture and vertex array bound, and drawUpTo sets its own again before drawing on.
void UiRenderer::DrawRawImage(const RawDraw& raw, glm::ivec2 drawable) {
  const glm::vec2 a = raw.rect.min, b = raw.rect.Max();
  // Each corner is x, y, u, v. Here v is 0 at the bottom edge, so the texture's first row is drawn
  // lowest, the opposite of the picture and glyph atlases.
  const float quad[] = {a.x, a.y, 0, 0, b.x, a.y, 1, 0, b.x, b.y, 1, 1,
                        a.x, a.y, 0, 0, b.x, b.y, 1, 1, a.x, b.y, 0, 1};
  rawShader_.Use();
  glUniform2f(rawShader_.Uniform("uScreen"), static_cast<float>(drawable.x), static_cast<float>(drawable.y));
  // Reads four floats starting at tint.x, relying on glm keeping a vector's components next to
  // each other.
  glUniform4fv(rawShader_.Uniform("uTint"), 1, &raw.tint.x);
  glUniform1i(rawShader_.Uniform("uRound"), raw.round ? 1 : 0);
  glUniform1f(rawShader_.Uniform("uRadiusPixels"), std::min(raw.rect.size.x, raw.rect.size.y) * 0.5f);
  glUniform1i(rawShader_.Uniform("uImage"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, raw.texture);
  glBindVertexArray(rawVao_);
  glBindBuffer(GL_ARRAY_BUFFER, rawVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  // Puts back the array buffer that Render had bound, since this binding is not part of the vertex
  // array's state.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

}  // namespace platform
