#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/content/ContentTemplates.h"
#include "platform/physics/Collider.h"
#include "tests/gameplay/content/ContentTestSupport.h"
#include "tests/gameplay/content/LevelInspection.h"

using platform::Engine;
using platform::Object;

namespace {

constexpr float kCarHalfWidth = 1.0f;  // half a car's width and a little room
constexpr float kSurface = 0.05f;      // what rises less than this is driven over
constexpr float kHeadroom = 2.5f;      // what starts higher than this is driven under

// Something solid a vehicle on the ground would run into.
bool IsObstacle(const platform::Collider& c) {
  // Triggers are volumes to drive through, and a collider that belongs to a rigidbody is left out
  // as well, so neither counts as an obstacle on a route.
  if (c.IsTrigger() || c.AttachedRigidbody()) return false;
  const platform::Bounds b = c.WorldBounds();
  // Heights are world heights, not measured from the ground under the car. A kerb with its top at
  // 0.04 is ignored and one at 0.06 blocks; a beam whose underside is at 2.5 or above is passed
  // under.
  return b.max.y > kSurface && b.min.y < kHeadroom;
}

// Whether a car-wide footprint around `p` (on the ground) touches the box.
bool Touches(const platform::Bounds& b, const glm::vec3& p, float halfWidth) {
  // The box is grown by halfWidth on all four sides and height is ignored. This is stricter than a
  // round footprint: with a corner at (1, 1) and a half width of 1, the point (1.9, 1.9) touches
  // although it is 1.27 m away.
  return p.x > b.min.x - halfWidth && p.x < b.max.x + halfWidth && p.z > b.min.z - halfWidth &&
         p.z < b.max.z + halfWidth;
}

bool OnGround(const Engine& engine, const glm::vec3& p) {
  // The probe sits 2 cm below the point, so a start lying exactly on a slab's top face falls
  // inside the slab rather than on its boundary.
  for (platform::Collider* c : Colliders(engine))
    if (!c->IsTrigger() && c->WorldBounds().Contains(p - glm::vec3(0, 0.02f, 0))) return true;
  return false;
}

void ExpectStandsOnClearGround(const Engine& engine, const glm::vec3& p, const std::string& where) {
  EXPECT_GE(p.y, 0.0f) << where;
  EXPECT_LE(p.y, 0.2f) << where;
  EXPECT_TRUE(OnGround(engine, p)) << where << ": nothing solid underneath";
  for (platform::Collider* c : Colliders(engine)) {
    // Water is matched by tag, so it counts even where its collider is a trigger or lies too low
    // to be an obstacle.
    const bool inWay = IsObstacle(*c) || c->GetObject().CompareTag("Water");
    if (inWay && Touches(c->WorldBounds(), p, 3.0f))
      ADD_FAILURE() << where << ": starts against '" << c->GetObject().Name() << "'";
  }
}
}  // namespace

TEST_F(ShippedContent, EveryStartStandsOnClearGround) {
  for (const char* mode : kModes)
    for (const platform::ObjectTemplate& level : LoadLevelTemplates(mode)) {
      Built built;
      Build(built, level);
      ASSERT_NE(built.info, nullptr) << level.name;
      ExpectStandsOnClearGround(built.engine, built.info->startPos->GetTransform().Position(), level.name);
    }
  Engine engine;
  LoadFreeModeTemplate().Instantiate(engine);
  ExpectStandsOnClearGround(engine, LoadFreeModeSpawn().position, "free mode");
}

// The route a simple autopilot will follow: from the start, through every
// gate (and the pick-up bay) in order, into the final bay, never within a
// car's half width of anything solid or of water.
TEST_F(ShippedContent, HintRoutesReachEveryTargetInOrderWithoutTouchingAnything) {
  std::vector<std::string> errors;
  std::vector<ShippedLevel> defs = ReadLevels("city", errors);
  for (ShippedLevel& l : ReadLevels("port", errors)) defs.push_back(std::move(l));
  std::vector<platform::ObjectTemplate> templates = LoadLevelTemplates("city");
  for (auto& t : LoadLevelTemplates("port")) templates.push_back(std::move(t));
  ASSERT_EQ(defs.size(), templates.size());

  for (size_t n = 0; n < defs.size(); ++n) {
    SCOPED_TRACE(defs[n].file);
    const std::vector<glm::vec3>& route = defs[n].def.hintRoute;
    ASSERT_GE(route.size(), 2u);
    Built built;
    Build(built, templates[n]);
    ASSERT_NE(built.info, nullptr);
    const LevelInfo& info = *built.info;
    EXPECT_LT(glm::distance(route.front(), info.startPos->GetTransform().Position()), 1.0f);

    std::vector<Object*> targets = Children(info.waypoints1);
    if (info.parkingPoint1) targets.push_back(info.parkingPoint1.Get());
    for (Object* gate : Children(info.waypoints2)) targets.push_back(gate);
    targets.push_back(info.parkingPoint.Get());

    // Nothing moves before the run starts: each obstacle's bounds are taken once.
    std::vector<std::pair<platform::Collider*, platform::Bounds>> blocking;
    for (platform::Collider* c : Colliders(built.engine))
      if (IsObstacle(*c) || c->GetObject().CompareTag("Water")) blocking.push_back({c, c->WorldBounds()});

    std::vector<Object*> reached;
    for (size_t s = 0; s + 1 < route.size(); ++s) {
      const float length = glm::distance(route[s], route[s + 1]);
      const int steps = std::max(1, static_cast<int>(std::ceil(length / 0.25f)));
      for (int k = 0; k <= steps; ++k) {
        const glm::vec3 p =
            glm::mix(route[s], route[s + 1], static_cast<float>(k) / static_cast<float>(steps));
        for (auto it = blocking.begin(); it != blocking.end(); ++it)
          if (Touches(it->second, p, kCarHalfWidth)) {
            ADD_FAILURE() << "route leg " << s << " runs into '" << it->first->GetObject().Name() << "' at ("
                          << p.x << ", " << p.z << ")";
            blocking.erase(it);  // once per obstacle is enough
            break;
          }
        for (Object* target : targets)
          if (std::find(reached.begin(), reached.end(), target) == reached.end() &&
              Inside(*target->GetComponent<platform::BoxCollider>(), p + glm::vec3(0, 0.5f, 0)))
            reached.push_back(target);
      }
    }
    EXPECT_EQ(reached, targets) << "targets must be met once each, in order";
    EXPECT_TRUE(Inside(*info.parkingPoint->GetComponent<platform::BoxCollider>(),
                       route.back() + glm::vec3(0, 0.5f, 0)))
        << "the route ends parked";
  }
}
