/*
 * Makes a texture's smaller mip levels on the CPU and hands them to GL. UploadMipmapped sends the
 * image as level 0 and then the results of MipChainBelow, which halves level after level with
 * HalfOf until both sides are one texel. The caller must have the target texture bound to
 * GL_TEXTURE_2D beforehand.
 */
#include "platform/frontend/TextureUpload.h"

#include <algorithm>

#include "platform/frontend/GlApi.h"

namespace platform {

namespace {

GeneratedTexture HalfOf(const GeneratedTexture& above) {
  GeneratedTexture below;
  below.width = std::max(above.width / 2, 1);
  below.height = std::max(above.height / 2, 1);
  below.tileMetres = above.tileMetres;
  below.rgba.resize(static_cast<size_t>(below.width) * below.height * 4);
  // An odd side (only ever 1 here) repeats its last texel.
  const auto at = [&](int x, int y, int c) {
    x = std::min(x, above.width - 1);
    y = std::min(y, above.height - 1);
    return static_cast<unsigned>(above.rgba[(static_cast<size_t>(y) * above.width + x) * 4 + c]);
  };
  for (int y = 0; y < below.height; ++y)
    for (int x = 0; x < below.width; ++x)
      for (int c = 0; c < 4; ++c) {
        const unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                             at(2 * x + 1, 2 * y + 1, c);
        // Adding 2 rounds to nearest: a sum of 7 gives 2, and the largest sum, 1020, gives 255, so
        // the cast never overflows.
        below.rgba[(static_cast<size_t>(y) * below.width + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
      }
  return below;
}

void Upload(int level, const GeneratedTexture& image) {
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
}

}  // namespace

std::vector<GeneratedTexture> MipChainBelow(const GeneratedTexture& image) {
  std::vector<GeneratedTexture> chain;
  if (image.width <= 0 || image.height <= 0) return chain;
  const GeneratedTexture* above = &image;
  // Sixteen levels are enough for sides up to 131071. The pointer is taken afresh after each push.
  chain.reserve(16);
  while (above->width > 1 || above->height > 1) {
    chain.push_back(HalfOf(*above));
    above = &chain.back();
  }
  return chain;
}

void UploadMipmapped(const GeneratedTexture& image) {
  Upload(0, image);
  int level = 1;
  for (const GeneratedTexture& below : MipChainBelow(image)) Upload(level++, below);
}

}  // namespace platform
