// A light's settings as content and game code see them; the renderer reads them when it draws.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace vx {

/// The kinds of light, as the values of light::kind (an int so content can set it).
namespace light_kind {
inline constexpr int spot = 0;
inline constexpr int directional = 1;
inline constexpr int point = 2;
}  // namespace light_kind

/// A light source; switching the component off switches the light off.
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
};

}  // namespace vx
