// The GLSL of the lit mesh shader, written to GLSL 3.30 core within what GLSL ES 3.00 also accepts, so one
// source serves a desktop GL context and a GL ES 3.0 one (build_program puts the #version line in front).
#pragma once

namespace vx::gl_detail {

/// Instanced: each instance brings its model and normal matrices, colour and texture placement
/// (locations as gl_detail::attribute); passes world position, normal, uv and colour on.
inline constexpr const char* lit_vertex_source = R"(layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
layout(location = 4) in mat4 i_model;
layout(location = 8) in mat3 i_normal_matrix;
layout(location = 11) in vec4 i_colour;
layout(location = 12) in vec4 i_uv_transform;
uniform mat4 u_view_projection;
#if FOG_MODE != 0
out vec3 v_world_position;
#endif
out vec3 v_normal;
#ifdef TEXTURED
out vec2 v_uv;
#endif
out vec4 v_colour;
void main() {
  vec4 world = i_model * vec4(a_position, 1.0);
#if FOG_MODE != 0
  v_world_position = world.xyz;
#endif
  v_normal = i_normal_matrix * a_normal;
#ifdef TEXTURED
  v_uv = a_uv * i_uv_transform.xy + i_uv_transform.zw;
#endif
  v_colour = a_colour * i_colour;
  gl_Position = u_view_projection * world;
}
)";

/// Texture times colour, lit (Lambert from one directional light plus ambient) unless unlit, then fog
/// by the distance to the camera. Additive surfaces fade out into the fog instead of taking its colour:
/// whatever they add to is fogged already, and adding fog colour on top would make them glow through it.
/// u_blend: 0 opaque, 1 alpha, 2 additive. Built once per fog mode (FOG_MODE 0 none, 1 linear,
/// 2 exponential, 3 squared exponential) and with or without TEXTURED: a software rasterizer runs every
/// branch of a shader for every pixel, so the fog formulas and the texture fetch a surface does not use
/// are left out rather than skipped.
inline constexpr const char* lit_fragment_source = R"(precision highp float;
#if FOG_MODE != 0
in vec3 v_world_position;
#endif
in vec3 v_normal;
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
in vec4 v_colour;
uniform int u_blend;
uniform int u_unlit;
uniform vec3 u_ambient;
uniform vec3 u_light_direction;
uniform vec3 u_light_colour;
uniform vec3 u_camera_position;
uniform vec3 u_fog_colour;
uniform float u_fog_density;
uniform float u_fog_start;
uniform float u_fog_end;
out vec4 frag_colour;
float fog_amount(float d) {
#if FOG_MODE == 1
  return clamp((d - u_fog_start) / max(u_fog_end - u_fog_start, 0.0001), 0.0, 1.0);
#elif FOG_MODE == 2
  return 1.0 - exp(-u_fog_density * d);
#elif FOG_MODE == 3
  float k = u_fog_density * d;
  return 1.0 - exp(-k * k);
#else
  return 0.0;
#endif
}
void main() {
#ifdef TEXTURED
  vec4 surface = v_colour * texture(u_texture, v_uv);
#else
  vec4 surface = v_colour;
#endif
  vec3 rgb = surface.rgb;
  if (u_unlit == 0) {
    vec3 n = normalize(v_normal);
    float diffuse = max(dot(n, -u_light_direction), 0.0);
    rgb *= u_ambient + u_light_colour * diffuse;
  }
#if FOG_MODE != 0
  float fog = fog_amount(distance(v_world_position, u_camera_position));
#else
  float fog = 0.0;
#endif
  if (u_blend == 2) {
    frag_colour = vec4(rgb * (1.0 - fog), surface.a);
  } else {
    frag_colour = vec4(mix(rgb, u_fog_colour, fog), u_blend == 0 ? 1.0 : surface.a);
  }
}
)";

}  // namespace vx::gl_detail
