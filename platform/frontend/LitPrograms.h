#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/frontend/GlShader.h"

namespace platform {

// How the lit programs look up the sun's shadow: not at all (the preset has
// none, or nothing is in view), one tap of the map, or filtered taps.
enum class ShadowMode { None, Hard, Soft };

// The world's lit programs, one for every way a frame may draw: per shadow
// mode a plain one (an object a draw call, textured, bevelled by a uniform)
// and four instanced ones (with and without a texture, with and without the
// bevel). A software rasteriser runs a shader's every line for every pixel,
// branch or not: a plain material skips the texture read and a round shape
// the bevel only in a program without them.
class LitPrograms {
 public:
  // Compiles them all; needs the window's GL context current.
  bool Build(std::string& error);
  const GlShader& Plain(ShadowMode mode) const { return plain_[Index(mode)]; }
  const GlShader& Instanced(ShadowMode mode, bool textured, bool bevel) const {
    return instanced_[InstancedIndex(mode, textured, bevel)];
  }

 private:
  static constexpr size_t kModes = 3;
  static size_t Index(ShadowMode mode) { return static_cast<size_t>(mode); }
  static size_t InstancedIndex(ShadowMode mode, bool textured, bool bevel) {
    return Index(mode) * 4 + (textured ? 2 : 0) + (bevel ? 1 : 0);
  }

  std::array<GlShader, kModes> plain_;
  std::array<GlShader, kModes * 4> instanced_;
};

}  // namespace platform
