/*
 * Reads the level, vehicle and free-mode files that ship with the game and checks them at two
 * stages. The first tests look at the parsed definitions, gathered by ReadLevels; the later ones
 * instantiate the templates in an engine and examine the objects, their tags, triggers, links and
 * textures. The last test goes further and runs frames, moving a vehicle about the free-mode world
 * to see which destination the guide marks. Tests that ask about one level on its own give it a
 * fresh engine, so that objects of another level cannot answer for it.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "gameplay/DestinationGuide.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/PointRefs.h"
#include "gameplay/content/ContentTemplates.h"
#include "gameplay/content/FreeModeBuilder.h"
#include "gameplay/content/FreeModeLoader.h"
#include "gameplay/content/LevelLoader.h"
#include "gameplay/content/VehicleLoader.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/GeneratedTextures.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "tests/gameplay/content/ContentTestSupport.h"
#include "tests/gameplay/content/LevelInspection.h"

using platform::Engine;
using platform::Object;

TEST_F(ShippedContent, EveryFileReadsWithoutAComplaint) {
  std::vector<std::string> errors;
  // The returned levels are dropped; what counts is the shared error list, which goes on to
  // collect the complaints of the other two files.
  for (const char* mode : kModes) ReadLevels(mode, errors);
  for (const char* file : {"vehicles.json", "freemode.json"}) {
    platform::Resources::ReadResult text = platform::Resources::ReadText(file);
    // Stops here if the file could not be read, because the text is dereferenced just below.
    ASSERT_TRUE(text) << text.error;
    if (std::string(file) == "vehicles.json")
      ParseVehicleDefs(*text.text, file, errors);
    else
      ParseFreeModeDef(*text.text, file, errors);
  }
  EXPECT_TRUE(errors.empty()) << Joined(errors);
}

TEST_F(ShippedContent, ModesOfferTheirLevelsByKind) {
  EXPECT_EQ(LoadLevelTemplates("city").size(), 25u);
  EXPECT_EQ(LoadLevelTemplates("port").size(), 40u);
  std::vector<std::string> errors;
  for (const ShippedLevel& level : ReadLevels("city", errors))
    EXPECT_EQ(level.def.levelType, LevelType::Parking) << level.file;
  const std::vector<ShippedLevel> port = ReadLevels("port", errors);
  // ReadLevels counts up from 00 and stops at the first missing number, so a gap in the file names
  // would show up here as a shorter list.
  ASSERT_EQ(port.size(), 40u);
  int forklift = 0, byWater = 0;
  for (const ShippedLevel& level : port) {
    EXPECT_NE(level.def.levelType, LevelType::Parking) << level.file;
    // Adds 1 when the comparison holds and 0 otherwise; the line below counts levels with water in
    // the same way.
    forklift += level.def.levelType == LevelType::ForkLifter;
    byWater += !level.def.scenery.water.empty();
  }
  // Accepts 11 to 15 of the 40 levels, so a few can change type without this test having to
  // follow.
  EXPECT_NEAR(forklift, 13, 2) << "about one port level in three is for the forklift";
  EXPECT_GT(byWater, 0) << "the port has water to fall into";
}

// Later levels ask more: the clock and the reward grow with the route.
TEST_F(ShippedContent, RewardsGrowAlongEachList) {
  std::vector<std::string> errors;
  for (const char* mode : kModes) {
    const std::vector<ShippedLevel> levels = ReadLevels(mode, errors);
    // Reading front and back needs a list that is not empty, and comparing the two means something
    // only if they are different levels.
    ASSERT_GT(levels.size(), 2u);
    // Only the ends of the list are compared, so a level in between may pay less than the one
    // before it.
    EXPECT_LT(levels.front().def.reward, levels.back().def.reward) << mode;
    EXPECT_LT(levels.front().def.hintRoute.size(), levels.back().def.hintRoute.size()) << mode;
  }
}

TEST_F(ShippedContent, EndPosesLieInsideTheirBaysInTheFiles) {
  // Collected because the parsers need somewhere to write; the test that every file reads without
  // a complaint is the one that looks at such lines.
  std::vector<std::string> errors;
  for (const char* mode : kModes)
    for (const ShippedLevel& level : ReadLevels(mode, errors)) {
      EXPECT_TRUE(level.def.parkingPoint.Contains(level.def.carEndPos.position)) << level.file;
      // Only ForkLifter levels have a pick-up bay, so there is no lifting pose to check on the
      // others.
      if (level.def.levelType == LevelType::ForkLifter) {
        EXPECT_TRUE(level.def.parkingPoint1.Contains(level.def.parkingPos1.position)) << level.file;
      }
    }
  platform::Resources::ReadResult text = platform::Resources::ReadText("freemode.json");
  std::optional<FreeModeDef> world = ParseFreeModeDef(text.text.value_or(""), "freemode.json", errors);
  ASSERT_TRUE(world);
  for (const DestinationDef& d : world->destinations)
    EXPECT_TRUE(d.parkingPoint.Contains(d.carEndPos.position)) << d.name;
}

TEST_F(ShippedContent, EveryLevelBuildsWithItsRulesWired) {
  for (const char* mode : kModes)
    for (const platform::ObjectTemplate& level : LoadLevelTemplates(mode)) {
      SCOPED_TRACE(level.name);
      // Declared inside the loop, so each level gets its own engine, which ends with the
      // iteration. The root and info pointers are good only for as long as that engine lives.
      Built built;
      Build(built, level);
      LevelInfo* info = built.info;
      ASSERT_NE(info, nullptr);
      EXPECT_GT(info->levelTime, 0);
      EXPECT_GT(info->reward, 0);
      for (const auto& point : {info->startPos, info->firstPoint, info->carEndPos, info->cameraEndPos})
        EXPECT_TRUE(point);
      ASSERT_TRUE(info->endParticles);
      EXPECT_NE(info->endParticles->GetComponent<platform::ParticleEffect>(), nullptr);
      // Asserted before the two textures are read by index.
      ASSERT_EQ(info->arrowTextures.size(), 2u);
      EXPECT_EQ(info->arrowTextures[0]->name, "arrow_a");
      EXPECT_EQ(info->arrowTextures[1]->name, "arrow_b");
      ASSERT_TRUE(info->arrowMat);
      // The material must start on the first texture of the pair, and on that very object, not on
      // another of the same name.
      EXPECT_EQ(info->arrowMat->mainTexture, info->arrowTextures[0]);

      ASSERT_TRUE(info->parkingPoint);
      EXPECT_EQ(info->parkingPoint->Tag(), "ParkingPoint");
      auto* bay = info->parkingPoint->GetComponent<platform::BoxCollider>();
      ASSERT_NE(bay, nullptr);
      // A trigger reports the vehicle without stopping it; a solid bay could not be driven into.
      EXPECT_TRUE(bay->IsTrigger());
      auto* glow = info->parkingPoint->GetComponent<platform::MeshRenderer>();
      ASSERT_NE(glow, nullptr);
      EXPECT_TRUE(glow->material->transparent);
      // Inside measures in the bay's own space, so a turned bay is handled too, and it gives false
      // if either object is missing. Only the pose's position is tested, not the outline of the
      // car.
      EXPECT_TRUE(Inside(info->parkingPoint, info->carEndPos)) << "the end shot parks the car in its bay";

      const bool forklift = info->levelType == LevelType::ForkLifter;
      // The level loader accepts a Truck level without checkpoints, but the ones that ship must
      // have some.
      if (info->levelType == LevelType::Truck) {
        EXPECT_FALSE(Children(info->waypoints1).empty());
      }
      // These three go together: present on a ForkLifter level and absent from the others, so a
      // leftover pick-up object fails just as a missing one does.
      EXPECT_EQ(bool(info->parkingPoint1), forklift);
      EXPECT_EQ(bool(info->parkingPos1), forklift);
      EXPECT_EQ(bool(info->objToLift), forklift);
      if (forklift) {
        EXPECT_EQ(info->parkingPoint1->Tag(), "ParkingPoint1");
        EXPECT_TRUE(info->parkingPoint1->GetComponent<platform::BoxCollider>()->IsTrigger());
        EXPECT_TRUE(Inside(info->parkingPoint1, info->parkingPos1)) << "lifting happens in the pick-up bay";
        EXPECT_FALSE(Children(info->waypoints2).empty());
        // The load rides on the forks once lifted: drawn, but nothing physical.
        EXPECT_NE(info->objToLift->GetComponent<platform::MeshRenderer>(), nullptr);
        EXPECT_EQ(info->objToLift->GetComponentInChildren<platform::Rigidbody>(), nullptr);
        EXPECT_EQ(info->objToLift->GetComponentInChildren<platform::Collider>(), nullptr);
      }
    }
}

TEST_F(ShippedContent, CheckpointChainsLinkEachGateToTheNext) {
  for (const char* mode : kModes)
    for (const platform::ObjectTemplate& level : LoadLevelTemplates(mode)) {
      Built built;
      Build(built, level);
      ASSERT_NE(built.info, nullptr) << level.name;
      // A level without a second group needs no special case: Children returns an empty list for a
      // missing group, and the loop below has nothing to do.
      for (const auto& group : {built.info->waypoints1, built.info->waypoints2}) {
        const std::vector<Object*> gates = Children(group);
        for (size_t i = 0; i < gates.size(); ++i) {
          SCOPED_TRACE(level.name + ": " + gates[i]->Name());
          EXPECT_EQ(gates[i]->Tag(), "Point");
          auto* box = gates[i]->GetComponent<platform::BoxCollider>();
          ASSERT_NE(box, nullptr);
          EXPECT_TRUE(box->IsTrigger());
          auto* look = gates[i]->GetComponent<platform::MeshRenderer>();
          ASSERT_NE(look, nullptr);
          EXPECT_EQ(look->material, built.info->arrowMat) << "gates flash with the level's arrow";
          auto* refs = gates[i]->GetComponent<PointRefs>();
          // With three gates, the first must point to the second and the second to the third. The
          // third must have no PointRefs at all, not one with an empty link.
          if (i + 1 < gates.size()) {
            ASSERT_NE(refs, nullptr);
            EXPECT_EQ(refs->nextPoint.Get(), gates[i + 1]);
          } else {
            EXPECT_EQ(refs, nullptr) << "the last gate ends its chain";
          }
        }
      }
    }
}

TEST_F(ShippedContent, TaggedObjectsCarryWhatTheRulesNeed) {
  struct Rule {
    const char* tag;
    bool trigger;
    bool rendererOnItself;  // the hurdle flash swaps this renderer's material
  };
  // Solid for what the player can hit, trigger for what is collected or driven through. Where the
  // last column is false, the renderer may sit on a child.
  const Rule rules[] = {
      {"Hurdle", false, true}, {"Vehicle", false, false},   {"Coin", true, false},
      {"Gift", true, true},    {"Water", true, true},       {"AnimTrigger", true, false},
      {"Point", true, true},   {"ParkingFree", true, true},
  };
  std::vector<platform::ObjectTemplate> all = LoadLevelTemplates("city");
  // The templates can be moved out because the list returned by the call is a temporary that
  // nothing else uses.
  for (auto& t : LoadLevelTemplates("port")) all.push_back(std::move(t));
  all.push_back(LoadFreeModeTemplate());
  for (const platform::ObjectTemplate& level : all) {
    // One engine for each template keeps the objects found below tied to the level named in the
    // trace.
    Engine engine;
    level.Instantiate(engine);
    for (const auto& o : engine.Objects())
      for (const Rule& rule : rules) {
        if (!o->CompareTag(rule.tag)) continue;
        SCOPED_TRACE(level.name + ": " + o->Name());
        auto* collider = o->GetComponent<platform::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->IsTrigger(), rule.trigger);
        // True when the name begins with these words. Moving and parked cars share the Vehicle
        // tag, so the name decides which of them should have a body.
        if (o->Name().rfind("Traffic Car", 0) == 0) {
          const platform::Rigidbody* body = collider->AttachedRigidbody();
          // Asserted because the body is used on the next line. Kinematic means that it moves
          // where it is put and is not pushed by forces or contacts.
          ASSERT_NE(body, nullptr);
          EXPECT_TRUE(body->IsKinematic()) << "a moving car is carried along its lane";
        } else {
          EXPECT_EQ(collider->AttachedRigidbody(), nullptr) << "scenery is static";
        }
        const bool drawn = rule.rendererOnItself
                               ? o->GetComponent<platform::MeshRenderer>() != nullptr
                               : o->GetComponentInChildren<platform::MeshRenderer>() != nullptr;
        EXPECT_TRUE(drawn);
        // As a string_view the comparison is by characters; comparing the plain pointer with a
        // literal would compare addresses.
        const std::string_view tag = rule.tag;
        if (tag == "Coin") {
          EXPECT_NE(dynamic_cast<platform::SphereCollider*>(collider), nullptr);
        }
        if (tag == "AnimTrigger") {
          auto* animator = o->GetComponent<platform::Animator>();
          ASSERT_NE(animator, nullptr);
          EXPECT_FALSE(animator->IsEnabled()) << "the rules start it when the player drives in";
        }
      }
  }
}

TEST_F(ShippedContent, FreeModeDestinationsWaitDisabledInTheWorld) {
  Engine engine;
  Object& world = LoadFreeModeTemplate().Instantiate(engine);
  std::vector<LevelInfo*> destinations;
  // Looks through every object in the engine, not just the expected group, so a LevelInfo placed
  // elsewhere is found and then fails the parent check below.
  for (const auto& o : engine.Objects())
    if (auto* info = o->GetComponent<LevelInfo>()) destinations.push_back(info);
  ASSERT_GE(destinations.size(), 6u);
  for (LevelInfo* info : destinations) {
    SCOPED_TRACE(info->GetObject().Name());
    EXPECT_TRUE(info->GetTransform().IsChildOf(world.GetTransform()));
    EXPECT_FALSE(info->IsEnabled()) << "enabled only when the drive ends there";
    EXPECT_EQ(info->levelType, LevelType::Parking);
    EXPECT_GT(info->levelTime, 0);
    ASSERT_TRUE(info->coinsEnd);
    // The end effects are present but switched off, so they are not on show before the destination
    // is reached.
    EXPECT_FALSE(info->coinsEnd->ActiveSelf());
    EXPECT_NE(info->coinsEnd->GetComponent<platform::ParticleEffect>(), nullptr);
    ASSERT_TRUE(info->giftBoxEnd);
    EXPECT_FALSE(info->giftBoxEnd->ActiveSelf());
    ASSERT_TRUE(info->cameraEndPos);

    // Looked up by name under the destination and then checked for its tag as well.
    Object* bay = info->GetObject().FindChild("ParkingFree");
    ASSERT_NE(bay, nullptr);
    EXPECT_EQ(bay->Tag(), "ParkingFree");
    // The rules find the destination from the bay they parked in.
    EXPECT_EQ(bay->GetComponentInParent<LevelInfo>(), info);
    EXPECT_TRUE(Inside(bay, info->carEndPos));
  }
}

// A texture the renderer cannot make is drawn plain, with only an error in the
// log to say so: every texture that a shipped level, the free-mode world or a
// vehicle asks for must be one it makes.
TEST_F(ShippedContent, EveryTextureTheContentNamesIsOneTheRendererMakes) {
  // All templates can share this engine, since the test only collects texture names and does not
  // ask which level an object came from.
  Engine engine;
  std::vector<platform::ObjectTemplate> all = LoadLevelTemplates("city");
  for (auto& t : LoadLevelTemplates("port")) all.push_back(std::move(t));
  for (auto& t : LoadVehicleTemplates()) all.push_back(std::move(t));
  all.push_back(LoadFreeModeTemplate());
  for (const platform::ObjectTemplate& t : all) t.Instantiate(engine);
  std::vector<std::string> unknown;
  size_t textured = 0;
  auto check = [&](const std::string& what, const std::shared_ptr<const platform::Texture>& texture) {
    // No texture, or one without a name, counts as untextured and is left out of both the total
    // and the complaints.
    if (!texture || texture->name.empty()) return;
    ++textured;
    // Gathered instead of failing at once, so that one run lists all the unknown names along with
    // the objects that use them.
    if (!platform::IsGeneratedTexture(texture->name)) unknown.push_back(what + ": '" + texture->name + "'");
  };
  for (const auto& object : engine.Objects()) {
    for (const auto& component : object->Components()) {
      if (const auto* r = dynamic_cast<const platform::MeshRenderer*>(component.get()); r && r->material)
        check(object->Name(), r->material->mainTexture);
      // An arrow material holds one texture of its pair at a time, so the other can be found only
      // through the level's own list.
      if (const auto* info = dynamic_cast<const LevelInfo*>(component.get()))
        for (const auto& texture : info->arrowTextures) check(object->Name() + " arrow", texture);
    }
  }
  EXPECT_GT(textured, 100u) << "the content is textured at all";
  EXPECT_TRUE(unknown.empty()) << Joined(unknown);
}

namespace {

// Every destination of the free-mode world stands under a beacon; the guide
// marks the nearest one not yet reached with the amber beacon and map mark,
// moves the mark as the player drives, passes over one being celebrated,
// hides the beacon the vehicle stands under, and keeps the map's pointer
// toward the marked one within the mini-map.
TEST_F(ShippedContent, FreeModeBeaconsMarkTheNearestDestinationNotYetReached) {
  Engine engine;
  Object& world = LoadFreeModeTemplate().Instantiate(engine);
  Object* destinations = world.FindChild("Destinations");
  Object* pointer = world.FindChild(kNextPointerName);
  ASSERT_NE(destinations, nullptr);
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(pointer->GetComponent<platform::MeshRenderer>()->layer, platform::RenderLayers::Map);
  std::vector<Object*> all;
  for (platform::Transform* child : destinations->GetTransform().Children())
    all.push_back(&child->GetObject());
  ASSERT_GE(all.size(), 6u);
  // Uses the child without checking that it exists, which is why the loop below first asserts that
  // all three are there.
  auto shown = [](Object* d, const char* name) { return d->FindChild(name)->ActiveSelf(); };
  for (Object* d : all) {
    SCOPED_TRACE(d->Name());
    for (const char* name : {kBeaconName, kNextBeaconName, kNextMarkName})
      ASSERT_NE(d->FindChild(name), nullptr);
    EXPECT_EQ(d->FindChild(kNextMarkName)->GetComponent<platform::MeshRenderer>()->layer,
              platform::RenderLayers::Map);
    EXPECT_TRUE(shown(d, kBeaconName)) << "every destination is seen from afar";
    // The state as built, before any guide runs: plain beacons on, and the marks for the next
    // destination off.
    EXPECT_FALSE(shown(d, kNextBeaconName) || shown(d, kNextMarkName));
  }
  // An empty object is enough here, as the test gives the guide nothing but a position to go by.
  Object& vehicle = engine.CreateObject("Vehicle");
  // Added only after the untouched state has been checked, and given its three references before
  // the first frame runs.
  auto* guide = world.AddComponent<DestinationGuide>();
  guide->destinations = destinations;
  guide->vehicle = &vehicle;
  guide->pointer = pointer;
  // Distance over the ground. Height is ignored, so a raised pointer or a destination on a slope
  // does not distort the comparisons.
  const auto flat = [](glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); };
  // Halfway between two destinations, far from both: the nearer is marked,
  // with the taller beacon; the others keep their plain ones.
  {
    const glm::vec3 a = all[0]->GetTransform().Position(), b = all[1]->GetTransform().Position();
    // At 0.4 of the way the first destination is nearer than the second. A third one may be nearer
    // still, so the expected one is searched for below and not assumed.
    const glm::vec3 from = a + (b - a) * 0.4f;
    // The pointer can stand at its full distance only if the destination is farther away than
    // that.
    ASSERT_GT(flat(from, a), guide->pointerMetres);
    vehicle.GetTransform().SetPosition(from);
    // One frame gives the guide the chance to react to the new position, so each move of the
    // vehicle is followed by one.
    engine.RunFrame(1.0 / 60.0);
    Object* expected = all[0];
    for (Object* d : all)
      if (flat(from, d->GetTransform().Position()) < flat(from, expected->GetTransform().Position()))
        expected = d;
    ASSERT_EQ(guide->Next(), expected);
    for (Object* d : all) {
      SCOPED_TRACE(d->Name());
      EXPECT_EQ(shown(d, kNextBeaconName), d == expected);
      EXPECT_EQ(shown(d, kNextMarkName), d == expected);
      EXPECT_EQ(shown(d, kBeaconName), d != expected);
    }
    // The pointer stands at the mini-map's edge, on the way to the marked one.
    ASSERT_TRUE(pointer->ActiveSelf());
    const glm::vec3 at = pointer->GetTransform().Position();
    EXPECT_NEAR(flat(at, from), guide->pointerMetres, 1e-3f);
    // The way to the pointer plus the way on from it equals the direct way only if the pointer
    // lies on the straight line between the two. The margin is wider here because several rounded
    // lengths are added.
    EXPECT_NEAR(flat(at, from) + flat(at, expected->GetTransform().Position()),
                flat(from, expected->GetTransform().Position()), 1e-2f);
  }
  // Standing at each destination in turn marks it, and only it; its own
  // beacon goes (it would stand through the car), and the pointer is on it.
  for (Object* at : all) {
    SCOPED_TRACE(at->Name());
    // About 1.4 m off the centre, close enough to count as standing there without the two
    // positions being identical.
    vehicle.GetTransform().SetPosition(at->GetTransform().Position() + glm::vec3(1, 0, 1));
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(guide->Next(), at);
    EXPECT_TRUE(shown(at, kNextMarkName));
    EXPECT_FALSE(shown(at, kBeaconName) || shown(at, kNextBeaconName));
    // The destination is now nearer than pointerMetres, so the pointer rests on it instead of
    // going past it to the map's edge.
    EXPECT_NEAR(flat(pointer->GetTransform().Position(), at->GetTransform().Position()), 0.0f, 1e-3f);
    for (Object* d : all) {
      EXPECT_TRUE(d == at || !shown(d, kNextMarkName)) << d->Name();
    }
  }
  // The one being celebrated is reached: its marks go, and the mark moves to
  // the next nearest.
  Object* reached = all.back();
  // An enabled LevelInfo is how the guide knows that a destination has been reached.
  reached->GetComponent<LevelInfo>()->SetEnabled(true);
  // Moved 40 m away, so that its beacons cannot be hidden merely because the vehicle stands under
  // them.
  vehicle.GetTransform().SetPosition(reached->GetTransform().Position() + glm::vec3(0, 0, 40));
  engine.RunFrame(1.0 / 60.0);
  // Asserted because the loop below reads the position of the next destination.
  ASSERT_NE(guide->Next(), nullptr);
  EXPECT_NE(guide->Next(), reached);
  for (const char* name : {kBeaconName, kNextBeaconName, kNextMarkName})
    EXPECT_FALSE(shown(reached, name)) << name;
  const glm::vec3 from = vehicle.GetTransform().Position();
  for (Object* d : all) {
    if (d == reached) continue;
    // Asks that no remaining destination be nearer, without naming the one expected; the small
    // margin allows for rounding and ties.
    EXPECT_LE(flat(from, guide->Next()->GetTransform().Position()),
              flat(from, d->GetTransform().Position()) + 1e-3f);
  }
  // All reached: nothing is marked and the pointer goes.
  for (Object* d : all) d->GetComponent<LevelInfo>()->SetEnabled(true);
  engine.RunFrame(1.0 / 60.0);
  // With nothing left to mark, Next returns null and the pointer is switched off, not left at its
  // last place.
  EXPECT_EQ(guide->Next(), nullptr);
  EXPECT_FALSE(pointer->ActiveSelf());
}

}  // namespace
