#pragma once

#include <string>

namespace platform {

// One linked GL program. Sources are written once in the common subset of
// GLSL 3.30 core and GLSL ES 3.00; the version line is prepended here, so the
// same text runs on desktops and phones.
class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // False with the compiler's log in `error`. Attribute locations are fixed in
  // the sources with layout(location = N).
  bool Build(const char* name, const std::string& vertexBody, const std::string& fragmentBody,
             std::string& error);
  unsigned Program() const { return program_; }
  int Uniform(const char* name) const;
  void Use() const;

 private:
  unsigned program_ = 0;
};

}  // namespace platform
