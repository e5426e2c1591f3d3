#pragma once

#include <glm/vec3.hpp>

namespace platform {

class Transform;

// Turns a limb of two bones (upper -> lower -> end, each the parent of the
// next) so that `end` reaches `target`, bending at `lower` toward
// `bendHint` (a world direction: elbows out and down, knees forward). A
// target out of reach gets the limb stretched straight toward it. `weight`
// 0..1 blends from the pose the limb had to the solved one. World units.
void SolveTwoBoneIK(Transform& upper, Transform& lower, Transform& end, const glm::vec3& target,
                    const glm::vec3& bendHint, float weight);

}  // namespace platform
