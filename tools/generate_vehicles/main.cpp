// Writes the showroom's vehicles and their body meshes into a content folder:
//   generate_vehicles CONTENT_DIR
// vehicles.json (every vehicle in showroom order) and meshes/<name>.json.
// The output is committed; the same binary always writes the same files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BodyMesh.h"
#include "tools/common/ContentFile.h"
#include "tools/common/JsonText.h"

namespace {

using glm::vec3;

enum class Kind { Car, Pickup, Truck, Forklift };
enum class Drive { Front, Rear, All };
// The body styles the generator can shape; taxi and police cars are saloons
// with their own roof kit.
enum class Style {
  Hatchback,
  Saloon,
  Estate,
  Coupe,
  SportsCar,
  Roadster,
  GrandTourer,
  Suv,
  OffRoader,
  Pickup,
  Van,
  Truck,
  Forklift
};

// The lines of a body style, in metres: what tells a low sports car from a
// tall SUV at a glance. Lengths along the car run from the nose back:
// bonnet (nose to windscreen base), the windscreen's and the rear screen's
// runs, and the boot (rear screen base to the tail; a hatch has next to
// none, a pickup's is its bed). The roof takes what is left of the length.
struct Shape {
  Style style;
  float frontShare;        // share of the overhangs (length - wheelbase) ahead of the front axle
  float belt, nose, tail;  // heights: beltline under the side glass, bonnet front, boot top
  float bonnet, screenRun, rearRun, boot;
  float roundness;  // of the lower body's sections: larger is squarer
  int doors;        // a side's doors: 1 (coupes), 2, or a van's front door and sliding door
  float tumble;     // how far the glass leans in from the body's side
};
// clang-format off
const Shape kShapes[] = {
    //                    front  belt   nose   tail   bonnet screen rear   boot   round  doors tumble
    {Style::Hatchback,    0.45f, 0.93f, 0.72f, 0.97f, 0.85f, 0.75f, 0.35f, 0.08f, 5.0f, 2, 0.10f},
    {Style::Saloon,       0.44f, 0.93f, 0.70f, 0.94f, 1.10f, 0.72f, 0.62f, 0.95f, 5.0f, 2, 0.10f},
    {Style::Estate,       0.44f, 0.95f, 0.72f, 0.99f, 1.10f, 0.72f, 0.18f, 0.08f, 5.0f, 2, 0.10f},
    {Style::Coupe,        0.45f, 0.88f, 0.66f, 0.90f, 1.25f, 0.85f, 1.00f, 0.45f, 4.5f, 1, 0.13f},
    {Style::SportsCar,    0.42f, 0.78f, 0.55f, 0.82f, 1.50f, 0.95f, 1.05f, 0.35f, 4.0f, 1, 0.16f},
    {Style::Roadster,     0.45f, 0.84f, 0.62f, 0.86f, 1.35f, 0.30f, 0.00f, 1.10f, 4.5f, 1, 0.10f},
    {Style::GrandTourer,  0.38f, 0.86f, 0.64f, 0.88f, 1.75f, 0.88f, 0.95f, 0.45f, 4.5f, 1, 0.14f},
    {Style::Suv,          0.44f, 1.12f, 0.95f, 1.14f, 1.05f, 0.62f, 0.28f, 0.08f, 5.5f, 2, 0.10f},
    {Style::OffRoader,    0.42f, 1.18f, 1.05f, 1.18f, 1.05f, 0.35f, 0.06f, 0.05f, 8.0f, 2, 0.06f},
    {Style::Pickup,       0.45f, 1.08f, 0.92f, 1.10f, 1.30f, 0.55f, 0.10f, 1.85f, 6.0f, 2, 0.08f},
    {Style::Van,          0.42f, 1.08f, 0.92f, 1.10f, 0.62f, 0.85f, 0.08f, 0.05f, 6.0f, 3, 0.06f},
    {Style::Truck,        0.22f, 1.90f, 1.50f, 1.40f, 0.05f, 0.20f, 0.10f, 0.00f, 8.0f, 1, 0.05f},
    {Style::Forklift,     0.45f, 0.95f, 0.90f, 0.95f, 0.00f, 0.00f, 0.00f, 0.00f, 6.0f, 0, 0.00f},
};
// clang-format on

const Shape& ShapeOf(Style style) {
  for (const Shape& shape : kShapes)
    if (shape.style == style) return shape;
  return kShapes[0];
}

// One vehicle as the showroom sells it and the road feels it.
struct Row {
  const char* name;
  const char* file;
  Kind kind;
  Style style;
  int price, videos;
  vec3 colour;
  float mass;
  float length, width, roof;  // metres: overall length, width and roof height
  float wheelRadius, wheelbase;
  Drive drive;
  float maxSpeed, motorTorque, brakeTorque, steer;
  int gears;
  // Matched by exact text in VehicleJson; an empty or unknown word adds no extra parts.
  // "container" and "flatbed" assume the cab of a Truck, and "bed" measures from rearBase.
  const char* extra;  // "taxi", "police", "rails", "spare", "bed", "container", "flatbed", "forks"
  float grip = 1.0f;  // tyre friction
};

// Ordered as the showroom shows them; prices rise along the city cars (0 to
// 12) and again along the port's trucks and forklifts (13 to 16), whose first
// a new player earns in a few port levels. 7 and 13 are the prizes of the
// third and seventh daily reward, so they are the showpieces.
// One vehicle a row, so the table reads as one.
// clang-format off
const Row kRows[] = {
    {"Hatchback", "hatchback", Kind::Car, Style::Hatchback, 0, 0, {0.8f, 0.1f, 0.12f}, 1100, 3.9f, 1.72f, 1.48f,
     0.31f, 2.45f, Drive::Front, 24, 1600, 3000, 35, 5, ""},
    {"Saloon", "saloon", Kind::Car, Style::Saloon, 1500, 2, {0.55f, 0.6f, 0.68f}, 1350, 4.6f, 1.78f, 1.43f,
     0.32f, 2.75f, Drive::Front, 26, 1900, 3400, 33, 5, ""},
    {"Estate", "estate", Kind::Car, Style::Estate, 2500, 2, {0.2f, 0.45f, 0.3f}, 1450, 4.7f, 1.8f, 1.48f,
     0.32f, 2.8f, Drive::Front, 25, 2000, 3500, 33, 5, "rails"},
    {"Pickup", "pickup", Kind::Pickup, Style::Pickup, 3500, 3, {0.92f, 0.48f, 0.1f}, 1900, 5.3f, 1.86f, 1.82f,
     0.38f, 3.15f, Drive::Rear, 23, 2800, 4300, 32, 5, "bed", 0.95f},
    {"SUV", "suv", Kind::Car, Style::Suv, 4500, 3, {0.12f, 0.25f, 0.55f}, 1800, 4.65f, 1.9f, 1.75f,
     0.36f, 2.8f, Drive::All, 27, 2900, 4400, 34, 6, "spare"},
    {"Van", "van", Kind::Car, Style::Van, 5500, 3, {0.93f, 0.93f, 0.9f}, 2000, 4.9f, 1.95f, 2.05f,
     0.34f, 3.1f, Drive::Front, 22, 2400, 4000, 32, 5, "", 0.92f},
    {"Coupe", "coupe", Kind::Car, Style::Coupe, 7000, 4, {0.95f, 0.78f, 0.1f}, 1250, 4.3f, 1.78f, 1.32f,
     0.32f, 2.6f, Drive::Rear, 29, 2300, 3600, 35, 6, "", 1.08f},
    {"Sports Car", "sports_car", Kind::Car, Style::SportsCar, 9000, 5, {0.95f, 0.22f, 0.05f}, 1200, 4.45f, 1.9f, 1.14f,
     0.33f, 2.62f, Drive::Rear, 34, 2900, 4200, 36, 6, "", 1.15f},
    {"Taxi", "taxi", Kind::Car, Style::Saloon, 10500, 4, {1.0f, 0.8f, 0.05f}, 1400, 4.65f, 1.8f, 1.44f,
     0.32f, 2.78f, Drive::Front, 26, 2000, 3500, 34, 5, "taxi"},
    {"Police Car", "police_car", Kind::Car, Style::Saloon, 12000, 5, {0.95f, 0.96f, 0.98f}, 1500, 4.75f, 1.82f, 1.45f,
     0.33f, 2.82f, Drive::Rear, 31, 2700, 4300, 34, 6, "police", 1.08f},
    {"Roadster", "roadster", Kind::Car, Style::Roadster, 14000, 5, {0.1f, 0.55f, 0.75f}, 1100, 4.0f, 1.74f, 1.12f,
     0.31f, 2.4f, Drive::Rear, 30, 2400, 3600, 37, 6, "", 1.12f},
    {"Grand Tourer", "grand_tourer", Kind::Car, Style::GrandTourer, 16000, 6, {0.08f, 0.3f, 0.2f}, 1600, 4.9f, 1.92f, 1.3f,
     0.34f, 2.9f, Drive::Rear, 33, 3300, 4600, 33, 6, "", 1.1f},
    {"Off-Roader", "off_roader", Kind::Car, Style::OffRoader, 18000, 6, {0.5f, 0.48f, 0.3f}, 2100, 4.4f, 1.92f, 1.95f,
     0.42f, 2.6f, Drive::All, 24, 3400, 5600, 36, 6, "spare", 0.95f},
    {"Container Truck", "container_truck", Kind::Truck, Style::Truck, 2500, 7, {0.85f, 0.12f, 0.1f}, 7500, 9.6f, 2.5f, 3.1f,
     0.5f, 6.2f, Drive::Rear, 17, 7400, 26000, 40, 6, "container", 0.9f},
    {"Forklift", "forklift", Kind::Forklift, Style::Forklift, 5000, 7, {0.95f, 0.72f, 0.08f}, 2600, 2.6f, 1.2f, 2.1f,
     0.3f, 1.4f, Drive::Front, 8, 2000, 4000, 55, 2, "forks"},
    {"Flatbed Truck", "flatbed_truck", Kind::Truck, Style::Truck, 9000, 8, {0.15f, 0.35f, 0.75f}, 6800, 8.8f, 2.45f, 3.0f,
     0.48f, 5.6f, Drive::Rear, 18, 6800, 24000, 40, 6, "flatbed", 0.9f},
    {"Heavy Forklift", "heavy_forklift", Kind::Forklift, Style::Forklift, 14000, 9, {0.95f, 0.42f, 0.08f}, 3400, 3.0f, 1.4f, 2.35f,
     0.36f, 1.6f, Drive::Front, 9.5f, 2800, 5200, 55, 2, "forks"},
};
// clang-format on

// A vehicle with its body lines worked out from its style: heights above the
// ground, positions along the car in metres from the rear (rear screen base
// and top, windscreen top and base), the axles from the centre.
struct Spec : Row {
  Shape shape;
  float belt = 0, nose = 0, tail = 0;
  float rearBase = 0, rearTop = 0, screenTop = 0, screenBase = 0;
  float frontAxle = 0, rearAxle = 0;
};

Spec Resolve(const Row& row) {
  Spec s;
  static_cast<Row&>(s) = row;
  s.shape = ShapeOf(row.style);
  const Shape& k = s.shape;
  // A bigger forklift stands taller in the same proportions.
  const float grow = row.kind == Kind::Forklift ? (row.length - 2.6f) * 0.25f : 0.0f;
  s.belt = k.belt + grow;
  s.nose = k.nose + grow;
  s.tail = k.tail + grow;
  if (row.kind == Kind::Truck) {
    // A cab over the front axle: its glass from the cab's back to the nose.
    s.screenBase = row.length - k.bonnet;
    s.screenTop = s.screenBase - k.screenRun;
    s.rearBase = row.length - 2.3f;
    s.rearTop = s.rearBase + k.rearRun;
  } else {
    s.screenBase = row.length - k.bonnet;
    s.screenTop = s.screenBase - k.screenRun;
    s.rearBase = k.boot;
    s.rearTop = k.boot + k.rearRun;
  }
  const float overhangs = row.length - row.wheelbase;
  s.frontAxle = row.length * 0.5f - overhangs * k.frontShare;
  s.rearAxle = s.frontAxle - row.wheelbase;
  return s;
}

// m/s² the engine slows each kind by off the throttle: a car lifted off at
// town speed rolls to rest in two or three seconds, heavier kinds a little later.
float CoastDeceleration(Kind kind) {
  switch (kind) {
    case Kind::Car:
      return 3.7f;
    case Kind::Pickup:
      return 3.5f;
    case Kind::Truck:
      return 2.8f;
    case Kind::Forklift:
      return 2.6f;
  }
  return 3.0f;
}

Json V3(vec3 v) { return Json::array({Rounded(v.x, 3), Rounded(v.y, 3), Rounded(v.z, 3)}); }

// One box or other simple shape. The three pointers are optional: null leaves its key out of the
// JSON altogether. Positions are centres, so a part standing on a surface needs half its height
// added.
Json Part(const std::string& name, vec3 at, vec3 size, const std::string& paint, const char* shape = nullptr,
          const vec3* rotation = nullptr, const vec3* colour = nullptr) {
  Json p;
  p["name"] = name;
  if (shape) p["shape"] = shape;
  p["position"] = V3(at);
  if (rotation) p["rotation"] = V3(*rotation);
  p["size"] = V3(size);
  p["paint"] = paint;
  if (colour) p["color"] = V3(*colour);
  return p;
}

// --- the shaped body of a car, pickup or truck cab ---

// The lower body: its top line (boot, beltline, bonnet), its bottom line cut
// up round each tyre into a wheel arch, and its plan.
struct LowerBody {
  Line top, bottom, half;
  float roundness = 5.0f;
  Section At(float z) const { return SectionAt(top, bottom, half, z); }
  // The skin's x at height y over z, a few millimetres proud so trim on it shows.
  float Skin(float z, float y, float proud = 0.004f) const { return SkinX(At(z), y, roundness) + proud; }
};

// The arch over a tyre of radius `radius` at `axle`: the body's bottom rises
// from the sill to just over the tyre and back down, a round cut from the side.
void Arch(Line& bottom, float axle, float radius, float sill) {
  const float top = 2.0f * radius + 0.05f, reach = radius + 0.12f;
  bottom.push_back({axle - reach, sill});
  bottom.push_back({axle - radius * 0.72f, radius + (top - radius) * 0.8f});
  bottom.push_back({axle, top});
  bottom.push_back({axle + radius * 0.72f, radius + (top - radius) * 0.8f});
  bottom.push_back({axle + reach, sill});
}

LowerBody LowerOf(const Spec& s) {
  const float r = -s.length * 0.5f, f = s.length * 0.5f, w = s.width * 0.5f;
  const bool cabOver = s.kind == Kind::Truck;
  const float from = cabOver ? f - 2.4f : r;  // a truck's body is its cab
  const float sill = s.wheelRadius * (cabOver ? 1.1f : 0.62f);
  LowerBody b;
  b.roundness = s.shape.roundness;
  if (cabOver) {
    b.top = {{from, s.belt}, {f - 0.2f, s.belt}, {f, s.belt - 0.1f}};
    b.half = {{from, w}, {f - 0.3f, w}, {f, w - 0.08f}};
  } else {
    b.top = {{r, s.tail - 0.06f}, {r + 0.15f, s.tail}};
    if (s.rearBase > 0.35f) b.top.push_back({r + s.rearBase, s.style == Style::Pickup ? s.tail : s.belt});
    if (s.style == Style::Pickup) b.top.push_back({r + s.rearBase + 0.05f, s.belt});
    b.top.push_back({r + s.screenBase, s.belt + 0.01f});
    b.top.push_back({f - 0.4f, s.nose + 0.05f});
    b.top.push_back({f, s.nose - 0.05f});
    b.half = {{r, w - 0.1f}, {r + 0.45f, w - 0.02f}, {f - 0.6f, w - 0.02f}, {f, w - 0.16f}};
  }
  b.bottom = {{from, sill + 0.1f}};
  if (!cabOver) Arch(b.bottom, s.rearAxle, s.wheelRadius, sill);
  Arch(b.bottom, s.frontAxle, s.wheelRadius, sill);
  b.bottom.push_back({f, sill + 0.08f});
  return b;
}

// The glass house: screens raked between the beltline and the roof.
struct GlassHouse {
  Line top, bottom, half;
  static constexpr float kRoundness = 6.0f;
  Section At(float z) const { return SectionAt(top, bottom, half, z); }
  float Skin(float z, float y) const { return SkinX(At(z), y, kRoundness); }
};

GlassHouse GlassOf(const Spec& s, const LowerBody& lower) {
  const float r = -s.length * 0.5f;
  const float base = r + s.rearBase, rearTop = r + s.rearTop, screenTop = r + s.screenTop,
              screenBase = r + s.screenBase;
  const float roofLine = s.roof - 0.07f;
  // As wide at the beltline as the body there, leaning in by the style's tumblehome.
  const float gw = lower.Skin((base + screenBase) * 0.5f, s.belt - 0.06f, 0.0f) - s.shape.tumble * 0.4f;
  GlassHouse g;
  g.top = {{base, s.belt - 0.02f}, {rearTop, roofLine}, {screenTop, roofLine}, {screenBase, s.belt - 0.02f}};
  g.bottom = {{base, s.belt - 0.12f}, {screenBase, s.belt - 0.12f}};
  g.half = {{base, gw - 0.05f},
            {rearTop, gw - s.shape.tumble * 0.6f},
            {screenTop, gw - s.shape.tumble * 0.6f},
            {screenBase, gw}};
  return g;
}

// A bar laid on the glass from one point of its edge to another, each a
// height below the glass top at that z: the pillars and the frames.
void Pillar(MeshPart& part, const GlassHouse& g, float side, float z0, float below0, float z1, float below1,
            glm::vec2 thickness, int steps = 2) {
  glm::vec3 prev{};
  for (int k = 0; k <= steps; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(steps);
    const float z = z0 + (z1 - z0) * t;
    const float y = g.At(z).top - (below0 + (below1 - below0) * t);
    const glm::vec3 p(side * (g.Skin(z, y) + thickness.y * 0.3f), y, z);
    if (k > 0) Strut(part, prev, p, thickness, {0, 0, 1});
    prev = p;
  }
}

// A line drawn on the lower body's skin at `z`, from `y0` up to `y1`: a door gap.
void PanelLine(MeshPart& trim, const LowerBody& b, float side, float z, float y0, float y1) {
  glm::vec3 prev{};
  const int steps = 3;
  for (int k = 0; k <= steps; ++k) {
    const float y = y0 + (y1 - y0) * static_cast<float>(k) / steps;
    const glm::vec3 p(side * b.Skin(z, y), y, z);
    if (k > 0) Strut(trim, prev, p, {0.018f, 0.012f}, {0, 0, 1});
    prev = p;
  }
}

// How finely a body is shaped. The game draws the fine body near the camera
// and the coarse one where a car is a few dozen pixels across (far down the
// street, in the mini-map, in the sun's shadow map): the same lines with a
// quarter of the sections and half the vertices round each, and without
// the trim too thin to cover a pixel there (panel lines, handles, sills).
struct Detail {
  float step = 1.0f;      // times the section spacing along the car
  int aroundDivisor = 1;  // of the vertices round each section
  bool thinTrim = true;
  int Around(int around) const { return std::max(8, around / aroundDivisor); }
};
constexpr Detail kFine{};
constexpr Detail kCoarse{3.0f, 2, false};

std::vector<MeshPart> CarBody(const Spec& s, const Detail& d) {
  const float r = -s.length * 0.5f, f = s.length * 0.5f, w = s.width * 0.5f;
  const bool cabOver = s.kind == Kind::Truck, open = s.style == Style::Roadster;
  MeshPart body{"body", {}, {}, {}}, glass{"glass", {}, {}, {}}, trim{"trim", {}, {}, {}};
  MeshPart lamp{"lamp", {}, {}, {}}, tail{"tail", {}, {}, {}};
  const LowerBody lower = LowerOf(s);
  Loft(body, Profile(lower.top, lower.bottom, lower.half, 0.12f * d.step), lower.roundness, d.Around(20));
  const GlassHouse g = GlassOf(s, lower);
  const float base = r + s.rearBase, rearTop = r + s.rearTop, screenTop = r + s.screenTop,
              screenBase = r + s.screenBase;

  if (open) {
    // A roadster: a low windscreen in its frame, the cockpit behind it open
    // to the sky with a hoop behind each seat. The windscreen is short along
    // the car: its sections stay as close when coarse, or its top would drop.
    const float top = s.roof, foot = screenBase, head = screenBase - 0.3f;
    const float gw = lower.Skin(foot, s.belt - 0.04f, 0.0f) - 0.1f;
    Loft(glass,
         Profile({{head - 0.02f, s.belt}, {head, top}, {foot, s.belt}},
                 {{head - 0.02f, s.belt - 0.08f}, {foot, s.belt - 0.08f}},
                 {{head - 0.02f, gw - 0.08f}, {foot, gw}}, 0.05f),
         6.0f, d.Around(16));
    for (float x : {-1.0f, 1.0f}) {
      Strut(trim, {x * gw, s.belt - 0.02f, foot - 0.02f}, {x * (gw - 0.08f), top + 0.01f, head},
            {0.05f, 0.05f});
      const float seat = head - 0.85f, hx = x * 0.38f;
      Strut(trim, {hx - 0.16f, s.belt - 0.05f, seat}, {hx - 0.16f, s.belt + 0.3f, seat}, {0.05f, 0.05f});
      Strut(trim, {hx + 0.16f, s.belt - 0.05f, seat}, {hx + 0.16f, s.belt + 0.3f, seat}, {0.05f, 0.05f});
      Strut(trim, {hx - 0.18f, s.belt + 0.3f, seat}, {hx + 0.18f, s.belt + 0.3f, seat}, {0.05f, 0.05f});
    }
    Strut(trim, {-gw + 0.08f, top, head}, {gw - 0.08f, top, head}, {0.05f, 0.05f}, {0, 0, 1});
  } else {
    Loft(glass, Profile(g.top, g.bottom, g.half, 0.1f * d.step), GlassHouse::kRoundness, d.Around(16));
    // The roof sits on the glass, as wide as the glass where they meet.
    const float roofBottom = s.roof - 0.1f;
    const float a = rearTop - 0.03f, b = screenTop + 0.03f;
    const float rw = g.Skin((a + b) * 0.5f, roofBottom + 0.005f) + 0.02f;
    Loft(body,
         Profile({{a, s.roof - 0.01f}, {a + 0.1f, s.roof}, {b - 0.1f, s.roof}, {b, s.roof - 0.01f}},
                 {{a, roofBottom}, {b, roofBottom}},
                 {{a, rw - 0.02f}, {a + 0.15f, rw}, {b - 0.15f, rw}, {b, rw - 0.02f}}, 0.15f * d.step),
         8.0f, d.Around(16));
    // Pillars joining the roof to the body, and the frame along the glass's foot.
    for (float x : {-1.0f, 1.0f}) {
      Pillar(body, g, x, screenBase - 0.06f, 0.03f, screenTop + 0.02f, 0.05f, {0.08f, 0.05f});  // A
      const bool upright = s.shape.rearRun < 0.4f;
      Pillar(body, g, x, base + (upright ? 0.03f : 0.1f), upright ? 0.05f : 0.03f, rearTop - 0.02f, 0.05f,
             {upright ? 0.12f : 0.16f, 0.05f});  // C
      const float doorsLength = screenTop - rearTop;
      const int posts = cabOver ? 0 : s.shape.doors >= 2 ? (doorsLength > 2.2f ? 2 : 1) : 0;
      for (int k = 1; k <= posts; ++k) {
        const float z = screenTop - doorsLength * (posts == 1 ? 0.45f : 0.38f * static_cast<float>(k));
        const float y0 = s.belt - 0.02f, y1 = s.roof - 0.09f;
        glm::vec3 prev(x * (g.Skin(z, y0) + 0.012f), y0, z);
        for (int step = 1; step <= 2; ++step) {
          const float y = y0 + (y1 - y0) * static_cast<float>(step) / 2.0f;
          const glm::vec3 p(x * (g.Skin(z, y) + 0.012f), y, z);
          Strut(body, prev, p, {0.09f, 0.04f}, {0, 0, 1});
          prev = p;
        }
      }
      // The window frame's sill: a dark strip where the glass meets the body.
      const float sillY = s.belt + 0.005f;
      if (d.thinTrim)
        Strut(trim, {x * (g.Skin(base + 0.15f, sillY) + 0.01f), sillY, base + 0.15f},
              {x * (g.Skin(screenBase - 0.12f, sillY) + 0.01f), sillY, screenBase - 0.12f}, {0.03f, 0.03f},
              {0, 1, 0});
    }
  }

  // Door and panel lines, and a handle on each door.
  if (!cabOver && d.thinTrim) {
    const float frontEdge = s.frontAxle - s.wheelRadius - 0.16f;
    const float rearEdge = s.rearAxle + s.wheelRadius + 0.16f;
    std::vector<float> lines = {frontEdge};
    if (s.shape.doors == 1) {
      lines.push_back(std::max(frontEdge - 1.25f, rearEdge));
    } else if (s.shape.doors == 2) {
      const float middle = open ? frontEdge - 1.1f : screenTop - (screenTop - rearTop) * 0.45f;
      lines.push_back(middle);
      lines.push_back(std::max(rearEdge, middle - 1.0f));
    } else {
      lines.push_back(frontEdge - 0.95f);         // the front door's back edge
      lines.push_back(frontEdge - 1.0f - 1.15f);  // the sliding door's
    }
    if (s.style == Style::Pickup) lines.back() = std::max(lines.back(), base + 0.1f);
    const float y0 = s.wheelRadius * 0.62f + 0.12f, y1 = s.belt - 0.04f;
    for (float x : {-1.0f, 1.0f}) {
      for (float z : lines) PanelLine(trim, lower, x, z, y0, y1);
      for (size_t k = 0; k + 1 < lines.size(); ++k) {
        const float z = lines[k + 1] + 0.12f, y = s.belt - 0.13f;
        const float hx = x * (lower.Skin(z, y) + 0.012f);
        Strut(trim, {hx, y, z}, {hx, y, z + 0.18f}, {0.025f, 0.035f});
      }
    }
    // The bonnet's rear edge, across in front of the windscreen.
    const float bz = screenBase + 0.06f, by = lower.At(bz).top + 0.004f;
    Strut(trim, {-lower.Skin(bz, by - 0.06f) + 0.05f, by, bz}, {lower.Skin(bz, by - 0.06f) - 0.05f, by, bz},
          {0.015f, 0.012f}, {0, 0, 1});
  }

  // Mirrors on their doors: an arm out of the door skin and the housing on it.
  for (float x : {-1.0f, 1.0f}) {
    const float z = cabOver ? f - 0.35f : screenBase - 0.18f;
    const float y = cabOver ? s.belt + 0.1f : s.belt - 0.03f;
    const float skin = cabOver ? w : lower.Skin(z, y, 0.0f);
    const float reach = cabOver ? 0.35f : 0.15f;
    const glm::vec3 root(x * (skin - 0.03f), y, z), arm(x * (skin + reach), y + 0.07f, z - 0.04f);
    Strut(body, root, arm, {0.04f, 0.04f}, {0, 0, 1});
    const glm::vec3 housing = arm + glm::vec3(x * 0.04f, 0.03f, 0.0f);
    const glm::vec3 size = cabOver ? glm::vec3(0.12f, 0.4f, 0.1f) : glm::vec3(0.1f, 0.11f, 0.16f);
    Box(body, housing + glm::vec3(0, cabOver ? 0.1f : 0.0f, -0.04f), size);
  }

  // Bumpers wrapped round the ends, and the lamps.
  const float sill = s.wheelRadius * (cabOver ? 1.1f : 0.62f);
  const float bumperTop = cabOver ? 0.85f : sill + 0.24f;
  const float frontRoom = f - (s.frontAxle + s.wheelRadius + 0.12f);
  const float fb = f - std::clamp(frontRoom, 0.1f, 0.3f);
  Loft(trim,
       Profile({{fb, bumperTop}, {f + 0.06f, bumperTop - 0.02f}},
               {{fb, sill - 0.06f}, {f + 0.06f, sill - 0.04f}},
               {{fb, w - 0.02f}, {f - 0.1f, w - 0.04f}, {f + 0.06f, w - 0.16f}}, 0.1f * d.step),
       6.0f, d.Around(16));
  if (!cabOver) {
    const float rearRoom = (s.rearAxle - s.wheelRadius - 0.12f) - r;
    const float rb = r + std::clamp(rearRoom, 0.1f, 0.3f);
    Loft(trim,
         Profile({{r - 0.06f, bumperTop - 0.02f}, {rb, bumperTop}},
                 {{r - 0.06f, sill - 0.04f}, {rb, sill - 0.06f}},
                 {{r - 0.06f, w - 0.14f}, {r + 0.1f, w - 0.06f}, {rb, w - 0.04f}}, 0.1f * d.step),
         6.0f, d.Around(16));
  }
  const float front = f + 0.012f;
  if (cabOver) {
    const float lampY = 0.95f, lampX = w - 0.35f;
    Box(trim, {0, s.belt - 0.6f, front}, {s.width * 0.55f, 0.6f, 0.03f});
    for (float x : {-1.0f, 1.0f}) Box(lamp, {x * lampX, lampY, f + 0.07f}, {0.34f, 0.14f, 0.04f});
    // The tail lamps sit on the under-run bar behind the deck.
    Strut(trim, {-w + 0.1f, 0.75f, r + 0.15f}, {w - 0.1f, 0.75f, r + 0.15f}, {0.12f, 0.14f}, {0, 0, 1}, true);
    Strut(trim, {0, 0.75f, r + 0.2f}, {0, 0.9f, r + 1.0f}, {0.1f, 0.1f});
    for (float x : {-1.0f, 1.0f}) Box(tail, {x * (w - 0.3f), 0.75f, r + 0.08f}, {0.3f, 0.12f, 0.03f});
  } else {
    const float lampY = s.nose - 0.13f, lampX = w - 0.36f;
    Box(trim, {0, lampY - 0.03f, front}, {s.width * 0.36f, 0.12f, 0.03f});  // the grille
    for (float x : {-1.0f, 1.0f}) Box(lamp, {x * lampX, lampY, front}, {0.32f, 0.11f, 0.035f});
    const float tailY = s.style == Style::Pickup ? s.tail - 0.2f : s.tail - 0.14f;
    for (float x : {-1.0f, 1.0f}) Box(tail, {x * (w - 0.32f), tailY, r - 0.012f}, {0.3f, 0.12f, 0.035f});
  }

  // The style's own pieces.
  if (s.style == Style::SportsCar) {
    // A rear wing on two stands over the boot.
    const float z = r + 0.22f, y = s.tail + 0.2f;
    for (float x : {-0.45f, 0.45f})
      Strut(body, {x, s.tail - 0.05f, z + 0.05f}, {x, y, z}, {0.05f, 0.14f}, {0, 0, 1});
    Strut(body, {-w + 0.1f, y, z}, {w - 0.1f, y, z}, {0.3f, 0.04f}, {0, 0, 1}, true);
  } else if (s.style == Style::OffRoader) {
    // A bull bar before the grille and a snorkel up the windscreen pillar.
    const float y0 = sill + 0.05f, y1 = s.nose + 0.05f, z = f + 0.16f;
    for (float x : {-0.5f, 0.5f}) Strut(trim, {x, y0, z}, {x, y1, z - 0.05f}, {0.06f, 0.06f});
    Strut(trim, {-0.55f, y1, z - 0.05f}, {0.55f, y1, z - 0.05f}, {0.06f, 0.06f}, {0, 0, 1}, true);
    Strut(trim, {-0.55f, y0 + 0.25f, z}, {0.55f, y0 + 0.25f, z}, {0.06f, 0.06f}, {0, 0, 1}, true);
    const float sx = w + 0.02f, sz = screenBase - 0.05f;
    Strut(trim, {sx, s.belt - 0.2f, sz}, {sx - 0.05f, s.roof + 0.05f, screenTop + 0.1f}, {0.09f, 0.09f},
          {0, 0, 1}, true);
  } else if (s.style == Style::Van && d.thinTrim) {
    // The sliding door's rail along the side, under the rear windows.
    for (float x : {-1.0f, 1.0f}) {
      const float y = s.belt + 0.03f, z0 = r + 0.3f, z1 = r + s.screenBase - 1.3f;
      Strut(trim, {x * (g.Skin(z0, y) + 0.012f), y, z0}, {x * (g.Skin(z1, y) + 0.012f), y, z1},
            {0.025f, 0.04f}, {0, 1, 0});
    }
  }
  std::vector<MeshPart> parts = {body, glass, trim, lamp, tail};
  return parts;
}

std::vector<MeshPart> ForkliftBody(const Spec& s) {
  // The body stops 0.3 m short of the full length, close to where VehicleJson stands the mast.
  // This `f` is therefore not the `f` used there.
  const float r = -s.length * 0.5f, f = s.length * 0.5f - 0.3f, w = s.width * 0.5f;
  MeshPart body{"body", {}, {}, {}};
  Loft(body,
       Profile({{r, s.belt - 0.15f}, {r + 0.5f, s.belt}, {f - 0.3f, s.belt - 0.05f}, {f, s.belt - 0.25f}},
               {{r, 0.25f}, {f, 0.25f}}, {{r, w}, {f, w}}),
       6.0f);
  MeshPart trim{"trim", {}, {}, {}};
  // A block round the rear end, 5 cm further back, 2 cm wider on each side and higher than the
  // body, so that the two skins don't lie in the same plane and flicker.
  Loft(
      trim,
      Profile({{r - 0.05f, s.belt + 0.1f}, {r + 0.45f, s.belt + 0.1f}},
              {{r - 0.05f, 0.3f}, {r + 0.45f, 0.3f}}, {{r - 0.05f, w + 0.02f}, {r + 0.45f, w + 0.02f}}, 0.1f),
      5.0f);
  return {body, trim};
}

Json PartsJson(const std::vector<MeshPart>& parts) {
  Json list = Json::array();
  for (const MeshPart& p : parts) {
    Json v = Json::array(), n = Json::array(), i = Json::array();
    for (size_t k = 0; k < p.positions.size(); ++k) {
      for (int c = 0; c < 3; ++c) v.push_back(Rounded(p.positions[k][c], 3));
      for (int c = 0; c < 3; ++c) n.push_back(Rounded(p.normals[k][c], 3));
    }
    for (uint32_t x : p.indices) i.push_back(x);
    list.push_back({{"paint", p.paint}, {"positions", v}, {"normals", n}, {"indices", i}});
  }
  return list;
}

// The fine parts, and the coarse ones (the same paints in the same order) when there are.
Json MeshJson(const std::vector<MeshPart>& parts, const std::vector<MeshPart>& coarse) {
  Json out;
  out["parts"] = PartsJson(parts);
  if (!coarse.empty()) out["coarse"] = PartsJson(coarse);
  return out;
}

Json Wheel(const char* name, vec3 at, float radius, float width, bool steer, bool drive) {
  return {
      {"name", name},   {"position", V3(at)}, {"radius", Rounded(radius, 3)}, {"width", Rounded(width, 3)},
      {"steer", steer}, {"drive", drive}};
}

// The sizes are laid out for a 2.6 m forklift and multiplied by `scale`. Each fork is centred on z
// = 0 and 1.1 long, so its rear end meets the shank at -0.55, and the carriage stands just behind
// that.
Json Forks(const Spec& s, float scale) {
  Json parts = Json::array();
  parts.push_back(Part("Carriage", vec3(0, 0.35f, -0.6f) * scale, vec3(0.9f, 0.6f, 0.06f) * scale, "metal"));
  for (float x : {-1.0f, 1.0f}) {
    const char* side = x < 0 ? "L" : "R";
    parts.push_back(Part(std::string("Fork ") + side, vec3(0.28f * x, 0.03f, 0) * scale,
                         vec3(0.12f, 0.05f, 1.1f) * scale, "metal"));
    parts.push_back(Part(std::string("Fork Shank ") + side, vec3(0.28f * x, 0.25f, -0.55f) * scale,
                         vec3(0.12f, 0.45f, 0.05f) * scale, "metal"));
  }
  (void)s;
  // The offset ahead of the nose stays 0.35 m at any scale, while the travel grows: the 3 m
  // forklift has scale 1.154, so its `max` is 1.85.
  return {{"position", V3(vec3(0, 0, s.length * 0.5f + 0.35f))},
          {"min", 0},
          {"max", Rounded(1.6f * scale, 2)},
          {"parts", parts}};
}

// Bars out of 1, from the figures the driving model uses.
float Clamp01(float v) { return std::fmin(1.0f, std::fmax(0.0f, v)); }

Json VehicleJson(const Spec& s) {
  const float r = -s.length * 0.5f, f = s.length * 0.5f, w = s.width * 0.5f;
  const bool forklift = s.kind == Kind::Forklift, truck = s.kind == Kind::Truck;
  Json v;
  v["name"] = s.name;
  v["price"] = s.price;
  v["videosToUnlock"] = s.videos;
  v["color"] = V3(s.colour);
  v["mass"] = s.mass;
  // The showroom's bars, and where its camera rig and camera stand: the
  // camera looks back along (0, 0.24, 1) at the rig, far enough off to fit
  // the vehicle's longest side.
  Json showroom;
  showroom["race"] = Rounded(Clamp01(s.maxSpeed / 36.0f), 2);
  // Braking: the deceleration the brakes give, as far as the tyres hold it.
  const float deceleration = std::fmin(s.brakeTorque / s.wheelRadius / s.mass, 9.81f * s.grip);
  showroom["brake"] = Rounded(Clamp01(deceleration / 11.0f), 2);
  showroom["handling"] = Rounded(Clamp01((s.steer / 40.0f) * (2.6f / std::fmax(s.wheelbase, 1.0f)) * 0.55f +
                                         (s.grip - 0.7f) * 0.5f + (1.0f - s.mass / 8000.0f) * 0.25f),
                                 2);
  const float reach = std::fmax(s.length * 0.5f + (forklift ? 1.0f : 0.0f), std::fmax(w, s.roof));
  showroom["rig"] = V3({0, s.roof * 0.45f, 0});
  showroom["camera"] = V3(vec3(0, 0.24f, 1) * (reach * 2.6f + 1.5f));
  v["showroom"] = showroom;
  v["mesh"] = std::string("meshes/") + s.file + ".json";

  Json colliders = Json::array();
  if (forklift) {
    colliders.push_back({{"name", "Body Collider"},
                         {"kind", "box"},
                         {"center", V3({0, 0.6f, -0.15f})},
                         {"size", V3({s.width, 0.8f, s.length - 0.2f})}});
    colliders.push_back({{"name", "Mast Collider"},
                         {"kind", "box"},
                         {"center", V3({0, 1.3f, f - 0.32f})},
                         {"size", V3({0.9f, 2.2f, 0.2f})}});
  } else {
    colliders.push_back({{"name", "Body Collider"},
                         {"kind", "box"},
                         {"center", V3({0, (0.25f + s.roof) * 0.5f, 0})},
                         {"size", V3({s.width, s.roof - 0.25f, s.length})}});
  }
  v["colliders"] = colliders;

  Json parts = Json::array();
  const vec3 amber{1.0f, 0.5f, 0.0f};
  // Bumpers, lamps and mirrors are part of the shaped body, so parked cars
  // drawn with it have them too.
  const float skinAtBelt = forklift ? w : LowerOf(s).Skin(0.0f, s.belt - 0.2f);
  const std::string extra = s.extra;
  if (extra == "taxi") {
    parts.push_back(Part("Taxi Sign", {0, s.roof + 0.09f, r + (s.rearTop + s.screenTop) * 0.5f},
                         {0.6f, 0.16f, 0.25f}, "lamp", nullptr, nullptr, &amber));
    const vec3 check{0.1f, 0.1f, 0.1f};
    for (float x : {-1.0f, 1.0f})
      parts.push_back(Part(x < 0 ? "Chequer L" : "Chequer R", {x * skinAtBelt, s.belt - 0.2f, 0},
                           {0.02f, 0.1f, 2.6f}, "trim", nullptr, nullptr, &check));
  } else if (extra == "police") {
    const vec3 blue{0.1f, 0.3f, 1.0f}, red{1.0f, 0.1f, 0.1f}, stripe{0.08f, 0.2f, 0.6f};
    // A push bar before the grille, as a patrol car wears it.
    for (float x : {-1.0f, 1.0f})
      parts.push_back(Part(x < 0 ? "Push Bar Post L" : "Push Bar Post R",
                           {x * 0.35f, s.nose - 0.2f, f + 0.2f}, {0.07f, 0.5f, 0.07f}, "trim"));
    parts.push_back(Part("Push Bar", {0, s.nose + 0.03f, f + 0.2f}, {0.9f, 0.07f, 0.07f}, "trim"));
    const float z = r + (s.rearTop + s.screenTop) * 0.5f;
    parts.push_back(Part("Light Bar Blue", {-0.28f, s.roof + 0.07f, z}, {0.5f, 0.12f, 0.22f}, "lamp", nullptr,
                         nullptr, &blue));
    parts.push_back(Part("Light Bar Red", {0.28f, s.roof + 0.07f, z}, {0.5f, 0.12f, 0.22f}, "lamp", nullptr,
                         nullptr, &red));
    for (float x : {-1.0f, 1.0f})
      parts.push_back(Part(x < 0 ? "Stripe L" : "Stripe R", {x * skinAtBelt, s.belt - 0.22f, 0},
                           {0.02f, 0.16f, s.length - 0.8f}, "trim", nullptr, nullptr, &stripe));
  } else if (extra == "rails") {
    for (float x : {-1.0f, 1.0f})
      parts.push_back(Part(x < 0 ? "Roof Rail L" : "Roof Rail R",
                           {x * (w - 0.2f), s.roof + 0.05f, r + (s.rearTop + s.screenTop) * 0.5f},
                           {0.05f, 0.05f, s.screenTop - s.rearTop}, "metal"));
  } else if (extra == "spare") {
    const vec3 rot{90, 0, 0};
    parts.push_back(Part("Spare Wheel", {0, s.tail - 0.15f, r - 0.1f},
                         {s.wheelRadius * 1.9f, 0.2f, s.wheelRadius * 1.9f}, "tyre", "cylinder", &rot));
  } else if (extra == "bed") {
    const float bedFrom = r + 0.1f, bedTo = r + s.rearBase - 0.05f, bedLen = bedTo - bedFrom;
    for (float x : {-1.0f, 1.0f})
      parts.push_back(Part(x < 0 ? "Bed Side L" : "Bed Side R",
                           {x * (w - 0.05f), s.tail - 0.2f + 0.1f, bedFrom + bedLen * 0.5f},
                           {0.08f, 0.3f, bedLen}, "body"));
    parts.push_back(Part("Tailgate", {0, s.tail - 0.1f, bedFrom}, {s.width - 0.1f, 0.3f, 0.08f}, "body"));
  } else if (extra == "container" || extra == "flatbed") {
    const float deckFrom = r + 0.1f, deckTo = f - 2.6f, deckLen = deckTo - deckFrom;
    parts.push_back(
        Part("Chassis", {0, 0.85f, (r + f) * 0.5f - 0.4f}, {1.0f, 0.3f, s.length - 1.2f}, "trim"));
    parts.push_back(Part("Deck", {0, 1.1f, deckFrom + deckLen * 0.5f}, {s.width, 0.18f, deckLen}, "metal"));
    if (extra == "container") {
      const vec3 boxColour{0.12f, 0.38f, 0.7f};
      parts.push_back(Part("Container", {0, 1.2f + 1.3f, deckFrom + deckLen * 0.5f},
                           {2.44f, 2.6f, deckLen - 0.1f}, "container", nullptr, nullptr, &boxColour));
    } else {
      const vec3 crate{0.62f, 0.46f, 0.28f};
      for (int k = 0; k < 3; ++k)
        parts.push_back(Part("Crate " + std::to_string(k),
                             {0, 1.2f + 0.5f, deckFrom + 1.0f + 1.6f * static_cast<float>(k)},
                             {1.6f, 1.0f, 1.2f}, "crate", nullptr, nullptr, &crate));
      for (float x : {-1.0f, 1.0f})
        parts.push_back(Part(x < 0 ? "Stake L" : "Stake R",
                             {x * (w - 0.05f), 1.45f, deckFrom + deckLen * 0.5f}, {0.06f, 0.5f, deckLen},
                             "metal"));
    }
    parts.push_back(Part("Exhaust Stack", {w - 0.25f, s.roof - 0.2f, f - 2.55f}, {0.14f, 1.6f, 0.14f},
                         "metal", "cylinder"));
  } else if (extra == "forks") {
    const float k = s.length / 2.6f;
    const float top = s.roof, mastZ = f - 0.32f, rr = -s.length * 0.5f;
    parts.push_back(Part("Counterweight", {0, 0.62f, rr + 0.2f}, {s.width, 0.62f, 0.4f}, "trim"));
    parts.push_back(Part("Seat", {0, s.belt + 0.05f, -0.35f * k}, {0.5f, 0.15f, 0.5f}, "seat"));
    parts.push_back(Part("Seat Back", {0, s.belt + 0.3f, -0.6f * k}, {0.5f, 0.5f, 0.12f}, "seat"));
    const vec3 tilt{-30, 0, 0};
    parts.push_back(Part("Steering Column", {0, s.belt + 0.15f, 0.15f * k}, {0.06f, 0.4f, 0.06f}, "trim",
                         nullptr, &tilt));
    parts.push_back(Part("Guard Roof", {0, top, -0.2f * k}, {s.width, 0.06f, 1.2f * k}, "metal"));
    for (int i = 0; i < 4; ++i) {
      const float x = (i & 1 ? 1.0f : -1.0f) * (w - 0.05f), z = (i & 2 ? 0.35f : -0.75f) * k;
      const char* names[] = {"Guard Post Rear L", "Guard Post Rear R", "Guard Post Front L",
                             "Guard Post Front R"};
      parts.push_back(Part(names[i], {x, (s.belt + top) * 0.5f, z}, {0.07f, top - s.belt, 0.07f}, "metal"));
    }
    parts.push_back(Part("Mast L", {-0.35f, 1.15f * k, mastZ}, {0.1f, 2.3f * k, 0.12f}, "metal"));
    parts.push_back(Part("Mast R", {0.35f, 1.15f * k, mastZ}, {0.1f, 2.3f * k, 0.12f}, "metal"));
    parts.push_back(Part("Mast Top", {0, 2.3f * k, mastZ}, {0.8f, 0.1f, 0.12f}, "metal"));
    parts.push_back(
        Part("Lift Cylinder", {0, 0.9f * k, mastZ - 0.06f}, {0.1f, 1.6f * k, 0.1f}, "metal", "cylinder"));
    parts.push_back(Part("Beacon", {0, top + 0.08f, -0.6f * k}, {0.12f, 0.1f, 0.12f}, "lamp", "cylinder",
                         nullptr, &amber));
    parts.push_back(
        Part("Headlight L", {-(w - 0.1f), top - 0.1f, 0.35f * k + 0.05f}, {0.14f, 0.1f, 0.06f}, "lamp"));
    parts.push_back(
        Part("Headlight R", {w - 0.1f, top - 0.1f, 0.35f * k + 0.05f}, {0.14f, 0.1f, 0.06f}, "lamp"));
    parts.push_back(Part("Tail Light L", {-(w - 0.15f), 0.9f, rr - 0.01f}, {0.16f, 0.1f, 0.05f}, "tail"));
    parts.push_back(Part("Tail Light R", {w - 0.15f, 0.9f, rr - 0.01f}, {0.16f, 0.1f, 0.05f}, "tail"));
  }
  v["parts"] = parts;

  // Wheels stand a little proud of the body, so they read as wheels.
  Json wheels = Json::array();
  const float tyre = s.wheelRadius * (truck ? 0.9f : 0.72f);
  const float x = w - tyre * 0.5f + 0.05f;
  const float front = forklift ? f - 0.65f * (s.length / 2.6f) : s.frontAxle;
  const float rear = front - s.wheelbase;
  const bool fwd = s.drive != Drive::Rear, rwd = s.drive != Drive::Front;
  const float rearRadius = forklift ? s.wheelRadius * 0.8f : s.wheelRadius;
  // A forklift drives its front wheels and steers with the small rear ones.
  wheels.push_back(Wheel("Wheel FL", {-x, s.wheelRadius, front}, s.wheelRadius, tyre, !forklift, fwd));
  wheels.push_back(Wheel("Wheel FR", {x, s.wheelRadius, front}, s.wheelRadius, tyre, !forklift, fwd));
  wheels.push_back(
      Wheel("Wheel RL", {-x + (forklift ? 0.05f : 0.0f), rearRadius, rear}, rearRadius, tyre, forklift, rwd));
  wheels.push_back(
      Wheel("Wheel RR", {x - (forklift ? 0.05f : 0.0f), rearRadius, rear}, rearRadius, tyre, forklift, rwd));
  if (truck) {
    wheels.push_back(Wheel("Wheel ML", {-x, s.wheelRadius, rear + 1.35f}, s.wheelRadius, tyre, false, true));
    wheels.push_back(Wheel("Wheel MR", {x, s.wheelRadius, rear + 1.35f}, s.wheelRadius, tyre, false, true));
  }
  v["wheels"] = wheels;
  if (forklift)
    v["mover"] = Forks(s, s.length / 2.6f);
  else
    v["mover"] = {{"position", V3({0, 0, f + 0.3f})}, {"min", 0}, {"max", 1}};
  v["arrow"] = {{"position", V3({0, s.roof + 0.9f, 0})}};
  v["coinsPsPos"] = V3({0, s.roof + 0.2f, 0});
  Json views = Json::array();
  // The chase camera follows from here: a truck's from further back and
  // higher, so the road ahead shows over its load.
  const vec3 chase = truck ? vec3(0, s.roof + 3.0f + s.length * 0.1f, -(s.length * 0.75f + 6.0f))
                           : vec3(0, s.roof + 1.6f + s.length * 0.12f, -(s.length * 0.6f + 5.0f));
  views.push_back({{"name", "Chase"}, {"position", V3(chase)}, {"lookAt", V3({0, 1, 3})}});
  const float eyeZ = forklift ? -0.3f : truck ? f - 1.2f : r + s.screenBase - 0.75f;
  views.push_back({{"name", "Driver"},
                   {"position", V3({forklift ? 0.0f : -0.35f, s.belt + 0.28f, eyeZ})},
                   {"lookAt", V3({forklift ? 0.0f : -0.35f, s.belt + 0.15f, eyeZ + 10.0f})},
                   {"fieldOfView", 70}});
  if (forklift)
    views.push_back(
        {{"name", "Forks"}, {"position", V3({0.9f, 1.2f, f + 1.5f})}, {"lookAt", V3({0, 0.4f, f})}});
  else
    views.push_back({{"name", "Top"}, {"position", V3({0, 12 + s.length, -2})}, {"lookAt", V3({0, 0, 1})}});
  v["cameraViews"] = views;
  if (forklift)
    v["backMirror"] = {
        {"position", V3({0, s.roof, -0.4f * s.length / 2.6f})}, {"yaw", 180}, {"fieldOfView", 50}};
  else
    v["backMirror"] = {
        {"position", V3({0, s.roof - 0.15f, r + s.screenTop - 0.1f})}, {"yaw", 180}, {"fieldOfView", 45}};
  v["drive"] = {{"maxSpeed", s.maxSpeed},
                {"reverseSpeed", forklift ? 4
                                 : truck  ? 5
                                          : 6},
                {"gears", s.gears},
                {"motorTorque", s.motorTorque},
                {"brakeTorque", s.brakeTorque},
                {"maxSteerDegrees", s.steer},
                {"grip", s.grip},
                {"coastDeceleration", CoastDeceleration(s.kind)}};
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kTool = "generate_vehicles";
  const std::optional<std::filesystem::path> content = ContentDirArgument(argc, argv, kTool);
  if (!content) return 2;
  Json list = Json::array();
  for (const Row& row : kRows) {
    const Spec s = Resolve(row);
    list.push_back(VehicleJson(s));
    // A forklift is a few hundred triangles as it is, and never parked.
    const bool forklift = s.kind == Kind::Forklift;
    const std::vector<MeshPart> mesh = forklift ? ForkliftBody(s) : CarBody(s, kFine);
    const std::vector<MeshPart> coarse = forklift ? std::vector<MeshPart>{} : CarBody(s, kCoarse);
    if (!WriteContentFile(*content / "meshes" / (std::string(s.file) + ".json"),
                          MeshJson(mesh, coarse).dump() + "\n", kTool))
      return 1;
  }
  Json file;
  file["vehicles"] = list;
  // One vehicle per block of lines: a list of objects, each spread out.
  if (!WriteContentFile(*content / "vehicles.json", file.dump(1) + "\n", kTool)) return 1;
  return 0;
}
