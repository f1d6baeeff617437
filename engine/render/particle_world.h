// The particle service of one runtime: steps every playing particle system on game time after the
// frame's updates, and turns their quads to the main camera once everything has moved.
#pragma once
#include <vector>

#include "engine/core/runtime.h"

namespace vx {

class particle_system;

/// Reach it with `world().service<particle_world>()`; particle systems join it while enabled.
class particle_world final : public runtime_system {
 public:
  explicit particle_world(runtime& world);

  /// Systems join while enabled on an active object.
  void add(particle_system& system);
  void remove(particle_system& system);
  size_t system_count() const { return systems_.size(); }

  /// Advances every system by this frame's game time.
  void frame_update() override;
  /// Rebuilds every system's quads to face the main camera (after cameras moved in late updates).
  void late_frame() override;

 private:
  runtime& world_;
  std::vector<particle_system*> systems_;
  /// Systems that joined since the last step: they are stepped once with no time before drawing, so a
  /// burst at time 0 shows in the very frame it was spawned (a muzzle flash lives only a frame or two).
  std::vector<particle_system*> fresh_;
};

}  // namespace vx
