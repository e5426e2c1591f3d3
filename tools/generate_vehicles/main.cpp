// Writes the showroom's vehicles and their body meshes into a content folder:
//   generate_vehicles CONTENT_DIR
// vehicles.json (every vehicle in showroom order) and meshes/<name>.json.
// The output is committed; the same binary always writes the same files.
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

// One vehicle as the showroom sells it and the road feels it.
struct Spec {
  const char* name;
  const char* file;
  Kind kind;
  int price, videos;
  vec3 colour;
  float mass;
  // Body, metres: length, width, heights of the beltline, nose, tail and roof.
  float length, width, belt, nose, tail, roof;
  // Glass, metres from the rear: rear screen base and top, windscreen top and base.
  float rearBase, rearTop, screenTop, screenBase;
  float wheelRadius, wheelbase;
  Drive drive;
  float maxSpeed, motorTorque, brakeTorque, steer;
  int gears;
  const char* extra;  // "taxi", "police", "rails", "spare", "bed", "container", "flatbed", "forks"
  float grip = 1.0f;  // tyre friction
};

// Ordered as the showroom shows them; prices rise along it. 7 and 13 are the
// prizes of the third and seventh daily reward, so they are the showpieces.
// One vehicle a row, so the table reads as one.
// clang-format off
const Spec kSpecs[] = {
    {"Hatchback", "hatchback", Kind::Car, 0, 0, {0.8f, 0.1f, 0.12f}, 1100, 3.9f, 1.72f, 0.95f, 0.72f, 0.9f, 1.45f,
     0.12f, 0.35f, 2.05f, 2.75f, 0.31f, 2.45f, Drive::Front, 24, 1600, 3000, 35, 5, ""},
    {"Saloon", "saloon", Kind::Car, 1500, 2, {0.55f, 0.6f, 0.68f}, 1350, 4.6f, 1.78f, 0.95f, 0.7f, 0.92f, 1.42f,
     0.95f, 1.55f, 2.85f, 3.45f, 0.32f, 2.75f, Drive::Front, 26, 1900, 3400, 33, 5, ""},
    {"Estate", "estate", Kind::Car, 2500, 2, {0.2f, 0.45f, 0.3f}, 1450, 4.7f, 1.8f, 0.97f, 0.72f, 0.95f, 1.48f,
     0.15f, 0.3f, 2.95f, 3.55f, 0.32f, 2.8f, Drive::Front, 25, 2000, 3500, 33, 5, "rails"},
    {"Pickup", "pickup", Kind::Pickup, 3500, 3, {0.92f, 0.48f, 0.1f}, 1900, 5.2f, 1.86f, 1.1f, 0.88f, 1.05f, 1.8f,
     2.2f, 2.3f, 3.25f, 3.8f, 0.38f, 3.1f, Drive::Rear, 23, 2800, 4300, 32, 5, "bed", 0.95f},
    {"SUV", "suv", Kind::Car, 4500, 3, {0.12f, 0.25f, 0.55f}, 1800, 4.6f, 1.9f, 1.12f, 0.9f, 1.08f, 1.75f,
     0.12f, 0.4f, 2.9f, 3.55f, 0.36f, 2.8f, Drive::All, 27, 2900, 4400, 34, 6, "spare"},
    {"Van", "van", Kind::Car, 5500, 3, {0.93f, 0.93f, 0.9f}, 2000, 4.9f, 1.95f, 1.15f, 0.95f, 1.1f, 2.05f,
     0.05f, 0.1f, 3.7f, 4.2f, 0.34f, 3.1f, Drive::Front, 22, 2400, 4000, 32, 5, "", 0.92f},
    {"Coupe", "coupe", Kind::Car, 7000, 4, {0.95f, 0.78f, 0.1f}, 1250, 4.25f, 1.76f, 0.88f, 0.66f, 0.86f, 1.32f,
     0.55f, 1.35f, 2.45f, 3.05f, 0.32f, 2.6f, Drive::Rear, 29, 2300, 3600, 35, 6, "", 1.08f},
    {"Sports Car", "sports_car", Kind::Car, 9000, 5, {0.95f, 0.22f, 0.05f}, 1200, 4.4f, 1.86f, 0.8f, 0.58f, 0.8f, 1.18f,
     0.35f, 1.4f, 2.5f, 3.15f, 0.33f, 2.6f, Drive::Rear, 34, 2900, 4200, 36, 6, "", 1.15f},
    {"Taxi", "taxi", Kind::Car, 10500, 4, {1.0f, 0.8f, 0.05f}, 1400, 4.65f, 1.8f, 0.96f, 0.7f, 0.93f, 1.44f,
     0.95f, 1.55f, 2.9f, 3.5f, 0.32f, 2.78f, Drive::Front, 26, 2000, 3500, 34, 5, "taxi"},
    {"Police Car", "police_car", Kind::Car, 12000, 5, {0.95f, 0.96f, 0.98f}, 1500, 4.7f, 1.82f, 0.96f, 0.7f, 0.93f, 1.45f,
     0.95f, 1.55f, 2.95f, 3.55f, 0.33f, 2.8f, Drive::Rear, 31, 2700, 4300, 34, 6, "police", 1.08f},
    {"Roadster", "roadster", Kind::Car, 14000, 5, {0.1f, 0.55f, 0.75f}, 1100, 4.0f, 1.74f, 0.86f, 0.62f, 0.84f, 1.22f,
     0.9f, 1.3f, 2.35f, 2.8f, 0.31f, 2.4f, Drive::Rear, 30, 2400, 3600, 37, 6, "", 1.12f},
    {"Grand Tourer", "grand_tourer", Kind::Car, 16000, 6, {0.08f, 0.3f, 0.2f}, 1600, 4.85f, 1.9f, 0.86f, 0.62f, 0.86f, 1.3f,
     0.6f, 1.6f, 2.95f, 3.65f, 0.34f, 2.9f, Drive::Rear, 33, 3300, 4600, 33, 6, "", 1.1f},
    {"Off-Roader", "off_roader", Kind::Car, 18000, 6, {0.5f, 0.48f, 0.3f}, 2100, 4.4f, 1.92f, 1.2f, 1.0f, 1.18f, 1.95f,
     0.1f, 0.2f, 3.0f, 3.45f, 0.42f, 2.6f, Drive::All, 24, 3400, 5600, 36, 6, "spare", 0.95f},
    {"Container Truck", "container_truck", Kind::Truck, 20000, 7, {0.85f, 0.12f, 0.1f}, 7500, 9.6f, 2.5f, 1.9f, 1.5f, 1.4f, 3.1f,
     7.05f, 7.15f, 9.3f, 9.5f, 0.5f, 6.2f, Drive::Rear, 17, 7400, 26000, 40, 6, "container", 0.9f},
    {"Forklift", "forklift", Kind::Forklift, 22000, 7, {0.95f, 0.72f, 0.08f}, 2600, 2.6f, 1.2f, 0.95f, 0.9f, 0.95f, 2.1f,
     0, 0, 0, 0, 0.3f, 1.4f, Drive::Front, 8, 2000, 4000, 55, 2, "forks"},
    {"Flatbed Truck", "flatbed_truck", Kind::Truck, 25000, 8, {0.15f, 0.35f, 0.75f}, 6800, 8.8f, 2.45f, 1.85f, 1.5f, 1.3f, 3.0f,
     6.25f, 6.35f, 8.5f, 8.7f, 0.48f, 5.6f, Drive::Rear, 18, 6800, 24000, 40, 6, "flatbed", 0.9f},
    {"Heavy Forklift", "heavy_forklift", Kind::Forklift, 30000, 9, {0.95f, 0.42f, 0.08f}, 3400, 3.0f, 1.4f, 1.05f, 1.0f, 1.05f, 2.35f,
     0, 0, 0, 0, 0.36f, 1.6f, Drive::Front, 9.5f, 2800, 5200, 55, 2, "forks"},
};
// clang-format on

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

