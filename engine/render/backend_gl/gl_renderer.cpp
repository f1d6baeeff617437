// Drawing one camera's view: clear to the sky, opaque meshes sorted by mesh, then see-through meshes
// far to near, all with the one lit shader.
#include "engine/render/backend_gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mat4.h"
#include "engine/render/backend_gl/gl_mesh_cache.h"
#include "engine/render/backend_gl/gl_program.h"
#include "engine/render/backend_gl/gl_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"

namespace vx {
namespace {

// One mesh to draw, with everything the shader needs from its object.
struct draw_item {
  std::shared_ptr<const mesh> shape;
  mat4 model;
  vx::color colour;
  float depth = 0;
};

struct uniforms {
  GLint model, normal_matrix, view_projection, colour, ambient, light_direction, light_colour, camera_position,
      fog_mode, fog_colour, fog_density, fog_start, fog_end;
};

uniforms locate(GLuint p) {
  auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
  return {at("u_model"),           at("u_normal_matrix"), at("u_view_projection"), at("u_colour"),
          at("u_ambient"),         at("u_light_direction"), at("u_light_colour"),  at("u_camera_position"),
          at("u_fog_mode"),        at("u_fog_colour"),     at("u_fog_density"),    at("u_fog_start"),
          at("u_fog_end")};
}

// Particle-style materials fade through "_TintColor" rather than the main colour.
vx::color surface_colour(const renderer& r) {
  asset_ref<vx::material> m = r.shared_material();
  if (!m) return {0.8f, 0.8f, 0.8f, 1};
  if (m->has_color("_TintColor")) return m->get_color("_TintColor");
  return m->colour;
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

}  // namespace

struct gl_renderer::state {
  GLuint program = 0;
  uniforms u{};
  gl_detail::mesh_cache meshes;
  int draw_calls = 0;
  std::vector<draw_item> opaque, blended;

  void collect(render_registry& registry, const camera& cam, vec3 eye);
  void apply_scene(runtime& world, render_registry& registry, const camera& cam, vec3 eye);
  void draw_list(const std::vector<draw_item>& items);
};

void gl_renderer::state::collect(render_registry& registry, const camera& cam, vec3 eye) {
  opaque.clear();
  blended.clear();
  for (renderer* r : registry.renderers()) {
    auto* mr = dynamic_cast<mesh_renderer*>(r);
    if (!mr || !cam.draws_layer(mr->object().layer())) continue;
    mesh_filter* filter = mr->filter();
    if (!filter) continue;
    asset_ref<vx::mesh> shape = filter->mesh();
    if (!shape || shape->indices.empty()) continue;
    const vx::transform& t = mr->transform();
    draw_item item{shape.shared(), trs(t.position(), t.rotation(), t.lossy_scale()), surface_colour(*mr), 0};
    if (item.colour.a <= 0) continue;
    if (item.colour.a < 1) {
      item.depth = (t.position() - eye).length();
      blended.push_back(std::move(item));
    } else {
      opaque.push_back(std::move(item));
    }
  }
  std::sort(opaque.begin(), opaque.end(), [](const draw_item& a, const draw_item& b) { return a.shape < b.shape; });
  std::sort(blended.begin(), blended.end(), [](const draw_item& a, const draw_item& b) { return a.depth > b.depth; });
}

void gl_renderer::state::apply_scene(runtime& world, render_registry& registry, const camera& cam, vec3 eye) {
  const render_settings& settings = render_settings::of(world);
  const mat4 view_projection = cam.projection_matrix() * cam.world_to_camera_matrix();
  glUniformMatrix4fv(u.view_projection, 1, GL_FALSE, view_projection.data());
  const vx::color ambient = settings.ambient_light;
  const float k = settings.ambient_intensity;
  glUniform3f(u.ambient, ambient.r * k, ambient.g * k, ambient.b * k);
  const light* l = sun(registry);
  const vec3 dir = l ? l->transform().forward() : vec3{0, -1, 0};
  const float power = l ? l->intensity : 0.0f;
  const vx::color lc = l ? l->colour : vx::color{0, 0, 0, 1};
  glUniform3f(u.light_direction, dir.x, dir.y, dir.z);
  glUniform3f(u.light_colour, lc.r * power, lc.g * power, lc.b * power);
  glUniform3f(u.camera_position, eye.x, eye.y, eye.z);
  glUniform1i(u.fog_mode, settings.fog ? static_cast<int>(settings.fog_mode) : 0);
  glUniform3f(u.fog_colour, settings.fog_color.r, settings.fog_color.g, settings.fog_color.b);
  glUniform1f(u.fog_density, settings.fog_density);
  glUniform1f(u.fog_start, settings.fog_start_distance);
  glUniform1f(u.fog_end, settings.fog_end_distance);
}

void gl_renderer::state::draw_list(const std::vector<draw_item>& items) {
  const mesh* bound = nullptr;
  int count = 0;
  for (const draw_item& item : items) {
    if (item.shape.get() != bound) {
      const gl_detail::gpu_mesh& g = meshes.get(item.shape);
      glBindVertexArray(g.vao);
      bound = item.shape.get();
      count = g.index_count;
    }
    const mat4 normal_matrix = transpose(try_inverse(item.model).value_or(item.model));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, item.model.data());
    glUniformMatrix4fv(u.normal_matrix, 1, GL_FALSE, normal_matrix.data());
    glUniform4f(u.colour, item.colour.r, item.colour.g, item.colour.b, item.colour.a);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    ++draw_calls;
  }
}

gl_renderer::gl_renderer() : state_(std::make_unique<state>()) {
  state_->program = gl_detail::build_program("lit", gl_detail::lit_vertex_source, gl_detail::lit_fragment_source);
  state_->u = locate(state_->program);
}

gl_renderer::~gl_renderer() { glDeleteProgram(state_->program); }

int gl_renderer::last_draw_calls() const { return state_->draw_calls; }

void gl_renderer::draw(runtime& world, int width, int height) {
  state& s = *state_;
  s.draw_calls = 0;
  render_registry& registry = render_registry::of(world);
  camera* cam = registry.main_camera();
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  if (!cam) {
    const render_settings& settings = render_settings::of(world);
    const vx::color sky = settings.skybox ? settings.skybox->colour : vx::color{0, 0, 0, 1};
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const viewport_rect px = cam->pixel_rect();
  glViewport(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.width),
             static_cast<GLsizei>(px.height));
  const vx::color sky = clear_colour(*cam, render_settings::of(world));
  glClearColor(sky.r, sky.g, sky.b, 1);
  const bool clear_colour_too = cam->clear_flags == camera_clear::skybox || cam->clear_flags == camera_clear::solid_color;
  if (cam->clear_flags != camera_clear::nothing)
    glClear(GL_DEPTH_BUFFER_BIT | (clear_colour_too ? GL_COLOR_BUFFER_BIT : 0));

  const vec3 eye = cam->transform().position();
  s.collect(registry, *cam, eye);
  glUseProgram(s.program);
  s.apply_scene(world, registry, *cam, eye);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // front faces wind clockwise in the engine's left-handed world
  glDisable(GL_BLEND);
  s.draw_list(s.opaque);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  s.draw_list(s.blended);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace vx
