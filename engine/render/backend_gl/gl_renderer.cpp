// Drawing a runtime's cameras: those feeding render targets into their textures first, then the screen
// cameras in depth order, each view as a few instanced draws planned by plan_draws.
#include "engine/render/backend_gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mat4.h"
#include "engine/render/backend_gl/gl_instances.h"
#include "engine/render/backend_gl/gl_lit_programs.h"
#include "engine/render/backend_gl/gl_mesh_cache.h"
#include "engine/render/backend_gl/gl_texture_cache.h"
#include "engine/render/camera.h"
#include "engine/render/draw_batches.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/render/screen_tint.h"
#include "engine/render/surface_transform.h"
#include "engine/render/texture.h"
#include "engine/render/view_frustum.h"

namespace vx {
namespace {

using gl_detail::lit_program;

// The fog of the settings as the lit shader takes it (see gl_detail::lit_fog); all zero without fog, so
// settings that draw no fog never ask for new programs.
gl_detail::lit_fog fog_of(const render_settings& s) {
  const int mode = s.fog ? std::clamp(static_cast<int>(s.fog_mode), 0, gl_detail::lit_fog_modes - 1) : 0;
  const float log2_e = 1.44269504f;
  gl_detail::lit_fog fog{mode, 0, 0, {s.fog_color.r, s.fog_color.g, s.fog_color.b}};
  switch (mode) {
    case 1:
      fog.scale = 1.0f / std::max(s.fog_end_distance - s.fog_start_distance, 0.0001f);
      fog.offset = -s.fog_start_distance * fog.scale;
      break;
    case 2: fog.scale = -s.fog_density * log2_e; break;
    case 3: fog.scale = -s.fog_density * s.fog_density * log2_e; break;
    default: fog = {};
  }
  return fog;
}

const vx::color no_material_colour{0.8f, 0.8f, 0.8f, 1};

vec3 column(const mat4& m, int c) { return {m(0, c), m(1, c), m(2, c)}; }

gl_detail::instance make_instance(const mat4& model, const normal_basis& normals, vx::color colour, vec2 uv_scale,
                                  vec2 uv_offset) {
  gl_detail::instance in{};
  std::copy(model.m, model.m + 16, in.model);
  for (int c = 0; c < 3; ++c) {
    in.normal_matrix[3 * c] = normals.columns[c].x;
    in.normal_matrix[3 * c + 1] = normals.columns[c].y;
    in.normal_matrix[3 * c + 2] = normals.columns[c].z;
  }
  const float rgba[4] = {colour.r, colour.g, colour.b, colour.a};
  std::copy(rgba, rgba + 4, in.colour);
  const float placement[4] = {uv_scale.x, uv_scale.y, uv_offset.x, uv_offset.y};
  std::copy(placement, placement + 4, in.uv_transform);
  return in;
}

// The sky colour a camera clears to: the sky material's colour when it clears to the skybox and the
// scene has one, else its own clear colour.
vx::color clear_colour(const camera& cam, const render_settings& settings) {
  if (cam.clear_flags == camera_clear::skybox && settings.skybox) return settings.skybox->colour;
  return cam.clear_colour;
}

const light* sun(render_registry& registry) {
  for (const light* l : registry.lights())
    if (l->kind == light_kind::directional) return l;
  return nullptr;
}

// Which of a view's surfaces one draw_view call draws: see-through ones come after everything opaque.
enum class surfaces { all, opaque, see_through };

bool drawn_in(blend_mode b, surfaces which) {
  if (which == surfaces::all) return true;
  return (b == blend_mode::opaque) == (which == surfaces::opaque);
}

// The share of the depth range kept for a camera drawn over the whole picture of the one before it.
constexpr float overlay_depth_share = 1.0f / 64;

void set_depth_range(float near_value, float far_value) {
  if (epoxy_is_desktop_gl())
    glDepthRange(near_value, far_value);
  else
    glDepthRangef(near_value, far_value);
}

void set_blend_state(blend_mode b) {
  switch (b) {
    case blend_mode::opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case blend_mode::alpha:
      glEnable(GL_BLEND);
      // Destination alpha stays 1, so a render target shown by the UI is never see-through.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      break;
    case blend_mode::additive:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
}

}  // namespace

struct gl_renderer::state {
  GLuint instance_buffer = 0;
  gl_detail::lit_programs programs;
  // What the view being drawn gives every program it draws with: its fog, and the uniforms that
  // apply_view sets on each program when the view first uses it.
  struct view_uniforms {
    mat4 view_projection;
    vec3 ambient, light_direction, light_colour, eye;
  } view{};
  gl_detail::lit_fog view_fog{};
  // The UI's see-through full-screen fills, which the screen cameras draw into their pictures; the
  // view being drawn takes `view_tint` (none for a render target).
  screen_tint screen_fills, view_tint;
  gl_detail::mesh_cache meshes;
  int draw_calls = 0;
  // One camera's view, rebuilt per pass: per surface its mesh and instance data, then the plan.
  std::vector<std::shared_ptr<const mesh>> shapes;
  std::vector<gl_detail::instance> instances;
  std::vector<draw_entry> entries;
  std::vector<gl_detail::instance> ordered;
  // The programs draw_batches has given the view's uniforms so far.
  std::vector<const lit_program*> applied;
  std::unordered_map<std::string, asset_ref<texture>> textures_by_name;
  std::set<const camera*> failed_cameras;

