// Fire-and-forget sounds at a place in the world, for impacts and explosions.
#pragma once
#include "engine/audio/audio_source.h"

namespace vx::audio {

/// Plays `clip` once, fully positioned at `position`, from a new object named "One shot audio" that
/// removes itself when the sound ends (on real time, like every sound). Returns its source, which reads
/// empty once the object is gone; a missing clip logs a warning and creates nothing.
ref<audio_source> play_clip_at_point(const asset_ref<audio_clip>& clip, vec3 position, float volume = 1);

}  // namespace vx::audio
