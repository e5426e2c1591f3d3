#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A texture made from its name: RGBA8 rows from the bottom up (GL order).
// Surfaces (asphalt, grass, ...) are near-white detail that the material's
// colour tints, and repeat every `tileMetres` of the surface; decals (arrows)
// keep their own colours and stretch once over each face (tileMetres 0).
struct GeneratedTexture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  float tileMetres = 0.0f;
};

// Known names: those of kGeneratedTextureNames (platform/render/GeneratedTextures.h):
// surfaces (asphalt, concrete, paving, grass, brick, windows, shopfront (a ground floor of shops), container,
// water, lanes, stripes, wood, crate: a crate face a metre across) and
// decals (arrow_a, arrow_b). False for any other name. The same name always gives the same pixels.
bool GenerateTexture(std::string_view name, GeneratedTexture& out);

// Starts making these textures on a thread of their own (unknown names are
// left out), so that the first frame finds them made: GenerateTexture hands
// each one out once, waiting for it if it is not done yet.
void PrepareGeneratedTextures(const std::vector<std::string>& names);
// Lets go of the prepared textures nobody has asked for (the first frames
// did not draw them): GenerateTexture makes them afresh if they are wanted.
void DropPreparedTextures();

}  // namespace platform
