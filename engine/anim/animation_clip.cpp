/*
 * Maps a playback time counted in clip lengths to the point of the clip to show.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace vx {

float animation_clip::pose_phase(float normalized_time) const {
  switch (wrap) {
    // 2.25 shows 0.25, and a whole number shows the start, not the end.
    case wrap_mode::loop: return normalized_time - std::floor(normalized_time);
    case wrap_mode::ping_pong: {
      // Folds time into 0 to 2, the second half running backwards: 3.5 becomes 1.5 and shows 0.5.
      float cycle = normalized_time - 2.0f * std::floor(normalized_time / 2.0f);
      return cycle <= 1.0f ? cycle : 2.0f - cycle;
    }
    case wrap_mode::once:
    case wrap_mode::clamp_forever: break;
  }
  return std::clamp(normalized_time, 0.0f, 1.0f);
}

const char* wrap_mode_name(wrap_mode mode) {
  switch (mode) {
    case wrap_mode::loop: return "loop";
    case wrap_mode::ping_pong: return "ping_pong";
    case wrap_mode::clamp_forever: return "clamp_forever";
    case wrap_mode::once: break;
  }
  return "once";
}

}  // namespace vx
