// The success panel's entrance: its parts start their animations, what it replaces goes away, the
// level's own part comes up and the fanfare plays.
#pragma once
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/reflect.h"

namespace game {

class Success_animator : public vx::behaviour {
  VX_COMPONENT(Success_animator)

 public:
  std::vector<vx::ref<vx::animator>> anim;
  std::vector<vx::ref<vx::game_object>> disable;
  vx::ref<vx::game_object> level_obj;

  void on_enable() override;
};

}  // namespace game
