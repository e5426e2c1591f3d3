#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/content/Placement.h"
#include "gameplay/content/TrafficDef.h"

// What a piece of static geometry is; decides its look and whether it is solid.
enum class BlockKind {
  Ground,    // solid slab under everything, top at y = 0
  Grass,     // flat verge, drawn only
  Road,      // flat asphalt, drawn only
  Pavement,  // flat paving, drawn only
  Marking,   // paint on the road, drawn only
  Kerb,      // low solid edge
  Wall,
  Building,
  Container,  // shipping container
  Crates,     // a stack of wooden crates or pallets
  Crane,      // gantry crane: legs at the corners of `size`, beams on top
  Quay,       // solid concrete edge of a dock
};

// A box of static scenery standing on its base.
struct BlockDef {
  std::string name;
  BlockKind kind = BlockKind::Wall;
  Placement placement;
  glm::vec3 size{1.0f};
  std::optional<glm::vec4> color;  // the kind's colour when absent
};

// A painted line from one point to another, solid or dashed.
struct LineDef {
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f, 0.0f, 1.0f};
  float width = 0.15f;
  float dash = 0.0f;  // metres of paint per dash; 0 draws one solid line
  float gap = 0.0f;   // metres between dashes
  glm::vec4 color{0.95f, 0.95f, 0.92f, 1.0f};
};

enum class HurdleKind { Cone, Barrier, Block };

// Something the player must not touch (tag "Hurdle").
struct HurdleDef {
  HurdleKind kind = HurdleKind::Cone;
  Placement placement;
};

// A spinning coin hovering over its position (tag "Coin").
struct CoinDef {
  glm::vec3 position{0.0f};
};

// A wrapped gift box on the ground (tag "Gift").
struct GiftDef {
  glm::vec3 position{0.0f};
};

// Water the vehicle must not drive into (tag "Water").
struct WaterDef {
  Placement placement;
  glm::vec3 size{10.0f, 0.5f, 10.0f};
};

enum class ParkedModel { Car, Van };

// Another vehicle standing still in the level (tag "Vehicle").
struct ParkedVehicleDef {
  ParkedModel model = ParkedModel::Car;
  Placement placement;
  glm::vec4 color{0.6f, 0.62f, 0.66f, 1.0f};
};

// A trigger that starts an animation when the player enters it, e.g. a
// barrier arm that swings up (tag "AnimTrigger").
struct AnimTriggerDef {
  std::string name = "AnimTrigger";
  Placement placement;
  glm::vec3 size{8.0f, 3.0f, 2.0f};  // the trigger volume
  std::string clip = "barrier_open";
  float clipLength = 1.5f;
  bool barrierArm = true;  // draws a post and an arm across the volume
};

// A toll barrier across a road that opens for the player (and only for the
// player) as the vehicle comes near, and closes behind it: a post beside the
// road on the left of the opening, an arm across it. Drawn only: a barrier
// that opened late must not turn into a crash.
struct BarrierDef {
  std::string name = "Barrier";
  Placement placement;  // the middle of the opening, on the ground; the arm spans its local X
  float width = 8.0f;   // metres across the opening
};

// Everything of a level or world that is not its rules.
struct SceneryDef {
  std::vector<BlockDef> blocks;
  std::vector<LineDef> lines;
  std::vector<HurdleDef> hurdles;
  std::vector<CoinDef> coins;
  std::vector<GiftDef> gifts;
  std::vector<WaterDef> water;
  std::vector<ParkedVehicleDef> vehicles;
  std::vector<AnimTriggerDef> animTriggers;
  std::vector<BarrierDef> barriers;
  TrafficDef traffic;
};
