/*
 * Runs a level's soldier waves and sends its helicopters and humvees along with them. awake takes
 * the level number and works out the rocket budget, start looks up the level's wave settings and
 * spawn points, and update then cycles: wait until few soldiers are left, start a wave, place one
 * soldier per frame, finish the wave. Finishing a wave sends vehicles, and the end of the last one
 * is published through GameManager's static flag. The level number indexes the tables, so awake
 * has to run before start.
 */
#include "game/mission/enemy_spawner.h"

#include <algorithm>
#include <string>

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "game/mission/GameManager.h"
#include "game/profile/vocabulary.h"

namespace game {

namespace {

// The point container on the object with `tag`, or empty.
vx::ref<class_of_trans> points_tagged(vx::runtime& world, vx::name tag) {
  vx::game_object* holder = world.find_with_tag(tag);
  return holder ? vx::ref<class_of_trans>(holder->get_component<class_of_trans>()) : vx::ref<class_of_trans>();
}

int point_count(const vx::ref<class_of_trans>& points) { return points ? static_cast<int>(points->trasn.size()) : 0; }

// A uniformly drawn starting point, so vehicles do not always enter at the first one.
int random_point(int count) { return count > 0 ? vx::rng().range(0, count - 1) : 0; }

// One vehicle at point `next` of `points`, told its point by `id_message`; `next` moves on, wrapping.
// False when no vehicle came (no template, no such point).
bool spawn_vehicle(vx::runtime& world, const vx::asset_ref<vx::prefab>& vehicle, const vx::ref<class_of_trans>& points,
                   int& next, vx::name id_message, vx::name points_tag) {
  // A missing template fails without a log line, whereas a missing point below is logged.
  if (!vehicle) return false;
  int count = point_count(points);
  // With no points count is 0 and even next = 0 fails here, so the modulo below never divides by
  // zero.
  if (next < 0 || next >= count || !points->trasn[static_cast<size_t>(next)]) {
    vx::log_error("enemy_spawner: the object tagged \"" + points_tag.str() + "\" has no spawn point " +
                  std::to_string(next) + "; the vehicle is not spawned");
    return false;
  }
  // Kept apart from next because the vehicle is told the point it was created at, not the
  // following one.
  int here = next;
  vx::vec3 at = points->trasn[static_cast<size_t>(here)]->position();
  vx::game_object& made = vx::instantiate(world, vehicle, at, vx::quat::identity());
  world.send_message(made, id_message, here);
  // With three points, next goes from 2 back to 0.
  next = (here + 1) % count;
  return true;
}

}  // namespace

// make_heli and make_humvee are registered because invoke schedules them by these names.
void enemy_spawner::describe(vx::type_builder<enemy_spawner>& t) {
  t.field<&enemy_spawner::number_of_waves>("number_of_waves")
      .field<&enemy_spawner::max_number_of_waves>("max_number_of_waves")
      .field<&enemy_spawner::min_enemies>("min_enemies")
      .field<&enemy_spawner::soldier_template>("soldier_template")
      .field<&enemy_spawner::number_of_humvees>("number_of_humvees")
      .field<&enemy_spawner::humvee_template>("humvee_template")
      .field<&enemy_spawner::number_of_helis>("number_of_helis")
      .field<&enemy_spawner::heli_template>("heli_template")
      .message<&enemy_spawner::make_heli>(calls::make_heli.str())
      .message<&enemy_spawner::make_humvee>(calls::make_humvee.str())
      .message<&enemy_spawner::invoke_heli>(calls::invoke_heli.str())
      .message<&enemy_spawner::invoke_humvees>(calls::invoke_humvees.str());
}

// The HUD gets the vehicle count first and copies the full budget, saved rockets included, at its own start.
// The mission's starter, awake before the spawner, has already settled the level number.
void enemy_spawner::awake() {
  level_no = GameManager::level_no;
  auto valid = [this](const std::vector<int>& table) {
    return level_no >= 0 && level_no < static_cast<int>(table.size());
  };
  // Both tables must cover the level; if either is too short, the budget falls back to 3.
  if (valid(number_of_helis) && valid(number_of_humvees)) {
    max_rockets = level_entry(number_of_helis) + level_entry(number_of_humvees);
  } else {
    max_rockets = 3;
    vx::log_error("problem is with the level number and array in enemy_spawner");
  }
  vx::player_prefs& prefs = vx::player_prefs::current();
  if (!prefs.has_key(keys::saved_missiles)) prefs.set_int(keys::saved_missiles, 0);
  vx::game_object* hud = world().find_with_tag(tags::ingamegui);
  gui_script = hud ? hud->get_component<InGameGUI>() : nullptr;
  if (gui_script)
    gui_script->total_level_rockets = max_rockets;
  else
    vx::log_error("enemy spawner::: issue in finding ingamegui script");
  // Two helicopters and three humvees give the HUD 5 above; with four saved rockets max_rockets
  // then ends at 9.
  max_rockets += prefs.get_int(keys::saved_missiles);
}

void enemy_spawner::start() {
  waves_completed = false;
  can_gen_enemies = false;
  current_wave = 0;
  // A level outside the table gets 0 waves, so the first update marks the waves as completed.
  max_waves = level_entry(number_of_waves);
  if (level_no >= static_cast<int>(number_of_waves.size()))
    vx::log_error("enemy_spawner: number_of_waves has no entry for level " + std::to_string(level_no) +
                  "; no waves come");
  if (vx::game_object* env = world().find_with_tag(tags::env))
    start_positions_script = env->get_component<array_start_pos>();
  if (!start_positions_script) vx::log_error("enemy_spawner: no level definition on an object tagged \"env\"");
  max_start_pos = start_positions_script ? static_cast<int>(start_positions_script->array_enemy_pos.size()) : 0;
  start_pos_script = points_tagged(world(), tags::humvee_spawn_pos);
  max_humvee_start_pos = point_count(start_pos_script);
  // Drawn once here; each humvee that comes then moves the index on by one point.
  humvee_rand_pos = random_point(max_humvee_start_pos);
  heli_start_pos = points_tagged(world(), tags::heli_spawn_pos);
  max_heli_start_pos = point_count(heli_start_pos);
  ran_heli_start_pos = random_point(max_heli_start_pos);
  // Level 0 uses the random limit too, as does a level beyond the table; the draw is 10 to 14,
  // both included.
  if (level_no >= 1 && level_no < static_cast<int>(max_number_of_waves.size())) {
    max_of_wave = max_number_of_waves[static_cast<size_t>(level_no)];
  } else {
    max_of_wave = vx::rng().range(10, 14);
    vx::log_warning("maximum number of waves is not defined in aray");
  }
}

void enemy_spawner::update() {
  if (current_wave >= max_waves) {
    if (!waves_completed) mark_waves_completed();
    return;
  }
  if (!can_gen_enemies) {
    // counter is not reset, so this delay in frames holds back only the first wave; later ones
    // depend on the soldiers left alive.
    if (counter < frames_before_first_wave) {
      ++counter;
      return;
    }
    world().find_all_with_tag(tags::enemy_soldier, alive_);
    if (static_cast<int>(alive_.size()) <= min_enemies) start_wave();
    return;
  }
  // One soldier per frame: a wave of five takes five updates, and the sixth finishes it.
  if (number_to_generate > 0)
    spawn_soldier();
  else
    finish_wave();
}

// Sets the spawner's own flag, which keeps update from publishing again, and the static one for
// the rest of the game.
void enemy_spawner::mark_waves_completed() {
  waves_completed = true;
  GameManager::waves_completed = true;
}

void enemy_spawner::start_wave() {
  // The draw runs from 1 to max_of_wave - 1, so a limit of 12 gives 1 to 11, and is then clamped:
  // a draw outside the allowed sizes becomes the nearest one.
  number_to_generate = std::clamp(vx::rng().range(1, max_of_wave - 1), smallest_wave, largest_wave);
  // Each wave fills the start positions from the first one again.
  start_rand = 0;
  can_gen_enemies = true;
  if (vx::game_object* voice = world().find_with_tag(tags::interactive_sound))
    world().send_message(*voice, msg::play_wave_sound);
}

// A wave that cannot be placed is dropped whole, with one error line, rather than failing every frame.
void enemy_spawner::spawn_soldier() {
  // The index is checked first. Without a level definition max_start_pos is 0, so
  // start_positions_script is not dereferenced.
  bool has_point =
      start_rand < max_start_pos && start_positions_script->array_enemy_pos[static_cast<size_t>(start_rand)];
  if (!soldier_template || !has_point) {
    vx::log_error(!soldier_template ? "enemy_spawner: soldier_template is not set; the wave is dropped"
                                    : "enemy_spawner: the level has no soldier spawn point " +
                                          std::to_string(start_rand) + "; the wave is dropped");
    // Zero sends the next update to finish_wave, so a dropped wave still counts and its vehicles
    // are still sent.
    number_to_generate = 0;
    return;
  }
  vx::vec3 at = start_positions_script->array_enemy_pos[static_cast<size_t>(start_rand)]->position();
  vx::game_object& soldier = vx::instantiate(world(), soldier_template, at, vx::quat::identity());
  world().send_message(soldier, msg::start_shooting, {}, vx::send_mode::dont_require_receiver);
  // The id is the index of the start position used, so it must be sent before start_rand moves on.
  world().send_message(soldier, msg::my_spawn_id, start_rand);
  --number_to_generate;
  // Wraps when the wave outnumbers the positions: five soldiers on three positions use 0, 1, 2, 0,
  // 1. has_point guarantees that max_start_pos is above zero.
  start_rand = (start_rand + 1) % max_start_pos;
}

// Sends at most one vehicle of each kind per wave and the remainder after the last. With three
// waves and five helicopters, waves one and two bring one each and the third brings the other
// three.
void enemy_spawner::finish_wave() {
  can_gen_enemies = false;
  ++current_wave;
  int helis = level_entry(number_of_helis);
  int humvees = level_entry(number_of_humvees);
  if (helis_sent_for_ < helis) send_for_heli();
  if (humvees_sent_for_ < humvees) send_for_humvee();
  // While more waves are to come, clearing can_gen_enemies has already put update back to waiting
  // for the field to thin out.
  if (current_wave < max_waves) return;
  mark_waves_completed();
  while (humvees_sent_for_ < humvees) send_for_humvee();
  while (helis_sent_for_ < helis) send_for_heli();
}

// Counts the attempt before its outcome is known, so a failed one is not repeated and the loops in
// finish_wave end. heli_generated counts only those that came.
void enemy_spawner::send_for_heli() {
  ++helis_sent_for_;
  if (spawn_heli())
    ++heli_generated;
  else
    excuse_vehicle(&GameManager::max_heli);
}

void enemy_spawner::send_for_humvee() {
  ++humvees_sent_for_;
  if (spawn_humvee())
    ++humvee_generated;
  else
    excuse_vehicle(&GameManager::max_humvee);
}

// A vehicle that never came cannot be destroyed, so the win test must not wait for it.
void enemy_spawner::excuse_vehicle(int GameManager::*expected) {
  // expected selects which of the manager's two counters to lower, so one body serves both kinds;
  // the result stops at zero.
  vx::game_object* hud = world().find_with_tag(tags::ingamegui);
  if (GameManager* manager = hud ? hud->get_component<GameManager>() : nullptr)
    manager->*expected = std::max(0, manager->*expected - 1);
}

bool enemy_spawner::spawn_heli() {
  return spawn_vehicle(world(), heli_template, heli_start_pos, ran_heli_start_pos, msg::my_spawn_id,
                       tags::heli_spawn_pos);
}

// Humvees get their point through set_spawn_id, while helicopters get theirs through my_spawn_id,
// as soldiers do.
bool enemy_spawner::spawn_humvee() {
  return spawn_vehicle(world(), humvee_template, start_pos_script, humvee_rand_pos, msg::set_spawn_id,
                       tags::humvee_spawn_pos);
}

// Creates a helicopter outside the wave accounting: neither the sent nor the generated count
// changes, and a failure lowers no expected count.
void enemy_spawner::make_heli() { spawn_heli(); }

void enemy_spawner::make_humvee() { spawn_humvee(); }

// Spreads the level's helicopters over time: three of them come one, two and three intervals from
// now.
void enemy_spawner::invoke_heli() {
  int helis = level_entry(number_of_helis);
  for (int i = 1; i <= helis; ++i) invoke(calls::make_heli, heli_interval * static_cast<float>(i));
}

void enemy_spawner::invoke_humvees() {
  // Draws a new starting point for the series, whereas invoke_heli carries on from the point its
  // index has reached.
  humvee_rand_pos = random_point(max_humvee_start_pos);
  int humvees = level_entry(number_of_humvees);
  for (int i = 1; i <= humvees; ++i) invoke(calls::make_humvee, humvee_interval * static_cast<float>(i));
}

// Levels outside a table count as having none of that thing; the creation-time check has logged it.
int enemy_spawner::level_entry(const std::vector<int>& table) const {
  return level_no >= 0 && level_no < static_cast<int>(table.size()) ? table[static_cast<size_t>(level_no)] : 0;
}

VX_REGISTER_COMPONENT(enemy_spawner)

}  // namespace game
