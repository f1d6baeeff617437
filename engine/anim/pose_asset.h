// A pose set: for each animator state name, how the named joints of a figure stand, loaded from
// content/poses/<key>.json (references "pose:<key>") and shared by every figure that uses it.
//
// A pose file:
//   {"states": {
//      "idle": {"joints": {
//        "body/hips/spine": {"rotation": [4, 0, 0],                         // local Euler degrees
//                            "cycle": {"rotation": [7, 0, 0], "period": 3.5, "phase": 0}},
//        "body/hips": {"position": [0, -0.02, 0]}}},                       // offset from the rest place
//      "aim": {"base": "idle", "joints": {...}},                           // starts from idle's joints
//      "die": {"joints": {"body": {"keys": [{"at": 0, "rotation": [0, 0, 0]},
//                                           {"at": 1, "rotation": [-90, 0, 0], "position": [0, 0.1, 0]}]}}}}}
// A joint entry gives a fixed "rotation" and/or "position", or "keys" over the state's normalized time
// (clamped to 0..1 for states that play once, the loop phase for looping ones); a rotation not given is the
// joint's rest rotation, a position not given no offset. An optional "cycle" swings the joint between that
// pose and the cycle's own rotation/position: weight 0.5 - 0.5 cos(2 pi (seconds / period + phase)), with
// seconds spent in the state; what the cycle leaves out does not swing. Joints the state does not name
// stand at rest. A top-level "follow": {"head": "body/hips/spine/neck"} keeps an object (here one that must
// stay a direct child of the root) where it stood relative to a joint, as if it hung from that joint.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/name.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace vx {

class asset_db;

/// Where one joint stands: its local rotation and its offset from the rest position.
struct joint_pose {
  quat rotation;
  vec3 offset;
};

/// One target pose of a joint; without a rotation it keeps the joint's rest (or base) rotation.
struct pose_target {
  bool has_rotation = false;
  bool has_offset = false;
  quat rotation;
  vec3 offset;
};

/// A pose reached at a normalized time of the state.
struct pose_key {
  float at = 0;
  pose_target target;
};

/// A swing between the keyed pose and `target`, `period` seconds per swing there and back.
struct pose_cycle {
  pose_target target;
  float period = 1;
  /// Fraction of a period added to the time, so paired limbs can swing against each other.
  float phase = 0;
};

/// What one state does to one joint.
struct pose_track {
  /// Index into pose_asset::joints.
  int joint = 0;
  /// At least one; a fixed pose is a single key.
  std::vector<pose_key> keys;
  bool has_cycle = false;
  pose_cycle cycle;
};

/// The joints one animator state moves.
struct pose_state {
  vx::name name;
  std::vector<pose_track> tracks;
};

/// An object kept at its rest offset from a joint, for parts that cannot be children of that joint.
struct pose_follower {
  /// Child path of the follower below the figure's root.
  std::string path;
  /// Child path of the joint it follows.
  std::string leader;
};

/// The shared, immutable poses of one kind of figure.
struct pose_asset : asset {
  /// References to pose sets read "pose:<key>".
  static constexpr const char* asset_kind = "pose";

  /// The content file it came from, for messages.
  std::string file;
  /// Every joint path any state names, relative to the figure's root.
  std::vector<std::string> joints;
  std::vector<pose_state> states;
  /// Moved after the joints, each frame a joint moved.
  std::vector<pose_follower> followers;

  /// Index of the state for that animator state name, or -1.
  int find_state(vx::name state) const;
  /// Writes the pose of state `state` (-1: none, all at rest) into `out` (one entry per joint, sized by
  /// the caller): `phase` is the normalized time the keys follow, `seconds` the time the cycles run on.
  void evaluate(int state, float phase, float seconds, const std::vector<quat>& rest,
                std::vector<joint_pose>& out) const;
  /// True the first time it is asked about that path: missing joints are reported once per pose set, not
  /// once per figure.
  bool first_report_of_missing(const std::string& path) const;
  /// True the first time it is asked about that controller: states it lacks are reported once per pair.
  bool first_report_for_controller(const void* controller) const;

 private:
  mutable std::vector<std::string> reported_missing_;
  mutable std::vector<const void*> reported_controllers_;
};

/// Reads a pose file; a bad entry is a content_error naming `file` and the entry, e.g.
/// "states.idle.joints[\"body/hips\"].cycle".
std::shared_ptr<pose_asset> parse_pose(std::string_view text, const std::string& file);

/// The "pose" loader (content/poses/<key>.json); every asset database carries it by default.
std::shared_ptr<asset> load_pose(asset_db& db, const std::string& key);

}  // namespace vx
