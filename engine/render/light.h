// A light's settings as content and game code see them; the renderer finds the live ones through the
// render registry and reads them when it draws.
#pragma once
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/math/vec.h"
#include "engine/render/detail/live_list.h"

namespace vx {

/// The kinds of light, as the values of light::kind (an int so content can set it).
namespace light_kind {
inline constexpr int spot = 0;
inline constexpr int directional = 1;
inline constexpr int point = 2;
}  // namespace light_kind

/// How a light throws shadows, as the values of light::shadows.
namespace light_shadows {
inline constexpr int none = 0;
inline constexpr int hard = 1;
inline constexpr int soft = 2;
}  // namespace light_shadows

/// A light source shining along its object's forward; switching the component off switches the light off.
class light : public component {
  VX_COMPONENT(light)

 public:
  /// One of light_kind (a member named `type` would hide component::type()).
  int kind = light_kind::point;
  /// Colour of the emitted light.
  vx::color colour = vx::color::white();
  /// Brightness multiplier; 1 is as authored.
  float intensity = 1;
  /// Reach of point and spot lights in world units.
  float range = 10;
  /// Full opening angle of a spot light's cone in degrees.
  float spot_angle = 30;
  /// One of light_shadows.
  int shadows = light_shadows::none;

  /// Reports a kind or shadow mode that names nothing and falls back to the default.
  void awake() override;
  /// Joins the runtime's render registry.
  void on_enable() override;
  /// Leaves the runtime's render registry.
  void on_disable() override;

 private:
  friend class render_registry;
  size_t registry_slot_ = render_detail::live_list<light>::absent;
};

}  // namespace vx
