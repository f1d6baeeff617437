// Building GL shader programs from source, with the compiler's log in the error when they fail.
#pragma once
#include <string>

namespace vx::gl_detail {

/// Compiles and links a vertex and fragment shader; throws std::runtime_error naming `what` and the log.
unsigned int build_program(const char* what, const char* vertex_source, const char* fragment_source);

}  // namespace vx::gl_detail