// The shaped body of a car, pickup or truck cab: the lower body, the glass
// house on it and the roof over the glass.
std::vector<MeshPart> CarBody(const Spec& s) {
  const float r = -s.length * 0.5f, f = s.length * 0.5f, w = s.width * 0.5f;
  const float clear = s.wheelRadius * 0.75f;
  MeshPart body{"body", {}, {}, {}}, glass{"glass", {}, {}, {}};
  const bool cabOver = s.kind == Kind::Truck;
  const float cabFrom = cabOver ? f - 2.4f : r;  // a truck's body is its cab
  Line top, bottom, half;
  if (cabOver) {
    top = {{cabFrom, s.belt}, {f - 0.2f, s.belt}, {f, s.belt - 0.1f}};
    bottom = {{cabFrom, clear + 0.3f}, {f, clear + 0.3f}};
    half = {{cabFrom, w}, {f - 0.3f, w}, {f, w - 0.08f}};
  } else {
    top = {{r, s.tail - 0.06f},        {r + 0.2f, s.tail},          {r + s.rearBase, s.belt},
           {r + s.screenBase, s.belt}, {f - 0.45f, s.nose + 0.06f}, {f, s.nose}};
    bottom = {{r, clear + 0.12f}, {r + 0.5f, clear}, {f - 0.5f, clear}, {f, clear + 0.1f}};
    half = {{r, w - 0.1f}, {r + 0.5f, w - 0.02f}, {f - 0.7f, w - 0.02f}, {f, w - 0.14f}};
  }
  Loft(body, Profile(top, bottom, half), 4.0f);
  // The glass house: screens raked between beltline and roof.
  const float gBase = cabOver ? cabFrom + 0.1f : r + s.rearBase;
  const float gTopRear = cabOver ? cabFrom + 0.2f : r + s.rearTop;
  const float gTopFront = r + s.screenTop, gFront = r + s.screenBase;
  const float gw = w - 0.12f;
  const Line gTop = {{gBase, s.belt - 0.04f},
                     {gTopRear, s.roof - 0.06f},
                     {gTopFront, s.roof - 0.06f},
                     {gFront, s.belt - 0.04f}};
  const Line gBottom = {{gBase, s.belt - 0.12f}, {gFront, s.belt - 0.12f}};
  const Line gHalf = {
      {gBase, gw - 0.08f}, {gTopRear, gw - 0.06f}, {gTopFront, gw - 0.06f}, {gFront, gw - 0.02f}};
  if (std::string(s.name) != "Roadster")
    Loft(glass, Profile(gTop, gBottom, gHalf, 0.1f), 6.0f, 16);
  else
    Loft(glass,
         Profile({{gTopFront - 0.15f, s.belt}, {gTopFront, s.roof - 0.1f}, {gFront, s.belt}},
                 {{gTopFront - 0.15f, s.belt - 0.1f}, {gFront, s.belt - 0.1f}},
                 {{gTopFront - 0.15f, gw}, {gFront, gw}}, 0.05f),
         6.0f, 16);
  // The roof: a thin painted lid over the glass, a little wider.
  if (std::string(s.name) != "Roadster") {
    const float a = gTopRear + 0.05f, b = gTopFront - 0.05f;
    Loft(body,
         Profile({{a, s.roof}, {b, s.roof}}, {{a, s.roof - 0.1f}, {b, s.roof - 0.1f}},
                 {{a, gw - 0.03f}, {b, gw - 0.03f}}, 0.1f),
         8.0f, 16);
  }
  return {body, glass};
}

