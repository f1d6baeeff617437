// The keyboard's back key (Escape) in a mission: it pauses the running game and resumes a paused one,
// through the same HUD operations as the pause and resume buttons.
#pragma once
#include "engine/core/reflect.h"
#include "game/mission/InGameGUI.h"

namespace game {

/// Anywhere in the mission scene; without a HUD in the scene the key does nothing.
class back_key : public vx::behaviour {
  VX_COMPONENT(back_key)

 public:
  /// The HUD the key pauses and resumes; when unset, the one on the object tagged "ingamegui".
  vx::ref<InGameGUI> gui_script;

  /// Takes the HUD when the scene left it unset.
  void start() override;
  /// Escape while playing (time running, HUD panel up) pauses; Escape while paused resumes.
  void update() override;
};

}  // namespace game
