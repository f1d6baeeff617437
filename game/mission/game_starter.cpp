#include "game/mission/game_starter.h"

#include <string>

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "game/mission/GameManager.h"
#include "game/mission/array_start_pos.h"
#include "game/profile/vocabulary.h"

namespace game {

void game_starter::describe(vx::type_builder<game_starter>& t) {
  t.field<&game_starter::play_it_is>("play_it_is")
      .field<&game_starter::env_array>("env_array")
      .field<&game_starter::env_array_pos>("env_array_pos")
      .field<&game_starter::enemy_templates>("enemy_templates")
      .field<&game_starter::start_objs>("start_objs")
      .field<&game_starter::gui_script>("gui_script");
}

void game_starter::awake() {
  if (play_it_is) return;
  normalise_level_no();
  build_level();
}

void game_starter::normalise_level_no() {
  level_no = GameManager::level_no;
  if (level_no == 0) level_no = 1;
  if (level_no < 0 || level_no >= static_cast<int>(env_array.size())) {
    vx::log_error("level number is greater than what we have made");
    level_no = 1;
  }
  GameManager::level_no = level_no;
}

void game_starter::build_level() {
  if (level_no >= static_cast<int>(env_array.size()) || !env_array[static_cast<size_t>(level_no)]) return;
  vx::vec3 position;
  vx::quat rotation = vx::quat::identity();
  const auto slot = static_cast<size_t>(level_no);
  if (slot < env_array_pos.size() && env_array_pos[slot]) {
    position = env_array_pos[slot]->position();
    rotation = env_array_pos[slot]->rotation();
  } else {
    vx::log_error("game_starter: env_array_pos has no placement for level " + std::to_string(level_no) +
                  "; the level is built at the origin");
  }
  vx::game_object& env = vx::instantiate(world(), env_array[slot], position, rotation);
  if (auto* level = env.get_component<array_start_pos>())
    place_starting_enemies(*level);
  else
    vx::log_error("game_starter: level " + std::to_string(level_no) + " (\"" + env.name() +
                  "\") has no array_start_pos");
}

// Bad kinds do not use up a spawn point, so the soldiers after them keep their intended places.
void game_starter::place_starting_enemies(const array_start_pos& level) {
  const auto& points = level.array_enemy_pos;
  size_t index = 0;
  for (int kind : level.level_elements) {
    bool known = kind >= 0 && kind <= last_enemy_type && kind < static_cast<int>(enemy_templates.size()) &&
                 enemy_templates[static_cast<size_t>(kind)];
    if (!known) {
      vx::log_error("see your input regarding generation of the enemies");
      continue;
    }
    if (index >= points.size() || !points[index]) {
      vx::log_error("game_starter: the level has no soldier spawn point " + std::to_string(index) +
                    "; the remaining starting enemies are not placed");
      return;
    }
    vx::game_object& enemy = vx::instantiate(world(), enemy_templates[static_cast<size_t>(kind)],
                                             points[index]->position(), vx::quat::identity());
    world().send_message(enemy, msg::my_spawn_id, static_cast<int>(index), vx::send_mode::dont_require_receiver);
    index = (index + 1) % points.size();
  }
}

void game_starter::on_enable() {
  set_mode(-1);
  if (once_called) return;
  once_called = true;
  world().set_time_scale(0);
}

void game_starter::start() {
  set_mode(-1);
  GameManager::soldier_killed = 0;
  for (const auto& o : start_objs)
    if (o) o->set_active(false);
  start_play();
}

void game_starter::start_play() {
  if (is_game_started) return;
  is_game_started = true;
  world().set_time_scale(1);
  set_mode(0);
  if (vx::game_object* tutor = world().find_with_tag(tags::tut_manager))
    world().send_message(*tutor, msg::custom_start);
  else
    vx::log_info("tut_manager not found");
  if (gui_script) gui_script->start_routine(calls::permit_to_fire);
  if (vx::game_object* voice = world().find_with_tag(tags::interactive_sound)) {
    bool heads = vx::rng().range(0, 1) == 0;
    if (heads || level_no == 1) world().send_message(*voice, msg::play_kill_them_all);
  }
  set_enabled(false);
  if (vx::ref<vx::camera> main = vx::camera::main()) world().send_message(main->object(), msg::play_click_sound);
}

void game_starter::set_mode(int mode) {
  if (gui_script)
    gui_script->Mode = mode;
  else
    vx::log_error("game_starter: gui_script is not set, so the HUD's Mode cannot be set to " + std::to_string(mode));
}

VX_REGISTER_COMPONENT(game_starter)

}  // namespace game
