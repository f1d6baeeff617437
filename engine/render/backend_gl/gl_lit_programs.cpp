// Building the lit shader's programs, and keeping those with a fog written in only while that fog lasts.
#include "engine/render/backend_gl/gl_lit_programs.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "engine/render/backend_gl/gl_program.h"
#include "engine/render/backend_gl/gl_shaders.h"

namespace vx::gl_detail {
namespace {

// A finite `v` as a GLSL float literal that reads back as the same float: GLSL has no implicit int to
// float, so it always carries a point or an exponent.
std::string glsl_float(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  std::string s = text;
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return "(" + s + ")";
}

float finite(float v) {
  if (std::isnan(v)) return 0;
  return std::isinf(v) ? std::copysign(FLT_MAX, v) : v;
}

// The fog as a shader can have it written in: GLSL cannot spell inf or nan, and a nan would never equal
// itself, so the programs would be built again for every draw.
lit_fog writable(lit_fog fog) {
  fog.scale = finite(fog.scale);
  fog.offset = finite(fog.offset);
  for (float& c : fog.colour) c = finite(c);
  return fog;
}

lit_uniforms locate(GLuint p) {
  auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
  return {at("u_view_projection"), at("u_texture"),      at("u_unlit"),           at("u_ambient"),
          at("u_light_direction"), at("u_light_colour"), at("u_camera_position"), at("u_fog_target"),
          at("u_fog_scale"),       at("u_fog_offset"),   at("u_min_alpha"),       at("u_tint_keep"),
          at("u_tint_add")};
}

void build(lit_program& p, const std::string& defines, int& count) {
  ++count;
  p.id = build_program("lit", lit_vertex_source, lit_fragment_source, defines);
  p.u = locate(p.id);
  glUseProgram(p.id);
  glUniform1i(p.u.texture, 0);
}

void release_all(auto& programs) {
  for (lit_program& p : programs) {
    if (p.id) glDeleteProgram(p.id);
    p = {};
  }
}

// The defines that build the lit shader for one kind of surface. `baked` (opaque surfaces under no
// screen tint) writes the fog and an alpha of 1 into the shader; without it they come as uniforms.
std::string lit_defines(const lit_fog& fog, bool textured, bool tinted, bool baked) {
  std::string d = "#define FOG_MODE " + std::to_string(fog.mode) + "\n";
  if (baked) {
    d += "#define FOG_SCALE " + glsl_float(fog.scale) + "\n#define FOG_OFFSET " + glsl_float(fog.offset) + "\n";
    d += "#define FOG_TARGET vec3(" + glsl_float(fog.colour[0]) + ", " + glsl_float(fog.colour[1]) + ", " +
         glsl_float(fog.colour[2]) + ")\n";
  }
  if (textured) d += "#define TEXTURED\n";
  if (tinted) d += "#define TINTED\n";
  return d;
}

}  // namespace

const lit_program& lit_programs::get(const lit_fog& asked, bool textured, bool tinted, bool opaque) {
  if (opaque && !tinted) {
    const lit_fog fog = writable(asked);
    if (!(fog == baked_fog_)) {
      release_all(baked_);
      baked_fog_ = fog;
    }
    lit_program& p = baked_[textured ? 1 : 0];
    if (!p.id) build(p, lit_defines(fog, textured, false, true), built_);
    return p;
  }
  // See-through surfaces, a few pixels of a picture, share the tinted programs (an untinted view sets no
  // tint on them), which saves the driver's memory for two more programs.
  const int mode = std::clamp(asked.mode, 0, lit_fog_modes - 1);
  lit_program& p = by_mode_[static_cast<size_t>(mode * 2 + (textured ? 1 : 0))];
  if (!p.id) build(p, lit_defines(lit_fog{mode}, textured, true, false), built_);
  return p;
}

void lit_programs::release() {
  release_all(baked_);
  release_all(by_mode_);
}

}  // namespace vx::gl_detail
