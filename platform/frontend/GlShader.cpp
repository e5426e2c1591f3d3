/*
 * Turns a vertex and a fragment source into one linked GL program and owns it until destruction.
 * Build runs both stages through Compile, which puts the platform's version prelude ahead of each
 * body, then links the results. At the first failure it frees what it made and leaves a message in
 * `error` naming the program and the step. Use and Uniform work on the program Build stored, so
 * Build comes first.
 */
#include "platform/frontend/GlShader.h"

#include "platform/frontend/GlApi.h"

namespace platform {

namespace {

#ifdef VELMORA_GLES
constexpr const char* kPrelude =
    "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
constexpr const char* kPrelude = "#version 330 core\n";
#endif

GLuint Compile(GLenum stage, const std::string& body, std::string& error) {
  // GLSL wants #version ahead of everything but blanks and comments, so the body, with any defines
  // a caller puts before it, must follow the prelude.
  const std::string text = std::string(kPrelude) + body;
  const char* source = text.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(const char* name, const std::string& vertexBody, const std::string& fragmentBody,
                     std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, error);
  if (!vs) {
    error = std::string(name) + " vertex shader: " + error;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, error);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string(name) + " fragment shader: " + error;
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Detached as well as deleted, the shaders' compiled forms are freed now,
  // not kept beside the program for as long as it lives.
  glDetachShader(program_, vs);
  glDetachShader(program_, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = std::string(name) + " link: " + log;
    glDeleteProgram(program_);
    // Zeroed so that the destructor does not delete the same name again.
    program_ = 0;
    return false;
  }
  return true;
}

// Gives -1 when the linked program has no active uniform of that name; glUniform calls ignore that
// location.
int GlShader::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

void GlShader::Use() const { glUseProgram(program_); }

}  // namespace platform
