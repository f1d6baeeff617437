/*
 * Builds a throwaway object with one audio_source, sets the source up, starts it, and leaves the
 * object's removal to that source.
 */
#include "engine/audio/play_at_point.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace vx::audio {

ref<audio_source> play_clip_at_point(const asset_ref<audio_clip>& clip, vec3 position, float volume) {
  if (!clip) {
    report_misuse("audio::play_clip_at_point was given no clip; nothing plays", "pass a loaded clip",
                  log_level::warning);
    return {};
  }
  game_object& o = runtime::current().create_object("One shot audio");
  o.transform().set_position(position);
  auto& source = o.add_component<audio_source>();
  // The clip, volume and blend are set before play(), so the source starts with them.
  source.clip = clip;
  source.volume = volume;
  source.spatial_blend = 1;
  source.play();
  source.destroy_object_when_done();
  return source;
}

}  // namespace vx::audio
