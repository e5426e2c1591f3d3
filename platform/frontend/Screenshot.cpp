#include "platform/frontend/Screenshot.h"

#include <algorithm>
#include <vector>

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

namespace platform {

bool SaveScreenshot(const std::filesystem::path& file, glm::ivec2 size, std::string& error) {
  return SaveFramebuffer(file, 0, size, error);
}

bool SaveFramebuffer(const std::filesystem::path& file, unsigned framebuffer, glm::ivec2 size,
                     std::string& error) {
  if (size.x <= 0 || size.y <= 0) {
    error = "the window has no pixels to save";
    return false;
  }
  const size_t row = static_cast<size_t>(size.x) * 3;
  std::vector<unsigned char> pixels(row * static_cast<size_t>(size.y));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glReadBuffer(framebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows start at the bottom; PNG rows at the top.
  std::vector<unsigned char> flipped(pixels.size());
  for (int y = 0; y < size.y; ++y)
    std::copy_n(&pixels[row * static_cast<size_t>(size.y - 1 - y)], row, &flipped[row * static_cast<size_t>(y)]);
  const int ok = stbi_write_png(file.string().c_str(), size.x, size.y, 3, flipped.data(), static_cast<int>(row));
  if (!ok) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace platform
