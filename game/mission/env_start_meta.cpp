/*
 * Picks one sky index at start and uses it for the sky box, the ambient colour, the fog colour
 * and, with `random_after`, the directional light. The start effect decides where the index comes
 * from and which of these steps run. Results are written to the world's render settings, where
 * `fog_settings` can later redraw the fog density alone.
 */
#include "game/mission/env_start_meta.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/render_settings.h"
#include "game/mission/GameManager.h"
#include "game/mission/array_start_pos.h"
#include "game/profile/vocabulary.h"

namespace game {

void env_start_meta::describe(vx::type_builder<env_start_meta>& t) {
  t.field<&env_start_meta::skyboxes>("skyboxes")
      .field<&env_start_meta::ambient_color>("ambient_color")
      .field<&env_start_meta::public_seq_array>("public_seq_array")
      .field<&env_start_meta::random_after_no>("random_after_no")
      .field<&env_start_meta::start_effects_type>("start_effects_type")
      .field<&env_start_meta::fog_intial_value>("fog_intial_value")
      .field<&env_start_meta::fog_final_value>("fog_final_value")
      .field<&env_start_meta::fog_value>("fog_value")
      .field<&env_start_meta::dir_light>("dir_light")
      .message<&env_start_meta::fog_settings>(calls::fog_settings.str());
}

void env_start_meta::start() {
  const int level = GameManager::level_no;
  // Both ends of the range can be drawn: four sky boxes give 0 to 3. This draw stands unless a
  // sequence entry below replaces it.
  int sky = skyboxes.empty() ? 0 : vx::rng().range(0, static_cast<int>(skyboxes.size()) - 1);
  switch (start_effects_type) {
    case public_seq:
      // With `public_seq_array` {-1, 2}, level 1 gets sky 2, while level 5 has no entry and keeps
      // the random sky.
      if (has_sequence_entry(level) && public_seq_array[static_cast<size_t>(level)] != -1)
        sky = public_seq_array[static_cast<size_t>(level)];
      apply_sky_and_ambient(sky);
      if (fog_value == use_fog) apply_fog(sky);
      return;
    case random_after:
      if (level <= random_after_no && has_sequence_entry(level)) sky = public_seq_array[static_cast<size_t>(level)];
      apply_sky_and_ambient(sky);
      // The null test comes first, so a sky without a colour leaves the light as it was.
      if (const vx::color* c = colour_at(sky); c && dir_light) dir_light->colour = *c;
      fog_tail(sky);
      return;
    case random:
      apply_sky_and_ambient(sky);
      fog_tail(sky);
      return;
    case seq: return;
    default:
      vx::report_misuse("env_start_meta on \"" + object().name() + "\": start_effects_type " +
                            std::to_string(start_effects_type) + " names no start effect; the scene keeps its look",
                        "set start_effects_type to 0 (random), 1 (random_after), 2 (public_seq) or 3 (seq)");
  }
}

void env_start_meta::fog_settings() {
  if (fog_value != use_fog) return;
  vx::render_settings::of(world()).fog_density = vx::rng().range(fog_intial_value, fog_final_value);
}

bool env_start_meta::has_sequence_entry(int level) const {
  return level >= 0 && level < static_cast<int>(public_seq_array.size());
}

// Returns a pointer into `ambient_color`, or null after reporting a missing entry, so callers must
// test it and must not keep it across a change to the list.
const vx::color* env_start_meta::colour_at(int sky) const {
  if (sky >= 0 && sky < static_cast<int>(ambient_color.size())) return &ambient_color[static_cast<size_t>(sky)];
  vx::report_misuse("env_start_meta on \"" + object().name() + "\": ambient_color has no entry " + std::to_string(sky),
                    "give ambient_color one colour per sky box");
  return nullptr;
}

void env_start_meta::apply_sky_and_ambient(int sky) {
  vx::render_settings& look = vx::render_settings::of(world());
  // Sky box and colour are checked separately, so a sky without a colour still shows its sky box.
  if (sky >= 0 && sky < static_cast<int>(skyboxes.size()) && skyboxes[static_cast<size_t>(sky)])
    look.skybox = skyboxes[static_cast<size_t>(sky)];
  if (const vx::color* c = colour_at(sky)) look.ambient_light = *c;
}

// Scenes carry no render-settings block of their own, so applying fog is also what switches it on.
void env_start_meta::apply_fog(int sky) {
  vx::render_settings& look = vx::render_settings::of(world());
  look.fog = true;
  if (const vx::color* c = colour_at(sky)) look.fog_color = *c;
  look.fog_density = vx::rng().range(fog_intial_value, fog_final_value);
}

void env_start_meta::fog_tail(int sky) {
  if (fog_value == no_fog) return;
  apply_fog(sky);
  vx::game_object* env = world().find_with_tag(tags::env);
  auto* level = env ? env->get_component<array_start_pos>() : nullptr;
  // `should_not_fog` leaves the fog on with its colour and only pins the density to the lower
  // bound. This must follow `apply_fog`, which would otherwise overwrite it with a random density.
  if (level && level->should_not_fog) vx::render_settings::of(world()).fog_density = fog_intial_value;
}

VX_REGISTER_COMPONENT(env_start_meta)

}  // namespace game
