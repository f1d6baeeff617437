// The publisher's start button: plays on from the level its own panels recorded.
#pragma once
#include "engine/core/reflect.h"

namespace game {

class homeSrc : public vx::behaviour {
  VX_COMPONENT(homeSrc)

 public:
  /// Loads the scene named "Level" + 1 ("1" when the key is absent).
  void 开始游戏();
};

}  // namespace game
