// Building GL shader programs from source, with the compiler's log in the error when they fail.
#pragma once
#include <string>

namespace vx::gl_detail {

/// The #version line for the current context, GLSL ES 3.00 on a GL ES context, else GLSL 3.30 core, and
/// NOPERSPECTIVE: the qualifier for values linear on the screen where the language has it (not in ES).
const char* glsl_version_line();

/// Compiles and links a vertex and fragment shader written without a #version line, each given the
/// context's version line and then `defines` (lines such as "#define FOG_MODE 2"); throws
/// std::runtime_error naming `what` and the log.
unsigned int build_program(const char* what, const char* vertex_source, const char* fragment_source,
                           const std::string& defines = {});

}  // namespace vx::gl_detail
