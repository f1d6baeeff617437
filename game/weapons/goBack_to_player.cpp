/*
 * Flies its object to the player and then destroys it, clearing the shared golden bullet flag on
 * the way out. The message start_backing arms the flight, update moves and tests for arrival, and
 * finish_the_camera ends it. If the object is disabled in flight, on_disable clears the flag
 * instead.
 */
#include "game/weapons/goBack_to_player.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/math/vec.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/golden_effect_controller.h"

namespace game {

namespace {
/// Closer than this counts as home.
constexpr float arrival_distance = 5;
}  // namespace

void goBack_to_player::describe(vx::type_builder<goBack_to_player>& t) {
  t.field<&goBack_to_player::speed>("speed")
      .message<&goBack_to_player::start_backing>(msg::start_backing.str())
      .message<&goBack_to_player::finish_the_camera>(msg::finish_the_camera.str());
}

void goBack_to_player::start() { find_player(); }

void goBack_to_player::find_player() {
  vx::game_object* player = world().find_with_tag(tags::Player);
  player_trans = player ? &player->transform() : nullptr;
}

void goBack_to_player::start_backing(vx::ref<vx::game_object> bullet) {
  start_going_back = true;
  target_obj = bullet;
  // Searches again in case the message came before start, or the player was not there then.
  if (!player_trans) find_player();
}

// Without a player to fly to, the camera could never arrive, so it finishes at once.
void goBack_to_player::update() {
  if (!start_going_back) return;
  if (vx::game_object* bullet = target_obj.get()) transform().look_at(bullet->transform().position());
  vx::transform* player = player_trans.get();
  bool home = !player;
  if (player) {
    vx::vec3 goal = player->position();
    // The step scales with game time: at speed 300, a 0.02 second frame covers 6 units, and
    // move_towards stops at the goal instead of passing it.
    vx::vec3 now = vx::move_towards(transform().position(), goal, speed * world().delta_time());
    transform().set_position(now);
    home = vx::distance(now, goal) < arrival_distance || now == goal;
  }
  if (!home) return;
  // Cleared before the destroy, so a later on_disable returns early.
  start_going_back = false;
  finish_the_camera();
}

void goBack_to_player::on_disable() {
  // Outside a flight the shared flag is left alone, since the effect may still be running.
  if (!start_going_back) return;
  start_going_back = false;
  golden_effect_controller::is_golden_bullet = false;
}

void goBack_to_player::finish_the_camera() {
  golden_effect_controller::is_golden_bullet = false;
  world().destroy(object());
}

VX_REGISTER_COMPONENT(goBack_to_player)

}  // namespace game
