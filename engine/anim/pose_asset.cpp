// Evaluating a pose set: the keyed pose of each joint at a normalized time, swung by its cycle.
#include "engine/anim/pose_asset.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar.h"

namespace vx {
namespace {

// Before the first key and after the last the end keys hold; between two keys the pose blends linearly.
joint_pose sample(const std::vector<pose_key>& keys, float phase, quat rest) {
  // Fills in what the key leaves out, so a key with only a position blends with the rest rotation.
  auto pose_of = [rest](const pose_target& t) {
    return joint_pose{t.has_rotation ? t.rotation : rest, t.has_offset ? t.offset : vec3{}};
  };
  if (keys.size() == 1 || phase <= keys.front().at) return pose_of(keys.front().target);
  if (phase >= keys.back().at) return pose_of(keys.back().target);
  // The keys must be in ascending order of time. The phase is below the last key's time here, so
  // the search ends inside the list, and the key found lies strictly after the phase, which keeps
  // the divisor below above zero.
  size_t next = 1;
  while (keys[next].at <= phase) ++next;
  const pose_key& a = keys[next - 1];
  const pose_key& b = keys[next];
  const float u = (phase - a.at) / (b.at - a.at);
  joint_pose from = pose_of(a.target), to = pose_of(b.target);
  return {lerp(from.rotation, to.rotation, u), lerp(from.offset, to.offset, u)};
}

}  // namespace

int pose_asset::find_state(vx::name state) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

void pose_asset::evaluate(int state, float phase, float seconds, const std::vector<quat>& rest,
                          std::vector<joint_pose>& out) const {
  // All joints are set to rest first, so those without a track don't keep the previous pose. Both
  // lists need an entry for each joint.
  for (size_t j = 0; j < joints.size(); ++j) out[j] = {rest[j], {}};
  if (state < 0 || state >= static_cast<int>(states.size())) return;
  for (const pose_track& track : states[state].tracks) {
    joint_pose p = sample(track.keys, phase, rest[track.joint]);
    if (track.has_cycle) {
      const pose_cycle& c = track.cycle;
      // The weight runs from 0 to 1 and back once per period. With period 3.5 and phase 0 it is 0
      // at 0 seconds, 0.5 at 0.875 and 1 at 1.75.
      const float w = 0.5f - 0.5f * std::cos(2 * pi * (seconds / c.period + c.phase));
      if (c.target.has_rotation) p.rotation = lerp(p.rotation, c.target.rotation, w);
      if (c.target.has_offset) p.offset = lerp(p.offset, c.target.offset, w);
    }
    out[track.joint] = p;
  }
}

bool pose_asset::first_report_of_missing(const std::string& path) const {
  if (std::find(reported_missing_.begin(), reported_missing_.end(), path) != reported_missing_.end()) return false;
  reported_missing_.push_back(path);
  return true;
}

// Only the address is compared and kept; the controller is never dereferenced.
bool pose_asset::first_report_for_controller(const void* controller) const {
  if (std::find(reported_controllers_.begin(), reported_controllers_.end(), controller) != reported_controllers_.end())
    return false;
  reported_controllers_.push_back(controller);
  return true;
}

}  // namespace vx