  const texture* texture_named(const std::string& name);
  std::shared_ptr<const mesh> at_detail(std::shared_ptr<const mesh> shape, float pixels_across) const;
  void collect(render_registry& registry, const camera& cam, const texture* target, const mat4& projection,
               const mat4& view_projection, float viewport_height);
  void begin_view(runtime& world, render_registry& registry, const mat4& view_projection, vec3 eye);
  void apply_view(const lit_program& p) const;
  void draw_batches(const std::vector<draw_batch>& batches, surfaces which);
  void draw_view(runtime& world, render_registry& registry, const camera& cam, const texture* target,
                 float viewport_height, surfaces which = surfaces::all);
  float begin_pass(runtime& world, const camera_pass& pass, int width, int height);
  void draw_pass(runtime& world, render_registry& registry, const camera_pass& pass, int width, int height);
  void draw_under_overlay(runtime& world, render_registry& registry, const camera_pass& under, const camera_pass& over,
                          int width, int height);
};

const texture* gl_renderer::state::texture_named(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = textures_by_name.find(name);
  if (it == textures_by_name.end()) it = textures_by_name.emplace(name, find_texture(name)).first;
  return it->second.get();
}

// Round built-in shapes far away cover a few pixels but would cost hundreds of triangles each, which
// a software rasterizer feels; they are drawn from coarser cuts.
std::shared_ptr<const mesh> gl_renderer::state::at_detail(std::shared_ptr<const mesh> shape,
                                                          float pixels_across) const {
  for (primitive_kind kind : {primitive_kind::sphere, primitive_kind::capsule, primitive_kind::cylinder})
    if (shape == mesh::primitive(kind).shared())
      return mesh::primitive(kind, primitive_detail_for(pixels_across)).shared();
  return shape;
}

void gl_renderer::state::collect(render_registry& registry, const camera& cam, const texture* target,
                                 const mat4& projection, const mat4& view_projection, float viewport_height) {
  shapes.clear();
  instances.clear();
  entries.clear();
  const view_frustum frustum(view_projection);
  const vec3 eye = cam.transform().position(), forward = cam.transform().forward();
  for (renderer* r : registry.renderers()) {
    auto* mr = dynamic_cast<mesh_renderer*>(r);
    if (!mr || !cam.draws_layer(mr->object().layer())) continue;
    mesh_filter* filter = mr->filter();
    if (!filter) continue;
    asset_ref<vx::mesh> shape = filter->mesh();
    if (!shape || shape->indices.empty()) continue;
    const vx::material* m = mr->shared_material().get();
    const vx::color colour = m ? m->drawn_colour() : no_material_colour;
    const blend_mode blend = m ? m->drawn_blend() : blend_mode::opaque;
    if (blend != blend_mode::opaque && colour.a <= 0) continue;
    const texture* image = m ? texture_named(m->texture) : nullptr;
    if (image && image == target) continue;  // a camera cannot read the texture it is drawing into

    const mat4 model = world_matrix(mr->transform());
    const vec3 centre = multiply_point(model, shape->bounds.center());
    const float stretch = std::max({column(model, 0).length(), column(model, 1).length(), column(model, 2).length()});
    const float radius = shape->bounds.extents().length() * stretch;
    if (!frustum.may_see(centre, radius)) continue;
    if (image && image->render_target) registry.texture_shown(image);
    // Clip w is the depth for a perspective camera and 1 for an orthographic one.
    const float depth = dot(centre - eye, forward);
    const float clip_w = projection(3, 2) * depth + projection(3, 3);
    const float pixels_across =
        depth > radius ? radius * projection(1, 1) * viewport_height / clip_w : std::numeric_limits<float>::max();
    std::shared_ptr<const mesh> drawn = at_detail(shape.shared(), pixels_across);

    const normal_basis normals = normal_matrix(model);
    instances.push_back(
        make_instance(model, normals, colour, m ? m->texture_scale : vec2{1, 1}, m ? m->texture_offset : vec2{}));
    const batch_key key{drawn.get(), image, blend, m && m->unlit, normals.mirrored};
    entries.push_back({key, (centre - eye).length(), instances.size() - 1});
    shapes.push_back(std::move(drawn));
  }
}

void gl_renderer::state::begin_view(runtime& world, render_registry& registry, const mat4& view_projection, vec3 eye) {
  const render_settings& settings = render_settings::of(world);
  view_fog = fog_of(settings);
  const vx::color ambient = settings.ambient_light;
  const float k = settings.ambient_intensity;
  const light* l = sun(registry);
  const float power = l ? l->intensity : 0.0f;
  const vx::color lc = l ? l->colour : vx::color{0, 0, 0, 1};
  view = {view_projection,
          {ambient.r * k, ambient.g * k, ambient.b * k},
          l ? l->transform().forward() : vec3{0, -1, 0},
          {lc.r * power, lc.g * power, lc.b * power},
          eye};
}

void gl_renderer::state::apply_view(const lit_program& p) const {
  const gl_detail::lit_uniforms& u = p.u;
  glUseProgram(p.id);
  glUniformMatrix4fv(u.view_projection, 1, GL_FALSE, view.view_projection.data());
  glUniform3f(u.ambient, view.ambient.x, view.ambient.y, view.ambient.z);
  glUniform3f(u.light_direction, view.light_direction.x, view.light_direction.y, view.light_direction.z);
  glUniform3f(u.light_colour, view.light_colour.x, view.light_colour.y, view.light_colour.z);
  glUniform3f(u.camera_position, view.eye.x, view.eye.y, view.eye.z);
  glUniform1f(u.fog_scale, view_fog.scale);
  glUniform1f(u.fog_offset, view_fog.offset);
  glUniform1f(u.tint_keep, view_tint.keep);
}

void gl_renderer::state::draw_batches(const std::vector<draw_batch>& batches, surfaces which) {
  ordered.clear();
  for (const draw_entry& e : entries) ordered.push_back(instances[e.item]);
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ordered.size() * sizeof(gl_detail::instance)), ordered.data(),
               GL_STREAM_DRAW);
  bool first = true;
  batch_key last;
  const lit_program* in_use = nullptr;
  applied.clear();
  for (const draw_batch& b : batches) {
    const batch_key& key = b.key;
    if (!drawn_in(key.blend, which)) continue;
    // A texture the backend has not got (yet) draws white, as the untextured program does.
    const GLuint image = key.image ? gl_detail::texture_id(*key.image) : 0;
    const lit_program* p = &programs.get(view_fog, image != 0, !view_tint.none(), key.blend == blend_mode::opaque);
    const bool switched = p != in_use;
    if (switched && std::find(applied.begin(), applied.end(), p) == applied.end()) {
      apply_view(*p);
      applied.push_back(p);
    } else if (switched) {
      glUseProgram(p->id);
    }
    in_use = p;
    if (first || key.blend != last.blend) set_blend_state(key.blend);
    if (first || key.mirrored != last.mirrored) glFrontFace(key.mirrored ? GL_CCW : GL_CW);
    if (switched || key.unlit != last.unlit) glUniform1i(p->u.unlit, key.unlit ? 1 : 0);
    // Programs with the fog written in lack these uniforms, and GL passes over location -1.
    if (switched || key.blend != last.blend) {
      const bool additive = key.blend == blend_mode::additive;
      const float* fog_colour = view_fog.colour;
      glUniform3f(p->u.fog_target, additive ? 0 : fog_colour[0], additive ? 0 : fog_colour[1],
                  additive ? 0 : fog_colour[2]);
      glUniform3f(p->u.tint_add, additive ? 0 : view_tint.add.x, additive ? 0 : view_tint.add.y,
                  additive ? 0 : view_tint.add.z);
      glUniform1f(p->u.min_alpha, key.blend == blend_mode::opaque ? 1.0f : 0.0f);
    }
    if (image && (first || key.image != last.image)) glBindTexture(GL_TEXTURE_2D, image);
    first = false;
    last = key;
    const gl_detail::gpu_mesh& g = meshes.get(shapes[entries[b.first].item]);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
    gl_detail::point_instance_attributes(b.first);
    glDrawElementsInstanced(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    ++draw_calls;
  }
  glBindVertexArray(0);
}

void gl_renderer::state::draw_view(runtime& world, render_registry& registry, const camera& cam, const texture* target,
                                   float viewport_height, surfaces which) {
  mat4 projection;
  try {
    projection = cam.projection_matrix();
  } catch (const std::invalid_argument& e) {
    if (failed_cameras.insert(&cam).second) log_error(std::string(e.what()) + "; it draws nothing");
    return;
  }
  const mat4 view_projection = projection * cam.world_to_camera_matrix();
  collect(registry, cam, target, projection, view_projection, viewport_height);
  const std::vector<draw_batch> batches = plan_draws(entries);
  begin_view(world, registry, view_projection, cam.transform().position());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glActiveTexture(GL_TEXTURE0);
  // Meshes without colours read this constant instead of a per-vertex array.
  glVertexAttrib4f(gl_detail::attribute::colour, 1, 1, 1, 1);
  draw_batches(batches, which);
  glFrontFace(GL_CW);
  set_blend_state(blend_mode::opaque);
  // A software rasterizer starts on what it was handed only at a flush: flushed here, it draws this view
  // while the next one is being worked out, rather than everything at the end of the frame.
  glFlush();
}

// Binds the pass's framebuffer, sets its viewport and clears what its camera clears; the viewport's
// height in pixels, or 0 when there is nothing to draw into.
float gl_renderer::state::begin_pass(runtime& world, const camera_pass& pass, int width, int height) {
  const camera& cam = *pass.cam;
  view_tint = pass.target ? screen_tint{} : screen_fills;
  viewport_rect px = cam.pixel_rect();
  if (pass.target) {
    const GLuint framebuffer = gl_detail::render_target_framebuffer(*pass.target);
    if (!framebuffer) return 0;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The camera measures in screen pixels; the framebuffer may differ while a window resizes.
    const float sx = float(width) / float(screen::width()), sy = float(height) / float(screen::height());
    px = {px.x * sx, px.y * sy, px.width * sx, px.height * sy};
  }
  const GLint x = static_cast<GLint>(std::lround(px.x)), y = static_cast<GLint>(std::lround(px.y));
  const GLsizei w = static_cast<GLsizei>(std::lround(px.width)), h = static_cast<GLsizei>(std::lround(px.height));
  if (w <= 0 || h <= 0) return 0;
  glViewport(x, y, w, h);
  // Clears reach only the camera's own rectangle; whatever lies outside it stays. A whole-target clear
  // goes without the scissor, which would keep drivers off their fast clear.
  const int target_w = pass.target ? pass.target->width : width, target_h = pass.target ? pass.target->height : height;
  const bool partial = x > 0 || y > 0 || x + w < target_w || y + h < target_h;
  if (partial) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
  }
  const bool colour_too = cam.clear_flags == camera_clear::skybox || cam.clear_flags == camera_clear::solid_color;
  if (cam.clear_flags != camera_clear::nothing) {
    const vx::color sky = view_tint.applied_to(clear_colour(cam, render_settings::of(world)));
    glClearColor(sky.r, sky.g, sky.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | (colour_too ? GL_COLOR_BUFFER_BIT : 0));
  }
  glDisable(GL_SCISSOR_TEST);
  return static_cast<float>(h);
}

