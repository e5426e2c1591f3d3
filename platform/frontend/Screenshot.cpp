/*
 * Reads a framebuffer back from GL, turns the rows the right way up, optionally cuts and scales
 * the middle, and writes a PNG. The window is saved through the same path as framebuffer 0. Every
 * stage holds tightly packed RGB, three bytes a pixel, and `error` is set only when the result is
 * false.
 */
#include "platform/frontend/Screenshot.h"

#include <algorithm>
#include <vector>

#include <stb/stb_image_resize.h>
#include <stb/stb_image_write.h>
#include "platform/frontend/GlApi.h"

namespace platform {

bool SaveScreenshot(const std::filesystem::path& file, glm::ivec2 size, std::string& error,
                    glm::ivec2 savedSize) {
  return SaveFramebuffer(file, 0, size, error, savedSize);
}

bool SaveFramebuffer(const std::filesystem::path& file, unsigned framebuffer, glm::ivec2 size,
                     std::string& error, glm::ivec2 savedSize) {
  if (size.x <= 0 || size.y <= 0) {
    error = "the window has no pixels to save";
    return false;
  }
  const size_t row = static_cast<size_t>(size.x) * 3;
  std::vector<unsigned char> pixels(row * static_cast<size_t>(size.y));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  // The window's framebuffer has a back buffer but no attachments, and an off-screen one the
  // reverse; GL rejects the wrong name.
  glReadBuffer(framebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK);
  // The default alignment of 4 pads rows: 5 pixels take 15 bytes but would be written as 16, past
  // the end of `pixels`.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
  // WebGL2 reads RGBA bytes only: read those and drop the alpha.
  std::vector<unsigned char> rgba(static_cast<size_t>(size.x) * 4 * static_cast<size_t>(size.y));
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  for (size_t i = 0, n = static_cast<size_t>(size.x) * static_cast<size_t>(size.y); i < n; ++i)
    std::copy_n(&rgba[i * 4], 3, &pixels[i * 3]);
#else
  glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
#endif
  // GL rows start at the bottom; PNG rows at the top.
  std::vector<unsigned char> flipped(pixels.size());
  for (int y = 0; y < size.y; ++y)
    std::copy_n(&pixels[row * static_cast<size_t>(size.y - 1 - y)], row,
                &flipped[row * static_cast<size_t>(y)]);
  if (savedSize.x > 0 && savedSize.y > 0 && savedSize != size) {
    // The middle of the window in the saved picture's proportions, then scaled.
    const double aspect = static_cast<double>(savedSize.x) / savedSize.y;
    // For 1600x900 saved as 256x160 the aspect is 1.6, so the cut is 1440x900, starting 80 pixels
    // in. A 600x800 window is too narrow for that, so its full width is kept and the height
    // becomes 375.
    const int cropW = std::min(size.x, static_cast<int>(size.y * aspect + 0.5));
    const int cropH = std::min(size.y, static_cast<int>(cropW / aspect + 0.5));
    const size_t offset =
        (static_cast<size_t>((size.y - cropH) / 2) * size.x + static_cast<size_t>((size.x - cropW) / 2)) * 3;
    std::vector<unsigned char> scaled(static_cast<size_t>(savedSize.x) * savedSize.y * 3);
    // The stride stays that of the whole window row, so the resizer steps over the sides that were
    // cut off.
    if (!stbir_resize_uint8_srgb(&flipped[offset], cropW, cropH, static_cast<int>(row), scaled.data(),
                                 savedSize.x, savedSize.y, savedSize.x * 3, 3, STBIR_ALPHA_CHANNEL_NONE, 0)) {
      error = "cannot scale the picture for " + file.string();
      return false;
    }
    flipped = std::move(scaled);
    // The PNG's dimensions and stride below are taken from `size`, so it must follow the scaled
    // pixels.
    size = savedSize;
  }
  const size_t savedRow = static_cast<size_t>(size.x) * 3;
  const int ok =
      stbi_write_png(file.string().c_str(), size.x, size.y, 3, flipped.data(), static_cast<int>(savedRow));
  if (!ok) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace platform
