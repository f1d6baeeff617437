// Shader compilation and linking for the GL backend.
#include "engine/render/backend_gl/gl_program.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace vx::gl_detail {
namespace {

std::string shader_log(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // GL reports a length of 0 when there is no log; the buffer then still holds one zero character.
  std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log;
}

// Returns a compiled shader that the caller must delete, or throws with the driver's log after
// deleting it.
GLuint compile(const char* what, GLenum kind, const char* source, const std::string& defines) {
  GLuint shader = glCreateShader(kind);
  // The order matters: GLSL wants #version ahead of everything but comments and blank space, and
  // the defines must precede the source that tests them.
  const char* parts[] = {glsl_version_line(), defines.c_str(), source};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::string log = shader_log(shader);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(what) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

const char* glsl_version_line() {
  return epoxy_is_desktop_gl() ? "#version 330 core\n#define NOPERSPECTIVE noperspective\n"
                               : "#version 300 es\n#define NOPERSPECTIVE\n";
}

// The caller owns the returned program and deletes it with glDeleteProgram. A context must be
// current, as both the GL calls and the choice of version line depend on it.
unsigned int build_program(const char* what, const char* vertex_source, const char* fragment_source,
                           const std::string& defines) {
  GLuint vs = compile(what, GL_VERTEX_SHADER, vertex_source, defines);
  GLuint fs = compile(what, GL_FRAGMENT_SHADER, fragment_source, defines);
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A shader still attached is only marked for deletion, so these go when the program does, on the
  // failing path below as well.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    // The log has to be read before this, since the program's id is no longer valid afterwards.
    glDeleteProgram(program);
    throw std::runtime_error(std::string(what) + " shader program does not link: " + log);
  }
  return program;
}

}  // namespace vx::gl_detail