void gl_renderer::state::draw_pass(runtime& world, render_registry& registry, const camera_pass& pass, int width,
                                   int height) {
  if (const float h = begin_pass(world, pass, width, height)) draw_view(world, registry, *pass.cam, pass.target, h);
}

// A screen camera that clears only depth over the same viewport as the one before it (the player's own
// rifle) hides whatever of that picture lies behind its surfaces. Its opaque surfaces go first, in the
// nearest sliver of the depth range, so the depth test spares the scene's pixels behind them the
// shading; the scene follows in the rest of the range, then the overlay's see-through surfaces over both.
void gl_renderer::state::draw_under_overlay(runtime& world, render_registry& registry, const camera_pass& under,
                                            const camera_pass& over, int width, int height) {
  const float h = begin_pass(world, under, width, height);
  if (!h) return;
  set_depth_range(0, overlay_depth_share);
  draw_view(world, registry, *over.cam, nullptr, h, surfaces::opaque);
  set_depth_range(overlay_depth_share, 1);
  draw_view(world, registry, *under.cam, nullptr, h);
  set_depth_range(0, overlay_depth_share);
  draw_view(world, registry, *over.cam, nullptr, h, surfaces::see_through);
  set_depth_range(0, 1);
}

namespace {

// Whether `over` may be drawn as an overlay of `under` (see draw_under_overlay).
bool overlays(const camera_pass& under, const camera_pass& over) {
  return !under.target && !over.target && over.cam->clear_flags == camera_clear::depth_only &&
         under.cam->clear_flags != camera_clear::nothing && under.cam->pixel_rect() == over.cam->pixel_rect();
}

}  // namespace

