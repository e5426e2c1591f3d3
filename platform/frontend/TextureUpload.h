#pragma once

#include <cstdint>
#include <vector>

#include "platform/frontend/TextureGenerator.h"

namespace platform {

// The levels below a texture's own: each half the size of the one above (a
// side never below one texel), every texel the mean of the 2x2 above it.
// What glGenerateMipmap makes of RGBA8, without the blit shader that
// software GL compiles on its first call (tens of milliseconds of the first
// frame).
std::vector<GeneratedTexture> MipChainBelow(const GeneratedTexture& image);

// Gives the bound GL_TEXTURE_2D the image and its whole mip chain.
void UploadMipmapped(const GeneratedTexture& image);

}  // namespace platform
