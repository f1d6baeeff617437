// The policy-first start: the start scene hands over to the policy scene, whose agreement opens the game.
#pragma once
#include "engine/core/reflect.h"

namespace game {

class VivoStart : public vx::behaviour {
  VX_COMPONENT(VivoStart)

 public:
  /// 0 on the start scene (the policy scene follows after 2 s); other values on the policy scene itself.
  int m_index = 0;

  void start() override;
  void load_policy_scene();
  /// The player agreed: logs go quiet (in the player's build) and the scene at build index 2 loads.
  void Agree();
  /// The player refused: the policy stays up.
  void Refuse() {}
};

}  // namespace game
