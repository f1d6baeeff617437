// The GLSL of the lit mesh shader, written to GLSL 3.30 core within what GLSL ES 3.00 also accepts so the
// Android build can share it (only the #version line differs).
#pragma once

namespace vx::gl_detail {

/// Positions to clip space; passes the world position and normal on.
inline constexpr const char* lit_vertex_source = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model;
uniform mat4 u_normal_matrix;
uniform mat4 u_view_projection;
out vec3 v_world_position;
out vec3 v_normal;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world_position = world.xyz;
  v_normal = mat3(u_normal_matrix) * a_normal;
  gl_Position = u_view_projection * world;
}
)";

/// Lambert from one directional light plus ambient, then fog by the distance to the camera.
inline constexpr const char* lit_fragment_source = R"(#version 330 core
precision highp float;
in vec3 v_world_position;
in vec3 v_normal;
uniform vec4 u_colour;
uniform vec3 u_ambient;
uniform vec3 u_light_direction;
uniform vec3 u_light_colour;
uniform vec3 u_camera_position;
uniform int u_fog_mode;
uniform vec3 u_fog_colour;
uniform float u_fog_density;
uniform float u_fog_start;
uniform float u_fog_end;
out vec4 frag_colour;
float fog_amount(float d) {
  if (u_fog_mode == 1) return clamp((d - u_fog_start) / max(u_fog_end - u_fog_start, 0.0001), 0.0, 1.0);
  if (u_fog_mode == 2) return 1.0 - exp(-u_fog_density * d);
  if (u_fog_mode == 3) { float k = u_fog_density * d; return 1.0 - exp(-k * k); }
  return 0.0;
}
void main() {
  vec3 n = normalize(v_normal);
  float diffuse = max(dot(n, -u_light_direction), 0.0);
  vec3 lit = u_colour.rgb * (u_ambient + u_light_colour * diffuse);
  float fog = fog_amount(distance(v_world_position, u_camera_position));
  frag_colour = vec4(mix(lit, u_fog_colour, fog), u_colour.a);
}
)";

}  // namespace vx::gl_detail
