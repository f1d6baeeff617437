// The eye-protection pause: an overlay that stops game time until the player has rested.
#pragma once
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace game {

class HuYan : public vx::behaviour {
  VX_COMPONENT(HuYan)

 public:
  static inline vx::ref<HuYan> instance;
  /// The time scale when the overlay opened.
  static inline float cutTimeScale = 1;

  /// The overlay, or a new persistent object "HuYan" carrying one.
  static HuYan& Instance();

  void awake() override;
  /// Shows the overlay (the object's first child) and stops game time.
  void 开启护眼();
  /// Gives game time back; the overlay stays until something hides it.
  void BackTimeScale();
};

}  // namespace game
