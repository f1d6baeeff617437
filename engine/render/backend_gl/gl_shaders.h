// The GLSL of the lit mesh shader, written to GLSL 3.30 core within what GLSL ES 3.00 also accepts, so one
// source serves a desktop GL context and a GL ES 3.0 one (build_program puts the #version line in front).
#pragma once

namespace vx::gl_detail {

/// Instanced: each instance brings its model and normal matrices, colour and texture placement
/// (locations as gl_detail::attribute). The light is worked out here, per corner (one directional light
/// plus ambient, Lambert; unlit surfaces take 1): on flat faces that is exactly the per-pixel value, on
/// round ones the difference does not show, and a software rasterizer pays for every per-pixel step.
/// Passes on the colour with the light multiplied in, the uv and the offset from the camera that fog needs.
inline constexpr const char* lit_vertex_source = R"(layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
layout(location = 4) in mat4 i_model;
layout(location = 8) in mat3 i_normal_matrix;
layout(location = 11) in vec4 i_colour;
layout(location = 12) in vec4 i_uv_transform;
uniform mat4 u_view_projection;
uniform int u_unlit;
uniform vec3 u_ambient;
uniform vec3 u_light_direction;
uniform vec3 u_light_colour;
uniform vec3 u_camera_position;
#if FOG_MODE != 0
out vec3 v_from_camera;
#endif
#ifdef TEXTURED
out vec2 v_uv;
#endif
out vec4 v_colour;
void main() {
  vec4 world = i_model * vec4(a_position, 1.0);
#if FOG_MODE != 0
  v_from_camera = world.xyz - u_camera_position;
#endif
  vec3 light = vec3(1.0);
  if (u_unlit == 0) {
    vec3 n = normalize(i_normal_matrix * a_normal);
    light = u_ambient + u_light_colour * max(dot(n, -u_light_direction), 0.0);
  }
#ifdef TEXTURED
  v_uv = a_uv * i_uv_transform.xy + i_uv_transform.zw;
#endif
  v_colour = a_colour * i_colour * vec4(light, 1.0);
  gl_Position = u_view_projection * world;
}
)";

/// Texture times lit colour, then fog by the distance to the camera. Built per fog mode (FOG_MODE 0 none,
/// 1 linear, 2 exponential, 3 squared exponential), with or without TEXTURED: a software rasterizer runs
/// every branch of a shader for every pixel, so the fog formulas and the texture fetch a surface does not
/// use are left out rather than skipped. The fog constants come pre-worked per mode (fog_scale,
/// fog_offset), and the squared mode needs no square root. Surfaces fade towards fog_target: the fog
/// colour, or black for additive ones, which fade out instead of taking the fog's colour (whatever they
/// add to is fogged already, and fog colour on top would make them glow through it). min_alpha is 1 for
/// opaque surfaces and 0 for see-through ones. Such a rasterizer also reads every uniform again for each
/// few pixels, so the programs for opaque surfaces under no tint, nearly every pixel drawn, have the fog
/// written in (FOG_SCALE, FOG_OFFSET, FOG_TARGET) and alpha 1, which is what the framebuffer would keep of
/// max(alpha, 1); the others take them as uniforms. Last the screen's tint (a see-through fill the UI
/// lays over the picture), built in only with TINTED, for frames that show one: colour * u_tint_keep +
/// u_tint_add, where additive surfaces take no u_tint_add, since what they add to has it already (where
/// they saturate the framebuffer they come out a little brighter than a fill blended over them would
/// leave them).
inline constexpr const char* lit_fragment_source = R"(precision highp float;
#if FOG_MODE != 0
in vec3 v_from_camera;
#endif
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
in vec4 v_colour;
#ifdef FOG_TARGET
const vec3 fog_target = FOG_TARGET;
const float fog_scale = FOG_SCALE;
const float fog_offset = FOG_OFFSET;
#else
uniform vec3 u_fog_target;
uniform float u_fog_scale;
uniform float u_fog_offset;
uniform float u_min_alpha;
#define fog_target u_fog_target
#define fog_scale u_fog_scale
#define fog_offset u_fog_offset
#define min_alpha u_min_alpha
#endif
#ifdef TINTED
uniform float u_tint_keep;
uniform vec3 u_tint_add;
#endif
out vec4 frag_colour;
void main() {
#ifdef TEXTURED
  vec4 surface = v_colour * texture(u_texture, v_uv);
#else
  vec4 surface = v_colour;
#endif
#if FOG_MODE == 1
  float fog = clamp(length(v_from_camera) * fog_scale + fog_offset, 0.0, 1.0);
#elif FOG_MODE == 2
  float fog = 1.0 - exp2(length(v_from_camera) * fog_scale);
#elif FOG_MODE == 3
  float fog = 1.0 - exp2(dot(v_from_camera, v_from_camera) * fog_scale);
#else
  float fog = 0.0;
#endif
  // Clamped first, as the framebuffer would have clamped it before a fill was blended over it.
  vec3 shown = min(mix(surface.rgb, fog_target, fog), 1.0);
#ifdef FOG_TARGET
  float alpha = 1.0;
#else
  float alpha = max(surface.a, min_alpha);
#endif
#ifdef TINTED
  frag_colour = vec4(shown * u_tint_keep + u_tint_add, alpha);
#else
  frag_colour = vec4(shown, alpha);
#endif
}
)";

}  // namespace vx::gl_detail
