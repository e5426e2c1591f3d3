#pragma once

#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

namespace platform {

// Saves what the window's back buffer holds now (call before presenting) as
// an RGB PNG, scaled to `savedSize` when one is given (the window's middle,
// cut to its proportions). False, with the reason in `error`, when it
// cannot be written.
bool SaveScreenshot(const std::filesystem::path& file, glm::ivec2 size, std::string& error,
                    glm::ivec2 savedSize = glm::ivec2(0));

// The same from an off-screen framebuffer's first colour attachment.
bool SaveFramebuffer(const std::filesystem::path& file, unsigned framebuffer, glm::ivec2 size,
                     std::string& error, glm::ivec2 savedSize = glm::ivec2(0));

}  // namespace platform
