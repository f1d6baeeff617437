/*
 * Takes the helicopter through three stages: flying to a hover point, turning toward the player,
 * then hovering while its weapon object fires. The flags `flying` and `need_rotation` select the
 * stage in update(), and start() sets both from whether a hover point was found. Damage and
 * explosion messages both end in go_down(), whatever the stage.
 */
#include "game/enemies/heli_controller.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "game/enemies/vehicle_damage.h"
#include "game/enemies/vehicle_points.h"
#include "game/mission/GameManager.h"
#include "game/profile/vocabulary.h"

namespace game {

void heli_controller::describe(vx::type_builder<heli_controller>& t) {
  t.field<&heli_controller::flying>("flying")
      .field<&heli_controller::counter>("counter")
      .field<&heli_controller::need_rotation>("need_rotation")
      .field<&heli_controller::is_destroyed>("is_destroyed")
      .field<&heli_controller::total_health>("total_health")
      .field<&heli_controller::my_pos_id>("my_pos_id")
      .field<&heli_controller::weapon>("weapon")
      .field<&heli_controller::air_strike_explosion>("air_strike_explosion")
      .field<&heli_controller::flight_speed>("flight_speed")
      .message<&heli_controller::my_spawn_id>(msg::my_spawn_id.str())
      .message<&heli_controller::damage>(msg::damage.str())
      .message<&heli_controller::damage_is>(msg::damage_is.str())
      .message<&heli_controller::explode>(msg::explode.str());
}

// Without hover points the helicopter hovers where it was made and turns to fire from there.
void heli_controller::start() {
  vx::game_object* p = world().find_with_tag(tags::Player);
  player = p ? vx::ref<vx::transform>(&p->transform()) : vx::ref<vx::transform>();
  const auto points = vehicle_points(world(), tags::heli_dest_pos);
  // The spawn id is used only here, so it has to arrive before start-up; a negative index means
  // there is no point to fly to.
  const int index = vehicle_point_index(my_pos_id, static_cast<int>(points.size()));
  temp_target = index >= 0 ? points[static_cast<size_t>(index)] : vx::ref<vx::transform>();
  flying = static_cast<bool>(temp_target);
  need_rotation = !flying;
  total_health = start_health;
}

void heli_controller::update() {
  const float dt = world().delta_time();
  if (dt <= 0) return;  // paused: the per-frame turning holds too
  if (flying) {
    fly(dt);
  } else if (need_rotation) {
    face_player();
  }
}

void heli_controller::fly(float dt) {
  if (!temp_target) {
    flying = false;
    return;
  }
  vx::transform& t = transform();
  const vx::vec3 to_point = temp_target->position() - t.position();
  // A direction of almost no length gives no usable rotation, so the heading is kept for that
  // frame.
  if (to_point.sqr_length() > 1e-6f)
    t.set_rotation(vx::slerp(t.rotation(), vx::quat::look_rotation(to_point), fly_turn));
  // Movement follows the nose and not the line to the point, so the gradual turning produces a
  // curved approach.
  t.set_position(t.position() + t.forward() * (flight_speed * dt));
  // Set while still flying, so that turning to the player begins on the frame after arrival.
  need_rotation = true;
  // The first six frames can't count as an arrival, even when the helicopter is created within
  // range of its point.
  if (++counter >= 7 && vx::distance(t.position(), temp_target->position()) < arrival_distance) flying = false;
}

void heli_controller::face_player() {
  if (!player) return;
  vx::transform& t = transform();
  const vx::vec3 to_player = player->position() - t.position();
  if (to_player.sqr_length() < 1e-6f) return;
  t.set_rotation(vx::slerp(t.rotation(), vx::quat::look_rotation(to_player), face_turn));
  // A dot product of 0.95 is about 18 degrees off. Once inside that, the rest of the turn is made
  // in one step, and clearing `need_rotation` means the fire order goes out once.
  if (vx::dot(vx::normalize(to_player), t.forward()) <= facing_dot) return;
  t.set_rotation(vx::quat::look_rotation(to_player));
  need_rotation = false;
  if (weapon) world().send_message(*weapon, msg::start_firing);
}

void heli_controller::damage(int amount) {
  take_vehicle_damage(*this, amount, [this] { go_down(); });
}

void heli_controller::explode() { go_down(); }

bool heli_controller::go_down() {
  // Several hits may land before the object is gone; setting the flag first keeps the destroyed
  // count at one per helicopter.
  if (is_destroyed) return false;
  is_destroyed = true;
  ++GameManager::heli_destroyed;
  world().destroy(object());
  return true;
}

VX_REGISTER_COMPONENT(heli_controller)

}  // namespace game
