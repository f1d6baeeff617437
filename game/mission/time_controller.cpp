/*
 * Turns game time into a countdown that is passed to the HUD in steps of about a second. start()
 * fixes the end time once, and update() derives the time left from it, so uneven frames add no
 * drift.
 */
#include "game/mission/time_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/profile/vocabulary.h"

namespace game {

void time_controller::describe(vx::type_builder<time_controller>& t) {
  t.field<&time_controller::total_time>("total_time");
}

void time_controller::start() {
  vx::game_object* env = world().find_with_tag(tags::env);
  env_meta_script = env ? env->get_component<array_start_pos>() : nullptr;
  // Levels without this flag switch the object off before any countdown is set up.
  if (!env_meta_script || !env_meta_script->is_prisonor_level) {
    object().set_active(false);
    return;
  }
  init_time = world().time();
  total_time = env_meta_script->total_time;
  end_time = init_time + total_time;
  // With a limit of 90 started at time 10, end_time is 100 and the HUD is first updated at 89
  // left, around time 11.
  time_change_at = total_time - 1;
  vx::game_object* hud = world().find_with_tag(tags::ingamegui);
  gui_script = hud ? hud->get_component<InGameGUI>() : nullptr;
  if (!gui_script)
    vx::report_misuse("time_controller: no InGameGUI on an object tagged \"ingamegui\" to show the time",
                      "put the HUD, tagged \"ingamegui\", in the scene");
}

void time_controller::update() {
  if (is_game_ended) return;
  float remaining = end_time - world().time();
  total_time = remaining;
  if (remaining <= time_change_at) {
    if (gui_script) {
      gui_script->time_remain = remaining;
      gui_script->update_time_gui();
    }
    time_change_at -= 1;
  }
  // Running on to -1 lets the update at zero reach the HUD before the countdown stops.
  if (remaining < -1) is_game_ended = true;
}

VX_REGISTER_COMPONENT(time_controller)

}  // namespace game
