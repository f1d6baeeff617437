/*
 * Turns a bullet count into visible markers, using the magazine size read at start as the mark
 * below which a report counts as a shot.
 */
#include "game/weapons/clip_size_manager.h"

#include "engine/core/game_object.h"
#include "game/profile/game_data.h"
#include "game/profile/vocabulary.h"

namespace game {

void clip_size_manager::describe(vx::type_builder<clip_size_manager>& t) {
  t.field<&clip_size_manager::bullets>("bullets")
      .field<&clip_size_manager::fired_bullet_anim>("fired_bullet_anim")
      .field<&clip_size_manager::last_time_bullets>("last_time_bullets")
      .message<&clip_size_manager::set_bullet_active>(msg::set_bullet_active.str());
}

void clip_size_manager::start() {
  const int full = game_data::Instance().ist_clip_size;
  // Runs before the size is stored: against the default 0, a full count is not lower, so the
  // effect stays untouched.
  set_bullet_active(full);
  last_time_bullets = full;
}

void clip_size_manager::set_bullet_active(int count) {
  if (count < last_time_bullets && fired_bullet_anim) fired_bullet_anim->set_active(true);
  // With count 3 and six elements, markers 1 to 3 show and 4 and 5 hide; null entries are skipped.
  for (size_t k = 1; k < bullets.size(); ++k)
    if (vx::game_object* marker = bullets[k].get()) marker->set_active(count >= static_cast<int>(k));
}

VX_REGISTER_COMPONENT(clip_size_manager)

}  // namespace game