gl_renderer::gl_renderer() : state_(std::make_unique<state>()) {
  state& s = *state_;
  // Built now so that a shader the driver refuses shows at once; the rest are built when a view first
  // draws such a surface, since each program the driver holds costs memory.
  s.programs.get({}, false, false, true);
  s.programs.get({}, true, false, true);
  glUseProgram(0);
  glGenBuffers(1, &s.instance_buffer);
}

gl_renderer::~gl_renderer() {
  glDeleteBuffers(1, &state_->instance_buffer);
  state_->programs.release();
  gl_detail::release_textures();
}

int gl_renderer::last_draw_calls() const { return state_->draw_calls; }

void gl_renderer::draw(runtime& world, int width, int height) {
  state& s = *state_;
  s.draw_calls = 0;
  render_registry& registry = render_registry::of(world);
  const std::vector<camera_pass> passes = registry.camera_passes();
  // What showed a texture last frame chose this frame's texture cameras; this frame's marks start now.
  s.screen_fills = registry.screen_tint();
  // A screen the UI covers whole gets its colour from the UI's own clear, and no camera draws on it, so
  // neither its colour nor its depth is cleared here: a software rasterizer pays for every pixel of a clear.
  const bool covered = registry.screen_is_covered();
  registry.forget_screen_marks();

  // Nothing may be left over from the last frame where the first screen camera does not clear it.
  auto first_screen = std::find_if(passes.begin(), passes.end(), [](const camera_pass& p) { return !p.target; });
  const bool screen_cleared =
      covered || (first_screen != passes.end() && first_screen->cam->clear_flags <= camera_clear::solid_color &&
                  first_screen->cam->rect == viewport_rect{});
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!screen_cleared) {
    const render_settings& settings = render_settings::of(world);
    const vx::color sky = s.screen_fills.applied_to(settings.skybox ? settings.skybox->colour : vx::color{0, 0, 0, 1});
    glViewport(0, 0, width, height);
    glClearColor(sky.r, sky.g, sky.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (size_t i = 0; i < passes.size(); ++i) {
    if (i + 1 < passes.size() && overlays(passes[i], passes[i + 1])) {
      s.draw_under_overlay(world, registry, passes[i], passes[i + 1], width, height);
      ++i;
    } else {
      s.draw_pass(world, registry, passes[i], width, height);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  s.meshes.drop_unused();
}

}  // namespace vx
