// The animation service of one runtime: advances every enabled animator and named-clip animation once
// per frame, after every component's update, by the frame's game time.
#pragma once
#include <vector>

#include "engine/core/runtime.h"

namespace vx {

class animator;
class animation;

/// Made on first use by `world().service<anim_system>()`; components join it while enabled.
class anim_system : public runtime_system {
 public:
  explicit anim_system(runtime& world) : world_(world) {}

  /// Starts evaluating the animator every frame.
  void add(animator& a);
  /// Stops evaluating it.
  void remove(animator& a);
  /// Starts advancing the animation every frame.
  void add(animation& a);
  /// Stops advancing it.
  void remove(animation& a);
  /// Number of animators evaluated per frame.
  size_t animator_count() const { return animators_.size(); }

  /// Evaluates animators, then animations, in the order they joined.
  void frame_update() override;

 private:
  runtime& world_;
  std::vector<animator*> animators_;
  std::vector<animation*> animations_;
};

}  // namespace vx
