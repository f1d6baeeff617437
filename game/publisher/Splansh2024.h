// The first-run splash: shows once per run, and opens its privacy-policy panel after a moment.
#pragma once
#include "engine/core/reflect.h"

namespace game {

class Splansh2024 : public vx::behaviour {
  VX_COMPONENT(Splansh2024)

 public:
  /// Set once the splash has shown in this run.
  static inline bool isNoFirst = false;

  /// Silences the log (in the player's build only); a later visit in the run skips the splash.
  void start() override;
  /// Opens the child panel named "policy".
  void policyShow();
};

}  // namespace game
