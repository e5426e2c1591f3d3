/*
 * Checks ComputeMassProperties against values worked out by hand for small sets of parts. Each
 * table row holds the parts, the total mass, an optional fixed centre of mass and the expected
 * results, and one loop runs every row through the function. The rows share nothing but two
 * rotations and need no engine, so a new case is just one more row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/MassProperties.h"

using platform::ComputeMassProperties;
using platform::MassPart;
using platform::MassProperties;

namespace {

// GLM's constructor takes w first, so this is the identity rotation.
const glm::quat kUnturned(1.0f, 0.0f, 0.0f, 0.0f);
const glm::quat kQuarterAboutZ = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));

// Compares axis by axis within an absolute 1e-4; the label and index tell which row and component
// failed.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " [" << i << "]";
}

TEST(MassProperties, Table) {
  struct Case {
    const char* what;
    std::vector<MassPart> parts;
    float mass;
    std::optional<glm::vec3> centerOfMass;
    glm::vec3 expectedCenter;
    glm::vec3 expectedDiagonal;
    // Minus the sum of m·y·z: 1 kg at (0, 1, 1) and 1 kg at (0, -1, -1) give -(1 + 1) = -2.
    float expectedYz;  // the product of inertia the diagonal leaves out
  };
  // Part inertia is per unit of mass, so {1, 2, 3} at 10 kg gives {10, 20, 30}. The weighted row
  // has its centre at (3·0 + 1·4) / 4 = 1, hence 3·1² + 1·3² = 12 about y and z; holding the
  // centre at 0 makes it 1·4² = 16. The cube row is 12·(1² + 1²) / 12 = 2.
  const Case cases[] = {
      {"one part: its own inertia times the mass",
       {{{0, 0, 0}, kUnturned, {1, 2, 3}, 1.0f}},
       10.0f,
       std::nullopt,
       {0, 0, 0},
       {10, 20, 30},
       0.0f},
      {"one part off the origin: the centre follows it, no parallel-axis term",
       {{{2, 0, 0}, kUnturned, {1, 2, 3}, 1.0f}},
       10.0f,
       std::nullopt,
       {2, 0, 0},
       {10, 20, 30},
       0.0f},
      {"two points either side on x: m·d² about y and z",
       {{{-1, 0, 0}, kUnturned, {0, 0, 0}, 1.0f}, {{1, 0, 0}, kUnturned, {0, 0, 0}, 1.0f}},
       2.0f,
       std::nullopt,
       {0, 0, 0},
       {0, 2, 2},
       0.0f},
      {"volumes weight the centre and the mass: 3 kg at 0, 1 kg at 4",
       {{{0, 0, 0}, kUnturned, {0, 0, 0}, 3.0f}, {{4, 0, 0}, kUnturned, {0, 0, 0}, 1.0f}},
       4.0f,
       std::nullopt,
       {1, 0, 0},
       {0, 12, 12},
       0.0f},
      {"a centre of mass that is set is taken as given",
       {{{0, 0, 0}, kUnturned, {0, 0, 0}, 3.0f}, {{4, 0, 0}, kUnturned, {0, 0, 0}, 1.0f}},
       4.0f,
       glm::vec3(0, 0, 0),
       {0, 0, 0},
       {0, 16, 16},
       0.0f},
      {"a turned part's axes turn with it",
       {{{0, 0, 0}, kQuarterAboutZ, {1, 2, 3}, 1.0f}},
       1.0f,
       std::nullopt,
       {0, 0, 0},
       {2, 1, 3},
       0.0f},
      {"parts stacked diagonally in y-z: the product the diagonal leaves out",
       {{{0, 1, 1}, kUnturned, {0, 0, 0}, 1.0f}, {{0, -1, -1}, kUnturned, {0, 0, 0}, 1.0f}},
       2.0f,
       std::nullopt,
       {0, 0, 0},
       {4, 2, 2},
       -2.0f},
      {"parts without volume share the mass equally",
       {{{-1, 0, 0}, kUnturned, {0, 0, 0}, 0.0f}, {{3, 0, 0}, kUnturned, {0, 0, 0}, 0.0f}},
       2.0f,
       std::nullopt,
       {1, 0, 0},
       {0, 8, 8},
       0.0f},
      {"no parts: a unit cube's inertia so torques still turn it",
       {},
       12.0f,
       std::nullopt,
       {0, 0, 0},
       {2, 2, 2},
       0.0f},
  };
  for (const Case& c : cases) {
    const MassProperties m = ComputeMassProperties(c.parts, c.mass, c.centerOfMass);
    ExpectNear(m.centerOfMass, c.expectedCenter, std::string(c.what) + ": centre");
    ExpectNear(m.diagonal, c.expectedDiagonal, std::string(c.what) + ": diagonal");
    EXPECT_NEAR(m.inertia[1][2], c.expectedYz, 1e-4f) << c.what;
    EXPECT_NEAR(m.inertia[2][1], c.expectedYz, 1e-4f) << c.what;  // the tensor is symmetric
    // No row couples x with y or z, so these products stay zero; the quarter turn only swaps the x
    // and y moments.
    EXPECT_NEAR(m.inertia[0][1], 0.0f, 1e-4f) << c.what;
    EXPECT_NEAR(m.inertia[0][2], 0.0f, 1e-4f) << c.what;
  }
}

}  // namespace
