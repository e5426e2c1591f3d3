/*
 * Turns the JSON text of the vehicle list into VehicleDef values. ParseVehicleDefs opens the text
 * and hands each list entry to ReadVehicle, which fills one def key by key and passes nested
 * objects to the smaller Read functions. These write straight into the def they are given, so a
 * key that is left out keeps the value the def already had. Mistakes go through the reader into
 * the shared error list and do not stop the reading. The order of reads matters in a few places,
 * where a later step looks at values read earlier.
 */
#include "gameplay/content/VehicleLoader.h"

#include <utility>

#include "gameplay/content/ContentReader.h"
#include "gameplay/content/MeshLoader.h"
#include "gameplay/content/SceneryLoader.h"

namespace {

using platform::MeshShape;

// The words a part's "shape" may use in the file, paired with the mesh each one selects.
const std::vector<std::pair<std::string_view, MeshShape>> kShapes = {
    {"box", MeshShape::Box},   {"cylinder", MeshShape::Cylinder}, {"sphere", MeshShape::Sphere},
    {"quad", MeshShape::Quad}, {"cone", MeshShape::Cone},         {"ring", MeshShape::Ring}};

// A kind added here also needs its own case in ReadCollider, or its dimensions are never read.
const std::vector<std::pair<std::string_view, ColliderDef::Kind>> kColliderKinds = {
    {"box", ColliderDef::Kind::Box},
    {"sphere", ColliderDef::Kind::Sphere},
    {"capsule", ColliderDef::Kind::Capsule},
    {"convex", ColliderDef::Kind::Convex}};

void ReadPart(ContentReader& r, PartDef& part) {
  r.String("name", part.name);
  r.Enum("shape", part.shape, kShapes, Need::Optional);
  ReadPlacement(r, part.placement);
  r.Size("size", part.size);
  r.Enum("paint", part.paint, PaintNames(), Need::Optional);
  // Read into a local first: part.color is assigned only when Color reports a value, and the
  // local, which has no starting value, is not used otherwise.
  glm::vec4 color;
  if (r.Color("color", color)) part.color = color;
}

// Serves both the vehicle's own parts and those of its mover. Parts are appended to `out` in file
// order.
void ReadParts(ContentReader& r, std::vector<PartDef>& out) {
  r.Each("parts", Need::Optional, [&](ContentReader& item, size_t) {
    PartDef part;
    ReadPart(item, part);
    out.push_back(std::move(part));
  });
}

void ReadCollider(ContentReader& r, size_t index, ColliderDef& c) {
  // The numbered name is set before the read, so a collider without "name" keeps it and can still
  // be told apart from its neighbours.
  c.name = "Collider " + std::to_string(index);
  r.String("name", c.name, Need::Optional);
  r.Enum("kind", c.kind, kColliderKinds);
  r.Vec3("center", c.center, Need::Optional);
  // The kind has to be read before this point, because it decides which dimensions are required: a
  // sphere needs only "radius", while a capsule needs "radius" and "height".
  switch (c.kind) {
    case ColliderDef::Kind::Box:
      r.Size("size", c.size);
      break;
    case ColliderDef::Kind::Sphere:
      r.Float("radius", c.radius, Need::Required, NumberRange::Length());
      break;
    case ColliderDef::Kind::Capsule:
      r.Float("radius", c.radius, Need::Required, NumberRange::Length());
      r.Float("height", c.height, Need::Required, NumberRange::Length());
      break;
    case ColliderDef::Kind::Convex:
      // The count is checked only when the list itself was read, so a missing or broken list does
      // not also get this message. Three points span no more than a flat triangle; four is the
      // least that can enclose a volume.
      if (r.Vec3List("points", c.points, Need::Required) && c.points.size() < 4)
        r.Fail("points", "a solid needs at least 4 points");
      break;
  }
}

void ReadWheel(ContentReader& r, WheelDef& w) {
  r.String("name", w.name);
  r.Vec3("position", w.position);
  r.Float("radius", w.radius, Need::Optional, NumberRange::Length());
  r.Float("width", w.width, Need::Optional, NumberRange::Length());
  r.Bool("steer", w.steer);
  r.Bool("drive", w.drive);
}

void ReadMover(ContentReader& r, MoverDef& m) {
  r.Vec3("position", m.position, Need::Optional);
  r.Float("min", m.min, Need::Optional, NumberRange::Coordinate());
  r.Float("max", m.max, Need::Optional, NumberRange::Coordinate());
  // Both limits are optional, so a file that gives just one is checked against the def's default
  // for the other. The height is tested only when the range makes sense: with min 2 and max 1
  // every height is below 2 or above 1, and the second message would say nothing new. A height
  // equal to either limit is accepted.
  if (m.max <= m.min)
    r.Fail("max", "must be above 'min'");
  else if (m.position.y < m.min || m.position.y > m.max)
    r.Fail("position", "its height must lie between 'min' and 'max'");
  ReadParts(r, m.parts);
}

void ReadDrive(ContentReader& r, DriveDef& d) {
  r.Float("maxSpeed", d.maxSpeed, Need::Optional, NumberRange::Above(0));
  r.Float("reverseSpeed", d.reverseSpeed, Need::Optional, NumberRange::AtLeast(0));
  r.Int("gears", d.gears, Need::Optional, NumberRange::Between(1, 10));
  r.Float("motorTorque", d.motorTorque, Need::Optional, NumberRange::Above(0));
  r.Float("brakeTorque", d.brakeTorque, Need::Optional, NumberRange::AtLeast(0));
  r.Float("maxSteerDegrees", d.maxSteerDegrees, Need::Optional, NumberRange::Between(0, 60));
  r.Float("grip", d.grip, Need::Optional, NumberRange::Between(0.2f, 3.0f));
  // The local keeps the def untouched when the key is absent; its 0 is not a default for
  // coastDeceleration.
  float coast = 0.0f;
  if (r.Float("coastDeceleration", coast, Need::Optional, NumberRange::Between(0, 9)))
    d.coastDeceleration = coast;
}

void ReadShowroom(ContentReader& r, ShowroomDef& s) {
  // Leaves `out` empty when the key is absent, so a bar given as 0 stays distinct from one not
  // given.
  auto bar = [&](const char* key, std::optional<float>& out) {
    float value = 0.0f;
    if (r.Float(key, value, Need::Optional, NumberRange::Between(0, 1))) out = value;
  };
  bar("race", s.race);
  bar("brake", s.brake);
  bar("handling", s.handling);
  // The same pattern for positions: the optional gets a value only when the file has one, and (0,
  // 0, 0) never stands in for a missing point.
  auto point = [&](const char* key, std::optional<glm::vec3>& out) {
    glm::vec3 value(0.0f);
    if (r.Vec3(key, value, Need::Optional)) out = value;
  };
  point("rig", s.rig);
  point("camera", s.camera);
}

// The driver's place; without one, the "Driver" view's eyes tell where a
// seated adult's hips and hands are.
void ReadDriver(ContentReader& r, VehicleDef& v) {
  // The presence of the key decides, not whether its content is good. An entry with mistakes still
  // yields a driver, with DriverDef's defaults for what could not be read, and the camera view is
  // not consulted.
  if (r.Has("driver")) {
    DriverDef d;
    r.Nested("driver", Need::Optional, [&](ContentReader& item) {
      item.Vec3("seat", d.seat);
      item.Vec3("wheel", d.wheel);
      item.Float("wheelTilt", d.wheelTilt, Need::Optional, NumberRange::Between(0, 90));
      item.Float("wheelRadius", d.wheelRadius, Need::Optional, NumberRange::Between(0.05, 0.5));
      item.Float("scale", d.scale, Need::Optional, NumberRange::Between(0.3, 2));
      item.Color("shirt", d.shirt);
    });
    v.driver = d;
    return;
  }
  // There is no break, so with several views named "Driver" the last one wins; with none, v.driver
  // is left as it was.
  for (const CameraViewDef& view : v.cameraViews)
    if (view.name == "Driver") {
      DriverDef d;
      // Offsets are in metres-like file units from the eye point. For a view at (0.4, 1.2, 0.1)
      // the seat lands at (0.4, 0.5, 0.22) and the wheel at (0.4, 0.78, 0.42): both below the
      // eyes, the wheel higher and further along z.
      d.seat = view.position + glm::vec3(0.0f, -0.7f, 0.12f);
      d.wheel = view.position + glm::vec3(0.0f, -0.42f, 0.32f);
      v.driver = d;
    }
}

void ReadVehicle(ContentReader& r, VehicleDef& v) {
  r.String("name", v.name);
  r.Int("price", v.price, Need::Optional, NumberRange::AtLeast(0));
  r.Int("videosToUnlock", v.videosToUnlock, Need::Optional, NumberRange::AtLeast(0));
  r.Color("color", v.color);
  r.String("mesh", v.mesh, Need::Optional);
  r.Float("mass", v.mass, Need::Required, NumberRange::Above(0));

  r.Each("colliders", Need::Required, [&](ContentReader& item, size_t index) {
    ColliderDef collider;
    ReadCollider(item, index, collider);
    v.colliders.push_back(std::move(collider));
  });
  // A missing key is left to Need::Required above; this catches a list that is there but produced
  // no collider.
  if (r.Has("colliders") && v.colliders.empty())
    r.Fail("colliders", "a vehicle needs at least one solid shape");
  ReadParts(r, v.parts);
  r.Each("wheels", Need::Optional, [&](ContentReader& item, size_t) {
    WheelDef wheel;
    ReadWheel(item, wheel);
    v.wheels.push_back(std::move(wheel));
  });
  r.Nested("mover", Need::Optional, [&](ContentReader& item) { ReadMover(item, v.mover); });
  r.Nested("arrow", Need::Optional, [&](ContentReader& item) {
    item.Vec3("position", v.arrow.position, Need::Optional);
    item.Float("length", v.arrow.length, Need::Optional, NumberRange::Length());
    item.Color("color", v.arrow.color);
  });
  r.Vec3("coinsPsPos", v.coinsPsPos, Need::Optional);
  r.Each("cameraViews", Need::Optional, [&](ContentReader& item, size_t) {
    CameraViewDef view;
    item.String("name", view.name);
    item.Vec3("position", view.position);
    item.Vec3("lookAt", view.lookAt);
    item.Float("fieldOfView", view.fieldOfView, Need::Optional, NumberRange::Between(10, 120));
    v.cameraViews.push_back(std::move(view));
  });
  // Built in a local and assigned inside the callback, so v.backMirror is written only when this
  // entry is read.
  r.Nested("backMirror", Need::Optional, [&](ContentReader& item) {
    MirrorDef mirror;
    ReadPlacement(item, mirror.placement);
    item.Float("fieldOfView", mirror.fieldOfView, Need::Optional, NumberRange::Between(10, 120));
    v.backMirror = mirror;
  });
  r.Nested("drive", Need::Optional, [&](ContentReader& item) { ReadDrive(item, v.drive); });
  r.Nested("showroom", Need::Optional, [&](ContentReader& item) { ReadShowroom(item, v.showroom); });
  // Has to come after "cameraViews": without a "driver" entry it searches the views collected
  // above.
  ReadDriver(r, v);
}

}  // namespace

std::vector<VehicleDef> ParseVehicleDefs(std::string_view text, const std::string& file,
                                         std::vector<std::string>& errors) {
  std::optional<nlohmann::json> json = ContentReader::Parse(text, file, errors);
  // Text that does not parse gives an empty list; Parse was handed `errors` to report why.
  if (!json) return {};
  ContentReader r(*json, file, "vehicle list", errors);
  std::vector<VehicleDef> vehicles;
  r.Each("vehicles", Need::Required, [&](ContentReader& item, size_t) {
    VehicleDef vehicle;
    ReadVehicle(item, vehicle);
    // Pushed whatever ReadVehicle reported, since a vehicle's place in this vector is its index.
    vehicles.push_back(std::move(vehicle));
  });
  r.Finish();
  return vehicles;
}