std::vector<MeshPart> ForkliftBody(const Spec& s) {
  const float r = -s.length * 0.5f, f = s.length * 0.5f - 0.3f, w = s.width * 0.5f;
  MeshPart body{"body", {}, {}, {}};
  Loft(body,
       Profile({{r, s.belt - 0.15f}, {r + 0.5f, s.belt}, {f - 0.3f, s.belt - 0.05f}, {f, s.belt - 0.25f}},
               {{r, 0.25f}, {f, 0.25f}}, {{r, w}, {f, w}}),
       6.0f);
  MeshPart trim{"trim", {}, {}, {}};
  Loft(
      trim,
      Profile({{r - 0.05f, s.belt + 0.1f}, {r + 0.45f, s.belt + 0.1f}},
              {{r - 0.05f, 0.3f}, {r + 0.45f, 0.3f}}, {{r - 0.05f, w + 0.02f}, {r + 0.45f, w + 0.02f}}, 0.1f),
      5.0f);
  return {body, trim};
}

Json MeshJson(const std::vector<MeshPart>& parts) {
  Json out;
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
  out["parts"] = list;
  return out;
}

Json Wheel(const char* name, vec3 at, float radius, float width, bool steer, bool drive) {
  return {
      {"name", name},   {"position", V3(at)}, {"radius", Rounded(radius, 3)}, {"width", Rounded(width, 3)},
      {"steer", steer}, {"drive", drive}};
}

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
  if (!forklift) {
    const float lampY = truck ? 0.95f : s.nose - 0.1f;
    const float lampX = w - (truck ? 0.35f : 0.32f);
    parts.push_back(
        Part("Bumper Front", {0, truck ? 0.7f : 0.42f, f - 0.02f}, {s.width - 0.1f, 0.22f, 0.14f}, "trim"));
    parts.push_back(
        Part("Bumper Rear", {0, truck ? 0.7f : 0.42f, r + 0.02f}, {s.width - 0.1f, 0.22f, 0.14f}, "trim"));
    parts.push_back(Part("Grille", {0, lampY - 0.02f, f + 0.005f},
                         {s.width * 0.4f, truck ? 0.5f : 0.14f, 0.03f}, "trim"));
    parts.push_back(Part("Headlight L", {-lampX, lampY, f}, {0.34f, 0.13f, 0.05f}, "lamp"));
    parts.push_back(Part("Headlight R", {lampX, lampY, f}, {0.34f, 0.13f, 0.05f}, "lamp"));
    const float tailY = truck ? 0.9f : s.tail - 0.12f;
    parts.push_back(Part("Tail Light L", {-(w - 0.3f), tailY, r}, {0.3f, 0.14f, 0.05f}, "tail"));
    parts.push_back(Part("Tail Light R", {w - 0.3f, tailY, r}, {0.3f, 0.14f, 0.05f}, "tail"));
    const float mirrorZ = truck ? f - 0.6f : r + s.screenBase - 0.15f;
    parts.push_back(
        Part("Wing Mirror L", {-(w + 0.07f), s.belt + 0.06f, mirrorZ}, {0.14f, 0.12f, 0.2f}, "body"));
    parts.push_back(
        Part("Wing Mirror R", {w + 0.07f, s.belt + 0.06f, mirrorZ}, {0.14f, 0.12f, 0.2f}, "body"));
  }
  const std::string extra = s.extra;
  if (extra == "taxi") {
    parts.push_back(Part("Taxi Sign", {0, s.roof + 0.09f, r + (s.rearTop + s.screenTop) * 0.5f},
                         {0.6f, 0.16f, 0.25f}, "lamp", nullptr, nullptr, &amber));
    const vec3 check{0.1f, 0.1f, 0.1f};
    for (float x : {-1.0f, 1.0f})
      parts.push_back(Part(x < 0 ? "Chequer L" : "Chequer R", {x * (w - 0.01f), s.belt - 0.2f, 0},
                           {0.02f, 0.1f, 2.6f}, "trim", nullptr, nullptr, &check));
  } else if (extra == "police") {
    const vec3 blue{0.1f, 0.3f, 1.0f}, red{1.0f, 0.1f, 0.1f}, stripe{0.08f, 0.2f, 0.6f};
    const float z = r + (s.rearTop + s.screenTop) * 0.5f;
    parts.push_back(Part("Light Bar Blue", {-0.28f, s.roof + 0.07f, z}, {0.5f, 0.12f, 0.22f}, "lamp", nullptr,
                         nullptr, &blue));
    parts.push_back(Part("Light Bar Red", {0.28f, s.roof + 0.07f, z}, {0.5f, 0.12f, 0.22f}, "lamp", nullptr,
                         nullptr, &red));
    for (float x : {-1.0f, 1.0f})
      parts.push_back(Part(x < 0 ? "Stripe L" : "Stripe R", {x * (w - 0.01f), s.belt - 0.22f, 0},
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
  const float front =
      forklift ? f - 0.65f * (s.length / 2.6f) : f - (s.length - s.wheelbase) * (truck ? 0.22f : 0.45f);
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
  for (const Spec& s : kSpecs) {
    list.push_back(VehicleJson(s));
    const std::vector<MeshPart> mesh = s.kind == Kind::Forklift ? ForkliftBody(s) : CarBody(s);
    if (!WriteContentFile(*content / "meshes" / (std::string(s.file) + ".json"), MeshJson(mesh).dump() + "\n",
                          kTool))
      return 1;
  }
  Json file;
  file["vehicles"] = list;
  // One vehicle per block of lines: a list of objects, each spread out.
  if (!WriteContentFile(*content / "vehicles.json", file.dump(1) + "\n", kTool)) return 1;
  return 0;
}
