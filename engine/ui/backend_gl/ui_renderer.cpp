// The GL half of the UI pass: a small program for each way of colouring a pixel, the glyph atlas plus one
// texture per sprite, one streamed vertex buffer drawn batch by batch.
#include "engine/ui/backend_gl/ui_renderer.h"

#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <string>

#include "engine/render/backend_gl/gl_program.h"
#include "engine/render/backend_gl/gl_texture_cache.h"
#include "engine/render/texture.h"
#include "engine/ui/backend_gl/glyph_atlas.h"
#include "engine/ui/backend_gl/ui_mesh.h"

namespace vx {
namespace {

// Kept within what GLSL ES 3.00 also accepts; build_program adds the context's #version line. Every
// shape has one colour, so it is passed flat, and the UI is flat on the screen, so its uv needs no
// perspective: a software rasterizer then interpolates two values per pixel instead of six.
constexpr const char* ui_vertex_shader = R"(uniform vec2 u_screen;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
NOPERSPECTIVE out vec2 v_uv;
flat out vec4 v_colour;
void main() {
  v_uv = a_uv;
  v_colour = a_colour;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One program per way of colouring a pixel (UI_MODE, as sample_mode): a software rasterizer runs every
// branch of a shader for every pixel, and a shader this simple can take its fast path for 2D drawing.
// The screen tint (colour * u_tint_keep + u_tint_add) is built in only with TINTED, for what lies under
// a tint: such a rasterizer reads its uniforms again for every few pixels.
constexpr const char* ui_fragment_shader = R"(precision mediump float;
uniform sampler2D u_atlas;
uniform sampler2D u_under;
#ifdef TINTED
uniform float u_tint_keep;
uniform vec3 u_tint_add;
#endif
NOPERSPECTIVE in vec2 v_uv;
flat in vec4 v_colour;
out vec4 frag_colour;
void main() {
#if UI_MODE == 0
  // The glyph atlas, coverage in red.
  frag_colour = vec4(v_colour.rgb, v_colour.a * texture(u_atlas, v_uv).r);
#elif UI_MODE == 1
  // A sprite, full colour, tinted.
  frag_colour = v_colour * texture(u_atlas, v_uv);
#elif UI_MODE == 2
  // A camera's picture, whose alpha is whatever the scene left there, so it is drawn opaque.
  frag_colour = vec4(v_colour.rgb * texture(u_atlas, v_uv).rgb, v_colour.a);
#elif UI_MODE == 4
  // A sprite over the camera's picture under it, laid over it here as blending would.
  vec4 over = v_colour * texture(u_atlas, v_uv);
  frag_colour = vec4(mix(texture(u_under, v_uv).rgb, over.rgb, over.a), 1.0);
#else
  // A plain rectangle.
  frag_colour = v_colour;
#endif
#ifdef TINTED
  frag_colour.rgb = frag_colour.rgb * u_tint_keep + u_tint_add;
#endif
}
)";

/// The fragment program of a batch.
enum class sample_mode : int { glyph_atlas = 0, sprite = 1, camera_picture = 2, plain = 3, sprite_over_picture = 4 };
constexpr int sample_modes = 5;

sample_mode mode_of(const ui_gl::ui_batch& batch) {
  if (!batch.sprite) return batch.plain ? sample_mode::plain : sample_mode::glyph_atlas;
  if (batch.under) return sample_mode::sprite_over_picture;
  return batch.sprite->render_target ? sample_mode::camera_picture : sample_mode::sprite;
}

struct ui_program {
  GLuint id = 0;
  GLint screen = -1, atlas = -1, under = -1, tint_keep = -1, tint_add = -1;
};

ui_program build_ui_program(int mode, bool tinted) {
  ui_program p;
  p.id =
      gl_detail::build_program("ui", ui_vertex_shader, ui_fragment_shader,
                               "#define UI_MODE " + std::to_string(mode) + "\n" + (tinted ? "#define TINTED\n" : ""));
  p.screen = glGetUniformLocation(p.id, "u_screen");
  p.atlas = glGetUniformLocation(p.id, "u_atlas");
  p.under = glGetUniformLocation(p.id, "u_under");
  p.tint_keep = glGetUniformLocation(p.id, "u_tint_keep");
  p.tint_add = glGetUniformLocation(p.id, "u_tint_add");
  return p;
}

// What a program takes once per frame: the screen's size and which texture unit holds what.
void set_frame_uniforms(const ui_program& p, int width, int height) {
  glUseProgram(p.id);
  glUniform2f(p.screen, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(p.atlas, 0);
  glUniform1i(p.under, 1);
}

}  // namespace

struct gl_ui_renderer::state {
  // Per sample_mode, then untinted and tinted; the tinted ones are built when a tint first shows.
  std::array<ui_program, sample_modes * 2> programs;
  GLuint vao = 0, vbo = 0, atlas_texture = 0;
  // Plain bilinear sampling, clamped and repeating, for sprites never shown smaller than they are: a
  // software rasterizer then skips choosing a mip level for every pixel.
  GLuint magnify_clamp = 0, magnify_repeat = 0;
  ui_gl::glyph_atlas glyphs;
  ui_gl::ui_mesh mesh{glyphs};
  bool prepared = false;

