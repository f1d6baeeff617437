// Camera projection and the conversions between screen, viewport and world.
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/render_registry.h"
#include "engine/render/screen.h"

namespace vx {

// Turns a camera's settings and its object's transform into view and projection matrices, and maps
// points between world, viewport and screen. The conversions meet in viewport space: x and y run
// from 0 to 1 across the camera's rectangle, and z is depth along its forward axis. Screen points
// get there through pixel_rect, which measures the target texture or else the screen;
// camera_space_point then unprojects them. Enabling a camera adds it to the runtime's
// render_registry, which main and all_cameras read back.
void camera::describe(type_builder<camera>& t) {
  t.field<&camera::field_of_view>("field_of_view")
      .field<&camera::orthographic>("orthographic")
      .field<&camera::orthographic_size>("orthographic_size")
      .field<&camera::near_clip>("near_clip")
      .field<&camera::far_clip>("far_clip")
      .field<&camera::depth>("depth")
      .field<&camera::clear_flags>("clear_flags")
      .field<&camera::clear_colour>("clear_colour")
      .field<&camera::culling_mask>("culling_mask")
      .field<&camera::target_texture>("target_texture");
}

ref<camera> camera::main() {
  runtime* world = runtime::current_or_null();
  return world ? ref<camera>(render_registry::of(*world).main_camera()) : ref<camera>();
}

const std::vector<camera*>& camera::all_cameras() {
  // Static because the function returns a reference: a local empty list would be gone before the
  // caller read it.
  static const std::vector<camera*> none;
  runtime* world = runtime::current_or_null();
  return world ? render_registry::of(*world).cameras() : none;
}

void camera::awake() {
  // Relies on the modes being consecutive: 0 or 5 falls outside and becomes skybox.
  if (clear_flags < camera_clear::skybox || clear_flags > camera_clear::nothing) {
    log_error("camera on \"" + object().name() + "\": clear_flags " + std::to_string(clear_flags) +
              " names no clear mode (skybox 1, solid_color 2, depth_only 3, nothing 4); using skybox");
    clear_flags = camera_clear::skybox;
  }
}

void camera::on_enable() { render_registry::of(world()).add(*this); }

void camera::on_disable() {
  // The registry may be absent here, and then there is no list to leave.
  if (auto* registry = world().find_service<render_registry>()) registry->remove(*this);
}

asset_ref<texture> camera::target() const {
  if (target_texture.empty()) return {};
  if (resolved_name_ != target_texture) {
    // Stored before the lookup, so a failed or rejected name counts as resolved too: the error is
    // logged once, and the lookup runs again only after the name changes.
    resolved_name_ = target_texture;
    resolved_target_ = find_texture(target_texture);
    if (resolved_target_ && !resolved_target_->render_target) {
      log_error("camera on \"" + object().name() + "\": target_texture \"" + target_texture +
                "\" is an image, not a render target; the camera draws nothing");
      resolved_target_ = {};
    }
  }
  return resolved_target_;
}

viewport_rect camera::pixel_rect() const {
  const asset_ref<texture> into = target();
  // A target that is missing or has no size yet falls back to the screen's size.
  const bool sized = into && into->width > 0 && into->height > 0;
  const float w = static_cast<float>(sized ? into->width : screen::width());
  const float h = static_cast<float>(sized ? into->height : screen::height());
  // Both edges are clamped, not the width, so an overhanging part is cut off. With x 0.75 and
  // width 0.5 on 800 pixels, the edges are 0.75 and 1, giving x 600 and width 200.
  const float x0 = clamp01(rect.x), y0 = clamp01(rect.y);
  const float x1 = clamp01(rect.x + rect.width), y1 = clamp01(rect.y + rect.height);
  return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

float camera::aspect() const {
  viewport_rect px = pixel_rect();
  return px.width > 0 && px.height > 0 ? px.width / px.height : 1.0f;
}

// Height seen above the axis per unit of depth: 90 degrees gives 1. The clamp keeps the tangent
// finite near 180 and above zero, since world_to_viewport_point divides by it.
float camera::half_height_slope() const { return std::tan(clamp(field_of_view, 0.01f, 179.0f) * deg2rad * 0.5f); }

mat4 camera::projection_matrix() const {
  try {
    if (orthographic) {
      // orthographic_size is half the height: 5 at aspect 2 spans 20 by 10 units.
      const float half_w = orthographic_size * aspect();
      return orthographic_lh(-half_w, half_w, -orthographic_size, orthographic_size, near_clip, far_clip);
    }
    return perspective_lh(clamp(field_of_view, 0.01f, 179.0f), aspect(), near_clip, far_clip);
  } catch (const std::invalid_argument& e) {
    // Rethrown as the same type, with the object's name added so the bad camera can be found.
    throw std::invalid_argument("camera on \"" + object().name() + "\" has no valid projection: " + e.what());
  }
}

mat4 camera::world_to_camera_matrix() const {
  const vx::transform& t = transform();
  const quat r = t.rotation();
  const vec3 p = t.position();
  const vec3 axes[3] = {r.right(), r.up(), r.forward()};
  // The inverse of a rotation plus translation: transposed rotation, translation pulled back through it.
  mat4 m;
  for (int row = 0; row < 3; ++row) {
    m(row, 0) = axes[row].x;
    m(row, 1) = axes[row].y;
    m(row, 2) = axes[row].z;
    m(row, 3) = -dot(axes[row], p);
  }
  return m;
}

// Takes viewport x and y with a depth in z. In perspective the offsets grow with depth: at 90
// degrees, aspect 2, the point (1, 0.5, 10) becomes (20, 0, 10).
vec3 camera::camera_space_point(vec3 v) const {
  const float nx = 2.0f * v.x - 1.0f, ny = 2.0f * v.y - 1.0f;
  if (orthographic) return {nx * orthographic_size * aspect(), ny * orthographic_size, v.z};
  const float slope = half_height_slope();
  return {nx * slope * aspect() * v.z, ny * slope * v.z, v.z};
}

// Ignores the point's z. Orthographic rays run parallel from differing origins; perspective rays
// fan out.
ray camera::viewport_point_to_ray(vec3 viewport_point) const {
  const vx::transform& t = transform();
  const quat r = t.rotation();
  if (orthographic) {
    vec3 on_near = camera_space_point({viewport_point.x, viewport_point.y, near_clip});
    return {t.position() + r * on_near, r.forward()};
  }
  // One unit deep, the offset is the direction itself; the near plane scales it.
  vec3 along = camera_space_point({viewport_point.x, viewport_point.y, 1.0f});
  // The origin uses the unnormalized offset, whose depth is 1, so it lands on the near plane; a
  // normalized one would fall short of it towards the edges.
  return {t.position() + r * (along * near_clip), normalize(r * along)};
}

ray camera::screen_point_to_ray(vec3 screen_point) const {
  return viewport_point_to_ray(screen_to_viewport_point(screen_point));
}

vec3 camera::viewport_to_world_point(vec3 viewport_point) const {
  const vx::transform& t = transform();
  return t.position() + t.rotation() * camera_space_point(viewport_point);
}

vec3 camera::screen_to_world_point(vec3 screen_point) const {
  return viewport_to_world_point(screen_to_viewport_point(screen_point));
}

// Undoes viewport_to_world_point. Behind a perspective camera z is negative and x and y come out
// mirrored, so check z before using them.
vec3 camera::world_to_viewport_point(vec3 world_point) const {
  const vx::transform& t = transform();
  const vec3 c = inverse(t.rotation()) * (world_point - t.position());
  float half_w = 0, half_h = 0;
  if (orthographic) {
    half_h = orthographic_size;
    half_w = orthographic_size * aspect();
  } else {
    // A point in the camera's own plane has no image; nudging it keeps the result finite.
    const float depth_seen = std::fabs(c.z) < 1e-6f ? std::copysign(1e-6f, c.z) : c.z;
    half_h = half_height_slope() * depth_seen;
    half_w = half_h * aspect();
  }
  return {(c.x / half_w + 1.0f) * 0.5f, (c.y / half_h + 1.0f) * 0.5f, c.z};
}

vec3 camera::world_to_screen_point(vec3 world_point) const {
  return viewport_to_screen_point(world_to_viewport_point(world_point));
}

vec3 camera::screen_to_viewport_point(vec3 screen_point) const {
  viewport_rect px = pixel_rect();
  // The floor of 1 pixel avoids dividing by zero when the rectangle is empty.
  return {(screen_point.x - px.x) / std::max(px.width, 1.0f), (screen_point.y - px.y) / std::max(px.height, 1.0f),
          screen_point.z};
}

vec3 camera::viewport_to_screen_point(vec3 viewport_point) const {
  viewport_rect px = pixel_rect();
  return {px.x + viewport_point.x * px.width, px.y + viewport_point.y * px.height, viewport_point.z};
}

VX_REGISTER_COMPONENT(camera)

}  // namespace vx
