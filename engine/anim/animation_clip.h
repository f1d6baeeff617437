// A named animation clip: its length and what happens when playback passes the end. Clips are assets
// (content/anim/<key>.json) so content lists them by reference; the pose itself is the renderer's business.
#pragma once
#include <string>

#include "engine/core/asset.h"

namespace vx {

/// What a clip does when its time passes its length.
enum class wrap_mode { once, loop, ping_pong, clamp_forever };

/// One named clip: its length in seconds and its wrap mode.
struct animation_clip : asset {
  /// References to clips read "anim:<key>".
  static constexpr const char* asset_kind = "anim";
  /// The name clips are played by.
  std::string name;
  /// Length in seconds at speed 1.
  float length = 1;
  /// What happens when the clip reaches its end.
  wrap_mode wrap = wrap_mode::once;

  /// Where in the clip (0 = first frame, 1 = last) a normalized playback time shows, per the wrap mode;
  /// the renderer poses figures from this.
  float pose_phase(float normalized_time) const;
};

/// The content spelling of a wrap mode ("once", "loop", "ping_pong", "clamp_forever").
const char* wrap_mode_name(wrap_mode mode);

}  // namespace vx
