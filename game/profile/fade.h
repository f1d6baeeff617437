// The fade overlay: plays its fade clip when the controls ask for it.
#pragma once
#include <string>

#include "engine/anim/animation.h"
#include "engine/core/reflect.h"

namespace game {

/// On the object tagged "fade"; receives "fade_in".
class fade : public vx::behaviour {
  VX_COMPONENT(fade)

 public:
  /// The clip "fade_in" cross-fades to.
  std::string anim_name;

  /// Takes the animation of its object.
  void start() override;
  /// Cross-fades to `anim_name`.
  void fade_in();

 private:
  vx::ref<vx::animation> anim;
};

}  // namespace game