  void upload_atlas() {
    glBindTexture(GL_TEXTURE_2D, atlas_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, ui_gl::glyph_atlas::size, ui_gl::glyph_atlas::size, 0, GL_RED,
                 GL_UNSIGNED_BYTE, glyphs.pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glyphs.clear_dirty();
  }
};

gl_ui_renderer::gl_ui_renderer() : state_(std::make_unique<state>()) {
  state& s = *state_;
  for (int mode = 0; mode < sample_modes; ++mode)
    s.programs[static_cast<size_t>(mode) * 2] = build_ui_program(mode, false);
  for (GLuint* sampler : {&s.magnify_clamp, &s.magnify_repeat}) {
    glGenSamplers(1, sampler);
    const GLint wrap = sampler == &s.magnify_repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(*sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(*sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_T, wrap);
  }
  glGenVertexArrays(1, &s.vao);
  glGenBuffers(1, &s.vbo);
  glBindVertexArray(s.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  const auto stride = static_cast<GLsizei>(sizeof(ui_gl::ui_vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ui_gl::ui_vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ui_gl::ui_vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ui_gl::ui_vertex, r)));
  glBindVertexArray(0);
  glGenTextures(1, &s.atlas_texture);
  glBindTexture(GL_TEXTURE_2D, s.atlas_texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  s.upload_atlas();
}

gl_ui_renderer::~gl_ui_renderer() {
  glDeleteTextures(1, &state_->atlas_texture);
  glDeleteBuffers(1, &state_->vbo);
  glDeleteVertexArrays(1, &state_->vao);
  for (const ui_program& p : state_->programs)
    if (p.id) glDeleteProgram(p.id);
  glDeleteSamplers(1, &state_->magnify_clamp);
  glDeleteSamplers(1, &state_->magnify_repeat);
}

void gl_ui_renderer::prepare(runtime& world) {
  state& s = *state_;
  s.mesh.clear();
  s.mesh.build(world);
  s.prepared = true;
}

void gl_ui_renderer::merge_layers(bool on) { state_->mesh.merge_layers = on; }

void gl_ui_renderer::draw(runtime& world, int width, int height) {
  state& s = *state_;
  if (!s.prepared) prepare(world);
  s.prepared = false;
  const auto& vertices = s.mesh.vertices();
  if (width <= 0 || height <= 0) return;
  glViewport(0, 0, width, height);
  if (const std::optional<color>& cover = s.mesh.cover()) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(cover->r, cover->g, cover->b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  if (vertices.empty()) return;
  if (s.glyphs.dirty()) s.upload_atlas();

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const ui_program& p : s.programs)
    if (p.id) set_frame_uniforms(p, width, height);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(s.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ui_gl::ui_vertex)), vertices.data(),
               GL_STREAM_DRAW);
  for (const ui_gl::ui_batch& batch : s.mesh.batches()) {
    if (batch.count == 0) continue;
    const sample_mode mode = mode_of(batch);
    // An opaque camera picture replaces what is under it, and so does a sprite laid over one in the
    // shader: blending would only cost time.
    if ((mode == sample_mode::camera_picture && batch.opaque) || mode == sample_mode::sprite_over_picture)
      glDisable(GL_BLEND);
    else
      glEnable(GL_BLEND);
    const bool tinted = !batch.tint.none();
    ui_program& p = s.programs[static_cast<size_t>(mode) * 2 + (tinted ? 1 : 0)];
    if (!p.id) {
      p = build_ui_program(static_cast<int>(mode), tinted);
      set_frame_uniforms(p, width, height);
    }
    glUseProgram(p.id);
    if (tinted) {
      glUniform1f(p.tint_keep, batch.tint.keep);
      glUniform3f(p.tint_add, batch.tint.add.x, batch.tint.add.y, batch.tint.add.z);
    }
    if (batch.under) {
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, gl_detail::texture_id(*batch.under));
      glActiveTexture(GL_TEXTURE0);
    }
    if (mode != sample_mode::plain)
      glBindTexture(GL_TEXTURE_2D, batch.sprite ? gl_detail::texture_id(*batch.sprite) : s.atlas_texture);
    const bool mipmapped =
        (mode == sample_mode::sprite || mode == sample_mode::sprite_over_picture) && batch.sprite->smooth;
    glBindSampler(0, !mipmapped || !batch.magnified ? 0 : batch.sprite->repeat ? s.magnify_repeat : s.magnify_clamp);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
  }
  glBindSampler(0, 0);
  glBindVertexArray(0);
}

}  // namespace vx
