// A camera: how it projects the world (field of view or orthographic box, clip planes, viewport) and the
// conversions between screen pixels, the viewport and the world that aiming and the HUD rely on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/math/mat4.h"
#include "engine/math/ray.h"
#include "engine/math/vec.h"
#include "engine/render/detail/live_list.h"
#include "engine/render/texture.h"

namespace vx {

/// What a camera clears its viewport with before drawing, as the values of camera::clear_flags.
namespace camera_clear {
inline constexpr int skybox = 1;
inline constexpr int solid_color = 2;
inline constexpr int depth_only = 3;
inline constexpr int nothing = 4;
}  // namespace camera_clear

/// A rectangle given by its lower-left corner and its size (normalized 0..1, or pixels).
struct viewport_rect {
  float x = 0, y = 0, width = 1, height = 1;
  constexpr bool operator==(const viewport_rect&) const = default;
};

/// Looks along its object's forward (+z), up along its object's up; ignores the object's scale.
/// Screen points are pixels from the bottom-left corner of the screen; viewport points run 0..1 across
/// the camera's own rectangle; the z of either is the depth in world units in front of the camera.
/// A camera with a target texture draws into that texture instead, and its "screen" is the texture.
class camera : public component {
  VX_COMPONENT(camera)

 public:
  /// Vertical field of view in degrees (perspective only); used clamped to [0.01, 179].
  float field_of_view = 60;
  /// Projects along parallel lines instead of through a point.
  bool orthographic = false;
  /// Half the height of the orthographic view in world units; must not be 0.
  float orthographic_size = 5;
  /// Nearest distance drawn; positive for perspective.
  float near_clip = 0.3f;
  /// Farthest distance drawn; beyond near_clip.
  float far_clip = 1000;
  /// Draw order among cameras: lower depth draws first, higher draws on top.
  float depth = 0;
  /// One of camera_clear.
  int clear_flags = camera_clear::skybox;
  /// The colour a solid_color clear fills with.
  vx::color clear_colour{49 / 255.0f, 77 / 255.0f, 121 / 255.0f, 5 / 255.0f};
  /// The part of the screen drawn to, normalized; clamped to the screen when used. Code sets it: content
  /// fields have no rectangle type.
  viewport_rect rect;
  /// Layers drawn: bit n set draws objects on layer n; -1 (every bit) draws all. Content field
  /// "culling_mask", e.g. 256 for layer 8 alone or -257 for everything but layer 8.
  int32_t culling_mask = -1;
  /// Name of a render target texture ("scope_view") drawn into instead of the screen; empty draws to the
  /// screen. Such a camera draws only while something on screen shows its texture.
  std::string target_texture;

  /// The render target named by target_texture; empty when the name is empty or names no render target
  /// (warned once per name).
  asset_ref<texture> target() const;

  /// The camera of the current runtime that counts as the main one (enabled, on an active object tagged
  /// "MainCamera"), or an empty handle when there is none.
  static ref<camera> main();
  /// Every enabled camera on an active object in the current runtime.
  static const std::vector<camera*>& all_cameras();

  /// Whether objects on `layer` (0..31) are drawn by this camera.
  bool draws_layer(int layer) const {
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(culling_mask) >> layer) & 1u;
  }
  /// The viewport in screen pixels (in the target texture's pixels when drawing into one).
  viewport_rect pixel_rect() const;
  /// Viewport width over height.
  float aspect() const;

  /// Camera space (x right, y up, looking down +z) to clip space, with GL's depth range -1..1.
  /// Throws std::invalid_argument naming the camera when its clip planes or orthographic size make no box.
  mat4 projection_matrix() const;
  /// World space to camera space: the inverse of the object's position and rotation.
  mat4 world_to_camera_matrix() const;

  /// The ray from the near plane through a screen point (its z is ignored).
  ray screen_point_to_ray(vec3 screen_point) const;
  /// The ray from the near plane through a viewport point (its z is ignored).
  ray viewport_point_to_ray(vec3 viewport_point) const;
  /// The world point under a screen point, `screen_point.z` units in front of the camera.
  vec3 screen_to_world_point(vec3 screen_point) const;
  /// The world point under a viewport point, `viewport_point.z` units in front of the camera.
  vec3 viewport_to_world_point(vec3 viewport_point) const;
  /// Where a world point lands on the screen, in pixels, with z its depth in front of the camera.
  vec3 world_to_screen_point(vec3 world_point) const;
  /// Where a world point lands in the viewport (0..1 inside it), with z its depth in front of the camera.
  vec3 world_to_viewport_point(vec3 world_point) const;
  /// A screen point in this camera's viewport coordinates.
  vec3 screen_to_viewport_point(vec3 screen_point) const;
  /// A viewport point in screen pixels.
  vec3 viewport_to_screen_point(vec3 viewport_point) const;

  /// Reports clear flags that name nothing and falls back to the skybox clear.
  void awake() override;
  /// Joins the runtime's render registry.
  void on_enable() override;
  /// Leaves the runtime's render registry.
  void on_disable() override;

 private:
  friend class render_registry;
  /// Camera-space offset of a viewport point at depth `z` in front of the camera.
  vec3 camera_space_point(vec3 viewport_point) const;
  /// Tangent of half the vertical field of view.
  float half_height_slope() const;

  size_t registry_slot_ = render_detail::live_list<camera>::absent;
  /// The last target looked up and the name it was looked up by, so a frame costs no asset search.
  mutable std::string resolved_name_;
  mutable asset_ref<texture> resolved_target_;
};

}  // namespace vx
