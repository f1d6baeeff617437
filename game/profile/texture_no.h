// A button's link to a uniform changer: picks a texture by number.
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"

namespace game {

/// `texture_is(no)` sends "change_tex" with `no` to `target`.
class texture_no : public vx::behaviour {
  VX_COMPONENT(texture_no)

 public:
  /// The object carrying `change_textures`.
  vx::ref<vx::game_object> target;

  /// Asks the target for texture `no` (reached from buttons).
  void texture_is(int no);
};

}  // namespace game
