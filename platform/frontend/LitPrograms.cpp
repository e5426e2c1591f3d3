#include "platform/frontend/LitPrograms.h"

#include "platform/frontend/WorldShaders.h"

namespace platform {

namespace {

// The shader's switches, as the preprocessor reads them (the shadow modes are 0, 1, 2 there).
bool BuildLit(GlShader& program, bool instanced, ShadowMode mode, bool textured, int bevel,
              std::string& error) {
  namespace ws = world_shaders;
  const int shadows = static_cast<int>(mode);
  const std::string defines = "#define INSTANCED " + std::to_string(instanced ? 1 : 0) +
                              "\n#define SHADOWS " + std::to_string(shadows) + "\n#define TEXTURED " +
                              std::to_string(textured ? 1 : 0) + "\n#define BEVEL " + std::to_string(bevel) +
                              "\n";
  const std::string name = std::string(instanced ? "lit instanced" : "lit") + ", shadows " +
                           std::to_string(shadows) + (textured ? ", textured" : "") +
                           (bevel ? ", bevelled" : "");
  return program.Build(name.c_str(), defines + ws::kLitVertex, defines + ws::kLitFragment, error);
}

}  // namespace

bool LitPrograms::Build(std::string& error) {
  for (ShadowMode mode : {ShadowMode::None, ShadowMode::Hard, ShadowMode::Soft}) {
    // The plain program bevels by a uniform (BEVEL 2): a box is, a round shape is not.
    if (!BuildLit(plain_[Index(mode)], false, mode, true, 2, error)) return false;
    for (bool textured : {false, true})
      for (bool bevel : {false, true})
        if (!BuildLit(instanced_[InstancedIndex(mode, textured, bevel)], true, mode, textured, bevel ? 1 : 0,
                      error))
          return false;
  }
  return true;
}

}  // namespace platform
