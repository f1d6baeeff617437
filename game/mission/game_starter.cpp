/*
 * Takes a mission from level number to running play. `awake` settles the number and builds the
 * environment with its starting soldiers, `on_enable` stops time, and `start` resets the kill
 * count and hands over to `start_play`, which lets time run again, announces the start to the
 * tutorial, HUD and voice objects, and disables this component. The settled level number is shared
 * through `GameManager::level_no`. Content problems are logged and cost at most the level or some
 * of its soldiers; play still starts.
 */
#include "game/mission/game_starter.h"

#include <string>

#include "engine/content/asset_db.h"
#include "engine/content/content_check.h"
#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "game/mission/GameManager.h"
#include "game/mission/array_start_pos.h"
#include "game/mission/tutorial.h"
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

// A tutorial left unfinished in an earlier mission must not keep this one's chasers standing still; the
// tutorial sets the flag again only when it starts.
void game_starter::awake() {
  tutorial::is_tut_running = false;
  // In authoring mode the level number is not normalised either, so this component's `level_no`
  // stays 0.
  if (play_it_is) return;
  normalise_level_no();
  build_level();
}

void game_starter::normalise_level_no() {
  level_no = GameManager::level_no;
  if (level_no == 0) level_no = 1;
  // Entry 0 is not a level, so a table of 11 entries accepts 1 to 10; level 11 is logged and
  // becomes 1.
  if (level_no < 0 || level_no >= static_cast<int>(env_array.size())) {
    vx::log_error("level number is greater than what we have made");
    level_no = 1;
  }
  // Written back so that code reading the shared number sees the level that is really built.
  GameManager::level_no = level_no;
}

// The chosen level's prefab, read now; a broken file is reported with its name and builds nothing.
std::shared_ptr<const vx::prefab> game_starter::chosen_level() const {
  // Indexes without a check; `build_level` has already made sure the entry exists and is not
  // empty.
  const std::string& reference = env_array[static_cast<size_t>(level_no)];
  const std::string what = "game_starter: level " + std::to_string(level_no);
  try {
    auto level = std::dynamic_pointer_cast<const vx::prefab>(vx::assets().load(reference));
    if (!level) vx::log_error(what + ": \"" + reference + "\" is not a prefab; the level is not built");
    return level;
  } catch (const vx::content_error& e) {
    vx::log_error(what + " cannot be played: " + e.what());
    return nullptr;
  }
}

void game_starter::build_level() {
  // The range is tested again because the fallback to level 1 can itself miss when the table has
  // fewer than two entries. An empty entry builds nothing and logs nothing.
  if (level_no >= static_cast<int>(env_array.size()) || env_array[static_cast<size_t>(level_no)].empty()) return;
  const std::shared_ptr<const vx::prefab> prefab = chosen_level();
  if (!prefab) return;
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
  vx::game_object& env = vx::instantiate(world(), vx::asset_ref<vx::prefab>(prefab), position, rotation);
  // The level definition is looked up on the environment's root object, and its spawn points exist
  // only once the prefab has been instantiated.
  if (auto* level = env.get_component<array_start_pos>())
    place_starting_enemies(*level);
  else
    vx::log_error("game_starter: level " + std::to_string(level_no) + " (\"" + env.name() +
                  "\") has no array_start_pos");
}

// Bad kinds do not use up a spawn point, so the soldiers after them keep their intended places.
void game_starter::place_starting_enemies(const array_start_pos& level) {
  const auto& points = level.array_enemy_pos;
  // An oversized list is refused whole rather than cut down to the limit.
  if (level.level_elements.size() > max_starting_soldiers) {
    vx::log_error("game_starter: level " + std::to_string(level_no) + " asks for " +
                  std::to_string(level.level_elements.size()) + " starting soldiers; a level may place at most " +
                  std::to_string(max_starting_soldiers) + ", so none are placed");
    return;
  }
  size_t index = 0;
  for (int kind : level.level_elements) {
    // The kind must pass the fixed limit, lie inside the template table and have a template set
    // there, because the spawn below uses it as an index unchecked.
    bool known = kind >= 0 && kind <= last_enemy_type && kind < static_cast<int>(enemy_templates.size()) &&
                 enemy_templates[static_cast<size_t>(kind)];
    if (!known) {
      vx::log_error("see your input regarding generation of the enemies");
      continue;
    }
    // Unlike a bad kind, a missing spawn point ends the placement: `index` does not advance past
    // it, so later soldiers would meet the same gap.
    if (index >= points.size() || !points[index]) {
      vx::log_error("game_starter: the level has no soldier spawn point " + std::to_string(index) +
                    "; the remaining starting enemies are not placed");
      return;
    }
    vx::game_object& enemy = vx::instantiate(world(), enemy_templates[static_cast<size_t>(kind)],
                                             points[index]->position(), vx::quat::identity());
    // Tells the soldier which spawn point he stands on; the number repeats once the points have
    // wrapped round.
    world().send_message(enemy, msg::my_spawn_id, static_cast<int>(index), vx::send_mode::dont_require_receiver);
    // Five soldiers on three points take 0, 1, 2, 0, 1. The size cannot be zero here, since an
    // empty list has already returned above.
    index = (index + 1) % points.size();
  }
}

void game_starter::on_enable() {
  set_mode(-1);
  // Enabling the component again must not freeze a mission that is already running, so time is
  // stopped the first time only.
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
  // Undoes the stop made in `on_enable`; without it the mission would stay frozen.
  world().set_time_scale(1);
  set_mode(0);
  if (vx::game_object* tutor = world().find_with_tag(tags::tut_manager))
    world().send_message(*tutor, msg::custom_start);
  else
    vx::log_info("tut_manager not found");
  if (gui_script) gui_script->start_routine(calls::permit_to_fire);
  if (vx::game_object* voice = world().find_with_tag(tags::interactive_sound)) {
    // Level 1 always gets the voice line; other levels get it when the draw, 0 or 1, comes out 0.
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

namespace {

// The level files are read only when a level is chosen; what each entry names is still checked at load.
void check_level_references(const vx::content_check_context& context) {
  const vx::field_value* levels = context.value("env_array");
  if (!levels) return;
  const auto& entries = std::get<vx::field_value::list>(levels->data);
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& reference = std::get<std::string>(entries[i].data);
    // "prefab:" is 7 characters long, so a reference of exactly that size names no prefab and is
    // rejected. Empty entries are allowed, as entry 0 needs one.
    if (!reference.empty() && (!reference.starts_with("prefab:") || reference.size() == 7))
      context.fail("env_array[" + std::to_string(i) + "]",
                   "expected a prefab reference \"prefab:name\" or \"\", got \"" + reference + "\"");
  }
}

}  // namespace

VX_REGISTER_COMPONENT(game_starter)
[[maybe_unused]] static const bool level_references_checked =
    (vx::register_content_check(vx::type_of<game_starter>(), &check_level_references), true);

}  // namespace game
