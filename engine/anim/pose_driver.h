// The pose driver: stands the joints of an articulated figure the way its pose set says for the animator's
// current state on layer 0, blending into the next state over a transition.
#pragma once
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/pose_asset.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"

namespace vx {

class animation;

/// Every frame after the animators ran (late_update) it reads the state of `animator` (or, on a figure without
/// one, the current clip of its named-clip `animation`, a pose state per clip name) and poses the joints
/// named in `pose` (child paths below its own object), then its followers. Joints are found once, at start; a
/// joint the figure lacks is reported once per pose set, a pose state the controller lacks once per pose set and
/// controller. A state the pose set does not name stands every joint at rest (as the figure was built).
/// Followers keep the offset they had from their joint at start; the joints above them and their own
/// parent are taken to be unscaled.
class pose_driver : public component {
  VX_COMPONENT(pose_driver)

 public:
  /// The pose set ("pose:<key>").
  asset_ref<pose_asset> pose;
  /// The animator whose state it follows; when empty, the one on its own object.
  ref<vx::animator> animator;
  /// The named-clip player it follows when there is no animator; when empty, the one on its own object.
  ref<vx::animation> clips;
  /// Starts its cycles at a random point, so a squad does not breathe and sway in step.
  bool random_phase = true;

  /// Finds the joints and remembers their rest pose.
  void start() override;
  /// Poses the joints for the animator's state of this frame.
  void late_update() override;

  /// Number of joints of the pose set found on the figure (after start).
  size_t joint_count() const;

 private:
  void bind();
  void report_unknown_states() const;
  /// Poses the joints for the current clip of `clips`.
  void pose_from_clip(const vx::animation& player);
  /// The pose index for an animator state, remembered for the last name asked.
  int state_index(vx::name state, int slot);
  /// Writes the blended pose to the joints; true when some joint moved.
  bool apply();
  /// Keeps each follower at its rest offset from its joint.
  void move_followers();
  /// The transform at `path` below the figure, reporting a missing one once per pose set.
  vx::transform* find_part(const std::string& path, const char* what);

  struct follower {
    ref<vx::transform> part, leader;
    /// The follower's pose in the leader's space, taken at rest.
    quat rotation;
    vec3 position;
  };

  std::shared_ptr<const pose_asset> bound_;
  std::vector<ref<vx::transform>> joints_;
  std::vector<quat> rest_rotation_;
  std::vector<vec3> rest_position_;
  std::vector<joint_pose> from_, to_;
  std::vector<follower> followers_;
  bool followers_placed_ = false;
  /// Last (state name id, pose index) looked up, for the current and the next state.
  uint32_t cached_name_[2] = {0, 0};
  int cached_index_[2] = {-1, -1};
  float phase_offset_ = 0;
};

}  // namespace vx
