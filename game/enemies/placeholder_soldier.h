// A stand-in soldier for the enemy templates until the real soldier components exist: it takes the
// spawner's messages, dies from rifle damage like a soldier does (retagged, counted, removed later) and
// nothing more. It lets missions be played and won end to end.
#pragma once
#include "engine/core/reflect.h"

namespace game {

class placeholder_soldier : public vx::behaviour {
  VX_COMPONENT(placeholder_soldier)

 public:
  /// Hit points; rifle hits send 100.
  float health = 100;
  /// Seconds a body stays in the scene after death.
  float remove_after = 3;
  /// The index of the start position it was created at (-1 until told).
  int spawn_id = -1;
  bool alerted = false;

  void my_spawn_id(int id) { spawn_id = id; }
  void start_shooting() { alerted = true; }
  void damage_is(float amount);
  bool dead() const { return dead_; }

 private:
  bool dead_ = false;
};

}  // namespace game
